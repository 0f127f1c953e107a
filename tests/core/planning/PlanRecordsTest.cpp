// The life of a plan row: numbering, the new-plan dialog, saving, deleting and logging.
#include "PlanFixture.h"

namespace {

using PlanRecordsTest = PlanFixture;

// The next dive number is one above the diver's highest stored DiveNumber, else the Dives count
// plus one, else 1. So 57 dives give 58, an empty count gives 1, and a stored 120 gives 121 even
// with Dives at 5.
TEST_F(PlanRecordsTest, NewDiveNumbers) {
    const struct {
        const char* name;
        int dives;   // -1: empty
        int highest; // 0: no plan
        int expected;
    } cases[] = {{"no plan, 57 dives before", 57, 0, 58},
                 {"no plan, dives unknown", -1, 0, 1},
                 {"highest number 120", 5, 120, 121}};
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own diver, so no dive of one case counts for the next.
        const int diver = addDiver("Diver", QString::number(++n), "M", PlanFixtureData::SetId, {}, c.dives);
        // A highest of 0 adds no dive, so the number comes from Dives alone.
        if (c.highest)
            addDive(diver, "2026-07-20 09:00:00", "2026-07-20 10:00:00", 12, "B", true, "Metric", 7, 1, 0,
                    c.highest);
        // The current diver is set directly, not through SwitchDiver, so no new-plan dialog opens.
        engine->state().currentDiverId = diver;
        EXPECT_EQ(engine->records().NewDiveNumber(), c.expected);
        EXPECT_EQ(engine->state().dialogDiveNoText, QString::number(c.expected));
    }
}

// Switching to a diver with no plans opens the new-plan dialog with recalculation suspended.
// Cancel resumes recalculation and stores no row.
TEST_F(PlanRecordsTest, OpeningADiverWithoutPlansStartsOneAndCancelLeavesNothing) {
    const int diver = addDiver("Ann", "Diver");
    EXPECT_TRUE(engine->SwitchDiver(diver, "Ann Diver"));
    EXPECT_TRUE(engine->state().SuspendRecalculation);
    EXPECT_TRUE(engine->state().newPlanDialogShown);
    engine->NewPlanDialogCancel();
    EXPECT_FALSE(engine->state().SuspendRecalculation);
    EXPECT_FALSE(engine->state().newPlanDialogShown);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM \"EPlan\"").toInt(), 0);
    // Saves recalculate again after the cancel.
    const int id = addDive(diver, "2026-07-24 10:00:00", "2026-07-24 10:00:00", 12, "", false);
    engine->SwitchDiver(diver, "Ann Diver");
    engine->SaveButton();
    // Warnings appear only if the save ran the pass, which shows the suspension really ended.
    EXPECT_FALSE(warningsOf(id).isEmpty());
    // In log mode nothing is started.
    const int other = addDiver("Bob", "Diver");
    // The third argument puts the switch in log mode. It returns false and adds no plan, so the
    // count stays at the one row added above.
    EXPECT_FALSE(engine->SwitchDiver(other, "Bob Diver", true));
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM \"EPlan\"").toInt(), 1);
}

TEST_F(PlanRecordsTest, DialogSaveFillsTheRow) {
    // A diver with the imperial code and set 0, i.e. no preferred set.
    const int diver = addDiver("Ann", "Diver", "I", 0); // no preferred set
    ASSERT_TRUE(engine->SwitchDiver(diver, "Ann Diver"));
    engine->NewPlanDialogShowing();
    EXPECT_EQ(engine->state().dialogMeasureText, "Imperial"); // the diver's code I
    engine->NewPlanDialogDatePicked(QDate(2026, 7, 24));
    // Picking a date gives a time of 09:00, shown in the fixture's DD/MM/YYYY format.
    EXPECT_EQ(engine->state().dialogDateTimeText, "24/07/2026 09:00:00");
    ASSERT_TRUE(engine->NewPlanDialogSave());
    const int id = engine->plan().asInteger("PlanId");
    EXPECT_EQ(column(id, "TimeIn").toString(), "2026-07-24 09:00:00");
    EXPECT_EQ(column(id, "TimeOut").toString(), "2026-07-24 09:00:00"); // no durations yet
    EXPECT_EQ(column(id, "Measure").toString(), "Imperial");
    // Dives was left empty, so the first number is 1.
    EXPECT_EQ(column(id, "DiveNumber").toInt(), 1);
    EXPECT_EQ(column(id, "DiverId").toInt(), diver);
    EXPECT_FALSE(column(id, "Logged").toBool());
    // Without a preferred set, the first set in name order.
    Dataset& sets = rdp.ds("qryDiveTableOrg");
    // The dataset is reopened so that asInteger reads its first row.
    sets.close();
    sets.open();
    EXPECT_EQ(column(id, "DiveTableOrgId").toInt(), sets.asInteger("DiveTableOrgId"));
    // Saving the dialog ends the suspension as Cancel does.
    EXPECT_FALSE(engine->state().SuspendRecalculation);
    // The pass ran: a first dive without depth or bottom time.
    EXPECT_TRUE(warningsOf(id).contains(PlanTexts::DepthNotSelected));
    EXPECT_EQ(column(id, "StartPG").toString(), "N/A");
}

// With 14 dives the proposal is 15. Entering 12, lower than that, warns; 1 never warns; "x" warns
// and stores 0. An empty measure code is expected to store Imperial.
TEST_F(PlanRecordsTest, DialogDiveNumberAndMeasureRules) {
    const struct {
        const char* name;
        const char* entered;
        const char* measureCode; // the diver's code
        bool warned;
        int stored;
        const char* measure;
    } cases[] = {
        {"lower than proposed", "12", "M", true, 12, "Metric"},
        {"one never warns", "1", "M", false, 1, "Metric"},
        {"not a number", "x", "I", true, 0, "Imperial"},
        {"no code keeps the initial text", "15", "", false, 15, "Imperial"},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int diver =
            addDiver("Diver", QString::number(++n), c.measureCode, PlanFixtureData::SetId, {}, 14);
        // Each case puts the same text in the dialog's measure field before the switch.
        engine->state().dialogMeasureText = "cmbMeasure";
        ASSERT_TRUE(engine->SwitchDiver(diver, "Diver " + QString::number(n)));
        EXPECT_EQ(engine->state().suggestedDiveNumber, 15);
        engine->NewPlanDialogShowing();
        engine->NewPlanDialogDatePicked(QDate(2026, 7, 24));
        // The entered number is typed over the proposal after the date is picked, as a user would.
        engine->state().dialogDiveNoText = c.entered;
        // Messages are cleared so that only this save's warning is looked for.
        ui.said.clear();
        ASSERT_TRUE(engine->NewPlanDialogSave());
        // RecordingUi records warnings with a "warning: " prefix.
        EXPECT_EQ(ui.said.contains("warning: " + PlanTexts::CheckDiveNumber), c.warned);
        const int id = engine->plan().asInteger("PlanId");
        EXPECT_EQ(column(id, "DiveNumber").toInt(), c.stored);
        EXPECT_EQ(column(id, "Measure").toString(), c.measure);
    }
}

// A date that cannot exist keeps the dialog open and stores nothing. A picked valid date then
// saves one row.
TEST_F(PlanRecordsTest, AnUnreadableDateKeepsTheDialogOpen) {
    const int diver = addDiver("Ann", "Diver");
    ASSERT_TRUE(engine->SwitchDiver(diver, "Ann Diver"));
    // The text is set directly, as if typed, since a picker could not produce 31 February.
    engine->state().dialogDateTimeText = "31/02/2026 09:00";
    EXPECT_FALSE(engine->NewPlanDialogSave());
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM \"EPlan\"").toInt(), 0);
    engine->NewPlanDialogDatePicked(QDate(2026, 2, 28));
    EXPECT_TRUE(engine->NewPlanDialogSave());
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM \"EPlan\"").toInt(), 1);
}

// A plain save runs once. After an edited time-in, one SaveButton runs the save three times, each
// with one change notice on ePlan.
TEST_F(PlanRecordsTest, SaveButtonSavesThreeTimesAfterAnEditedTimeIn) {
    const int diver = addDiver("Ann", "Diver");
    addDive(diver, "2026-07-24 10:00:00", "2026-07-24 10:00:00", 12, "", false);
    engine->SwitchDiver(diver, "Ann Diver");
    // Cleared so the counts cover only the SaveButton that follows.
    trace.clear();
    engine->SaveButton();
    EXPECT_EQ(trace.count("Dive Plan -> Save"), 1);
    EXPECT_TRUE(ui.said.contains("information: " + PlanTexts::SavedDivePlan));
    trace.clear();
    engine->TimeInEntered();
    engine->SaveButton();
    EXPECT_EQ(trace.count("Dive Plan -> Save"), 3);
    EXPECT_EQ(trace.count("Data -> ePlan Data Changed"), 3);
}

// The other dive ends four days before, beyond the 48-hour window, so the plan starts sequence 1
// and logging it logs only itself. The trace still names its LastPlanId.
TEST_F(PlanRecordsTest, LoggingAFirstDiveLogsOnlyItself) {
    const int diver = addDiver("Ann", "Diver");
    const int other = addDive(diver, "2026-07-20 09:00:00", "2026-07-20 09:30:00", 12, "B", false);
    const int id = plan(diver, "2026-07-24 09:00:00", 12, 20);
    engine->SwitchDiver(diver, "Ann Diver");
    ASSERT_EQ(engine->plan().asInteger("PlanId"), id);
    ASSERT_EQ(column(id, "SeqNo").toInt(), 1); // four days later: a new sequence
    // LogButton returns the ids it logged.
    EXPECT_EQ(engine->LogButton(), QList<int>({id}));
    EXPECT_TRUE(column(id, "Logged").toBool());
    EXPECT_FALSE(column(other, "Logged").toBool());
    EXPECT_TRUE(trace.contains("Dive Plan -> Log others in sequence 1 - " +
                               QString::number(column(id, "LastPlanId").toInt())));
}

// The dives are chained through LastPlanId. LogOthersInSequence takes a sequence number and the
// predecessor's id, then walks the chain back.
TEST_F(PlanRecordsTest, LogOthersInSequenceFollowsTheChain) {
    const int diver = addDiver("Ann", "Diver");
    // 1 <- 2 <- 3 <- 4, written as the pass leaves them.
    const int p1 =
        addDive(diver, "2026-07-24 08:00:00", "2026-07-24 08:30:00", 12, "B", false, "Metric", 7, 1, 0);
    const int p2 =
        addDive(diver, "2026-07-24 09:00:00", "2026-07-24 09:30:00", 12, "B", false, "Metric", 7, 2, p1);
    const int p3 =
        addDive(diver, "2026-07-24 10:00:00", "2026-07-24 10:30:00", 12, "B", false, "Metric", 7, 3, p2);
    // The loop check below updates PlanId 1 by number, so p1 must have that id.
    ASSERT_EQ(p1, 1);
    // From dive 4: dive 3, dive 2, and dive 1 although its id is 1.
    EXPECT_EQ(engine->records().LogOthersInSequence(4, p3), QList<int>({p3, p2, p1}));
    // One trace line per logged dive, "4 - 3", "3 - 2" and "2 - 1"; p1 has LastPlanId 0 and adds
    // none.
    EXPECT_EQ(trace.filter("Dive Plan -> Log others in sequence ").size(), 3); // dive 1 names no predecessor
    EXPECT_TRUE(trace.contains("Dive Plan -> Log others in sequence 4 - 3"));
    EXPECT_TRUE(trace.contains("Dive Plan -> Log others in sequence 2 - 1"));
    // A sequence number of 1 logs nothing; a chain that loops stops.
    dm.dbDatabase().execute("UPDATE \"EPlan\" SET \"Logged\" = 0, \"LastPlanId\" = 3 WHERE \"PlanId\" = 1");
    // Sequence 1 has no earlier dives, so nothing is logged even though p3 is given.
    EXPECT_TRUE(engine->records().LogOthersInSequence(1, p3).isEmpty());
    // The walk still stops after the three distinct plans.
    EXPECT_EQ(engine->records().LogOthersInSequence(4, p3), QList<int>({p3, p2, p1}));
}

// The first delete takes the queued Cancel and the row stays. The second finds the queue empty and
// gets OK. Deleting the diver's only plan opens the new-plan dialog, and both questions carry the
// warning icon.
TEST_F(PlanRecordsTest, DeleteAsksAndTheLastPlanStartsANewOne) {
    const int diver = addDiver("Ann", "Diver");
    const int id = addDive(diver, "2026-07-24 10:00:00", "2026-07-24 10:00:00", 12, "", false);
    engine->SwitchDiver(diver, "Ann Diver");
    ui.answers.push_back(UiServices::Answer::Cancel);
    engine->DeleteButton();
    EXPECT_EQ(column(id, "PlanId").toInt(), id);
    engine->DeleteButton(); // OK
    EXPECT_FALSE(column(id, "PlanId").isValid());
    EXPECT_TRUE(engine->state().newPlanDialogShown);
    EXPECT_TRUE(ui.said.contains("question: Are you sure you want to delete this record ?"));
    EXPECT_EQ(ui.questionIcons, QList<UiServices::QuestionIcon>(2, UiServices::QuestionIcon::Warning));
}

// Changing the set clears depth, bottom time, safety stop and group, and lists the set's metric
// air depths.
TEST_F(PlanRecordsTest, TablesAndMeasurementChanges) {
    const int diver = addDiver("Ann", "Diver");
    const int id = plan(diver, "2026-07-24 09:00:00", 18, 20);
    engine->TablesChanged(PlanFixtureData::ShortSetId);
    EXPECT_EQ(column(id, "DiveTableOrgId").toInt(), PlanFixtureData::ShortSetId);
    EXPECT_EQ(column(id, "Depth").toInt(), 0);
    EXPECT_EQ(column(id, "BottomTime").toInt(), 0);
    EXPECT_EQ(column(id, "SafetyStopMins").toInt(), 0);
    EXPECT_EQ(column(id, "PressureGroup").toString(), "");
    // The 32-mix row is at 12 m, so it adds no depth to the list.
    EXPECT_EQ(engine->state().cmbDepths, QStringList({"0", "6", "12", "18", "31", "42"}));
    EXPECT_TRUE(trace.contains("Dive Plan -> Tables changed"));
    engine->DepthChanged("12");
    engine->BottomTimeChosen("20");
    // The matrix cell for 12 m and 20 min gives B.
    EXPECT_EQ(column(id, "PressureGroup").toString(), "B");
    // Imperial clears the depth again and offers only the imperial depths.
    engine->MeasurementChanged("Imperial");
    EXPECT_EQ(column(id, "Measure").toString(), "Imperial");
    EXPECT_EQ(column(id, "Depth").toInt(), 0);
    EXPECT_EQ(engine->state().cmbDepths, QStringList({"40", "90", "101"}));
    // Every imperial cell is air, so 21 is the only mix offered.
    EXPECT_EQ(engine->state().cmbEANx, QStringList({"21"}));
}

// In ignore mode the flag is set, and a save writes the NotUsingTables hint and sets
// shpIgnoreYellow.
TEST_F(PlanRecordsTest, IgnoringTheTables) {
    const int diver = addDiver("Ann", "Diver");
    const int id = plan(diver, "2026-07-24 09:00:00", 18, 20);
    engine->IgnoreTablesSwitched(true);
    EXPECT_TRUE(engine->state().ignoreTablesMode);
    engine->SaveButton();
    EXPECT_TRUE(warningsOf(id).contains(PlanTexts::NotUsingTables));
    EXPECT_TRUE(engine->state().shpIgnoreYellow);
    EXPECT_TRUE(trace.contains("Dive Plan -> Ignore Recreational Dive Plan"));
}

// A depth or measure change always clears the bottom time. The BottomTimeCleared hint appears, in
// the store and on screen, only if a time had been chosen.
TEST_F(PlanRecordsTest, AChangeThatClearsAChosenBottomTimeSaysSoUntilOneIsChosen) {
    struct Case {
        const char* name;
        int bottomTimeBefore; // 0: none chosen
        std::function<void(DivePlanEngine&)> change;
        bool said;
    } cases[] = {
        {"depth over a chosen time", 20, [](DivePlanEngine& e) { e.DepthChanged("18"); }, true},
        {"measure over a chosen time", 20, [](DivePlanEngine& e) { e.MeasurementChanged("Imperial"); }, true},
        {"depth with no time chosen", 0, [](DivePlanEngine& e) { e.DepthChanged("18"); }, false},
        {"measure with no time chosen", 0, [](DivePlanEngine& e) { e.MeasurementChanged("Imperial"); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int diver = addDiver(c.name, "Diver");
        const int id = plan(diver, "2026-07-24 09:00:00", 12, 20);
        // The set change clears the bottom time, so the cases with no time really start with none.
        engine->TablesChanged(PlanFixtureData::ShortSetId);
        engine->DepthChanged("12");
        if (c.bottomTimeBefore)
            engine->BottomTimeChosen(QString::number(c.bottomTimeBefore));
        ASSERT_EQ(column(id, "BottomTime").toInt(), c.bottomTimeBefore);
        c.change(*engine);
        EXPECT_EQ(column(id, "BottomTime").toInt(), 0);
        EXPECT_EQ(warningsOf(id).contains(PlanTexts::BottomTimeCleared), c.said);
        EXPECT_EQ(engine->state().lstWarnings.contains(PlanTexts::BottomTimeCleared), c.said);
        if (c.said) {
            // Choosing a time again takes the hint away.
            engine->MeasurementChanged("Metric");
            engine->DepthChanged("12");
            engine->BottomTimeChosen("20");
            EXPECT_FALSE(warningsOf(id).contains(PlanTexts::BottomTimeCleared));
            EXPECT_FALSE(engine->state().lstWarnings.contains(PlanTexts::BottomTimeCleared));
        }
    }
}

// A past dive is logged without a question. A future one asks, and only OK logs it.
TEST_F(PlanRecordsTest, LoggingADiveThatEndsInTheFutureAsksFirst) {
    const QString future =
        QDateTime::currentDateTime().addDays(3).toString(QStringLiteral("yyyy-MM-dd 09:00:00"));
    struct Case {
        const char* name;
        QString timeIn;
        std::optional<UiServices::Answer> answer; // none: nothing is asked
        bool logged;
    } cases[] = {
        {"past dive", "2026-07-24 09:00:00", std::nullopt, true},
        {"future dive, cancelled", future, UiServices::Answer::Cancel, false},
        {"future dive, confirmed", future, UiServices::Answer::Ok, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int diver = addDiver(c.name, "Diver");
        const int id = plan(diver, c.timeIn, 12, 20);
        engine->SwitchDiver(diver, QString::fromLatin1(c.name) + " Diver");
        ASSERT_EQ(engine->plan().asInteger("PlanId"), id);
        ui.said.clear();
        if (c.answer)
            ui.answers.push_back(*c.answer);
        // The user reads the question with no transaction open: another program can write.
        QList<int> depthsWhileAsked;
        // The hook records the transaction depth at the moment the question is asked.
        ui.onQuestion = [&](const QString&) { depthsWhileAsked << dm.dbDatabase().transactionDepth(); };
        const QList<int> logged = engine->LogButton();
        ui.onQuestion = nullptr;
        EXPECT_EQ(ui.said.contains("question: " + PlanTexts::LogFutureDiveQuestion), c.answer.has_value());
        // Exactly one question is asked, only for a future dive, and it is asked at depth 0.
        EXPECT_EQ(depthsWhileAsked, c.answer ? QList<int>{0} : QList<int>{});
        EXPECT_EQ(column(id, "Logged").toBool(), c.logged);
        EXPECT_EQ(logged.contains(id), c.logged);
        EXPECT_EQ(ui.said.contains("information: " + PlanTexts::DiveAddedToLog), c.logged);
    }
}

// After the newest plan is deleted, or a new plan is cancelled, the warnings shown must equal the
// stored ones of whichever row is now current.
TEST_F(PlanRecordsTest, AfterADeleteOrACancelledNewPlanTheCurrentRowShowsAsStored) {
    struct Case {
        const char* name;
        bool deleteNewest; // else: New, then the dialog is closed without a save
    } cases[] = {{"delete", true}, {"new plan cancelled", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int diver = addDiver(c.name, "Diver");
        // The older plan has no leader (a hint of its own); the newer one has a leader.
        const int older = plan(diver, "2026-07-24 09:00:00", 12, 20, 2, 3, 3, std::nullopt, 1);
        const int newer = plan(diver, "2026-07-24 11:00:00", 18, 30, 2, 3, 3, 1, std::nullopt);
        engine->SwitchDiver(diver, QString::fromLatin1(c.name) + " Diver");
        ASSERT_EQ(engine->plan().asInteger("PlanId"), newer);
        int current = newer;
        // A copy, so it keeps the values from before the action.
        const DivePlanState before = engine->state();
        if (c.deleteNewest) {
            engine->DeleteButton(); // OK by default
            ASSERT_FALSE(column(newer, "PlanId").isValid());
            current = older;
        } else {
            // A non-empty value here makes the equality checks after the cancel meaningful.
            ASSERT_FALSE(before.edtLastPlanned.isEmpty());
            ASSERT_TRUE(engine->NewPlanButton());
            engine->NewPlanDialogCancel();
            EXPECT_EQ(engine->state().edtLastLogged, before.edtLastLogged);
            EXPECT_EQ(engine->state().edtLastPlanned, before.edtLastPlanned);
            EXPECT_EQ(engine->state().edtLastPlanDepth, before.edtLastPlanDepth);
        }
        ASSERT_EQ(engine->plan().asInteger("PlanId"), current);
        const DivePlanState& s = engine->state();
        // Both lists are sorted because the shown order need not match the descending order of
        // warningsOf.
        QStringList shown = s.lstWarnings, stored = warningsOf(current);
        shown.sort();
        stored.sort();
        EXPECT_EQ(shown, stored);
        EXPECT_FALSE(shown.isEmpty());
        // Each plan has its own missing person: the hints are the current plan's.
        EXPECT_EQ(shown.contains(PlanTexts::NoLeader), current == older);
        EXPECT_EQ(shown.contains(PlanTexts::NoBuddy), current == newer);
        // The depth and bottom-time lists must also follow the current row, e.g. 12 and 20 after
        // the delete.
        EXPECT_EQ(s.currentDepth, current == older ? "12" : "18");
        EXPECT_TRUE(s.cmbBT.contains(current == older ? "20" : "30")) << s.cmbBT.join(',').toStdString();
    }
}

} // namespace

// A log-mode switch to a diver with no logged dives clears every shown hint, highlight, label,
// last-dive field and list.
TEST_F(PlanRecordsTest, ALogWithoutLoggedDivesShowsNothingOfTheLastPlan) {
    const int ann = addDiver("Ann", "Diver");
    plan(ann, "2026-07-24 09:00:00", 18, 20);
    plan(ann, "2026-07-24 10:00:00", 12, 20, 2, 3, 3, std::nullopt, std::nullopt); // no leader, no buddy
    // A reference, so the checks below read the state as it is after each switch.
    const DivePlanState& s = engine->state();
    ASSERT_TRUE(s.lstWarnings.contains(PlanTexts::NoLeader)) << s.lstWarnings.join('|').toStdString();
    ASSERT_FALSE(s.highlighted.empty());
    ASSERT_FALSE(s.edtLastPlanned.isEmpty());
    ASSERT_FALSE(s.cmbDepths.isEmpty());

    const int bob = addDiver("Bob", "Diver");
    // Bob has no dives, so the log-mode switch returns false and leaves the plan dataset empty.
    EXPECT_FALSE(engine->SwitchDiver(bob, "Bob Diver", true));
    EXPECT_TRUE(engine->plan().isEmpty());
    EXPECT_TRUE(s.lstWarnings.isEmpty()) << s.lstWarnings.join('|').toStdString();
    EXPECT_TRUE(s.highlighted.empty());
    EXPECT_FALSE(s.lblLimit || s.lblRequired || s.lblContingency);
    for (const QString& shown : {s.edtLastLogged, s.edtLastLogPG, s.edtLastLogDepth, s.edtLastPlanned,
                                 s.edtLastPlanPG, s.edtLastPlanDepth})
        EXPECT_TRUE(shown.isEmpty()) << shown.toStdString();
    EXPECT_TRUE(s.cmbDepths.isEmpty());
    EXPECT_TRUE(s.cmbBT.isEmpty());
    // Back on Ann's plans, her hints are shown again from the store.
    engine->SwitchDiver(ann, "Ann Diver");
    EXPECT_TRUE(s.lstWarnings.contains(PlanTexts::NoLeader));
}
