/*
 * Checks the settings rules and the list-editing helpers. The rules cover turning rating text into
 * a star count and deciding which picture paths are accepted. On a store with emptied reference
 * lists, the tests delete, find, save and append countries, and choose, clear and show a boat
 * photograph. EditingFixture inserts rows with SQL and reopens the shared dataset. BoatFixture
 * adds a temporary folder and writes real JPEG files, so that reading a picture succeeds.
 */
#include "setup/SettingsRules.h"
#include "EmptyReferenceLists.h"
#include "TestSupport.h"
#include "store/MainDataModule.h"
#include "store/RDPDataModule.h"
#include "setup/ListEditing.h"
#include "CoreAssembly.h"
#include <QImage>
#include <gtest/gtest.h>
#include "store/DeclaredNames.h"

namespace {

// Digits above 5 give 5 ("9" gives 5). Empty or non-numeric text gives 0. Surrounding spaces are
// ignored (" 3 " gives 3). A negative number gives no star count at all.
TEST(SettingsRules, StarsForRatingText) {
    struct Case {
        const char* text;
        std::optional<int> stars;
    } cases[] = {{"0", 0},  {"1", 1}, {"4", 4}, {"5", 5}, {"9", 5}, {"", 0}, {"abc", 0}, {"-1", std::nullopt},
                 {" 3 ", 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(SettingsRules::StarsForRating(c.text), c.stars);
    }
}

// Only names ending in .jpg or .jpeg, in any letter case, pass. "jpg" without a dot, ".jpe", a
// trailing ".bak" and an empty path are refused.
TEST(SettingsRules, JpegPathInAnyCase) {
    struct Case {
        const char* path;
        bool accepted;
    } cases[] = {{"/p/boat.jpg", true},  {"/p/boat.JPEG", true},     {"/p/boat.JpG", true},
                 {"/p/boat.png", false}, {"/p/boat.jpg.bak", false}, {"", false},
                 {"/p/jpg", false},      {"/p/x.jpe", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(SettingsRules::IsJpegPicturePath(c.path), c.accepted);
    }
}

struct EditingFixture : ::testing::Test {
    TempAppFolder folder;
    TdtmRDP rdp;
    TdtmMain dm{rdp};
    EditingFixture() { AddCoreDatasets(dm); }
    RecordingUi ui;
    void SetUp() override {
        dm.ConnectStores(folder.paths(), folder.settings());
        EmptyReferenceLists(dm.dbDatabase());
    }

    // Inserts each name with a bound parameter, then reopens the settings country list so that it
    // shows them. It returns the dataset held by dm, not a copy.
    Dataset& countries(const QStringList& names) {
        for (const QString& n : names)
            dm.dbDatabase().execute("INSERT INTO \"Countries\" (\"Country\") VALUES (:C)", {{"C", n}});
        Dataset& q = dm.ds(Qry::qrySettingCountry);
        q.close();
        q.open();
        return q;
    }
    // Counts exact matches in a separate country list that is reopened each time, so it reports
    // what the store holds rather than what the edited list shows.
    int storedCount(const QString& name) {
        Dataset& q = dm.ds(Qry::qryCountries);
        q.close();
        q.open();
        int n = 0;
        for (q.first(); !q.eof(); q.next())
            n += q.asString(Fld::Country) == name;
        return n;
    }
};

TEST_F(EditingFixture, DeleteAsksAndCancelKeepsRowAndPosition) {
    Dataset& q = countries({"Aland", "Belize", "Chad"});
    // Row 1 is Belize. Cancel must leave the row, the position and the count of 3 unchanged, and
    // the following Ok removes Belize from the store.
    q.moveTo(1);
    ui.answers = {UiServices::Answer::Cancel};
    EXPECT_FALSE(ListEditing::DeleteRecord(q, ui));
    EXPECT_EQ(ui.said, QStringList({"question: Are you sure you want to delete this record ?"}));
    EXPECT_EQ(q.recNo(), 1);
    EXPECT_EQ(q.recordCount(), 3);
    EXPECT_EQ(storedCount("Belize"), 1);

    ui.answers = {UiServices::Answer::Ok};
    EXPECT_TRUE(ListEditing::DeleteRecord(q, ui));
    EXPECT_EQ(q.recordCount(), 2);
    EXPECT_EQ(storedCount("Belize"), 0);
}

TEST_F(EditingFixture, WalkStopsAtTheFirstExactMatch) {
    Dataset& q = countries({"Peru", "peru", "Peru"});
    // The match is case-sensitive and stops at the first one, so every row before it must differ
    // from "Peru". "PERU" matches nothing, and the walk leaves the dataset at eof.
    EXPECT_TRUE(ListEditing::WalkToRow(q, {{Fld::Country, "Peru"}}));
    EXPECT_EQ(q.asString(Fld::Country), "Peru");
    const int first = q.recNo();
    for (int r = 0; r < first; ++r)
        EXPECT_NE(q.valueAt(r, Fld::Country).toString(), "Peru");
    EXPECT_FALSE(ListEditing::WalkToRow(q, {{Fld::Country, "PERU"}}));
    EXPECT_TRUE(q.eof());
}

TEST_F(EditingFixture, PageSaveReportsSavedOrFailure) {
    Dataset& q = countries({"Malta"});
    q.edit();
    q.setValue(Fld::Country, "Gozo");
    EXPECT_TRUE(ListEditing::SaveCurrentRow(q, ui, "Saved country", "Unable to save country"));
    EXPECT_EQ(ui.said.last(), "information: Saved country");
    EXPECT_EQ(storedCount("Gozo"), 1);

    q.edit();
    q.setValue(Fld::Country, QString(300, 'x')); // longer than the column
    EXPECT_FALSE(ListEditing::SaveCurrentRow(q, ui, "Saved country", "Unable to save country"));
    // The message is the failure text followed by the store's reason on a new line. The dataset
    // stays in Edit, so the typed text is kept.
    EXPECT_EQ(ui.said.last(), "error: Unable to save country\nThe text for Country is too long: at most 255 "
                              "characters are allowed (300 given)");
    EXPECT_EQ(q.state(), Dataset::State::Edit);
}

TEST_F(EditingFixture, NewRowSaveFillsExtrasReRunsAndWalks) {
    Dataset& q = countries({"Fiji", "Tonga"});
    q.append();
    q.setValue(Fld::Country, "Samoa");
    int reruns = 0;
    ListEditing::NewRowSave s;
    s.keys = {{Fld::Country, "Samoa"}};
    // The rerun callback counts how often it is called and reopens the dataset. The test expects
    // exactly one rerun, after which the walk finds Samoa.
    s.rerun = [&reruns](Dataset& d) {
        ++reruns;
        ListEditing::Reopen(d);
    };
    EXPECT_TRUE(ListEditing::SaveNewRow(q, s));
    EXPECT_EQ(reruns, 1);
    EXPECT_EQ(q.asString(Fld::Country), "Samoa");
    EXPECT_EQ(q.recNo(), 1); // Fiji, Samoa, Tonga
    // A key above 0 shows that the key given by the store was read back after the save.
    EXPECT_GT(q.asInteger(Fld::CountryId), 0);
}

struct BoatFixture : EditingFixture {
    QTemporaryDir pictures;
    Dataset& boat(const QVariant& photo) {
        dm.dbDatabase().execute(
            "INSERT INTO \"Boats\" (\"Description\", \"BoatPhoto\") VALUES ('Osprey', :P)", {{"P", photo}});
        Dataset& q = dm.ds(Qry::qryBoatList);
        q.close();
        q.open();
        return q;
    }
    QString picture(const QString& name) {
        const QString path = pictures.filePath(name);
        QImage img(40, 30, QImage::Format_RGB32);
        img.fill(Qt::blue);
        // The format is given as JPG, so the image is written as JPEG whatever the name's
        // extension. The 40 by 30 size is checked again when the picture is shown.
        EXPECT_TRUE(img.save(path, "JPG"));
        return path;
    }
};

TEST_F(BoatFixture, PhotoChoiceAcceptsJpegInAnyCaseAndRefusesOthers) {
    Dataset& q = boat(QVariant());
    const QString jpeg = picture("osprey.JPEG");
    SettingsRules::ChooseBoatPhoto(q, jpeg, ui);
    EXPECT_TRUE(ui.said.isEmpty());
    EXPECT_EQ(q.state(), Dataset::State::Browse);
    EXPECT_EQ(q.asString(Fld::BoatPhoto), jpeg);

    // Refused: the stored photograph stays, nothing is left to post.
    SettingsRules::ChooseBoatPhoto(q, pictures.filePath("osprey.png"), ui);
    EXPECT_EQ(ui.said, QStringList({"warning: Please use a valid .jpg file"}));
    EXPECT_EQ(q.state(), Dataset::State::Browse);
    EXPECT_EQ(q.asString(Fld::BoatPhoto), jpeg);
    // Reloading from the store confirms that the refused choice posted nothing.
    q.reload();
    EXPECT_EQ(q.asString(Fld::BoatPhoto), jpeg);
}

TEST_F(BoatFixture, ClearingWithoutPhotoStillConfirmsAndPosts) {
    Dataset& q = boat(QVariant());
    SettingsRules::ClearBoatPhoto(q, ui);
    EXPECT_EQ(ui.said, QStringList({"information: Boat image cleared"}));
    EXPECT_EQ(q.state(), Dataset::State::Browse);
}

TEST_F(BoatFixture, PictureShownOnlyWhenReadable) {
    EXPECT_FALSE(SettingsRules::BoatPicture("").visible);
    // An empty path and a path to a missing file both leave the picture hidden.
    EXPECT_FALSE(SettingsRules::BoatPicture(pictures.filePath("missing.jpg")).visible);
    const SettingsRules::PictureView v = SettingsRules::BoatPicture(picture("ok.jpg"));
    EXPECT_TRUE(v.visible);
    EXPECT_EQ(v.image.size(), QSize(40, 30));
}

} // namespace
