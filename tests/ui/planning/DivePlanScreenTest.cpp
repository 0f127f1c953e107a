// The plan screen and the new-plan dialog driven through their controls, found by name, on the
// planning fixture's tables (set 7 "Fixture Tables", set 8 "Short Window").
#include "../../core/planning/PlanFixture.h"
#include "app/AppContext.h"
#include "app/Main.h"
#include "app/MainNavigation.h"
#include "app/SharedState.h"
#include "app/WindowRegistry.h"
#include "planning/DivePlan.h"
#include "planning/NewPlan.h"
#include "schedule/Reports.h"
#include "widgets/InputGuard.h"
#include "widgets/PictureBox.h"
#include <QAbstractItemView>
#include <QCompleter>
#include <QDir>
#include <QFileInfo>
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QListWidget>
#include <QTableView>
#include <QTest>
#include <QTimeEdit>
#include <QTimer>
#include <functional>

// Adds the plan screen's windows to a registry; the main-window test uses it to get the program's
// own plan screen instead of the fixture's.
void RegisterDivePlanWindows(WindowRegistry& r);

namespace {
// Counts the entries exactly equal to line; used to count how often one trace line was written.
int CountOf(const QStringList& lines, const QString& line)
{
    return int(std::count(lines.begin(), lines.end(), line));
}

// The entry texts of a combo box in list order, used to compare lists and to print a combo's
// entries when a test fails.
QStringList Items(const QComboBox* c)
{
    QStringList out;
    for (int i = 0; i < c->count(); ++i)
        out << c->itemText(i);
    return out;
}
} // namespace

// Drives a TfrmDivePlan over the PlanFixture tables. view is the screen under test, either the
// fixture's own screen or one taken from a window registry. find and inDialog search beneath it.
// whenDialogShows sets a one-shot step that runs inside the modal new-plan dialog, and dialogSeen
// records whether that step found the dialog showing.
struct DivePlanScreenTest : PlanFixture {
    SharedState shared;
    std::unique_ptr<TfrmDivePlan> screen;
    // Kept apart from screen because the main-window test drops the fixture's screen and points
    // view at the one the registry made.
    TfrmDivePlan* view = nullptr; // the screen the test drives
    bool dialogSeen = false;
    // Owned by the test, so a dialog step never outlives it.
    std::unique_ptr<QTimer> dialogTimer;

    void SetUp() override
    {
        PlanFixture::SetUp();
        engine.reset(); // the screen brings its own engine on the same plan dataset
        makeScreen(LocaleFormats::FromShortDateFormat(QStringLiteral("DD/MM/YYYY")));
    }

    // view is cleared before the old screen is destroyed, so no helper reaches a deleted screen
    // between the reset and the new screen. Each call gives a screen that reads and writes dates
    // in the given format.
    void makeScreen(const LocaleFormats& locale)
    {
        view = nullptr;
        screen.reset();
        screen = std::make_unique<TfrmDivePlan>(dm, shared, ui, locale);
        view = screen.get();
    }

    template <class T> T* find(const char* name)
    {
        T* w = view->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    template <class T> T* inDialog(const char* name)
    {
        // Unlike find, a missing control here returns null without failing the test; the callers
        // dereference the result at once.
        return view->newPlanDialog().findChild<T*>(QString::fromLatin1(name));
    }

    // What to do with the new-plan dialog once it is shown modally; without it a shown dialog
    // is closed (cancelled).
    void whenDialogShows(std::function<void(TfrmNewPlan&)> drive)
    {
        // Making a new timer destroys any earlier one that has not fired yet, so only the latest
        // step can run. Zero interval plus single shot means the step runs once, inside the modal
        // loop of the dialog opened next.
        dialogTimer = std::make_unique<QTimer>();
        dialogTimer->setSingleShot(true);
        dialogTimer->setInterval(0);
        QObject::connect(dialogTimer.get(), &QTimer::timeout, [this, drive] {
            TfrmNewPlan& d = view->newPlanDialog();
            if (!d.isVisible())
                return;
            // Set only when the dialog was really showing, so tests can tell that a dialog was
            // opened or was not.
            dialogSeen = true;
            drive(d);
            // A drive that neither saved nor closed the dialog still ends with the dialog
            // cancelled, so the modal call returns.
            if (d.isVisible())
                d.reject();
        });
        dialogTimer->start();
    }

    void saveDialogWith(const QString& dateText, const QString& diveNo = {})
    {
        // The texts are captured by value because the step runs after saveDialogWith has returned.
        whenDialogShows([this, dateText, diveNo](TfrmNewPlan&) {
            inDialog<QLineEdit>("edtPlanDateTime")->setText(dateText);
            if (!diveNo.isEmpty())
                inDialog<QLineEdit>("edtDiveNo")->setText(diveNo);
            inDialog<QAbstractButton>("btnSave")->click();
        });
    }

    void openFor(const QString& name, bool logMode = false)
    {
        shared.currentDiverName = name;
        logMode ? view->OpenDiveLog() : view->OpenPlanADive();
    }

    void choose(const char* comboName, const QString& text)
    {
        auto* c = find<QComboBox>(comboName);
        const int i = c->findText(text);
        ASSERT_GE(i, 0) << comboName << " has no " << text.toStdString() << " in " << Items(c).join(',').toStdString();
        c->setCurrentIndex(i);
        emit c->activated(i); // what the user's choice sends
    }

    int plansOf(int diver)
    {
        // The diver id is an integer put straight into the SQL with arg; no values are bound.
        return scalar(QStringLiteral("SELECT COUNT(*) FROM \"EPlan\" WHERE \"DiverId\" = %1").arg(diver)).toInt();
    }
};

// A diver without plans gets the dialog at once. Saving it leaves one plan: dive number 1, Metric,
// and the fixture's first table set, whose depths fill cmbDepths.
TEST_F(DivePlanScreenTest, ADiverWithoutPlansGetsANewPlanAndTheDialogAtOnce)
{
    const int diver = addDiver("Ann", "Reef");
    saveDialogWith(QStringLiteral("01/07/2027 09:00:00"));
    openFor(QStringLiteral("Ann Reef"));
    EXPECT_TRUE(dialogSeen);
    EXPECT_EQ(plansOf(diver), 1);
    EXPECT_EQ(find<QComboBox>("cmbDiver")->currentText(), QStringLiteral("Ann Reef"));
    EXPECT_EQ(find<QLineEdit>("edtDiveNo")->text(), QStringLiteral("1"));
    EXPECT_EQ(find<QComboBox>("cmbMeasure")->currentText(), QStringLiteral("Metric"));
    EXPECT_EQ(find<QComboBox>("cmbTables")->currentText(), QStringLiteral("Fixture Tables"));
    EXPECT_FALSE(find<QComboBox>("cmbDepths")->count() == 0);
    EXPECT_EQ(shared.currentDiverName, QStringLiteral("Ann Reef"));
}

// Log mode never offers a new plan, so even a diver with no entries gets no dialog and no row.
TEST_F(DivePlanScreenTest, TheLogOfADiverWithoutEntriesStartsNothing)
{
    const int diver = addDiver("Ann", "Reef");
    whenDialogShows([](TfrmNewPlan&) {});
    openFor(QStringLiteral("Ann Reef"), true);
    EXPECT_FALSE(dialogSeen);
    EXPECT_EQ(plansOf(diver), 0);
}

// Rejecting the dialog must write no row for anyone and must not leave the engine's recalculation
// suspended, or later edits would not be recalculated.
TEST_F(DivePlanScreenTest, CancellingTheDialogLeavesNoRowAndRecalculationOn)
{
    const int diver = addDiver("Ann", "Reef");
    whenDialogShows([](TfrmNewPlan& d) { d.reject(); });
    openFor(QStringLiteral("Ann Reef"));
    EXPECT_TRUE(dialogSeen);
    EXPECT_EQ(plansOf(diver), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM \"EPlan\"")).toInt(), 0);
    EXPECT_FALSE(screen->engine().state().SuspendRecalculation);
}

TEST_F(DivePlanScreenTest, PickingADayWritesNineOClockInTheUsersFormat)
{
    const struct {
        const char* format;
        const char* expected;
    } cases[] = {{"DD/MM/YYYY", "24/07/2027 09:00:00"}, {"MM/DD/YYYY", "07/24/2027 09:00:00"}, {"YYYY-MM-DD", "2027-07-24 09:00:00"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        // Each case adds its own diver, for example "DD/MM/YYYY" gives "Day DDPicker", so every
        // opening is for a diver without plans and shows the dialog.
        addDiver("Day", QString::fromLatin1(c.format).left(2) + "Picker");
        makeScreen(LocaleFormats::FromShortDateFormat(QString::fromLatin1(c.format)));
        QString shown;
        whenDialogShows([this, &shown](TfrmNewPlan&) {
            auto* cal = inDialog<QCalendarWidget>("calPlannedDate");
            cal->setSelectedDate(QDate(2027, 7, 24));
            // Return on the calendar's inner table view accepts the selected day as a user's key
            // press does; setSelectedDate alone does not write the time into the text box.
            QTest::keyClick(cal->findChild<QTableView*>(), Qt::Key_Return);
            shown = inDialog<QLineEdit>("edtPlanDateTime")->text();
        });
        openFor(QStringLiteral("Day ") + QString::fromLatin1(c.format).left(2) + "Picker");
        EXPECT_EQ(shown, QString::fromLatin1(c.expected));
    }
}

TEST_F(DivePlanScreenTest, ALowerDiveNumberWarnsAndIsKept)
{
    const int diver = addDiver("Num", "Ber", "M", PlanFixtureData::SetId, {}, 14);
    QString proposed;
    // For this diver the dialog proposes 15. The test keeps that proposal and then types 12, a
    // lower number, before saving.
    whenDialogShows([this, &proposed](TfrmNewPlan&) {
        proposed = inDialog<QLineEdit>("edtDiveNo")->text();
        inDialog<QLineEdit>("edtDiveNo")->setText("12");
        inDialog<QLineEdit>("edtPlanDateTime")->setText("01/07/2027 09:00:00");
        inDialog<QAbstractButton>("btnSave")->click();
    });
    openFor(QStringLiteral("Num Ber"));
    EXPECT_EQ(proposed, QStringLiteral("15"));
    EXPECT_TRUE(ui.said.contains(QStringLiteral("warning: Please check dive number, it may have been used already"))) << ui.said.join('|').toStdString();
    // Despite the warning, the typed 12 is what is stored.
    EXPECT_EQ(scalar(QStringLiteral("SELECT \"DiveNumber\" FROM \"EPlan\" WHERE \"DiverId\" = %1").arg(diver)).toInt(), 12);
}

TEST_F(DivePlanScreenTest, AMeasureNeverChosenShowsNothingAndSavesImperial)
{
    // An empty measure for the diver: the dialog's combo shows no text, yet the saved plan's
    // Measure is "Imperial".
    const int diver = addDiver("No", "Code", QString());
    // Starts as "?" so the check below proves the dialog actually set it to empty.
    QString shownMeasure = QStringLiteral("?");
    whenDialogShows([this, &shownMeasure](TfrmNewPlan&) {
        shownMeasure = inDialog<QComboBox>("cmbMeasure")->currentText();
        inDialog<QLineEdit>("edtPlanDateTime")->setText("01/07/2027 09:00:00");
        inDialog<QAbstractButton>("btnSave")->click();
    });
    openFor(QStringLiteral("No Code"));
    EXPECT_EQ(shownMeasure, QString());
    EXPECT_EQ(scalar(QStringLiteral("SELECT \"Measure\" FROM \"EPlan\" WHERE \"DiverId\" = %1").arg(diver)).toString(),
              QStringLiteral("Imperial"));
}

TEST_F(DivePlanScreenTest, PickingADepthResetsTheBottomTimeAndRebuildsTheList)
{
    addDiver("Deep", "Diver");
    saveDialogWith(QStringLiteral("01/07/2027 09:00:00"));
    openFor(QStringLiteral("Deep Diver"));
    choose("cmbDepths", "12");
    choose("cmbBT", "20");
    EXPECT_EQ(find<QLineEdit>("edtPG")->text(), QStringLiteral("B"));
    choose("cmbDepths", "18");
    const Dataset& p = screen->engine().plan();
    // Changing the depth from 12 to 18 clears the bottom time chosen for 12 and, with it, the
    // pressure group shown for 12 m and 20 minutes ("B").
    EXPECT_EQ(p.asInteger("BottomTime"), 0);
    EXPECT_EQ(find<QLineEdit>("edtPG")->text(), QString());
    // A first dive keeps every table time of the depth.
    EXPECT_EQ(Items(find<QComboBox>("cmbBT")), QStringList({"10", "20", "30", "40", "56"}));
    // Its Max BT shows the depth's limit, the stored figure stays as calculated; the cleared
    // bottom time is said in the hints.
    EXPECT_EQ(find<QLineEdit>("edtMaxBT")->text(), QStringLiteral("56"));
    // The edit shows the table's 56, while the stored MaxBT field still holds the calculated "0".
    EXPECT_EQ(p.asString("MaxBT"), QStringLiteral("0"));
    const QListWidget* hints = find<QListWidget>("lstWarnings");
    EXPECT_FALSE(hints->findItems(PlanTexts::BottomTimeCleared, Qt::MatchExactly).isEmpty());
}

TEST_F(DivePlanScreenTest, OnARepetitiveDiveTheBottomTimesStopAtTheMaximum)
{
    // A logged dive ending in group E, 50 minutes before this plan: E becomes C after the
    // interval (46-120 minutes), and 18 m from C allows 44 minutes at most.
    const int diver = addDiver("Rep", "Diver");
    addDive(diver, "2027-07-01 08:00:00", "2027-07-01 08:10:00", 12, "E", true);
    saveDialogWith(QStringLiteral("01/07/2027 09:00:00"));
    openFor(QStringLiteral("Rep Diver"));
    EXPECT_TRUE(dialogSeen);
    EXPECT_EQ(find<QLineEdit>("edtStartPG")->text(), QStringLiteral("C"));
    choose("cmbDepths", "18");
    // From group C the maximum at 18 m is 44 minutes, so the first-dive list 10 to 56 loses 56 and
    // ends at 40.
    EXPECT_EQ(Items(find<QComboBox>("cmbBT")), QStringList({"10", "20", "30", "40"}));
    // The residual time and the maximum add up to the depth's first-dive limit: 12 + 44 = 56.
    EXPECT_EQ(find<QLineEdit>("edtRNT")->text(), QStringLiteral("12"));
    EXPECT_EQ(find<QLineEdit>("edtMaxBT")->text(), QStringLiteral("44"));
}

TEST_F(DivePlanScreenTest, AFirstDivesIntervalReadsAsADashAndARepetitiveOneAsNumbers)
{
    // The first dive's interval is counted from the 1900 reference and stays stored so; the
    // second dive follows a dive that ended 50 minutes before it.
    const struct {
        const char* first;
        bool afterADive;
        QString hours, minutes;
    } cases[] = {{"First", false, "-", "-"}, {"Second", true, "0", "50"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        const int diver = addDiver(QString::fromLatin1(c.first), "Diver");
        if (c.afterADive)
            addDive(diver, "2027-07-01 08:00:00", "2027-07-01 08:10:00", 12, "E", true);
        saveDialogWith(QStringLiteral("01/07/2027 09:00:00"));
        openFor(QString::fromLatin1(c.first) + " Diver");
        EXPECT_EQ(find<QLineEdit>("edtSurfaceHours")->text(), c.hours);
        EXPECT_EQ(find<QLineEdit>("edtSurfaceMins")->text(), c.minutes);
        for (const char* box : {"edtSurfaceHours", "edtSurfaceMins"}) {
            // White marks a new sequence; it is never drawn on white.
            const QPalette pal = find<QLineEdit>(box)->palette();
            // White text is used exactly for the first dive of a sequence; the next check keeps it
            // readable against its background.
            EXPECT_EQ(pal.color(QPalette::Text) == QColor(Qt::white), !c.afterADive) << box;
            EXPECT_NE(pal.color(QPalette::Text), pal.color(QPalette::Base)) << box;
        }
        // MAX over the diver's plans; each case's diver has exactly one plan, because addDive
        // writes the other row for the second case with a stored hours figure of 0.
        const int stored =
            scalar(QStringLiteral("SELECT MAX(\"SurfaceIntHours\") FROM \"EPlan\" WHERE \"DiverId\" = %1").arg(diver))
                .toInt();
        if (c.afterADive)
            EXPECT_EQ(stored, 0);
        else
            EXPECT_GT(stored, 1000000); // the hours since 1900, kept for the calculation
    }
}

TEST_F(DivePlanScreenTest, AnotherTableSetResetsDepthBottomTimeAndSafetyStop)
{
    addDiver("Tab", "Les");
    saveDialogWith(QStringLiteral("01/07/2027 09:00:00"));
    openFor(QStringLiteral("Tab Les"));
    choose("cmbDepths", "12");
    choose("cmbBT", "20");
    choose("cmbSafetyStop", "3");
    const Dataset& p = screen->engine().plan();
    ASSERT_EQ(p.asInteger("SafetyStopMins"), 3);
    // Switching to the second set clears depth, bottom time and safety stop, because the old
    // choices need not exist in the new set's tables.
    choose("cmbTables", "Short Window");
    EXPECT_EQ(p.asInteger("DiveTableOrgId"), PlanFixtureData::ShortSetId);
    EXPECT_EQ(p.asInteger("Depth"), 0);
    EXPECT_EQ(p.asInteger("BottomTime"), 0);
    EXPECT_EQ(p.asInteger("SafetyStopMins"), 0);
    EXPECT_EQ(find<QComboBox>("cmbDepths")->currentText(), QStringLiteral("0")); // the fixture lists a depth 0
    EXPECT_EQ(find<QComboBox>("cmbSafetyStop")->currentIndex(), -1);                // no stop of 0 minutes
    EXPECT_EQ(find<QComboBox>("cmbBT")->currentIndex(), -1);
    EXPECT_TRUE(Items(find<QComboBox>("cmbDepths")).contains("18"));
}

TEST_F(DivePlanScreenTest, SaveSavesThreeTimesAfterTheTimeInWasEditedAndOnceOtherwise)
{
    addDiver("Save", "Diver");
    saveDialogWith(QStringLiteral("01/07/2027 09:00:00"));
    openFor(QStringLiteral("Save Diver"));
    // The screen is shown and made active because focus changes, which drive the save logic here,
    // only reach widgets of the active window.
    screen->show();
    QApplication::setActiveWindow(screen.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(screen.get()));
    const QString save = QStringLiteral("Dive Plan -> Save");

    // Focus is put on a control other than the time-in picker, so the first Save runs with no
    // edited time in and saves once.
    find<QComboBox>("cmbHoliday")->setFocus();
    trace.clear();
    find<QAbstractButton>("btnSave")->click();
    // The trace is cleared before each click, so only the saves of that click are counted.
    EXPECT_EQ(CountOf(trace, save), 1);
    EXPECT_TRUE(ui.said.contains(QStringLiteral("information: Saved Dive Plan")));

    find<QDateEdit>("calArriveDate")->setFocus(); // entering the picker marks the time in as edited
    QApplication::processEvents();
    ASSERT_TRUE(screen->engine().state().timeInEdited);
    trace.clear();
    find<QAbstractButton>("btnSave")->click(); // a click leaves the focus in the picker
    // With the time in marked as edited, one click writes the "Dive Plan -> Save" trace three
    // times.
    EXPECT_EQ(CountOf(trace, save), 3);
}

TEST_F(DivePlanScreenTest, DeleteWithCancelChangesNothing)
{
    const int diver = addDiver("Del", "Diver");
    saveDialogWith(QStringLiteral("01/07/2027 09:00:00"));
    openFor(QStringLiteral("Del Diver"));
    ASSERT_EQ(plansOf(diver), 1);
    const int planId = screen->engine().plan().asInteger("PlanId");
    // The queued answers are given to the screen's questions in order; Cancel answers the delete
    // question, so nothing is deleted.
    ui.answers.push_back(UiServices::Answer::Cancel);
    find<QAbstractButton>("btnDelete")->click();
    EXPECT_TRUE(ui.said.contains(QStringLiteral("question: Are you sure you want to delete this record ?")));
    EXPECT_EQ(plansOf(diver), 1);
    EXPECT_EQ(screen->engine().plan().asInteger("PlanId"), planId);
}

TEST_F(DivePlanScreenTest, LoggingTheThirdDiveOfASequenceLogsAllThree)
{
    const int diver = addDiver("Log", "Diver");
    // Each later dive passes the id of the one before it, so the three plans form one sequence;
    // the third is the newest, which the screen opens on.
    const int first = addDive(diver, "2027-07-01 09:00:00", "2027-07-01 09:40:00", 12, "C", false, "Metric", 7, 1, 0, 1);
    const int second = addDive(diver, "2027-07-01 11:00:00", "2027-07-01 11:40:00", 12, "C", false, "Metric", 7, 2, first, 2);
    const int third = addDive(diver, "2027-07-01 13:00:00", "2027-07-01 13:40:00", 12, "C", false, "Metric", 7, 3, second, 3);
    openFor(QStringLiteral("Log Diver"));
    ASSERT_EQ(screen->engine().plan().asInteger("PlanId"), third);
    ASSERT_FALSE(find<QWidget>("btnLogIt")->isHidden());
    // Logging the last open plan leaves the diver no unlogged plan, so the screen offers a new
    // one; rejecting it keeps the test from waiting.
    whenDialogShows([](TfrmNewPlan& d) { d.reject(); }); // no plan is left: a new one is offered
    find<QAbstractButton>("btnLogIt")->click();
    for (int id : {first, second, third}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(column(id, "Logged").toInt(), 1);
    }
    EXPECT_TRUE(ui.said.contains(QStringLiteral("information: Dive added to log - this will show next time you view the log\n"
                                                "All dives prior to this (in sequence) will have been logged")));
}

TEST_F(DivePlanScreenTest, LogModeShowsTheLogControlsAndHidesNewAndLog)
{
    const int diver = addDiver("Mode", "Diver");
    addDive(diver, "2027-07-01 09:00:00", "2027-07-01 09:40:00", 12, "C", true);
    addDive(diver, "2027-07-02 09:00:00", "2027-07-02 09:40:00", 12, "C", false);
    const char* logOnly[] = {"lblAirTemp", "lblWaterTemp", "lblVis",  "lblVideo",  "lblDiveComp", "btnVideo",
                             "btnDiveComp", "edtAirTemp",  "edtWaterTemp", "edtVis", "grdPhotos", "navPhotos",
                             "edtVidLink", "edtVideo",     "edtCompLink",  "edtComp", "imgDiveImage", "lblDiveImages",
                             "btnSlideshow", "btnAddPhoto"};
    // Both modes are opened on the same screen and diver, so each pass must also undo what the
    // other pass showed or hid.
    for (bool log : {true, false}) {
        SCOPED_TRACE(log ? "log" : "plan");
        openFor(QStringLiteral("Mode Diver"), log);
        for (const char* name : logOnly)
            EXPECT_EQ(find<QWidget>(name)->isHidden(), !log) << name;
        EXPECT_EQ(find<QWidget>("btnNew")->isHidden(), log);
        EXPECT_EQ(find<QWidget>("btnLogIt")->isHidden(), log);
        EXPECT_EQ(find<QCheckBox>("chkLogged")->text(), log ? QStringLiteral("Logged dive") : QStringLiteral("Log this profile"));
        // Log mode shows a logged plan and plan mode an unlogged one, matching the two dives added
        // above.
        EXPECT_EQ(screen->engine().plan().asBoolean("Logged"), log);
    }
}

TEST_F(DivePlanScreenTest, AVideoButtonWithoutALinkSaysSo)
{
    const int diver = addDiver("Vid", "Diver");
    addDive(diver, "2027-07-01 09:00:00", "2027-07-01 09:40:00", 12, "C", true);
    openFor(QStringLiteral("Vid Diver"), true);
    find<QAbstractButton>("btnVideo")->click();
    EXPECT_TRUE(ui.said.contains(QStringLiteral("warning: Unable to open linked file")));
    // With no link, nothing is handed to the opener; only the warning is shown.
    EXPECT_TRUE(ui.opened.isEmpty());
}

TEST_F(DivePlanScreenTest, NavigationButtonsMoveAndRecalculateThePlanMovedTo)
{
    const int diver = addDiver("Nav", "Diver");
    const int older = addDive(diver, "2027-07-01 09:00:00", "2027-07-01 09:40:00", 12, "C", false);
    const int newer = addDive(diver, "2027-07-02 09:00:00", "2027-07-02 09:40:00", 12, "C", false);
    openFor(QStringLiteral("Nav Diver"));
    // The newest plan opens first, so Next goes to the older one and Last is the older one of the
    // two.
    ASSERT_EQ(screen->engine().plan().asInteger("PlanId"), newer); // newest first
    const struct {
        const char* button;
        int planId;
    } moves[] = {{"btnNext", older}, {"btnPrevious", newer}, {"btnLast", older}, {"btnFirst", newer}};
    for (const auto& m : moves) {
        SCOPED_TRACE(m.button);
        trace.clear();
        find<QAbstractButton>(m.button)->click();
        EXPECT_EQ(screen->engine().plan().asInteger("PlanId"), m.planId);
        // Each move must fire the plan's data-changed trace, which is how the screen recalculates
        // the plan moved to.
        EXPECT_TRUE(trace.contains(QStringLiteral("Data -> ePlan Data Changed")));
        EXPECT_EQ(find<QLineEdit>("edtDiveNo")->text(), column(m.planId, "DiveNumber").toString());
    }
}

TEST_F(DivePlanScreenTest, WarningsAreListedAndTheirControlsHighlighted)
{
    addDiver("Hint", "Diver");
    saveDialogWith(QStringLiteral("01/07/2027 09:00:00"));
    openFor(QStringLiteral("Hint Diver"));
    choose("cmbDepths", "12");
    // At 12 m, 55 minutes is a cell that requires a safety stop, so a warning and a highlight on
    // cmbSafetyStop follow.
    choose("cmbBT", "55"); // the cell's mark "Y": a safety stop is required
    QStringList listed;
    auto* list = find<QListWidget>("lstWarnings");
    for (int i = 0; i < list->count(); ++i)
        listed << list->item(i)->text();
    EXPECT_TRUE(listed.contains(QStringLiteral("WARNING - Safety Stop Required !"))) << listed.join('|').toStdString();
    EXPECT_TRUE(listed.contains(QStringLiteral("HINT - No Dive Leader Selected")));
    EXPECT_FALSE(find<QWidget>("lblRequired")->isHidden());
    const QColor yellow(255, 255, 0);
    for (const char* name : {"cmbLeader", "cmbBuddies", "cmbSafetyStop"})
        EXPECT_EQ(find<QWidget>(name)->palette().color(QPalette::Base), yellow) << name;
    // A control without a warning keeps its normal background.
    EXPECT_EQ(find<QWidget>("cmbBoat")->palette().color(QPalette::Base) == yellow, false);
}

TEST_F(DivePlanScreenTest, TheLogOfADiverWithoutLoggedDivesShowsNothingOfAnotherPlan)
{
    addDiver("Hint", "Diver");
    addDiver("Empty", "Log");
    saveDialogWith(QStringLiteral("01/07/2027 09:00:00"));
    openFor(QStringLiteral("Hint Diver"));
    choose("cmbDepths", "12");
    choose("cmbBT", "55");
    auto* list = find<QListWidget>("lstWarnings");
    ASSERT_GT(list->count(), 0); // no leader, a safety stop
    const QColor yellow(255, 255, 0);
    ASSERT_EQ(find<QWidget>("cmbLeader")->palette().color(QPalette::Base), yellow);

    // Opening the log of a diver with no logged dives must clear what the previous diver's plan
    // left: warnings, highlights, figures and the depth and time lists.
    openFor(QStringLiteral("Empty Log"), true);
    ASSERT_EQ(find<QComboBox>("cmbDiver")->currentText(), QStringLiteral("Empty Log"));
    QStringList listed;
    for (int i = 0; i < list->count(); ++i)
        listed << list->item(i)->text();
    EXPECT_TRUE(listed.isEmpty()) << listed.join('|').toStdString();
    for (const char* name : {"edtLastLogged", "edtLastLogPG", "edtLastLogDepth", "edtLastPlanned", "edtLastPlanPG",
                             "edtLastPlanDepth", "edtMaxBT", "edtPG"})
        EXPECT_EQ(find<QLineEdit>(name)->text(), QString()) << name;
    EXPECT_EQ(find<QComboBox>("cmbDepths")->count(), 0);
    EXPECT_EQ(find<QComboBox>("cmbBT")->count(), 0);
    for (const char* name : {"cmbLeader", "cmbBuddies", "cmbSafetyStop"})
        EXPECT_NE(find<QWidget>(name)->palette().color(QPalette::Base), yellow) << name;
    EXPECT_TRUE(find<QWidget>("lblRequired")->isHidden());
}

TEST_F(DivePlanScreenTest, IgnoringTheTablesShowsFreeEdits)
{
    addDiver("Free", "Diver");
    saveDialogWith(QStringLiteral("01/07/2027 09:00:00"));
    openFor(QStringLiteral("Free Diver"));
    ASSERT_TRUE(find<QWidget>("edtDepth")->isHidden());
    // Ignoring the tables swaps the lists for free edits; the save that follows must store the
    // flag.
    find<QAbstractButton>("chkIgnoreRDP")->click();
    for (const char* name : {"edtDepth", "edtBT", "edtSafety"})
        EXPECT_FALSE(find<QWidget>(name)->isHidden()) << name;
    for (const char* name : {"cmbDepths", "cmbBT", "cmbSafetyStop"})
        EXPECT_TRUE(find<QWidget>(name)->isHidden()) << name;
    find<QAbstractButton>("btnSave")->click();
    EXPECT_EQ(column(screen->engine().plan().asInteger("PlanId"), "IgnoreRDP").toInt(), 1);
}

TEST_F(DivePlanScreenTest, EnterMovesTheFocusAsTabDoes)
{
    addDiver("Key", "Diver");
    saveDialogWith(QStringLiteral("01/07/2027 09:00:00"));
    openFor(QStringLiteral("Key Diver"));
    screen->show();
    QApplication::setActiveWindow(screen.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(screen.get()));
    auto* diveNo = find<QLineEdit>("edtDiveNo");
    diveNo->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(diveNo->hasFocus());
    // Tab moves the focus from the dive number to some other control; Return from the same place
    // must reach that same control.
    QTest::keyClick(diveNo, Qt::Key_Tab);
    QWidget* tabTarget = QApplication::focusWidget();
    ASSERT_NE(tabTarget, diveNo);
    diveNo->setFocus();
    QApplication::processEvents();
    QTest::keyClick(diveNo, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), tabTarget);
}

TEST_F(DivePlanScreenTest, TabFollowsTheScreenFromTopLeftToBottomRight)
{
    // The guard is installed as the program does it, so Tab leaves the comments box instead of
    // being typed into it.
    InputGuard guard; // as in the program: Tab leaves the comments
    addDiver("Tab", "Diver");
    saveDialogWith(QStringLiteral("01/07/2027 09:00:00"));
    openFor(QStringLiteral("Tab Diver"));
    screen->show();
    QApplication::setActiveWindow(screen.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(screen.get()));
    auto* first = find<QWidget>("cmbDiver");
    first->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(first->hasFocus());

    // One round of Tab; a date or time box takes one press per section before it lets go.
    QStringList visited{first->objectName()};
    // The 300 presses only bound the loop; it ends as soon as the focus comes back to cmbDiver.
    for (int press = 0; press < 300; ++press) {
        QWidget* at = QApplication::focusWidget();
        ASSERT_NE(at, nullptr);
        QTest::keyClick(at, Qt::Key_Tab);
        QWidget* now = QApplication::focusWidget();
        ASSERT_NE(now, nullptr);
        EXPECT_TRUE(now->isVisible()) << now->objectName().toStdString() << " took the focus unseen";
        if (now == first)
            break;
        // A press that keeps the focus on the same control, such as one moving between sections of
        // a date box, is not recorded.
        if (now != at)
            visited << now->objectName();
    }
    ASSERT_EQ(QApplication::focusWidget(), first) << visited.join(' ').toStdString();
    // removeDuplicates returns how many entries it dropped, so zero means each control was reached
    // once in the round.
    EXPECT_EQ(visited.removeDuplicates(), 0) << visited.join(' ').toStdString();
    // The top row, the fields on the left, the calculation beside them, then the notes.
    const char* inOrder[] = {"cmbDiver",   "cmbTables",   "cmbMeasure",    "btnSave",   "cmbHoliday",
                             "cmbLeader",  "calArriveDate", "calArriveTime", "cmbBoat",  "edtDiveNo",
                             "edtDescent", "cmbDepths",   "cmbBT",         "cmbSafetyStop", "edtAscent",
                             "edtRNT",     "edtMaxBT",    "memComments",   "lstWarnings"};
    int last = -1;
    for (const char* name : inOrder) {
        const int at = visited.indexOf(QString::fromLatin1(name));
        EXPECT_GT(at, last) << name << " out of place in " << visited.join(' ').toStdString();
        // A name that was not visited has index -1 and fails the check above, while last keeps the
        // highest index so far.
        last = std::max(last, at);
    }
    EXPECT_EQ(visited.last(), "lstWarnings") << visited.join(' ').toStdString(); // no log details in plan mode
    screen->hide();
}

TEST_F(DivePlanScreenTest, TheMainWindowsButtonsOpenThePlanScreenInPlanAndLogMode)
{
    // The fixture's screen is dropped; from here view points at the plan screen that the window
    // registry creates.
    screen.reset(); // the program's own plan screen, made by the window registry
    const int diver = addDiver("Main", "Window");
    addDive(diver, "2027-07-01 09:00:00", "2027-07-01 09:40:00", 12, "C", true);
    addDive(diver, "2027-07-02 09:00:00", "2027-07-02 09:40:00", 12, "C", false);
    WindowRegistry windows;
    auto main = std::make_unique<TfrmMain>(dm, shared, ui, [](int) { return 1; });
    main->setWindows(&windows);
    RegisterDivePlanWindows(windows);
    // The context hands the registry the store, tables, shared state, ui services and main window
    // it needs to build every registered window.
    AppContext ctx{dm, rdp, shared, ui, *main, main->host(), windows};
    windows.createAll(ctx);
    shared.setCurrentDiver(diver, QStringLiteral("Main Window")); // the main window starts without one
    view = windows.get<TfrmDivePlan>(QStringLiteral("TfrmDivePlan"));
    ASSERT_NE(view, nullptr);
    auto* panMain = main->findChild<QWidget*>(QStringLiteral("panMain"));
    const struct {
        const char* button;
        const char* trace;
        bool log;
    } cases[] = {{"btnPlanDive", "Main -> Plan a Dive", false}, {"btnDiveLog", "Main -> View Dive Log", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        auto* b = main->findChild<QAbstractButton*>(QString::fromLatin1(c.button));
        ASSERT_TRUE(b->isEnabled());
        trace.clear();
        b->click();
        EXPECT_TRUE(trace.contains(QString::fromLatin1(c.trace)));
        // The plan screen is shown inside the main window's panMain panel, not as a window of its
        // own.
        EXPECT_EQ(view->parentWidget(), panMain);
        EXPECT_EQ(main->navigation().highlighted(), QString::fromLatin1(c.button));
        EXPECT_EQ(shared.logMode, c.log);
        // Both buttons make the screen follow the shared current diver, which is how cmbDiver
        // comes to show "Main Window".
        EXPECT_TRUE(shared.trackCurrentDiver);
        EXPECT_EQ(find<QComboBox>("cmbDiver")->currentText(), QStringLiteral("Main Window"));
        EXPECT_EQ(view->engine().plan().asBoolean("Logged"), c.log);
        EXPECT_EQ(find<QWidget>("btnNew")->isHidden(), c.log);
    }
    // The main window is destroyed before the registry it refers to goes out of scope, and view is
    // cleared because its screen goes with them.
    main.reset();
    view = nullptr;
}

TEST_F(DivePlanScreenTest, LeavingTheTimeInPickerStoresTheTimeAndRecalculates)
{
    addDiver("Time", "Diver");
    saveDialogWith(QStringLiteral("01/07/2027 09:00:00"));
    openFor(QStringLiteral("Time Diver"));
    choose("cmbDepths", "12");
    choose("cmbBT", "20");
    screen->show();
    QApplication::setActiveWindow(screen.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(screen.get()));
    auto* timeIn = find<QTimeEdit>("calArriveTime");
    timeIn->setFocus();
    QApplication::processEvents();
    // Focusing the picker marks the time in as edited; leaving it must store the new time and
    // clear the mark.
    ASSERT_TRUE(screen->engine().state().timeInEdited);
    timeIn->setTime(QTime(10, 30)); // as typed
    trace.clear();
    find<QWidget>("cmbHoliday")->setFocus(); // leaving the picker
    QApplication::processEvents();
    EXPECT_FALSE(screen->engine().state().timeInEdited);
    const int planId = screen->engine().plan().asInteger("PlanId");
    EXPECT_EQ(column(planId, "TimeIn").toString(), QStringLiteral("2027-07-01 10:30:00"));
    // 10:30 plus 20 minutes of bottom time at 12 m, with no stop, gives 10:50.
    EXPECT_EQ(column(planId, "TimeOut").toString(), QStringLiteral("2027-07-01 10:50:00")); // 20 minutes, no stops
    EXPECT_EQ(find<QLineEdit>("edtTimeOut")->text(), QStringLiteral("01/07/2027 10:50:00"));
    EXPECT_GE(CountOf(trace, QStringLiteral("Data -> ePlan Data Changed")), 3);
}

TEST_F(DivePlanScreenTest, TheActiveDiversBoxSwitchesTheDiverList)
{
    addDiver("Active", "One");
    const int inactive = addDiver("Gone", "Away");
    // The second diver is made inactive through the store directly; the list must follow the
    // Active column.
    dm.dbDatabase().execute(QStringLiteral("UPDATE \"Divers\" SET \"Active\" = 0 WHERE \"AutoDiverId\" = :Id"), {{"Id", inactive}});
    openFor(QStringLiteral("Nobody"));
    auto* box = find<QAbstractButton>("chkHideDivers");
    EXPECT_EQ(Items(find<QComboBox>("cmbDiver")), QStringList({"Active One"}));
    box->click();
    EXPECT_FALSE(shared.activeDiversOnly);
    // After the click only the inactive diver is listed, and nothing is chosen because the name
    // given at opening is not in that list.
    EXPECT_EQ(Items(find<QComboBox>("cmbDiver")), QStringList({"Gone Away"}));
    EXPECT_EQ(find<QComboBox>("cmbDiver")->currentText(), QString());
}

TEST_F(DivePlanScreenTest, ButtonsOfThePlanWaitForAPlan)
{
    addDiver("Wait", "Diver");
    // No diver is named "Nobody", so no diver is selected and no plan is loaded; the plan buttons
    // stay disabled until one is.
    openFor(QStringLiteral("Nobody")); // the first diver becomes current, none is selected
    for (const char* name : {"btnNew", "btnSave", "btnDelete", "btnLogIt", "btnNext", "btnPrint"})
        EXPECT_FALSE(find<QWidget>(name)->isEnabled()) << name;
    saveDialogWith(QStringLiteral("01/07/2027 09:00:00"));
    // Picking the diver shows the dialog at once, and saving it gives the plan the buttons wait
    // for.
    choose("cmbDiver", "Wait Diver");
    ASSERT_TRUE(dialogSeen);
    for (const char* name : {"btnNew", "btnSave", "btnDelete", "btnLogIt", "btnNext"})
        EXPECT_TRUE(find<QWidget>(name)->isEnabled()) << name;
    EXPECT_FALSE(find<QWidget>("btnPrint")->isEnabled()); // no report window in this test
}

// The dive log of a plan that another workstation deleted cannot be read: the user is told,
// and no empty report is printed.
TEST_F(DivePlanScreenTest, PrintOfAPlanThatCannotBeReadSaysSo)
{
    addDiver("Print", "Diver");
    QStringList printed;
    TfrmDivePlan::Peers peers;
    // The print hook builds the dive log report for the plan instead of printing it, recording its
    // subtitle so the test can count the prints.
    peers.print = [&](int planId) { printed << BuildDiveLogReport(dm, planId).subtitle; };
    view->setPeers(peers);
    openFor(QStringLiteral("Nobody"));
    saveDialogWith(QStringLiteral("01/07/2027 09:00:00"));
    choose("cmbDiver", "Print Diver");
    ASSERT_TRUE(dialogSeen);
    auto* print = find<QAbstractButton>("btnPrint");
    ASSERT_TRUE(print->isEnabled());
    print->click();
    ASSERT_EQ(printed.size(), 1);

    // Every plan is deleted behind the screen's back. A second print must not build a report; it
    // must only give the single error.
    dm.dbDatabase().execute(QStringLiteral("DELETE FROM \"EPlan\""));
    ui.said.clear();
    print->click();
    EXPECT_EQ(printed.size(), 1);
    EXPECT_EQ(ui.said, QStringList{"error: Unable to print the dive log"});
}

// A register larger than one page: the list loads one page, typing offers the divers that
// match, and picking one changes to that diver.
TEST_F(DivePlanScreenTest, TheDiverListLoadsOnePageAndTypingFindsAnyDiver)
{
    // 120 divers named Diver000 to Diver119, with the number zero-padded to three digits, plus the
    // one added next; more than the 100-entry page.
    for (int i = 0; i < 120; ++i)
        addDiver(QStringLiteral("Diver%1").arg(i, 3, 10, QLatin1Char('0')), QStringLiteral("Reef"));
    const int zed = addDiver("Zed", "Last");
    addDive(zed, "2027-07-01 09:00:00", "2027-07-01 09:40:00", 12, "C", false);
    screen->show();
    openFor(QStringLiteral("Nobody"));
    auto* divers = find<QComboBox>("cmbDiver");
    EXPECT_EQ(divers->count(), 100);
    // Zed is outside the loaded page, so the list cannot find it until it is typed.
    EXPECT_EQ(divers->findText(QStringLiteral("Zed Last")), -1);
    EXPECT_FALSE(find<QWidget>("btnNew")->isEnabled());
    divers->setFocus();
    // The completer matches the lowercase "zed" to "Zed Last", so it matches regardless of case
    // and looks past the loaded page.
    QTest::keyClicks(divers->lineEdit(), QStringLiteral("zed"));
    QAbstractItemView* popup = divers->lineEdit()->completer()->popup();
    ASSERT_TRUE(popup->isVisible());
    ASSERT_EQ(popup->model()->rowCount(), 1);
    const QModelIndex match = popup->model()->index(0, 0);
    EXPECT_EQ(match.data().toString(), QStringLiteral("Zed Last"));
    trace.clear();
    // Picking from the popup must change the diver as a list choice does: engine, plan, shared
    // name and trace all follow.
    QTest::mouseClick(popup->viewport(), Qt::LeftButton, {}, popup->visualRect(match).center());
    EXPECT_EQ(divers->currentText(), QStringLiteral("Zed Last"));
    EXPECT_EQ(screen->engine().state().currentDiverId, zed);
    EXPECT_EQ(screen->engine().plan().asInteger("DiverId"), zed);
    EXPECT_EQ(shared.currentDiverName, QStringLiteral("Zed Last"));
    EXPECT_TRUE(trace.contains(QStringLiteral("Dive Plan -> Diver changed to Zed Last %1").arg(zed)));
    EXPECT_TRUE(find<QWidget>("btnNew")->isEnabled());
    // The diver already has a plan, so no new-plan dialog is offered.
    EXPECT_FALSE(dialogSeen); // the diver has a plan
}

// The buddy list works like the diver list: one page (never the plan's own diver), typing
// offers a buddy beyond it, the pick is stored when the box is left, and a stored buddy beyond
// the page still shows in the box.
TEST_F(DivePlanScreenTest, TheBuddyListLoadsOnePageAndTypingFindsABuddyBeyondIt) {
    for (int i = 0; i < 120; ++i)
        addDiver(QStringLiteral("Diver%1").arg(i, 3, 10, QLatin1Char('0')), QStringLiteral("Reef"));
    const int owner = addDiver("Plan", "Owner");
    const int zed = addDiver("Zed", "Zulu"); // sorts last by last name
    const int planId = addDive(owner, "2027-07-01 09:00:00", "2027-07-01 09:40:00", 12, "C", false);
    screen->show();
    QApplication::setActiveWindow(screen.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(screen.get()));
    openFor(QStringLiteral("Plan Owner"));
    ASSERT_EQ(screen->engine().plan().asInteger("PlanId"), planId);
    auto* buddies = find<QComboBox>("cmbBuddies");
    EXPECT_EQ(buddies->count(), 100);
    // "Plan Owner" is left out as the plan's own diver and the list is ordered by last name, so
    // the first Reef diver comes first and Zulu falls beyond the page.
    EXPECT_EQ(buddies->itemText(0), QStringLiteral("Diver000 Reef"));
    EXPECT_EQ(buddies->findText(QStringLiteral("Zed Zulu")), -1);
    EXPECT_EQ(buddies->findText(QStringLiteral("Plan Owner")), -1);
    EXPECT_EQ(buddies->currentText(), QString()); // no buddy yet

    buddies->setFocus();
    QApplication::processEvents();
    QTest::keyClicks(buddies->lineEdit(), QStringLiteral("zul"));
    QAbstractItemView* popup = buddies->lineEdit()->completer()->popup();
    ASSERT_TRUE(popup->isVisible());
    ASSERT_EQ(popup->model()->rowCount(), 1);
    const QModelIndex match = popup->model()->index(0, 0);
    EXPECT_EQ(match.data().toString(), QStringLiteral("Zed Zulu"));
    QTest::mouseClick(popup->viewport(), Qt::LeftButton, {}, popup->visualRect(match).center());
    EXPECT_EQ(buddies->currentText(), QStringLiteral("Zed Zulu"));
    EXPECT_EQ(screen->engine().plan().asInteger("Buddy"), zed);

    // Leaving the box saves the plan with that buddy.
    find<QWidget>("edtDiveNo")->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(column(planId, QStringLiteral("Buddy")).toInt(), zed);

    // The next opening shows the stored buddy, though the list still holds the first page only.
    openFor(QStringLiteral("Plan Owner"));
    EXPECT_EQ(buddies->count(), 100);
    EXPECT_EQ(buddies->findText(QStringLiteral("Zed Zulu")), -1);
    // The box shows the stored buddy's name even though the name is not an entry of the loaded
    // page.
    EXPECT_EQ(buddies->currentText(), QStringLiteral("Zed Zulu"));
}

// The photographs' navigator has its cancel and bookmark buttons; the picture beside it shows
// the current photograph, or the placeholder with "No Image Available" recorded.
TEST_F(DivePlanScreenTest, ThePhotoNavigatorAndTheDiveImage)
{
    // The picture is a solid red image and the placeholder below a solid green one, so the picture
    // shown can be told apart by the colour of its centre pixel.
    const QString picture = folder.paths().applicationFolder() + QStringLiteral("/wreck.jpg");
    QImage image(40, 20, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(picture, "JPG"));
    // The placeholder of this application folder: green.
    const QString placeholder = folder.paths().noImagePath();
    ASSERT_TRUE(QDir().mkpath(QFileInfo(placeholder).absolutePath()));
    QImage none(40, 20, QImage::Format_RGB32);
    none.fill(Qt::green);
    ASSERT_TRUE(none.save(placeholder, "JPG"));
    const auto centre = [](const QImage& i) { return i.pixelColor(i.width() / 2, i.height() / 2); };
    const int diver = addDiver("Photo", "Diver");
    const int planId = addDive(diver, "2027-07-01 09:00:00", "2027-07-01 09:40:00", 12, "C", true);
    // The second photograph has an empty path, so viewing it must fall back to the placeholder.
    dm.dbDatabase().execute(QStringLiteral("INSERT INTO \"ePlanPhotos\" (\"PlanId\", \"Path\", \"Description\") VALUES"
                                           " (:P, :F, 'wreck'), (:P, '', 'none')"),
                            {{"P", planId}, {"F", picture}});
    openFor(QStringLiteral("Photo Diver"), true);
    Dataset& photos = dm.ds(QStringLiteral("qryPlanPhotos"));
    ASSERT_EQ(photos.recordCount(), 2);
    const struct {
        const char* name;
        const char* words;
    } buttons[] = {{"btnFirstPhoto", "view first record"}, {"btnPriorPhoto", "view previous record"},
                   {"btnNextPhoto", "view next record"},   {"btnLastPhoto", "view last record"},
                   {"btnDeletePhoto", "delete record"},    {"btnCancelPhoto", "cancel edit"},
                   {"btnSetBookmarkPhoto", "set bookmark"}, {"btnGoToBookmarkPhoto", "go to bookmark"}};
    auto* nav = find<QWidget>("navPhotos");
    for (const auto& b : buttons) {
        auto* button = nav->findChild<QAbstractButton*>(QLatin1String(b.name));
        ASSERT_NE(button, nullptr) << b.name;
        EXPECT_EQ(button->accessibleName(), QLatin1String(b.words));
        // Each button must lie wholly inside the navigator's rectangle, so none of them is cut
        // off.
        EXPECT_TRUE(nav->rect().contains(button->geometry())) << b.name; // none cut off
    }
    auto* img = find<PictureBox>("imgDiveImage");
    auto clickIn = [nav](const char* name) { nav->findChild<QAbstractButton*>(QLatin1String(name))->click(); };
    clickIn("btnFirstPhoto");
    EXPECT_EQ(photos.asString("Description"), QStringLiteral("wreck"));
    EXPECT_EQ(dm.CurrentPicturePath, picture);
    // JPEG compression changes colours slightly, so the checks use thresholds instead of exact red
    // and green.
    EXPECT_GT(centre(img->image()).red(), 200); // the red photograph
    EXPECT_LT(centre(img->image()).green(), 60);
    clickIn("btnSetBookmarkPhoto");
    clickIn("btnNextPhoto");
    // The record with an empty path records "No Image Available" as its picture path.
    EXPECT_EQ(dm.CurrentPicturePath, QStringLiteral("No Image Available"));
    EXPECT_GT(centre(img->image()).green(), 200); // the placeholder
    EXPECT_LT(centre(img->image()).red(), 60);
    clickIn("btnGoToBookmarkPhoto");
    EXPECT_EQ(photos.asString("Description"), QStringLiteral("wreck"));
    EXPECT_EQ(dm.CurrentPicturePath, picture);
    // Cancel drops an unposted change of the description.
    photos.edit();
    photos.setValue(QStringLiteral("Description"), QStringLiteral("changed"));
    clickIn("btnCancelPhoto");
    EXPECT_EQ(photos.asString("Description"), QStringLiteral("wreck"));
    EXPECT_EQ(photos.state(), Dataset::State::Browse);
}
