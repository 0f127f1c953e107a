/*
 * Drives the schedule screens (dive calendar, boat plan dialog and emergency screen) end to end
 * through the real main window over the report fixture's seeded store. The fixture builds
 * TfrmMain, registers and creates every window in a WindowRegistry, and shows the main window.
 * Each test then opens a screen by clicking a main-window GlassButton or triggering a menu
 * QAction, and finds widgets by object name. Printing goes through replaceable handlers that write
 * PDFs into the store folder, and the tests search the text of those files. Messages meant for the
 * user are collected by RecordingUi instead of being shown, so the tests compare its said list.
 */
#include "../../core/schedule/ReportFixture.h"
#include "app/AppContext.h"
#include "app/Main.h"
#include "app/MainNavigation.h"
#include "app/ScreenHost.h"
#include "app/SharedState.h"
#include "app/WindowRegistry.h"
#include "base/Trace.h"
#include "schedule/DiveCal.h"
#include "schedule/DiveCalendar.h"
#include "schedule/DivePhotos.h"
#include "schedule/Emergency.h"
#include "schedule/EmergencyInfo.h"
#include "schedule/ReportOutput.h"
#include "schedule/SelectBoatPlan.h"
#include "widgets/DayPlanner.h"
#include "widgets/GlassButton.h"
#include "widgets/PictureBox.h"
#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include "store/DeclaredNames.h"

namespace {

// The whole program's windows over the report fixture's store (see ReportFixture.h):
//   Anna Borg    5 March 09:00-09:50 on "Sea Eagle", two warnings, incident notes
//   Olga Abela   5 March 11:00 (inactive); Mario Zammit 5 March 14:00 (logged) and 23:59
struct ScheduleScreens : ::testing::Test {
    ReportStore store;
    // Built after store because members initialise in declaration order. The seeding writes the
    // fixture's rows and returns the ids and picture path that the tests compare against.
    ReportRecords rec = SeedReportRecords(store);
    // Records each message as a "kind: text" line in said, which the tests clear and compare.
    RecordingUi ui;
    SharedState shared;
    // Held by pointer so that TearDown can destroy the windows before the main window.
    std::unique_ptr<TfrmMain> main;
    std::unique_ptr<WindowRegistry> windows;
    std::unique_ptr<AppContext> ctx;
    // The picture that a plan without a diver photo shows; SetUp loads it from the no-image file
    // it writes.
    QImage placeholder;
    const QDate day5{2026, 3, 5};

    void SetUp() override {
        // A solid green JPEG is written to the no-image path before any window exists, so the
        // placeholder is a known picture. If saving fails, the ASSERT ends SetUp and the test.
        QImage img(40, 30, QImage::Format_RGB32);
        img.fill(QColor(0, 200, 0));
        ASSERT_TRUE(img.save(store.folder.paths().noImagePath(), "JPEG"));
        placeholder = LoadPicture(store.folder.paths().noImagePath());
        main = std::make_unique<TfrmMain>(store.dm, shared, ui, [](int) { return 1; });
        windows = std::make_unique<WindowRegistry>();
        // The registry is handed to the main window before the context that refers to both is
        // built.
        main->setWindows(windows.get());
        ctx = std::make_unique<AppContext>(
            AppContext{store.dm, store.rdp, shared, ui, *main, main->host(), *windows});
        // createAll builds the registered windows against the context, so registration comes
        // first. The main window is shown last, once every screen it hosts exists.
        RegisterWindows(*windows);
        windows->createAll(*ctx);
        main->show();
    }
    void TearDown() override {
        // The windows go first, while the main window they were created against still exists.
        windows.reset();
        main.reset();
    }

    // A missing child is reported by name as a non-fatal failure and null is returned, so the test
    // carries on.
    template <class T> T* in(QWidget* w, const char* name) {
        T* c = w->findChild<T*>(QLatin1String(name));
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    // Unlike in, a missing name here returns null without any failure of its own.
    GlassButton* button(const char* name) { return main->findChild<GlassButton*>(QLatin1String(name)); }
    QAction* item(const char* name) { return main->findChild<QAction*>(QLatin1String(name)); }
    TfrmDiveCal* calendar() { return windows->get<TfrmDiveCal>("TfrmDiveCal"); }
    TfrmEmergency* emergency() { return windows->get<TfrmEmergency>("TfrmEmergency"); }
    TfrmBoatPlan* boatPlan() { return windows->get<TfrmBoatPlan>("TfrmBoatPlan"); }

    // Every PDF lands in the store's folder, named after its report with ".pdf" added.
    QString pdfPath(const QString& name) const { return QDir(store.folder.path()).filePath(name + ".pdf"); }
    // Adds an unlogged plan and returns the insert's result, which the tests use as the plan's
    // key. TimeOut is TimeIn plus minutes*60 seconds, so 50 minutes from 09:00 ends at 09:50.
    int addPlan(int diver, const QDateTime& in, int minutes, int boat) {
        return store.insert(MainSchema::EPlan(), {{"DiverId", diver},
                                                  {"TimeIn", in},
                                                  {"TimeOut", in.addSecs(minutes * 60)},
                                                  {"Boat", boat},
                                                  {"Logged", false}});
    }
    // The combo gets the focus and Down key presses, so the choice arrives as keyboard input and
    // not only as a set index.
    void chooseBoat(TfrmDiveCal* w, const QString& boat) {
        auto* cmb = in<QComboBox>(w, "cmbBoats");
        cmb->setFocus();
        // Down from the first item to the boat, as the keys pick it.
        cmb->setCurrentIndex(0);
        // Stops at the boat or on the last item. A boat at index 2 takes two presses, and a boat
        // that is not listed leaves the last entry chosen.
        while (cmb->currentText() != boat && cmb->currentIndex() < cmb->count() - 1)
            QTest::keyClick(cmb, Qt::Key_Down);
    }
    // Scans the plan table itself for the stored incident text, which moves that dataset's cursor.
    // An absent plan yields "<no plan>", which no real note matches.
    QString storedIncident(int plan) {
        Dataset& p = store.table(MainSchema::EPlan());
        for (p.first(); !p.eof(); p.next())
            if (p.asInteger(Fld::PlanId) == plan)
                return p.asString(Fld::Incident);
        return "<no plan>";
    }
    void clickDiver(TfrmEmergency* w, const QString& name) {
        auto* list = in<QListView>(w, "lstDivers");
        // Exactly one row whose display text equals the name must exist. The ASSERT ends only this
        // helper, not the calling test.
        const QModelIndexList hits =
            list->model()->match(list->model()->index(0, 0), Qt::DisplayRole, name, 1, Qt::MatchExactly);
        ASSERT_EQ(hits.size(), 1) << name.toStdString();
        // Scrolling first keeps the row's visualRect inside the viewport, so the click at its
        // centre lands on the row.
        list->scrollTo(hits.first());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(hits.first()).center());
    }
    // A screenshot of the main window when ZELMAR_SHOTS names a folder.
    void shot(const QString& name, QWidget* window = nullptr) {
        // Pending paints and layouts run before the grab. With the variable unset, nothing is
        // saved.
        QApplication::processEvents();
        const QString dir = qEnvironmentVariable("ZELMAR_SHOTS");
        if (!dir.isEmpty())
            (window ? window : main.get())->grab().save(QDir(dir).filePath(name + ".png"));
    }
};

TEST_F(ScheduleScreens, CalendarOpensFromTheButtonAndTheMenuWithNoBoatChosen) {
    ASSERT_TRUE(button("btnCalendar")->isEnabled());
    ASSERT_TRUE(item("mnuDiveCalendar")->isEnabled());
    // Wrapped in std::function so that the two lambdas, which have different types, fit in one
    // initializer list. On the second pass the calendar is opened while it is already the shown
    // screen.
    for (const auto& open : {std::function<void()>([this] { button("btnCalendar")->click(); }),
                             std::function<void()>([this] { item("mnuDiveCalendar")->trigger(); })}) {
        open();
        TfrmDiveCal* w = calendar();
        EXPECT_EQ(main->host().shownScreen(), w);
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(main->navigation().highlighted(), "btnCalendar");
        auto* cmb = in<QComboBox>(w, "cmbBoats");
        // The boat combo is filled, but nothing is chosen: the index is -1.
        EXPECT_EQ(cmb->count(), 3);
        EXPECT_EQ(cmb->currentIndex(), -1);
        EXPECT_EQ(cmb->accessibleName(), "Boat / Group");
        // The date calendar starts on today, whatever the store holds.
        EXPECT_EQ(in<QCalendarWidget>(w, "calPlannedDate")->selectedDate(), QDate::currentDate());
        // A day picked before any boat loads nothing.
        in<QCalendarWidget>(w, "calPlannedDate")->setSelectedDate(day5);
        EXPECT_EQ(in<DayPlanner>(w, "calPlanner")->day(), day5);
        EXPECT_TRUE(in<DayPlanner>(w, "calPlanner")->items().isEmpty());
        // A plan's details stay hidden while no plan is current.
        for (const char* hidden : {"edtDiver", "edtSite", "edtCourse", "edtCaptain", "lblDiver", "lblSite",
                                   "lblCourse", "lblCaptain", "imgDiver", "btnPrint"})
            EXPECT_FALSE(in<QWidget>(w, hidden)->isVisible()) << hidden;
    }
}

TEST_F(ScheduleScreens, CalendarShowsTheDayOfTheBoatAndTheSelectedPlan) {
    button("btnCalendar")->click();
    TfrmDiveCal* w = calendar();
    auto* cal = in<QCalendarWidget>(w, "calPlannedDate");
    auto* planner = in<DayPlanner>(w, "calPlanner");
    // The day is set before the boat; choosing the boat then loads that boat's plans for that day.
    cal->setSelectedDate(day5);
    chooseBoat(w, "Sea Eagle");
    // Four plans: the fixture's four dives of that day on the boat, including the inactive
    // diver's.
    ASSERT_EQ(planner->items().size(), 4);
    // The first plan of the day becomes current and fills the read-only detail boxes.
    EXPECT_EQ(in<QLineEdit>(w, "edtDiver")->text(), "Anna Borg");
    EXPECT_EQ(in<QLineEdit>(w, "edtSite")->text(), "Blue Hole");
    EXPECT_EQ(in<QLineEdit>(w, "edtCourse")->text(), "Enriched Air Diver");
    EXPECT_EQ(in<QLineEdit>(w, "edtCaptain")->text(), "Joe Camilleri");
    EXPECT_EQ(in<QLineEdit>(w, "edtDiver")->accessibleName(), "Diver");
    EXPECT_TRUE(in<QLineEdit>(w, "edtDiver")->isReadOnly());
    EXPECT_TRUE(in<PictureBox>(w, "imgDiver")->isVisible());
    EXPECT_EQ(in<PictureBox>(w, "imgDiver")->image(), LoadPicture(rec.diverPicture));
    EXPECT_TRUE(in<QPushButton>(w, "btnPrint")->isVisible());
    EXPECT_EQ(in<PictureBox>(w, "imgDiver")->toolTip(), "click to zoom");
    QImage zoomed;
    // The zoom handler is replaced so that clicking the picture hands it over instead of opening
    // anything.
    w->setZoomHandler([&zoomed](const QImage& picture) { zoomed = picture; });
    QTest::mouseClick(in<PictureBox>(w, "imgDiver"), Qt::LeftButton);
    EXPECT_EQ(zoomed, LoadPicture(rec.diverPicture));

    // A click on the last dive of the day makes it the current plan; Mario has no picture.
    const QRect r = planner->itemRect(rec.buddyPlan);
    ASSERT_FALSE(r.isEmpty());
    planner->ensureVisible(r.center().x(), r.center().y());
    QTest::mouseClick(planner->canvas(), Qt::LeftButton, {}, r.center());
    EXPECT_EQ(planner->selectedKey(), rec.buddyPlan);
    EXPECT_EQ(in<QLineEdit>(w, "edtDiver")->text(), "Mario Zammit");
    // A diver without a photo gets the placeholder written in SetUp.
    EXPECT_EQ(in<PictureBox>(w, "imgDiver")->image(), placeholder);

    // The next day holds none of them: a day without plans hides the details.
    cal->setSelectedDate(QDate(2026, 3, 6));
    EXPECT_TRUE(planner->items().isEmpty());
    for (const char* hidden : {"edtDiver", "lblCaptain", "imgDiver", "btnPrint"})
        EXPECT_FALSE(in<QWidget>(w, hidden)->isVisible()) << hidden;
}

TEST_F(ScheduleScreens, CalendarPutsOverlappingDivesSideBySideAndPrintsTheDay) {
    // Three divers on the boat at once, the day after the fixture's dives.
    const int a = addPlan(rec.diver, At(8, 9), 50, rec.boat);
    const int b = addPlan(rec.buddy, At(8, 9, 15), 45, rec.boat);
    const int c = addPlan(rec.leader, At(8, 9, 30), 40, rec.boat);
    button("btnCalendar")->click();
    TfrmDiveCal* w = calendar();
    auto* planner = in<DayPlanner>(w, "calPlanner");
    in<QCalendarWidget>(w, "calPlannedDate")->setSelectedDate(QDate(2026, 3, 8));
    chooseBoat(w, "Sea Eagle");
    ASSERT_EQ(planner->items().size(), 3);
    const QRect ra = planner->itemRect(a), rb = planner->itemRect(b), rc = planner->itemRect(c);
    // Each overlapping plan gets its own column, left to right in insertion order, and no two
    // columns share an x position.
    EXPECT_LT(ra.right(), rb.left());
    EXPECT_LT(rb.right(), rc.left());
    EXPECT_LT(rc.top(), ra.bottom()); // they share the time between 09:30 and 09:50
    shot("calendar-three-overlapping");

    QString header;
    // The print handler is replaced to capture the header and to write the day to a
    // high-resolution PDF instead of a printer.
    w->setPrintHandler([&](DayPlanner& p, const QString& h) {
        header = h;
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdfPath("calendar"));
        p.print(printer, h, "Dive Calendar");
    });
    QTest::mouseClick(in<QPushButton>(w, "btnPrint"), Qt::LeftButton);
    // The header starts with a fixed prefix and ends with the boat's name after " for - ".
    EXPECT_TRUE(header.startsWith("ZelmarSoftware - Dive Calendar for ")) << header.toStdString();
    EXPECT_TRUE(header.endsWith(" for - Sea Eagle"));
    // PdfText pulls the text out of the PDF so the header and all three divers can be found.
    const QString text = PdfText(pdfPath("calendar"));
    for (const QString& n : {header, QString("Anna Borg"), QString("Mario Zammit"), QString("Karl Vella")})
        EXPECT_TRUE(text.contains(n)) << n.toStdString() << "\n" << text.toStdString();
    // The external pdfinfo tool reports the page size in points. If it cannot run, its output is
    // empty and the check fails.
    QProcess info;
    info.start("pdfinfo", {pdfPath("calendar")});
    info.waitForFinished();
    const QString pageSize = QString::fromUtf8(info.readAllStandardOutput());
    // A width of 842, with an optional fraction, and a height of 595: a page wider than it is
    // tall.
    EXPECT_TRUE(pageSize.contains(QRegularExpression("Page size:\\s+842(\\.\\d+)? x 595")))
        << pageSize.toStdString();
}

TEST_F(ScheduleScreens, BoatPlanPrintsTheBoatsDiversOrWarnsAndCloses) {
    // The first day prints the boat's active divers and leaves out the inactive one. The second
    // day has no plans and must warn.
    struct Case {
        QDate day;
        QStringList printed; // divers in the PDF
        QStringList absent;  // divers not in it
    } cases[] = {
        {day5, {"Anna Borg", "Mario Zammit"}, {"Olga Abela"}},
        {QDate(2026, 3, 7), {}, {}},
    };
    ASSERT_TRUE(button("btnBoatPlan")->isEnabled());
    ASSERT_TRUE(item("mnuBoatPlan")->isEnabled());
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.day.toString(Qt::ISODate).toStdString());
        // Each case writes its own file, so the second case's no-file check cannot be fooled by
        // the first case's PDF.
        const QString pdf = pdfPath(QStringLiteral("boatplan%1").arg(++n));
        TfrmBoatPlan* d = boatPlan();
        // The report goes to a PDF through ReportOutput instead of to a printer.
        d->setReportRunner(
            [&](const ReportDocument& r) { ReportOutput(d).ToFile(r, ReportFormat::Pdf, pdf); });
        ui.said.clear();
        QString litWhileShown;
        // Queued with zero delay so it runs inside the dialog's own event loop; the button click
        // below returns only after the dialog has closed.
        QTimer::singleShot(0, d, [&] {
            litWhileShown = main->navigation().highlighted();
            auto* list = in<QListWidget>(d, "lstBoats");
            // On opening, the first boat row is current and the date is today.
            EXPECT_EQ(list->currentRow(), 0);
            EXPECT_EQ(in<QCalendarWidget>(d, "calPlannedDate")->selectedDate(), QDate::currentDate());
            in<QCalendarWidget>(d, "calPlannedDate")->setSelectedDate(c.day);
            list->setCurrentItem(list->findItems("Sea Eagle", Qt::MatchExactly).value(0));
            shot("boat-plan-dialog", d);
            QTest::mouseClick(in<QPushButton>(d, "btnPrint"), Qt::LeftButton);
        });
        button("btnBoatPlan")->click();
        EXPECT_FALSE(d->isVisible());
        EXPECT_EQ(litWhileShown, "btnBoatPlan");
        // Closing the dialog clears the navigation highlight.
        EXPECT_EQ(main->navigation().highlighted(), "");
        if (c.printed.isEmpty()) {
            // A day without divers for the boat only warns and writes no file.
            EXPECT_EQ(ui.said, QStringList{"warning: There are no divers for that boat on that date"});
            EXPECT_FALSE(QFile::exists(pdf));
            continue;
        }
        EXPECT_TRUE(ui.said.isEmpty());
        const QString text = PdfText(pdf);
        for (const QString& name : c.printed)
            EXPECT_TRUE(text.contains(name)) << name.toStdString();
        for (const QString& name : c.absent)
            EXPECT_FALSE(text.contains(name)) << name.toStdString();
    }
}

TEST_F(ScheduleScreens, EmergencyShowsTheDiversDiveWithItsWarningsAndNumbers) {
    ASSERT_TRUE(item("mnuEmergency")->isEnabled());
    item("mnuEmergency")->trigger();
    TfrmEmergency* w = emergency();
    EXPECT_EQ(main->host().shownScreen(), w);
    EXPECT_TRUE(w->isVisible());
    // The message label: the emergency numbers of the initial rows, one after the other.
    Dataset& info = store.table(MainSchema::EmergencyInfo());
    // The shared message line joins the three emergency numbers of the info table's current row
    // with " - ".
    EXPECT_EQ(shared.message(), QStringList({info.asString(Fld::EmergencyTel1), info.asString(Fld::EmergencyTel2),
                                             info.asString(Fld::EmergencyTel3)})
                                    .join(" - "));
    // Makes sure the third number is really filled, so the join above is not passing on empty
    // parts.
    EXPECT_FALSE(info.asString(Fld::EmergencyTel3).isEmpty());
    EXPECT_TRUE(in<QPlainTextEdit>(w, "memInstructions")->toPlainText().startsWith("In a diving emergency"));
    // No diver is picked yet, so no picture is shown.
    EXPECT_FALSE(in<PictureBox>(w, "imgDiver")->isVisible());
    in<QCalendarWidget>(w, "calPlannedDate")->setSelectedDate(day5);
    clickDiver(w, "Anna Borg");
    const struct {
        const char* edit;
        const char* value;
    } shown[] = {{"edtFirstName", "Anna"},
                 {"edtLastName", "Borg"},
                 {"edtLevel", "Advanced Open Water"},
                 {"edtDives", "42"},
                 {"edtDiveNo", "43"},
                 {"edtDepth", "18"},
                 {"edtPG", "K"},
                 {"edtIntHours", "1"},
                 {"edtIntMins", "45"},
                 {"edtStartPG", "C"},
                 {"edtEANx", "32"},
                 {"edtMeasure", "Metric"},
                 {"edtSafety", "3"},
                 {"edtSiteName", "Blue Hole"},
                 {"edtLocation", "Gozo"},
                 {"edtDepthM", "26"},
                 {"edtDepthF", "85"},
                 {"edtInsureCo", "DAN Europe"},
                 {"edtInsureContact", "+356 2123 4567"},
                 {"edtPolNo", "POL-778899"}};
    // Every detail box is read-only and has an accessible name.
    for (const auto& s : shown) {
        SCOPED_TRACE(s.edit);
        EXPECT_EQ(in<QLineEdit>(w, s.edit)->text(), QLatin1String(s.value));
        EXPECT_TRUE(in<QLineEdit>(w, s.edit)->isReadOnly());
        EXPECT_FALSE(in<QLineEdit>(w, s.edit)->accessibleName().isEmpty());
    }
    // Only the day at the start of the arrival box is compared.
    EXPECT_TRUE(in<QLineEdit>(w, "edtArrive")->text().startsWith("2026-03-01"));
    EXPECT_EQ(in<QPlainTextEdit>(w, "memContact")->toPlainText(), "Mark Borg, husband");
    EXPECT_EQ(in<QPlainTextEdit>(w, "memSiteNotes")->toPlainText(), "Entry through the inland sea");
    EXPECT_EQ(in<QPlainTextEdit>(w, "memIncident")->toPlainText(), "Minor ear squeeze");
    // Unlike the detail boxes, the incident memo can be edited.
    EXPECT_FALSE(in<QPlainTextEdit>(w, "memIncident")->isReadOnly());
    EXPECT_TRUE(in<QCheckBox>(w, "chkActive")->isChecked());
    EXPECT_FALSE(in<QCheckBox>(w, "chkStaff")->isChecked());
    // chkIgnoreRDP stays hidden on this screen.
    EXPECT_FALSE(in<QCheckBox>(w, "chkIgnoreRDP")->isVisible());
    auto* warnings = in<QListWidget>(w, "lstWarnings");
    // Two warnings, with the hint first.
    ASSERT_EQ(warnings->count(), 2);
    EXPECT_EQ(warnings->item(0)->text(), "HINT - Check your air often");
    EXPECT_TRUE(in<PictureBox>(w, "imgDiver")->isVisible());
    EXPECT_EQ(in<PictureBox>(w, "imgDiver")->image(), LoadPicture(rec.diverPicture));
    EXPECT_EQ(in<QPushButton>(w, "btnPrint")->text(), "QUICK PRINT");
    shot("emergency");

    // A logged dive of the day is shown like a planned one, reached with the navigator; this
    // diver is picked with the keys.
    auto* list = in<QListView>(w, "lstDivers");
    // The diver is chosen with the keyboard: the current index is set on the focused list, then
    // Return loads it.
    list->setFocus();
    list->setCurrentIndex(
        list->model()
            ->match(list->model()->index(0, 0), Qt::DisplayRole, "Mario Zammit", 1, Qt::MatchExactly)
            .value(0));
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(in<QLineEdit>(w, "edtFirstName")->text(), "Mario");
    // The dive numbers of both of this diver's records are collected, since the test does not fix
    // which one shows first.
    QStringList dives{in<QLineEdit>(w, "edtDiveNo")->text()};
    QTest::mouseClick(in<QToolButton>(w, "btnNext"), Qt::LeftButton);
    dives << in<QLineEdit>(w, "edtDiveNo")->text();
    // The emergency dataset holds this diver's two dives of the day: the logged 14:00 dive and the
    // 23:59 dive.
    EXPECT_EQ(w->engine().emergency().recordCount(), 2);
    EXPECT_TRUE(dives.contains("7")) << dives.join(",").toStdString(); // the 23:59 dive
    // The next button moved to the other record.
    EXPECT_NE(dives.at(0), dives.at(1));
    EXPECT_EQ(in<QToolButton>(w, "btnNext")->toolTip(), "view next record");
}

TEST_F(ScheduleScreens, IncidentNotesSurviveLeavingTheMemoAndTheScreen) {
    struct Case {
        const char* name;
        // Each case leaves the memo in a different way, and every one must store the typed text.
        std::function<void(TfrmEmergency*)> leave;
    } cases[] = {
        {"another screen", [this](TfrmEmergency*) { button("btnCalendar")->click(); }},
        {"the home screen", [this](TfrmEmergency*) { button("btnHome")->click(); }},
        {"the memo loses the focus", [this](TfrmEmergency* w) { in<QListView>(w, "lstDivers")->setFocus(); }},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The screen is reopened for each case, after the previous case has left it.
        item("mnuEmergency")->trigger();
        TfrmEmergency* w = emergency();
        // Focus changes reach widgets only in the active window, and the case that moves the focus
        // depends on that.
        QApplication::setActiveWindow(main.get());
        in<QCalendarWidget>(w, "calPlannedDate")->setSelectedDate(day5);
        clickDiver(w, "Anna Borg");
        auto* memo = in<QPlainTextEdit>(w, "memIncident");
        memo->setFocus();
        // The cursor goes to the end so the typed words are appended to the fixture's note.
        memo->moveCursor(QTextCursor::End);
        // The counter makes each case's text different, so text stored by an earlier case cannot
        // pass a later one.
        const QString added = QStringLiteral(", surfaced slowly %1").arg(++n);
        const QString before = memo->toPlainText();
        QTest::keyClicks(memo, added);
        ASSERT_EQ(memo->toPlainText(), before + added);
        c.leave(w);
        // Read straight from the plan table, so the note must already be in the store by the time
        // leaving returns.
        EXPECT_EQ(storedIncident(rec.plan), before + added);
    }
    // None of the three ways of leaving says anything to the user.
    EXPECT_TRUE(ui.said.isEmpty()) << ui.said.join("\n").toStdString();
}

TEST_F(ScheduleScreens, QuickPrintOfTheShownDiveOrTheMessage) {
    item("mnuEmergency")->trigger();
    TfrmEmergency* w = emergency();
    QStringList printed;
    const QString pdf = pdfPath("emergency");
    // The printer hook writes the sheet to a PDF and records each report's subtitle.
    w->setPrinter([&](const ReportDocument& r) {
        ReportOutput(w).ToFile(r, ReportFormat::Pdf, pdf);
        printed << r.subtitle;
    });
    // With no dive shown, the print is refused with an error and the hook is not called, as the
    // single subtitle below shows.
    QTest::mouseClick(in<QPushButton>(w, "btnPrint"), Qt::LeftButton); // nothing shown yet
    EXPECT_EQ(ui.said, QStringList{"error: Unable to print the emergency information"});
    in<QCalendarWidget>(w, "calPlannedDate")->setSelectedDate(day5);
    clickDiver(w, "Anna Borg");
    QTest::mouseClick(in<QPushButton>(w, "btnPrint"), Qt::LeftButton);
    // One print, subtitled with the shown diver's full name.
    EXPECT_EQ(printed, QStringList{"Anna Borg"});
    const QString text = PdfText(pdf);
    for (const char* n : {"Emergency Information", "Anna Borg", "DAN Europe", "Blue Hole",
                          "Minor ear squeeze", "WARNING - Safety stop required"})
        EXPECT_TRUE(text.contains(QLatin1String(n))) << n;
    // The standing instructions and the three numbers of the screen are on the sheet too.
    auto squeezed = [](QString t) { return t.remove(QRegularExpression("\\s+")); };
    QStringList shownOnScreen{in<QPlainTextEdit>(w, "memInstructions")->toPlainText()};
    // The three numbers are split back out of the message line; together with the instructions
    // that makes four texts.
    shownOnScreen << shared.message().split(" - ");
    ASSERT_EQ(shownOnScreen.size(), 4);
    for (const QString& n : shownOnScreen) {
        ASSERT_FALSE(n.isEmpty());
        EXPECT_TRUE(squeezed(text).contains(squeezed(n))) << n.toStdString() << "\n" << text.toStdString();
    }
}

} // namespace

// A first dive keeps its interval since the reference date; the screen reads it as a new
// sequence instead of showing the number.
TEST_F(ScheduleScreens, EmergencyShowsAFirstDivesIntervalAsADash) {
    // The loop stops on the fixture's plan and leaves the cursor there for the edit.
    Dataset& p = store.table(MainSchema::EPlan());
    for (p.first(); !p.eof(); p.next())
        if (p.asInteger(Fld::PlanId) == rec.plan)
            break;
    ASSERT_FALSE(p.eof());
    p.edit();
    // The interval is written straight into the stored plan before the screen is opened.
    p.setValue(Fld::SurfaceIntHours, 1104081);
    p.setValue(Fld::SurfaceIntMins, 30);
    p.post();
    // The screen is opened only after the change, so it reads the edited row.
    item("mnuEmergency")->trigger();
    TfrmEmergency* w = emergency();
    in<QCalendarWidget>(w, "calPlannedDate")->setSelectedDate(day5);
    clickDiver(w, "Anna Borg");
    EXPECT_EQ(in<QLineEdit>(w, "edtFirstName")->text(), "Anna");
    // Both interval boxes show a dash instead of the stored numbers.
    EXPECT_EQ(in<QLineEdit>(w, "edtIntHours")->text(), "-");
    EXPECT_EQ(in<QLineEdit>(w, "edtIntMins")->text(), "-");
    // The stored value stays as the calculation left it.
    if (!p.isOpen())
        p.open();
    // The empty loop only walks the cursor to the plan row.
    for (p.first(); !p.eof() && p.asInteger(Fld::PlanId) != rec.plan; p.next()) {
    }
    // The dash is for display only: the stored hours keep the value that was written.
    EXPECT_EQ(p.asInteger(Fld::SurfaceIntHours), 1104081);
}
