// The dive sites screen without widgets: the operator filter and its two modes, the add-site
// flow, pictures, links, stars and the two reload flags; the depth and weight dialogs' saves.
#include "records/DiveSitesEngine.h"
#include "CoreAssembly.h"
#include "TestSupport.h"
#include "base/Trace.h"
#include "records/ConversionDialogs.h"
#include "records/SiteTexts.h"
#include "store/MainDataModule.h"
#include "store/RDPDataModule.h"
#include <QDir>
#include <QFile>
#include <QImage>
#include <gtest/gtest.h>
#include <optional>
#include "store/DeclaredNames.h"

namespace {

// Members are built in declaration order, so rdp exists before dm takes it. The engine sits in an
// optional so that SetUp can build it only after the stores are connected and seeded.
struct SitesFixture : ::testing::Test {
    TempAppFolder folder;
    TdtmRDP rdp;
    TdtmMain dm{rdp};
    RecordingUi ui;
    QStringList traces;
    std::optional<DiveSitesEngine> engine;
    QString sitePicture, otherPicture;

    // Datasets are registered here, before SetUp connects the stores they run against.
    SitesFixture() { AddCoreDatasets(dm); }

    // Order matters: the stores are connected, the pictures written and the rows seeded before the
    // engine opens, so its first load already sees both operators and all three sites.
    void SetUp() override {
        dm.ConnectStores(folder.paths(), folder.settings());
        // A fallback picture 3 wide, a site picture 5 wide, another 7 wide: the sizes tell
        // them apart.
        QImage(3, 3, QImage::Format_RGB32).save(folder.paths().noImagePath(), "JPG");
        sitePicture = folder.path() + "/reef.jpg";
        otherPicture = folder.path() + "/wreck.JPEG";
        QImage(5, 5, QImage::Format_RGB32).save(sitePicture, "JPG");
        QImage(7, 7, QImage::Format_RGB32).save(otherPicture, "JPG");
        // Ids 41 and 42 are given in the reverse of name order, so the filter's name-sorted list
        // ("Blue Reef" before "Coral Bay") can be told apart from id order.
        exec("INSERT INTO \"DiveOperators\" (\"OperatorId\", \"CompanyName\") VALUES (41, 'Coral Bay'), "
             "(42, 'Blue Reef')");
        exec("INSERT INTO \"DiveSites\" (\"SiteName\", \"OperatorId\", \"Rating\") VALUES ('Anchor Wall', "
             "41, 2), "
             "('Zulu Reef', 41, 4), ('Kelp Garden', 42, 1)");
        // Every trace line is collected so that tests can look for a given step; TearDown clears
        // the sink so the lambda holding this cannot be called once the fixture is gone.
        SetTraceSink([this](const QString& l) { traces << l; });
        engine.emplace(dm, ui);
        engine->Open();
    }
    void TearDown() override { SetTraceSink({}); }

    void exec(const QString& sql) { dm.dbDatabase().execute(sql); }
    Dataset& sites() { return dm.ds(Qry::qryDiveSites); }
    DiveSitesState& st() { return engine->state(); }
    // Reads each row's SiteName by index, giving the currently listed sites in dataset order.
    QStringList siteNames() {
        QStringList n;
        for (int r = 0; r < sites().recordCount(); ++r)
            n << sites().valueAt(r, Fld::SiteName).toString();
        return n;
    }
    // Goes through edit and post rather than only setting the value, because posting is what makes
    // the engine react, for example by reloading the site pictures.
    void setField(const QString& field, const QVariant& v) {
        sites().edit();
        sites().setValue(FieldKey(field), v);
        sites().post();
    }
};

// After Open the filter lists "Recommended" first and then the operators by name, and index 0
// selects it. The badge and label are shown, and the list is queried with operator 1.
TEST_F(SitesFixture, OpeningShowsTheRecommendedListReadOnly) {
    EXPECT_EQ(st().cmbFilterSites, (QStringList{SiteTexts::Recommended, "Blue Reef", "Coral Bay"}));
    EXPECT_EQ(st().filterIndex, 0);
    EXPECT_TRUE(st().recommendedMode);
    EXPECT_TRUE(st().imgRecVisible);
    EXPECT_TRUE(st().lblRecVisible);
    EXPECT_EQ(sites().param(Prm::OperatorId).toInt(), 1);
    EXPECT_GT(sites().recordCount(), 0);
    EXPECT_TRUE(st().imgSite1Visible);
    EXPECT_FALSE(dm.SkipSitePictureReload);
}

// A filter text is matched to an operator by its exact name, case included. A name that matches
// nothing queries operator 0 and lists no sites. The mode, badge and label always switch together.
TEST_F(SitesFixture, FilterSwitchesOperatorAndMode) {
    struct Case {
        QString text;
        bool readOnly;
        QStringList sites;
    };
    const Case cases[] = {
        {"Coral Bay", false, {"Anchor Wall", "Zulu Reef"}},
        {"Blue Reef", false, {"Kelp Garden"}},
        {"Nobody Diving", false, {}}, // a typed name of no operator: operator 0
        {"coral bay", false, {}},     // case counts
        {SiteTexts::Recommended, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        engine->cmbFilterSitesChange(c.text);
        EXPECT_EQ(st().recommendedMode, c.readOnly);
        EXPECT_EQ(st().imgRecVisible, c.readOnly);
        EXPECT_EQ(st().lblRecVisible, c.readOnly);
        if (c.readOnly)
            EXPECT_EQ(sites().param(Prm::OperatorId).toInt(), 1);
        else
            EXPECT_EQ(siteNames(), c.sites);
        EXPECT_FALSE(dm.SkipSitePictureReload);
    }
}

// Each case adds a site through the New button and the dialog. The counter keeps the names unique,
// because rows saved in earlier cases stay in the store.
TEST_F(SitesFixture, AddSiteGoesToTheChosenOperator) {
    struct Case {
        QString filter;
        QString proposed; // the dialog's operator text when it opens
        QString chosen;   // what the user leaves in the box
        int operatorId;
    };
    const Case cases[] = {
        // Recommended list filtered: the first operator by name is proposed.
        {SiteTexts::Recommended, "Blue Reef", "Blue Reef", 42},
        {SiteTexts::Recommended, "Blue Reef", "Coral Bay", 41},
        // An operator filtered: that operator is proposed.
        {"Coral Bay", "Coral Bay", "Coral Bay", 41},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen.toStdString());
        engine->cmbFilterSitesChange(c.filter);
        ui.said.clear();
        ASSERT_TRUE(engine->btnNewClick());
        // The dialog offers only real operators, sorted by name, without the "Recommended" entry.
        EXPECT_EQ(st().dialogOperators, (QStringList{"Blue Reef", "Coral Bay"}));
        EXPECT_EQ(st().dialogOperatorText, c.proposed);
        const QString name = QString("New Site %1").arg(++n);
        // The new name is set on the inserted row itself; the dialog save only supplies the
        // operator.
        sites().setValue(Fld::SiteName, name);
        ASSERT_TRUE(engine->SaveSiteDialogSave(name, c.chosen));
        EXPECT_EQ(sites().asString(Fld::SiteName), name); // the walk found it
        EXPECT_EQ(sites().asInteger(Fld::OperatorId), c.operatorId);
        EXPECT_EQ(sites().param(Prm::OperatorId).toInt(), c.operatorId);
        EXPECT_TRUE(ui.said.isEmpty()) << ui.said.join('|').toStdString();
        EXPECT_FALSE(st().recommendedMode);
        // Saved to an operator's own list: neither the badge nor the label says "Recommended".
        EXPECT_FALSE(st().imgRecVisible);
        EXPECT_FALSE(st().lblRecVisible);
        EXPECT_FALSE(dm.SkipSitePictureReload);
        // After the save, the filter index points at the chosen operator's entry, so the screen
        // shows that operator's list.
        EXPECT_EQ(st().cmbFilterSites.value(st().filterIndex), c.chosen);

        // The plan screen's site list for that operator holds it.
        Dataset& list = dm.ds(Qry::qrySiteList);
        // The dataset must be closed before its parameter is changed and reopened. Reading through
        // a second query shows the row was truly written, not only held by the sites dataset.
        list.close();
        list.setParam(Prm::OperatorId, c.operatorId);
        list.open();
        QStringList listed;
        for (list.first(); !list.eof(); list.next())
            listed << list.asString(Fld::SiteName);
        EXPECT_TRUE(listed.contains(name));
    }
}

// An operator name that names no operator is refused where it was typed: the dialog stays open
// with the new row unsaved, the screen keeps its mode, and choosing a real operator then saves.
TEST_F(SitesFixture, AnUnknownOperatorKeepsTheDialogOpenAndNamesIt) {
    // The fields record the screen's filter, the typed operator text, the mode that must survive
    // the refusal, and the one warning expected.
    struct Case {
        QString filter;
        QString typed;
        bool readOnly; // the screen's mode, kept through the refusal
        QString said;
    };
    const Case cases[] = {
        {SiteTexts::Recommended, "Nobody Diving", true,
         "warning: There is no dive operator named \"Nobody Diving\": please choose one from the list"},
        {"Coral Bay", "Coral Bayy", false,
         "warning: There is no dive operator named \"Coral Bayy\": please choose one from the list"},
        {"Coral Bay", "", false, "warning: Please choose the dive operator of the new site from the list"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        engine->cmbFilterSitesChange(c.filter);
        ASSERT_TRUE(engine->btnNewClick());
        const QString name = QString("Unsure Site %1").arg(++n);
        sites().setValue(Fld::SiteName, name);
        ui.said.clear();
        EXPECT_FALSE(engine->SaveSiteDialogSave(name, c.typed));
        EXPECT_EQ(ui.said, QStringList{c.said});
        // The row stays in Insert state, so the user's entry is kept for a second try.
        EXPECT_EQ(sites().state(), Dataset::State::Insert);
        EXPECT_EQ(st().recommendedMode, c.readOnly);
        EXPECT_EQ(st().filterText, c.filter);
        // A separate dataset counts rows with the new name straight from the store: 0 shows the
        // refused save wrote nothing.
        Dataset probe(dm.dbDatabase(),
                      DatasetDef{"qryProbe",
                                 "SELECT COUNT(*) AS \"N\" FROM \"DiveSites\" WHERE \"SiteName\" = :Name",
                                 {{"Name", ParamType::Text}},
                                 {Computed("N", ColumnType::Int)},
                                 {},
                                 {}});
        probe.setParam(ParamKey("Name"), name);
        probe.open();
        EXPECT_EQ(probe.asInteger(Fld::N), 0);
        probe.close();

        ui.said.clear();
        // The same pending row is then saved with a real operator, which shows a refusal leaves
        // the dialog usable.
        ASSERT_TRUE(engine->SaveSiteDialogSave(name, "Blue Reef"));
        EXPECT_TRUE(ui.said.isEmpty());
        EXPECT_EQ(sites().asString(Fld::SiteName), name);
        EXPECT_EQ(sites().asInteger(Fld::OperatorId), 42);
    }
}

// Both the success path and the failure path must leave SkipSitePictureReload false.
TEST_F(SitesFixture, SaveReportsAndNeverLeavesReloadingOff) {
    engine->cmbFilterSitesChange("Coral Bay");
    sites().edit();
    sites().setValue(Fld::Location, "North point");
    engine->btnSaveClick();
    EXPECT_EQ(ui.said.last(), "information: " + SiteTexts::Saved);
    EXPECT_FALSE(dm.SkipSitePictureReload);

    sites().edit();
    // 51 characters is one past the 50 allowed for SiteName, so the post fails. The error joins
    // the screen's own text and the store's reason with a newline.
    sites().setValue(Fld::SiteName, QString(51, 'x')); // longer than the field
    engine->btnSaveClick();
    EXPECT_EQ(ui.said.last(),
              "error: " + SiteTexts::SaveFailed +
                  "\nThe text for SiteName is too long: at most 50 characters are allowed (51 given)");
    EXPECT_FALSE(dm.SkipSitePictureReload);
}

// Each case first stores a known path, so a refusal can be shown to leave that path in place.
TEST_F(SitesFixture, PicturePathsMustBeJpeg) {
    engine->cmbFilterSitesChange("Coral Bay");
    struct Case {
        QString path;
        bool accepted;
    };
    // The extension check ignores case (".JPEG" is accepted) and looks only at the final suffix,
    // so "reef.jpg.txt" is refused.
    const Case cases[] = {{sitePicture, true},
                          {otherPicture, true},
                          {"/tmp/reef.png", false},
                          {"/tmp/reef.jpg.txt", false},
                          {"", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        const QString stored = folder.path() + "/stored.jpg";
        setField("LocationImage2", stored);
        ui.said.clear();
        engine->PictureChosen(2, c.path);
        // A refused file keeps the path already stored, in memory and in the store.
        EXPECT_EQ(sites().asString(Fld::LocationImage2), c.accepted ? c.path : stored);
        // PictureChosen posts the row itself; reloading afterwards shows the result in the store,
        // not just in memory.
        EXPECT_EQ(sites().state(), Dataset::State::Browse);
        sites().reload();
        EXPECT_EQ(sites().asString(Fld::LocationImage2), c.accepted ? c.path : stored);
        EXPECT_EQ(ui.said, c.accepted ? QStringList{} : QStringList{"warning: " + SiteTexts::InvalidPicture});
        if (c.accepted)
            EXPECT_EQ(st().imgSite2Source, c.path);
    }
}

// Picture widths tell the images apart: 3 is the fallback and 5 is the site picture.
TEST_F(SitesFixture, PicturesFallBackWhenMissingOrEmpty) {
    engine->cmbFilterSitesChange("Coral Bay");
    setField("LocationImage1", sitePicture);
    EXPECT_EQ(st().imgSite1.width(), 5);
    EXPECT_EQ(st().imgSite2.width(), 3); // empty: the fallback picture
    // A path to a file that does not exist also falls back; the shown source becomes the fallback
    // path itself.
    setField("LocationImage2", folder.path() + "/gone.jpg");
    EXPECT_EQ(st().imgSite2Source, folder.paths().noImagePath());
}

// The boundary is the path's length: "a/b.jpg" has 7 characters and is kept, "ab/c.jpg" has 8 and
// is cleared. A kept path gives no message and leaves the picture visible.
TEST_F(SitesFixture, OnlyPathsLongerThanSevenCharactersAreCleared) {
    engine->cmbFilterSitesChange("Coral Bay");
    struct Case {
        QString stored;
        bool cleared;
    };
    const Case cases[] = {{"a/b.jpg", false}, {"ab/c.jpg", true}, {"", false}, {sitePicture, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored.toStdString());
        setField("LocationImage1", c.stored);
        ui.said.clear();
        engine->ClearPicture(1);
        EXPECT_EQ(sites().asString(Fld::LocationImage1), c.cleared ? QString() : c.stored);
        EXPECT_EQ(ui.said, c.cleared ? QStringList{"information: Dive site image 1 cleared"} : QStringList{});
        EXPECT_EQ(st().imgSite1Visible, !c.cleared);
    }
}

TEST_F(SitesFixture, MapLinkMustBeKmz) {
    engine->cmbFilterSitesChange("Coral Bay");
    struct Case {
        QString path;
        QString stored; // what GoogleEarthLinkFile holds afterwards
        bool warned;
    };
    // The cases run in order and build on each other: the refused ".kml" and the empty choice both
    // expect the link stored by the case before them.
    const Case cases[] = {{"/maps/reef.kmz", "/maps/reef.kmz", false},
                          {"/maps/REEF.KMZ", "/maps/REEF.KMZ", false},
                          {"/maps/reef.kml", "/maps/REEF.KMZ", true}, // refused: the stored link stays
                          {"", "/maps/REEF.KMZ", false}};             // nothing chosen: left as it was
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        ui.said.clear();
        engine->GoogleLinkChosen(c.path);
        EXPECT_EQ(sites().asString(Fld::GoogleEarthLinkFile), c.stored);
        EXPECT_EQ(sites().state(), Dataset::State::Browse);
        EXPECT_EQ(ui.said.contains("warning: " + SiteTexts::InvalidMapLink), c.warned);
        sites().cancel();
    }
}

TEST_F(SitesFixture, LinksOpenOnlyExistingFiles) {
    engine->cmbFilterSitesChange("Coral Bay");
    const QString kmz = folder.path() + "/reef.kmz";
    // An empty file is enough, because the Google button only checks that the linked file exists
    // before opening it.
    QFile f(kmz);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();

    setField("GoogleEarthLinkFile", folder.path() + "/gone.kmz");
    engine->btnGoogleClick();
    EXPECT_EQ(ui.said.last(), "information: " + SiteTexts::FileMissing);
    EXPECT_TRUE(ui.opened.isEmpty());
    setField("GoogleEarthLinkFile", kmz);
    engine->btnGoogleClick();
    EXPECT_EQ(ui.opened, QStringList{kmz});

    // The second argument marks the chosen path as a folder. The trace shows that the folder
    // branch ran.
    engine->LinkChosen(folder.path(), true);
    EXPECT_EQ(sites().asString(Fld::LinkFile), folder.path());
    engine->btnLinkFileClick();
    EXPECT_EQ(ui.opened.last(), folder.path());
    EXPECT_TRUE(traces.contains("Sites -> Directory Link Change"));

    // A text that names nothing on disk is never handed on as an address.
    setField("LinkFile", "www.example.com");
    ui.opened.clear();
    engine->btnLinkFileClick();
    EXPECT_TRUE(ui.opened.isEmpty());
}

// The star count is read from an injected text source rather than a widget, so each case sets only
// the captured string.
TEST_F(SitesFixture, StarsFollowTheRatingText) {
    QString text;
    engine->setRatingTextSource([&text] { return text; });
    struct Case {
        QString text;
        int stars;
    };
    // The cases depend on their order. "7" is capped at 5, "-2" leaves the previous count of 5,
    // and text that is not a number gives 0.
    const Case cases[] = {{"3", 3},   {"7", 5}, {"5", 5}, {"-2", 5} /* unchanged */,
                          {"abc", 0}, {"1", 1}, {"0", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        text = c.text;
        engine->ShowRatingStars();
        EXPECT_EQ(st().stars, c.stars);
    }
}

// Each case sets one of the two flags. A posted picture change must then leave the old picture,
// while FieldClicked reloads it anyway.
TEST_F(SitesFixture, FlagsSuppressReloadButAClickReloads) {
    engine->cmbFilterSitesChange("Coral Bay");
    struct Case {
        bool skip, depthSave;
    };
    for (const Case c : {Case{true, false}, Case{false, true}}) {
        SCOPED_TRACE(c.skip ? "SkipSitePictureReload" : "DepthSaveActive");
        // With both flags off, clearing the field reloads at once, so the width of 3 confirms the
        // fallback is shown before the flag is set.
        setField("LocationImage1", QString());
        ASSERT_EQ(st().imgSite1.width(), 3);
        dm.SkipSitePictureReload = c.skip;
        dm.DepthSaveActive = c.depthSave;
        setField("LocationImage1", sitePicture);
        EXPECT_EQ(st().imgSite1.width(), 3); // not reloaded
        engine->FieldClicked();
        EXPECT_EQ(st().imgSite1.width(), 5);
        // Both flags are reset so the next case, and the fixture's later state, start with
        // reloading enabled.
        dm.SkipSitePictureReload = dm.DepthSaveActive = false;
    }
}

TEST_F(SitesFixture, DepthDialogSavesWholeNumbersOnly) {
    engine->cmbFilterSitesChange("Coral Bay");
    DepthConversion depth(dm, ui);
    // Metres "12.5" convert to "41" feet, but the save still refuses, because the metres text
    // itself is not a whole number. DepthM stays null.
    depth.Show("12.5", "");
    depth.MetresToFeet();
    EXPECT_EQ(depth.edtDepthF, "41");
    EXPECT_FALSE(depth.Save());
    EXPECT_EQ(ui.said.last(), "warning: " + SiteTexts::InvalidNumber);
    EXPECT_TRUE(sites().isNull(Fld::DepthM));

    depth.edtDepthF = "41";
    depth.FeetToMetres();
    EXPECT_EQ(depth.edtDepthM, "12");
    // Counting picture loads before the save shows that the depth write, done while
    // DepthSaveActive is set, did not set off a reload.
    const int loads = st().pictureLoads;
    EXPECT_TRUE(depth.Save());
    EXPECT_EQ(sites().asInteger(Fld::DepthM), 12);
    EXPECT_EQ(sites().asInteger(Fld::DepthF), 41);
    EXPECT_EQ(st().pictureLoads, loads); // writing the depths did not reload the pictures
    EXPECT_FALSE(dm.DepthSaveActive);

    // A failed write keeps the dialog open without leaving reloading suppressed.
    sites().close();
    EXPECT_FALSE(depth.Save());
    EXPECT_FALSE(dm.DepthSaveActive);
}

TEST_F(SitesFixture, DepthDialogReportsAWriteTheStoreRefusesAndKeepsTheStoredDepth) {
    engine->cmbFilterSitesChange("Coral Bay");
    DepthConversion depth(dm, ui);
    depth.Show("12", "");
    depth.MetresToFeet();
    const QVariant before = sites().value(Fld::DepthM);
    const qsizetype said = ui.said.size();
    // failNextWrite makes the store refuse the one next write. The save reports one error, and the
    // depth stays as it was in memory and, after a reload, in the store.
    dm.dbDatabase().failNextWrite();
    EXPECT_FALSE(depth.Save());
    EXPECT_FALSE(dm.DepthSaveActive);
    ASSERT_EQ(ui.said.size(), said + 1);
    EXPECT_TRUE(ui.said.last().startsWith("error: ")) << ui.said.last().toStdString();
    EXPECT_EQ(sites().value(Fld::DepthM), before);
    // The store still holds the old depth: the next reading shows it.
    sites().reload();
    EXPECT_EQ(sites().value(Fld::DepthM), before);
}

TEST_F(SitesFixture, WeightDialogWritesWholePounds) {
    // The warm-water set opens with a body weight of 180 lb, which Show turns into "81" kg
    // straight away.
    Dataset& eq = OpenWarmWaterSet(dm);
    WeightConversion weight(eq, ui);
    weight.Show(eq.asString(Fld::BodyWeight));
    EXPECT_EQ(weight.edtKg, "81"); // at once on opening

    weight.edtKg = "70";
    weight.KilogramsToPounds();
    EXPECT_EQ(weight.edtLbs, "156");
    // A fractional pound text is refused and the stored 180 stays. Reopening the set after the
    // whole value shows 156 reached the store.
    weight.edtLbs = "156.5";
    EXPECT_FALSE(weight.Save());
    EXPECT_EQ(eq.asInteger(Fld::BodyWeight), 180);
    weight.edtLbs = "156";
    EXPECT_TRUE(weight.Save());
    eq.close();
    eq.open();
    EXPECT_EQ(eq.asInteger(Fld::BodyWeight), 156);
}

} // namespace

namespace {

// Both conversion dialogs take whole numbers within the range a sound value lies in; anything
// else is refused with its message and stores nothing.
TEST_F(SitesFixture, ConversionSavesTakeOnlyValuesInRange) {
    // Each case builds a fresh dialog. A nullptr feet text picks the weight dialog instead of the
    // depth dialog.
    Dataset& eq = OpenWarmWaterSet(dm);
    engine->cmbFilterSitesChange("Coral Bay");
    // The depths are seeded first, so a refused depth case has a known stored value to compare
    // against.
    setField("DepthM", 18);
    setField("DepthF", 59);

    const QString depthRange = "warning: Please enter a depth from 0 to 300 metres (0 to 984 feet)";
    const QString weightRange = "warning: Please enter a body weight from 40 to 660 Lbs (18 to 297 Kg)";
    const QString notNumber = "warning: " + SiteTexts::InvalidNumber;
    struct Case {
        const char* first;  // metres, or pounds
        const char* second; // feet; nullptr for the weight dialog
        QString said;       // empty: stored
    };
    // Both depth fields must be in range: 300 m with 985 ft is refused because of the feet alone.
    // Weight limits include both ends (40 and 660).
    const Case cases[] = {
        {"-1", "0", depthRange},
        {"0", "-3", depthRange},
        {"301", "987", depthRange},
        {"300", "985", depthRange},
        {"0", "0", ""},
        {"300", "984", ""},
        {"12", "41", ""},
        {"39", nullptr, weightRange},
        {"661", nullptr, weightRange},
        {"-150", nullptr, weightRange},
        {"abc", nullptr, notNumber},
        {"40", nullptr, ""},
        {"660", nullptr, ""},
        {"165", nullptr, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.first) + " / " + (c.second ? c.second : "weight"));
        ui.said.clear();
        const bool depthDialog = c.second != nullptr;
        Dataset& row = depthDialog ? sites() : eq;
        // The value is read before each case, so the accepted weight cases can follow one another
        // and still be checked against the right earlier value.
        const QVariant before = row.value(depthDialog ? Fld::DepthM : Fld::BodyWeight);
        bool saved = false;
        if (depthDialog) {
            DepthConversion depth(dm, ui);
            depth.Show(c.first, c.second);
            saved = depth.Save();
            EXPECT_FALSE(dm.DepthSaveActive);
        } else {
            WeightConversion weight(eq, ui);
            weight.Show(c.first);
            saved = weight.Save();
        }
        EXPECT_EQ(saved, c.said.isEmpty());
        EXPECT_EQ(ui.said, c.said.isEmpty() ? QStringList() : QStringList{c.said});
        // Whether accepted or refused, the row ends in Browse. The reload checks the store, not
        // only what the dataset holds.
        EXPECT_EQ(row.state(), Dataset::State::Browse);
        row.reload();
        if (depthDialog)
            EXPECT_EQ(row.value(Fld::DepthM).toLongLong(),
                      saved ? QString(c.first).toLongLong() : before.toLongLong());
        else
            EXPECT_EQ(row.value(Fld::BodyWeight).toLongLong(),
                      saved ? QString(c.first).toLongLong() : before.toLongLong());
    }
}

// A body weight the store refuses is said, the dialog stays open and the stored weight stays.
TEST_F(SitesFixture, WeightDialogSaysAWriteTheStoreRefuses) {
    // A refused weight write must neither throw nor leave a transaction open. The message's first
    // line is the dialog's own text, and the store's reason follows it.
    Dataset& eq = OpenWarmWaterSet(dm);
    WeightConversion weight(eq, ui);
    weight.Show("200");
    ui.said.clear();
    dm.dbDatabase().failNextWrite();
    bool saved = true;
    EXPECT_NO_THROW(saved = weight.Save());
    EXPECT_FALSE(saved);
    // The dialog's own text, then the store's reason.
    ASSERT_EQ(ui.said.size(), 1);
    EXPECT_EQ(ui.said.first().section(QLatin1Char('\n'), 0, 0), "error: Unable to save the body weight");
    EXPECT_TRUE(ui.said.first().contains("the store refused the write")) << ui.said.first().toStdString();
    EXPECT_EQ(eq.state(), Dataset::State::Browse);
    EXPECT_EQ(eq.asInteger(Fld::BodyWeight), 180);
    eq.reload();
    EXPECT_EQ(eq.asInteger(Fld::BodyWeight), 180);
    // Depth 0 shows that the failed write rolled back any transaction it began.
    EXPECT_EQ(dm.dbDatabase().transactionDepth(), 0);
}

} // namespace
