/*
 * Tests the windows that handle a plan's photos: attaching a JPEG to the current plan, the
 * slideshow and its two ways of being opened, the chooser that sets which photos it shows, and the
 * zoom window. The fixture seeds one diver and one unlogged plan in a report store, and sends
 * trace lines into a list. Each test can therefore check both the stored rows and the trace a
 * window writes. Tests that need a current plan call openPlans first. Photos are inserted straight
 * into the store with addPhoto, and planPhotos reopens the photos query for the seeded plan.
 */
#include "../../core/schedule/ReportFixture.h"
#include "base/Trace.h"
#include "schedule/AttachDivePhoto.h"
#include "schedule/PictureView.h"
#include "schedule/SelectSlide.h"
#include "schedule/SlideShow.h"
#include <QScreen>
#include "schedule/Zoom.h"
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include "store/DeclaredNames.h"

namespace {

struct PhotoWindowsTest : ::testing::Test {
    ReportStore store;
    RecordingUi ui;
    QStringList trace;
    // Ids returned by insert, used as the foreign keys of the plan and photo rows.
    int diver = 0;
    int plan = 0;

    void SetUp() override {
        // The sink captures this fixture, so TearDown removes it before the fixture is destroyed.
        SetTraceSink([this](const QString& line) { trace << line; });
        diver = store.insert(MainSchema::Divers(),
                             {{"FullName", "Anna Borg"}, {"Active", true}, {"Staff", false}});
        // The plan is stored with Logged false, matching the parameter openPlans uses, so its
        // query finds this plan.
        plan =
            store.insert(MainSchema::EPlan(), {{"DiverId", diver}, {"TimeIn", At(5, 9)}, {"Logged", false}});
    }
    void TearDown() override { SetTraceSink({}); }

    // The plan screen's state: its plans open with the plan current.
    void openPlans() {
        Dataset& q = store.dm.ds(Qry::qryEPlan);
        // The query is closed before its parameters change, and the new values take effect when it
        // reopens.
        q.close();
        q.setParam(Prm::DiverId, diver);
        q.setParam(Prm::Logged, false);
        q.open();
    }
    void addPhoto(int planId, const QString& path) {
        store.insert(MainSchema::EPlanPhotos(),
                     {{"PlanId", planId}, {"Path", path}, {"Description", "photo"}});
    }
    Dataset& planPhotos() {
        Dataset& p = store.dm.ds(Qry::qryPlanPhotos);
        p.close();
        p.setParam(Prm::PlanId, plan);
        p.open();
        return p;
    }
    // Runs the event loop several times, so events posted while earlier ones are handled also run
    // before the checks.
    static void settle() {
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
    }
    static PictureView* slideImage(TfrmSlideShow& w) { return w.findChild<PictureView*>("imgSlideShow"); }
};

TEST_F(PhotoWindowsTest, AttachStoresTheRowAndMakesItCurrent) {
    openPlans();
    const QString jpeg = store.makeJpeg("reef.jpg");
    TfrmAttachDivePhoto dlg(store.dm, ui);
    EXPECT_EQ(dlg.windowTitle(), "Save new JPEG image against the dive");
    EXPECT_TRUE(trace.contains("Save Dive Image -> Form Creation"));
    QSignalSpy saved(&dlg, &TfrmAttachDivePhoto::photoSaved);
    dlg.findChild<QLineEdit*>("edtDescription")->setText("old text");
    // Prepare empties the description left from an earlier use of the dialog.
    dlg.Prepare();
    EXPECT_TRUE(dlg.findChild<QLineEdit*>("edtDescription")->text().isEmpty());
    dlg.show();
    QTest::keyClicks(dlg.findChild<QLineEdit*>("edtDescription"), "Turtle at the arch");
    dlg.findChild<QLineEdit*>("edtSelectPic")->setText(jpeg);
    QTest::mouseClick(dlg.findChild<QPushButton*>("btnSave"), Qt::LeftButton);

    EXPECT_TRUE(trace.contains("Save Dive Image -> Save"));
    EXPECT_EQ(saved.count(), 1);
    EXPECT_FALSE(dlg.isVisible());
    Dataset& photos = store.dm.ds(Qry::qryPlanPhotos);
    ASSERT_EQ(photos.recordCount(), 1);
    EXPECT_EQ(photos.asString(Fld::Path), jpeg);
    EXPECT_EQ(photos.asString(Fld::Description), "Turtle at the arch");
    EXPECT_EQ(photos.asInteger(Fld::PlanId), plan);
}

// Worked example: the rows are the existing photo at 0, "first" at 1 and "second" at 2. Three rows
// with the current one at 1 means a repeated file adds a new row instead of replacing one.
TEST_F(PhotoWindowsTest, SameFileTwiceGivesTwoRowsAndTheFirstBecomesCurrent) {
    openPlans();
    // The plan already has another photo, which stays the first row.
    addPhoto(plan, store.makeJpeg("wreck.jpg"));
    const QString jpeg = store.makeJpeg("reef.jpg");
    TfrmAttachDivePhoto dlg(store.dm, ui);
    for (const char* description : {"first", "second"}) {
        dlg.Prepare();
        dlg.findChild<QLineEdit*>("edtDescription")->setText(description);
        dlg.findChild<QLineEdit*>("edtSelectPic")->setText(jpeg);
        QTest::mouseClick(dlg.findChild<QPushButton*>("btnSave"), Qt::LeftButton);
    }
    Dataset& photos = store.dm.ds(Qry::qryPlanPhotos);
    ASSERT_EQ(photos.recordCount(), 3);
    EXPECT_EQ(photos.recNo(), 1);
    EXPECT_EQ(photos.asString(Fld::Path), jpeg);
    EXPECT_EQ(photos.asString(Fld::Description), "first");
}

// openPlans is not called, so no plan is current. Saving writes nothing, emits nothing, says
// nothing, and leaves the dialog open.
TEST_F(PhotoWindowsTest, AttachWithoutACurrentPlanStoresNothingAndStaysOpen) {
    TfrmAttachDivePhoto dlg(store.dm, ui);
    QSignalSpy saved(&dlg, &TfrmAttachDivePhoto::photoSaved);
    dlg.show();
    dlg.findChild<QLineEdit*>("edtSelectPic")->setText(store.makeJpeg("reef.jpg"));
    QTest::mouseClick(dlg.findChild<QPushButton*>("btnSave"), Qt::LeftButton);
    EXPECT_EQ(saved.count(), 0);
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_TRUE(ui.said.isEmpty());
    EXPECT_EQ(planPhotos().recordCount(), 0);
}

TEST_F(PhotoWindowsTest, SlideshowWithoutPhotosSaysSoAndCloses) {
    TfrmSlideShow show(store.dm, ui);
    EXPECT_TRUE(trace.contains("Slide Show -> Form Creation"));
    EXPECT_EQ(show.state().mode(), SlideShowState::Mode::CurrentDive);
    bool reset = false;
    // The menu variant: the main window's reset, all dives, and a modal show that closes itself.
    QTimer guard;
    guard.setSingleShot(true);
    // If the modal show never closes itself, the guard rejects it after 5000 ms. The guard still
    // being active afterwards proves the show closed on its own first.
    QObject::connect(&guard, &QTimer::timeout, &show, &QDialog::reject);
    guard.start(5000);
    ViewSlideshowFromMenu(show, [&] { reset = true; });
    EXPECT_TRUE(guard.isActive()) << "the slideshow did not close by itself";
    EXPECT_TRUE(reset);
    EXPECT_EQ(show.state().mode(), SlideShowState::Mode::AllDives);
    EXPECT_EQ(ui.said, QStringList{"information: There are no images to show"});
    EXPECT_FALSE(show.isVisible());
    EXPECT_FALSE(show.findChild<QTimer*>("timSlideshow")->isActive());
    // The main window's trace line must come before the slideshow's show-form line.
    const int main = trace.indexOf("Main -> View Slideshow");
    ASSERT_GE(main, 0);
    EXPECT_GT(trace.indexOf("Slide Show -> Show Form"), main);
}

TEST_F(PhotoWindowsTest, ButtonVariantShowsWaitCursorUntilTheSlideshowCloses) {
    TfrmSlideShow show(store.dm, ui);
    ViewSlideshowFromButton(show, ui);
    // The busy cursor is switched on and then off once, and the off call comes after the slideshow
    // has closed.
    EXPECT_EQ(ui.busyCalls, (QList<bool>{true, false}));
    EXPECT_EQ(show.state().mode(), SlideShowState::Mode::AllDives);
    EXPECT_TRUE(ui.said.contains("information: There are no images to show"));
}

// The first photo's file is missing. The show reports no images and closes, even though a later
// photo exists.
TEST_F(PhotoWindowsTest, MissingFirstFileSaysNoImagesEvenWithLaterPhotos) {
    addPhoto(plan, store.missingPath());
    addPhoto(plan, store.makeJpeg("later.jpg"));
    TfrmSlideShow show(store.dm, ui);
    show.state().setMode(SlideShowState::Mode::AllDives);
    show.show();
    settle();
    EXPECT_EQ(ui.said, QStringList{"information: There are no images to show"});
    EXPECT_FALSE(show.isVisible());
}

TEST_F(PhotoWindowsTest, OnePhotoIsShownAgainAtEveryTick) {
    const QString jpeg = store.makeJpeg("only.jpg", QColor(10, 200, 10), QSize(200, 100));
    addPhoto(plan, jpeg);
    // The photos query is opened for the seeded plan before the show starts in its default
    // current-dive mode.
    planPhotos();
    TfrmSlideShow show(store.dm, ui);
    show.show();
    settle();
    ASSERT_TRUE(show.isVisible());
    EXPECT_TRUE(ui.said.isEmpty());
    QTimer* timer = show.findChild<QTimer*>("timSlideshow");
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 10000);
    EXPECT_TRUE(show.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(show.windowState() & Qt::WindowMaximized);
    // The whole screen, not the size of the small photo.
    ASSERT_NE(show.screen(), nullptr);
    EXPECT_EQ(show.size(), show.screen()->availableGeometry().size());
    EXPECT_EQ(slideImage(show)->picture().size(), QSize(200, 100));
    // With a single photo, every tick stays on the same path and leaves the photos dataset on row
    // 0.
    for (int tick = 0; tick < 3; ++tick) {
        SCOPED_TRACE(tick);
        show.SlideTick();
        EXPECT_EQ(show.state().currentPath(), jpeg);
        EXPECT_FALSE(slideImage(show)->picture().isNull());
        EXPECT_EQ(store.dm.ds(Qry::qryPlanPhotos).recNo(), 0);
    }
    // A click on the picture closes the slideshow and stops its timer.
    QTest::mouseClick(slideImage(show), Qt::LeftButton);
    EXPECT_FALSE(show.isVisible());
    EXPECT_FALSE(timer->isActive());
    EXPECT_TRUE(trace.contains("Slide Show -> Close Slide Show"));
}

// The middle photo's file is missing. The checks show a tick onto an unreadable file keeps the
// previous path and picture, and the walk wraps back to the first photo.
TEST_F(PhotoWindowsTest, TicksWalkThePhotosAndKeepThePictureOnAnUnreadableFile) {
    const QString a = store.makeJpeg("a.jpg", Qt::red, QSize(100, 100));
    const QString b = store.makeJpeg("b.jpg", Qt::blue, QSize(300, 100));
    addPhoto(plan, a);
    addPhoto(plan, store.missingPath());
    addPhoto(plan, b);
    TfrmSlideShow show(store.dm, ui);
    show.state().setMode(SlideShowState::Mode::AllDives);
    show.show();
    settle();
    ASSERT_TRUE(show.isVisible());
    QStringList seen{show.state().currentPath()};
    QList<QSize> sizes{slideImage(show)->picture().size()};
    // Three ticks after the first picture give four recorded paths and sizes.
    for (int tick = 0; tick < 3; ++tick) {
        show.SlideTick();
        seen << show.state().currentPath();
        sizes << slideImage(show)->picture().size();
    }
    // a, (missing: a stays), b, back to a.
    EXPECT_EQ(seen, (QStringList{a, a, b, a}));
    EXPECT_EQ(sizes, (QList<QSize>{{100, 100}, {100, 100}, {300, 100}, {100, 100}}));
    show.reject();
}

// All and Current each set the mode and close the chooser. Closing through the window's close box
// in between leaves the mode as it was.
TEST_F(PhotoWindowsTest, ChooserSetsTheModeAndItsCloseBoxKeepsIt) {
    TfrmSlideShow show(store.dm, ui);
    TfrmSelectSlide chooser(show.state());
    EXPECT_EQ(chooser.windowTitle(), "Select the photos for the slideshow");
    EXPECT_TRUE(trace.contains("Select Slide -> Form Creation"));
    chooser.show();
    QTest::mouseClick(chooser.findChild<QPushButton*>("btnAll"), Qt::LeftButton);
    EXPECT_EQ(show.state().mode(), SlideShowState::Mode::AllDives);
    EXPECT_TRUE(trace.contains("Select Slide -> All Selected"));
    EXPECT_FALSE(chooser.isVisible());
    chooser.show();
    chooser.reject();
    EXPECT_EQ(show.state().mode(), SlideShowState::Mode::AllDives);
    chooser.show();
    QTest::mouseClick(chooser.findChild<QPushButton*>("btnCurrent"), Qt::LeftButton);
    EXPECT_EQ(show.state().mode(), SlideShowState::Mode::CurrentDive);
    EXPECT_TRUE(trace.contains("Select Slide -> Current Selected"));
}

// Worked example: 200 by 100 fitted into 660 by 500 scales by 660 / 200 = 3.3, giving 660 by 330.
// A 100 by 200 picture scales by 500 / 200 = 2.5, giving 250 by 500.
TEST_F(PhotoWindowsTest, ZoomShowsThePictureInProportionIn660By500) {
    TfrmZoom zoom;
    EXPECT_TRUE(trace.contains("Zoom -> Form Creation"));
    zoom.setWindowTitle("left over");
    QPixmap wide(200, 100);
    wide.fill(Qt::yellow);
    zoom.setPicture(wide);
    zoom.show();
    settle();
    EXPECT_TRUE(trace.contains("Zoom -> Show Form"));
    // Showing the window empties the title set before it.
    EXPECT_TRUE(zoom.windowTitle().isEmpty());
    EXPECT_EQ(zoom.size(), QSize(660, 500));
    auto* img = zoom.findChild<PictureView*>("imgZoom");
    ASSERT_NE(img, nullptr);
    EXPECT_EQ(img->size(), QSize(660, 500));
    EXPECT_EQ(img->shownSize(), QSize(660, 330));
    QPixmap tall(100, 200);
    tall.fill(Qt::yellow);
    zoom.setPicture(tall);
    EXPECT_EQ(img->shownSize(), QSize(250, 500));
}

} // namespace
