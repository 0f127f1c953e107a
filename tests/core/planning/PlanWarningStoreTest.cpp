/*
 * Exercises the per-plan warning store on a fixture whose one unlogged dive is the current plan.
 * AddWarning stores each text at most once for that plan, ClearWarning removes every stored text
 * containing a given fragment and refreshes the list, and ShowWarnings turns the stored texts into
 * the screen's list, labels and highlights, which ClearPlanHighlights resets. A row still being
 * inserted takes and lists no warnings, and repeated saves leave one row per text.
 */
#include "PlanFixture.h"
#include "store/DeclaredNames.h"

namespace {

struct WarningStoreTest : PlanFixture {
    int planId = 0;
    // The plan dataset is reopened for this diver's unlogged plans, which makes the added dive the
    // row that the warnings are stored against.
    void SetUp() override {
        PlanFixture::SetUp();
        const int diver = addDiver("Ann", "Diver");
        planId = addDive(diver, "2026-07-24 09:00:00", "2026-07-24 09:30:00", 18, "D", false);
        Dataset& p = engine->plan();
        p.close();
        p.setParam(Prm::DiverId, diver);
        p.setParam(Prm::Logged, false);
        p.open();
    }
    PlanWarningStore& store() { return engine->warnings(); }
};

TEST_F(WarningStoreTest, AddingTheSameTextTwiceKeepsOneRow) {
    // The trace records both calls, yet the store keeps a single NoLeader row.
    store().AddWarning(PlanTexts::NoLeader);
    store().AddWarning(PlanTexts::NoLeader);
    store().AddWarning(PlanTexts::SafetyStopRequired);
    EXPECT_EQ(warningsOf(planId), QStringList({PlanTexts::SafetyStopRequired, PlanTexts::NoLeader}));
    EXPECT_EQ(trace.count("Warning Added -> " + PlanTexts::NoLeader), 2);
}

TEST_F(WarningStoreTest, ClearingRemovesEveryRowContainingTheText) {
    for (const QString& t : {PlanTexts::EndPressureGroupText("C"), QString("HINT - End Pressure Group = D"),
                             PlanTexts::NoBuddy, PlanTexts::AfterDepartureText("23/07/2026")})
        store().AddWarning(t);
    // The two group hints sort next to each other; both go.
    store().ClearWarning(PlanTexts::EndPressureGroup);
    // Clearing by the group fragment removes both the built "C" hint and the literal "D" hint.
    EXPECT_EQ(warningsOf(planId),
              QStringList({PlanTexts::NoBuddy, PlanTexts::AfterDepartureText("23/07/2026")}));
    store().ClearWarning(PlanTexts::AfterDeparture);
    EXPECT_EQ(warningsOf(planId), QStringList({PlanTexts::NoBuddy}));
    // ClearWarning also updates the screen's list, not only the table.
    EXPECT_EQ(engine->state().lstWarnings, QStringList({PlanTexts::NoBuddy})); // refreshed
}

// Each case starts from an empty table and cleared highlights so one warning's effect is seen
// alone; NoLeader is listed but sets no label and no mark.
TEST_F(WarningStoreTest, ShowingAppliesLabelsAndHighlights) {
    const struct {
        QString text;
        bool required, limit, contingency;
        std::set<PlanMark> highlighted;
    } cases[] = {
        {PlanTexts::SafetyStopRequired, true, false, false, {PlanMark::SafetyStopList}},
        {PlanTexts::NoDecoLimit, false, true, false, {PlanMark::DepthList, PlanMark::BottomTimeList}},
        {PlanTexts::Contingency, false, false, true, {PlanMark::DepthList, PlanMark::BottomTimeList}},
        {PlanTexts::UnablePressureGroup, false, false, false, {PlanMark::PressureGroup}},
        {PlanTexts::NoLeader, false, false, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        dm.dbDatabase().execute("DELETE FROM \"Warnings\"");
        store().ClearPlanHighlights();
        store().AddWarning(c.text);
        store().ShowWarnings();
        const DivePlanState& s = engine->state();
        EXPECT_EQ(s.lstWarnings, QStringList({c.text}));
        EXPECT_EQ(s.lblRequired, c.required);
        EXPECT_EQ(s.lblLimit, c.limit);
        EXPECT_EQ(s.lblContingency, c.contingency);
        EXPECT_EQ(s.highlighted, c.highlighted);
    }
}

TEST_F(WarningStoreTest, HighlightsClearedWhateverTheyShowed) {
    store().AddWarning(PlanTexts::Contingency);
    store().AddWarning(PlanTexts::NoDecoLimit);
    store().AddWarning(PlanTexts::SafetyStopRequired);
    store().ShowWarnings();
    // shpIgnoreYellow is set by hand to check that ClearPlanHighlights resets it together with the
    // three labels.
    engine->state().shpIgnoreYellow = true;
    ASSERT_TRUE(engine->state().lblLimit && engine->state().lblRequired && engine->state().lblContingency);
    store().ClearPlanHighlights();
    const DivePlanState& s = engine->state();
    EXPECT_FALSE(s.lblLimit || s.lblRequired || s.lblContingency || s.shpIgnoreYellow);
    EXPECT_TRUE(s.highlighted.empty());
}

// While a row is being inserted, AddWarning stores nothing and ShowWarnings lists nothing; cancel
// leaves the dataset as it was.
TEST_F(WarningStoreTest, ARowBeingInsertedStoresAndListsNothing) {
    Dataset& p = engine->plan();
    p.insert();
    store().AddWarning(PlanTexts::NoLeader);
    store().ShowWarnings();
    EXPECT_TRUE(engine->state().lstWarnings.isEmpty());
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM \"Warnings\"").toInt(), 0);
    p.cancel();
}

// Opening the diver already leaves warnings on the plan; two saves must reproduce that exact list
// with no text repeated.
TEST_F(WarningStoreTest, ThePassLeavesOneRowPerText) {
    engine->SwitchDiver(engine->plan().asInteger(Fld::DiverId), "Ann Diver");
    const QStringList once = warningsOf(planId);
    engine->SaveButton();
    engine->SaveButton();
    EXPECT_EQ(warningsOf(planId), once);
    EXPECT_FALSE(once.isEmpty());
    EXPECT_EQ(QSet<QString>(once.begin(), once.end()).size(), once.size());
}

} // namespace
