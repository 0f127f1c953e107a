// The dive sites screen and its add-site dialog driven through their controls, found by name.
#include "CoreAssembly.h"
#include "TestSupport.h"
#include "data/Dataset.h"
#include "records/ConvertDepth.h"
#include "records/ConvertWeight.h"
#include "records/SaveSite.h"
#include "records/SiteTexts.h"
#include "records/Sites.h"
#include "store/MainDataModule.h"
#include "store/RDPDataModule.h"
#include "widgets/FileNameEdit.h"
#include "widgets/PictureBox.h"
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>
#include <memory>
#include "store/DeclaredNames.h"

namespace {

// The fixture builds a data module over a temporary app folder and seeds two operators, 41 and 42,
// with both sites under 41. It then opens the sites screen with its save-site and depth dialogs
// attached. Each test drives the screen only through controls found by object name.
struct SitesScreenTest : ::testing::Test {
    TempAppFolder folder;
    TdtmRDP rdp;
    // rdp is declared before dm, so it is constructed first and can be passed to dm's constructor.
    TdtmMain dm{rdp};
    RecordingUi ui;
    std::unique_ptr<TfrmSites> screen;
    std::unique_ptr<TfrmSaveSite> dialog;
    std::unique_ptr<TfrmConvertDepth> depth;
    QString picture;

    // The core datasets are added in the constructor, before SetUp connects the stores.
    SitesScreenTest() { AddCoreDatasets(dm); }

    void SetUp() override {
        dm.ConnectStores(folder.paths(), folder.settings());
        // The fallback picture is 40 pixels wide and the reef picture 50. The picture tests tell
        // them apart by width alone.
        QImage fallback(40, 30, QImage::Format_RGB32);
        fallback.fill(Qt::lightGray);
        fallback.save(folder.paths().noImagePath(), "JPG");
        picture = folder.path() + "/reef.jpg";
        QImage reef(50, 50, QImage::Format_RGB32);
        reef.fill(QColor(0x20, 0x80, 0xC0));
        reef.save(picture, "JPG");
        // Both operators are seeded, but only operator 41 gets sites. Filtering to 41's name
        // therefore shows two rows, and filtering to 42's name shows none.
        exec("INSERT INTO \"DiveOperators\" (\"OperatorId\", \"CompanyName\") VALUES (41, 'Coral Bay'), "
             "(42, 'Blue Reef')");
        // Anchor Wall's 18 m and 59 ft are the values the depth test reads after filtering to
        // operator 41.
        exec("INSERT INTO \"DiveSites\" (\"SiteName\", \"Location\", \"OperatorId\", \"Rating\", \"DepthM\", "
             "\"DepthF\") VALUES ('Anchor Wall', 'North Point', 41, 2, 18, 59), ('Zulu Reef', 'Outer Bank', "
             "41, 4, "
             "12, 39)");
        // The screen is shown and opened only after both dialogs are attached.
        screen = std::make_unique<TfrmSites>(dm, ui);
        dialog = std::make_unique<TfrmSaveSite>(dm.ds(Qry::qryDiveSites));
        depth = std::make_unique<TfrmConvertDepth>(dm, ui);
        screen->setSaveSiteDialog(dialog.get());
        screen->setDepthDialog(depth.get());
        screen->resize(869, 654);
        screen->show();
        screen->Open();
    }
    // The windows are destroyed explicitly, dialogs first and then the screen, before the
    // fixture's data module and folder go.
    void TearDown() override {
        dialog.reset();
        depth.reset();
        screen.reset();
    }

    void exec(const QString& sql) { dm.dbDatabase().execute(sql); }
    Dataset& sites() { return dm.ds(Qry::qryDiveSites); }
    // Finds a child of the screen by object name. A missing control is recorded as a non-fatal
    // failure that names it, and the caller still receives the null.
    template <class T> T* find(const QString& name) {
        T* w = screen->findChild<T*>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }
    // Selects the filter entry with this text. setCurrentText changes the selection only when an
    // entry with that text exists.
    void filter(const QString& text) { find<QComboBox>("cmbFilterSites")->setCurrentText(text); }
    // Counts how many of the labels imgStar1 to imgStar5 would be visible if the screen were
    // shown.
    int starsShown() {
        int n = 0;
        for (int i = 1; i <= 5; ++i)
            n += find<QLabel>(QString("imgStar%1").arg(i))->isVisibleTo(screen.get()) ? 1 : 0;
        return n;
    }
    // Changes one field of the current site row through edit, setValue and post, the same steps an
    // edit made on the screen goes through.
    void setField(const QString& field, const QVariant& v) {
        sites().edit();
        sites().setValue(FieldKey(field), v);
        sites().post();
    }
};

// The cases switch recommended mode on, off, on and off again. This checks each direction twice,
// not just the first switch away from the start.
TEST_F(SitesScreenTest, RecommendedModeFollowsTheFilter) {
    struct Case {
        QString filter;
        bool readOnly;
    };
    const Case cases[] = {{SiteTexts::Recommended, true},
                          {"Coral Bay", false},
                          {SiteTexts::Recommended, true},
                          {"Blue Reef", false}};
    auto* cmb = find<QComboBox>("cmbFilterSites");
    EXPECT_EQ(cmb->itemText(0), SiteTexts::Recommended);
    // The filter holds the recommended entry plus one entry for each seeded operator: 1 + 2 = 3.
    EXPECT_EQ(cmb->count(), 3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.filter.toStdString());
        filter(c.filter);
        for (const QString& n : DiveSitesState::DisabledWhenRecommended())
            EXPECT_EQ(find<QWidget>(n)->isEnabled(), !c.readOnly) << n.toStdString();
        for (const QString& n : DiveSitesState::HiddenWhenRecommended())
            EXPECT_EQ(find<QWidget>(n)->isVisibleTo(screen.get()), !c.readOnly) << n.toStdString();
        // A name in the read-only list may be a line edit or a plain-text box. The line edit is
        // tried first, and find reports the name if it is neither.
        for (const QString& n : DiveSitesState::ReadOnlyWhenRecommended()) {
            if (auto* e = screen->findChild<QLineEdit*>(n))
                EXPECT_EQ(e->isReadOnly(), c.readOnly) << n.toStdString();
            else
                EXPECT_EQ(find<QPlainTextEdit>(n)->isReadOnly(), c.readOnly) << n.toStdString();
        }
        EXPECT_EQ(find<QLabel>("imgRec")->isVisibleTo(screen.get()), c.readOnly);
        EXPECT_EQ(find<QLabel>("lblRec")->isVisibleTo(screen.get()), c.readOnly);
        // These buttons stay enabled in both modes.
        for (const char* stays : {"btnNew", "btnSave", "btnPrint", "btnLinkFile", "btnGoogle"})
            EXPECT_TRUE(find<QPushButton>(stays)->isEnabled()) << stays;
    }
    filter("Coral Bay");
    // Both seeded sites belong to operator 41, so its filter shows 2 rows.
    EXPECT_EQ(find<QTableView>("grdSites")->model()->rowCount(), 2);
    // The whole screen fits the main window's content panel.
    EXPECT_LE(screen->minimumSizeHint().width(), 869);
    EXPECT_LE(screen->minimumSizeHint().height(), 654);
}

// In recommended mode the dialog proposes operator 42's name. The second case overrides that
// proposal in the dialog and gets operator 41. After each save the filter moves to the operator
// the site received, which leaves recommended mode and makes the name box editable again.
TEST_F(SitesScreenTest, AddSiteTakesTheOperatorChosenInTheDialog) {
    struct Case {
        QString filter;
        QString proposed; // the dialog's operator text when it opens
        QString chosen;   // empty: left as proposed
        QString name;
        int operatorId;
    };
    const Case cases[] = {
        {SiteTexts::Recommended, "Blue Reef", "", "Coral Garden", 42},
        {SiteTexts::Recommended, "Blue Reef", "Coral Bay", "Shark Point", 41},
        {"Blue Reef", "Blue Reef", "", "Drop Off", 42},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        filter(c.filter);
        QTest::mouseClick(find<QPushButton>("btnNew"), Qt::LeftButton);
        ASSERT_TRUE(dialog->isVisible());
        EXPECT_EQ(dialog->cmbOperator->currentText(), c.proposed);
        QTest::keyClicks(dialog->edtSiteName, c.name);
        QTest::keyClicks(dialog->edtLocation, "Somewhere");
        if (!c.chosen.isEmpty())
            dialog->cmbOperator->setCurrentText(c.chosen);
        QTest::mouseClick(dialog->findChild<QPushButton*>("btnSave"), Qt::LeftButton);
        EXPECT_FALSE(dialog->isVisible());
        // The saved site is the current row of the sites dataset.
        EXPECT_EQ(sites().asString(Fld::SiteName), c.name);
        EXPECT_EQ(sites().asInteger(Fld::OperatorId), c.operatorId);
        EXPECT_EQ(find<QLineEdit>("edtSiteName")->text(), c.name);
        EXPECT_EQ(find<QComboBox>("cmbFilterSites")->currentText(),
                  c.chosen.isEmpty() ? c.proposed : c.chosen);
        EXPECT_FALSE(find<QLineEdit>("edtSiteName")->isReadOnly()); // editable after the save
    }
}

// The cases are a stored path of exactly seven characters and one of eight. Only the
// eight-character path is cleared, announced and has its picture hidden.
TEST_F(SitesScreenTest, ClearButtonNeedsAPathLongerThanSevenCharacters) {
    filter("Coral Bay");
    struct Case {
        QString stored;
        bool cleared;
    };
    const Case cases[] = {{"1234567", false}, {"12345678", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored.toStdString());
        setField("LocationImage2", c.stored);
        // The messages are emptied so each case sees only its own click's message.
        ui.said.clear();
        QTest::mouseClick(find<QToolButton>("imgClearPic2"), Qt::LeftButton);
        EXPECT_EQ(sites().asString(Fld::LocationImage2), c.cleared ? QString() : c.stored);
        EXPECT_EQ(ui.said, c.cleared ? QStringList{"information: Dive site image 2 cleared"} : QStringList{});
        EXPECT_EQ(find<PictureBox>("imgSite2")->isVisibleTo(screen.get()), !c.cleared);
    }
}

// choose feeds a file name to the control as if it had been picked. The .KMZ case is accepted, so
// the ending is matched whatever its case.
TEST_F(SitesScreenTest, MapLinkMustEndInKmz) {
    filter("Coral Bay");
    struct Case {
        QString chosen;
        QString stored;
        bool warned;
    };
    // A refused file keeps the link already stored.
    const Case cases[] = {{"/maps/reef.KMZ", "/maps/reef.KMZ", false},
                          {"/maps/reef.kml", "/maps/reef.KMZ", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen.toStdString());
        ui.said.clear();
        find<FileNameEdit>("edtGoogleLink")->choose(c.chosen);
        EXPECT_EQ(find<QLineEdit>("edtGoogleEarthLink")->text(), c.stored);
        EXPECT_EQ(ui.said.contains("warning: " + SiteTexts::InvalidMapLink), c.warned);
    }
    // The stored link points to a file the test never creates, so opening it reports the missing
    // file.
    QTest::mouseClick(find<QPushButton>("btnGoogle"), Qt::LeftButton);
    EXPECT_EQ(ui.said.last(), "information: " + SiteTexts::FileMissing);
}

// Worked example: typing 7 shows 5 stars, because the count never goes past the five star labels.
// The later "abc" leaves the 7 in place, so it also shows 5.
TEST_F(SitesScreenTest, StarsFollowTheRatingBox) {
    filter("Coral Bay");
    struct Case {
        QString typed;
        int stars;
    };
    // Text is refused by the number box: after "abc" it still holds 7.
    const Case cases[] = {{"3", 3}, {"7", 5}, {"abc", 5}, {"1", 1}};
    auto* rating = find<QLineEdit>("edtRating");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        // The old value is selected first, so typing replaces it. Otherwise 3 followed by 7 would
        // read 37.
        rating->selectAll();
        QTest::keyClicks(rating, c.typed);
        // The stars follow the box whenever the site's row changes.
        screen->engine().dtsDiveSitesDataChange();
        EXPECT_EQ(starsShown(), c.stars);
    }
}

// With SkipSitePictureReload set, posting a new image path leaves the 40-pixel fallback showing. A
// click into a box reloads anyway: the name box with the reef path shows width 50, and the rating
// box with an empty path shows the fallback again.
TEST_F(SitesScreenTest, ClickingIntoABoxReloadsPicturesWhileReloadingIsSuppressed) {
    filter("Coral Bay");
    auto* img = find<PictureBox>("imgSite1");
    ASSERT_EQ(img->image().width(), 40); // the fallback picture
    dm.SkipSitePictureReload = true;
    setField("LocationImage1", picture);
    EXPECT_EQ(img->image().width(), 40);
    for (const char* box : {"edtSiteName", "edtRating"}) {
        SCOPED_TRACE(box);
        // The path is the reef picture before the name-box click and empty before the rating-box
        // click, so the two clicks must show different widths.
        setField("LocationImage1", box == QLatin1String("edtSiteName") ? picture : QString());
        QTest::mouseClick(find<QLineEdit>(box), Qt::LeftButton);
        EXPECT_EQ(img->image().width(), box == QLatin1String("edtSiteName") ? 50 : 40);
    }
    // The reload triggered by a click leaves the suppression flag set.
    EXPECT_TRUE(dm.SkipSitePictureReload);
}

TEST_F(SitesScreenTest, DepthDialogWritesTheSite) {
    filter("Coral Bay");
    // Prepare fills the dialog from the screen's meter and feet boxes, here 18 and 59 from Anchor
    // Wall.
    depth->Prepare(find<QLineEdit>("edtDepthMeters")->text(), find<QLineEdit>("edtDepthFeet")->text());
    EXPECT_EQ(depth->edtDepthM->text(), "18");
    EXPECT_EQ(depth->edtDepthF->text(), "59");
    depth->edtDepthM->clear();
    QTest::keyClicks(depth->edtDepthM, "12.5");
    QTest::mouseClick(depth->btnConvertM, Qt::LeftButton);
    EXPECT_EQ(depth->edtDepthF->text(), "41");
    // Saving with 12.5 in the meters box is refused with the invalid-number warning, and the site
    // keeps 18.
    QTest::mouseClick(depth->btnSave, Qt::LeftButton);
    EXPECT_EQ(ui.said.last(), "warning: " + SiteTexts::InvalidNumber);
    EXPECT_EQ(find<QLineEdit>("edtDepthMeters")->text(), "18");

    depth->edtDepthF->clear();
    QTest::keyClicks(depth->edtDepthF, "123");
    // The focus-out event is sent straight to the feet box. This runs its conversion without
    // moving real keyboard focus.
    QFocusEvent leave(QEvent::FocusOut);
    depth->show();
    QApplication::sendEvent(depth->edtDepthF, &leave); // leaving the feet box converts it
    EXPECT_EQ(depth->edtDepthM->text(), "38");
    QTest::mouseClick(depth->btnSave, Qt::LeftButton);
    EXPECT_FALSE(depth->isVisible());
    EXPECT_EQ(find<QLineEdit>("edtDepthMeters")->text(), "38");
    EXPECT_EQ(find<QLineEdit>("edtDepthFeet")->text(), "123");
    // DepthSaveActive is off again once the save has completed.
    EXPECT_FALSE(dm.DepthSaveActive);
}

TEST_F(SitesScreenTest, WeightDialogShowsKilogramsAtOnceAndSavesPounds) {
    // The weight dialog writes BodyWeight into the dataset that OpenWarmWaterSet returns.
    Dataset& eq = OpenWarmWaterSet(dm);
    TfrmConvertWeight weight(eq, ui);
    // Prepare takes pounds and fills the kilogram box at once: 180 gives 81.
    weight.Prepare("180");
    EXPECT_EQ(weight.edtKg->text(), "81");
    weight.edtKg->clear();
    QTest::keyClicks(weight.edtKg, "70");
    QTest::mouseClick(weight.btnConvertKG, Qt::LeftButton);
    EXPECT_EQ(weight.edtLbs->text(), "156");
    weight.show();
    QTest::mouseClick(weight.btnSave, Qt::LeftButton);
    EXPECT_FALSE(weight.isVisible());
    EXPECT_EQ(eq.asInteger(Fld::BodyWeight), 156);
}

// A screen reader finds each box of the two dialogs by the words beside it; a body weight the
// store refuses is said and keeps the dialog open with the number typed.
TEST_F(SitesScreenTest, ConversionBoxesAreNamedAndARefusedWeightIsSaid) {
    // The weight dialog works on the dataset from OpenWarmWaterSet, whose stored weight is 180 in
    // the checks below.
    Dataset& eq = OpenWarmWaterSet(dm);
    TfrmConvertWeight weight(eq, ui);
    const std::pair<QLineEdit*, const char*> boxes[] = {{depth->edtDepthM, "Depth M"},
                                                        {depth->edtDepthF, "Depth F"},
                                                        {weight.edtLbs, "Lbs"},
                                                        {weight.edtKg, "Kg"}};
    for (const auto& [box, name] : boxes) {
        SCOPED_TRACE(box->objectName().toStdString());
        EXPECT_EQ(box->accessibleName(), QLatin1String(name));
    }

    weight.Prepare("200");
    weight.show();
    ui.said.clear();
    // Only the next write fails. The dialog must stay open, keep the typed 200, and leave the
    // stored 180 unchanged.
    dm.dbDatabase().failNextWrite();
    QTest::mouseClick(weight.btnSave, Qt::LeftButton);
    EXPECT_TRUE(weight.isVisible());
    ASSERT_EQ(ui.said.size(), 1);
    // Only the message's first line is compared exactly. The rest of the message is searched for
    // the store's reason.
    EXPECT_EQ(ui.said.first().section(QLatin1Char('\n'), 0, 0), "error: Unable to save the body weight");
    EXPECT_TRUE(ui.said.first().contains("the store refused the write")) << ui.said.first().toStdString();
    EXPECT_EQ(weight.edtLbs->text(), "200");
    EXPECT_EQ(eq.asInteger(Fld::BodyWeight), 180);

    // Out of range: refused with the range, nothing written.
    weight.edtLbs->clear();
    // 9000 is above the 660 Lbs upper bound named in the warning.
    QTest::keyClicks(weight.edtLbs, "9000");
    ui.said.clear();
    QTest::mouseClick(weight.btnSave, Qt::LeftButton);
    EXPECT_TRUE(weight.isVisible());
    EXPECT_EQ(ui.said, QStringList{"warning: Please enter a body weight from 40 to 660 Lbs (18 to 297 Kg)"});
    EXPECT_EQ(eq.asInteger(Fld::BodyWeight), 180);
    weight.hide();
}

// Pictures for a person to look at: set ZELMAR_SCREENSHOT_DIR to keep them.
TEST_F(SitesScreenTest, Screenshots) {
    // Without the variable set, the test is skipped and writes no files.
    const QString dir = qEnvironmentVariable("ZELMAR_SCREENSHOT_DIR");
    if (dir.isEmpty())
        GTEST_SKIP() << "ZELMAR_SCREENSHOT_DIR not set";
    // Pending layout and paint events run before each grab, so the picture shows the finished
    // screen.
    QApplication::processEvents();
    EXPECT_TRUE(screen->grab().save(QDir(dir).filePath("sites-recommended.png")));
    filter("Coral Bay");
    setField("LocationImage1", picture);
    QApplication::processEvents();
    EXPECT_TRUE(screen->grab().save(QDir(dir).filePath("sites-operator.png")));
    QTest::mouseClick(find<QPushButton>("btnNew"), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_TRUE(dialog->grab().save(QDir(dir).filePath("sites-new-site.png")));
    // The new-site dialog is closed without saving, so no row is added.
    dialog->reject();
    depth->Prepare("10", "33");
    depth->show();
    QApplication::processEvents();
    EXPECT_TRUE(depth->grab().save(QDir(dir).filePath("convert-depth.png")));
    depth->hide();
    // This weight dialog is built on the equipment dataset taken straight from the data module.
    TfrmConvertWeight weight(dm.ds(Qry::qryEquipment), ui);
    weight.Prepare("180");
    weight.show();
    QApplication::processEvents();
    EXPECT_TRUE(weight.grab().save(QDir(dir).filePath("convert-weight.png")));
}

} // namespace
