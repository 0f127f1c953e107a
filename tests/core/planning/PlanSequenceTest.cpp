// A repetitive sequence planned as a user plans it, checked against figures worked out by hand
// from the fixture tables (PlanFixture.h).
#include "PlanFixture.h"
#include "store/DeclaredNames.h"

using PlanFixtureData::At;

namespace {

struct Expected {
    const char* startPG;
    int seqNo;
    int hours, mins;
    const char* rnt;
    const char* maxBT;
    const char* group;
    const char* timeOut;
    QStringList warnings;
    QStringList bottomTimes;
};

TEST_F(PlanFixture, RepetitiveSequenceGivesTheTableFigures) {
    const int ann = addDiver("Ann", "Diver");
    // Dive 1, 09:00, 18 m for 20 min, descent 2, ascent 3, stop 3: the first dive of the diver,
    // so no residual nitrogen; 18 m / 20 min is group D (mark N); out at 09:00 + 28 = 09:28.
    const int d1 = plan(ann, "2026-07-24 09:00:00", 18, 20, 2, 3, 3);
    // Dive 2, 10:00, 12 m for 20 min, descent 1, ascent 2, stop 3: 32 min after 09:28; from D
    // the credit row 31-90 gives C; 12 m from C: RNT 33, max 40, so the list 10..70 keeps
    // 10, 20, 30. Total 20 + 33 = 53 is not listed: 54, then 55 -> F, mark Y. Out at 10:26.
    // Descent 12 m in 1 min is above 9 m/min.
    const int d2 = plan(ann, "2026-07-24 10:00:00", 12, 20, 1, 2, 3);
    // Dive 3, 12:26, 18 m for 30 min: 2 h 00 after 10:26; from F the row 61-360 gives B; 18 m
    // from B: RNT 8, max 48, so 56 leaves the list. Total 38 -> 39, 40 -> H, mark Y. The previous
    // dive was at 12 m, so this one is a reverse profile. Out at 12:26 + 38 = 13:04.
    const int d3 = plan(ann, "2026-07-24 12:26:00", 18, 30, 2, 3, 3);

    const QList<std::pair<int, Expected>> cases{
        {d1, {"N/A", 1, -1, -1, "0", "0", "D", "2026-07-24 09:28:00", {"HINT - End Pressure Group = D"}, {}}},
        {d2,
         {"C",
          2,
          0,
          32,
          "33",
          "40",
          "F",
          "2026-07-24 10:26:00",
          {"WARNING - Safety Stop Required !", "HINT - End Pressure Group = F",
           "HINT - Descent Rate exceeds 9m/min"},
          {}}},
        {d3,
         {"B",
          3,
          2,
          0,
          "8",
          "48",
          "H",
          "2026-07-24 13:04:00",
          {"WARNING - Safety Stop Required !", "WARNING - Dive plan is reverse profile !",
           "HINT - End Pressure Group = H"},
          {"10", "20", "30", "40"}}},
    };
    for (const auto& [id, e] : cases) {
        SCOPED_TRACE(id);
        EXPECT_EQ(column(id, "StartPG").toString(), e.startPG);
        EXPECT_EQ(column(id, "SeqNo").toInt(), e.seqNo);
        if (e.hours >= 0) {
            EXPECT_EQ(column(id, "SurfaceIntHours").toInt(), e.hours);
            EXPECT_EQ(column(id, "SurfaceIntMins").toInt(), e.mins);
        }
        EXPECT_EQ(column(id, "RNT").toString(), e.rnt);
        EXPECT_EQ(column(id, "MaxBT").toString(), e.maxBT);
        EXPECT_EQ(column(id, "PressureGroup").toString(), e.group);
        EXPECT_EQ(column(id, "TimeOut").toString(), e.timeOut);
        EXPECT_EQ(warningsOf(id), e.warnings);
    }
    EXPECT_EQ(column(d2, "LastPlanId").toInt(), d1);
    EXPECT_EQ(column(d3, "LastPlanId").toInt(), d2);
    // The screen shows the last plan: its previous dive and its shortened list.
    const DivePlanState& s = engine->state();
    EXPECT_EQ(s.cmbBT, QStringList({"10", "20", "30", "40"}));
    EXPECT_EQ(s.edtLastPlanned, "24/07/2026 10:26:00");
    EXPECT_EQ(s.edtLastPlanPG, "PG:F");
    EXPECT_EQ(s.edtLastPlanDepth, "12 M");
    EXPECT_EQ(s.edtLastLogged, "N/A");
    EXPECT_TRUE(s.lblRequired);
    EXPECT_TRUE(s.isHighlighted(PlanMark::DepthList)); // reverse profile
    EXPECT_TRUE(s.isHighlighted(PlanMark::SafetyStopList));
}

TEST_F(PlanFixture, LoggingFollowsTheChainToTheStoresFirstPlan) {
    const int ann = addDiver("Ann", "Diver");
    const int d1 = plan(ann, "2026-07-24 09:00:00", 18, 20);
    const int d2 = plan(ann, "2026-07-24 10:00:00", 12, 20);
    const int d3 = plan(ann, "2026-07-24 12:26:00", 18, 30);
    ASSERT_EQ(d1, 1); // the store's first plan
    // d3 is the newest plan, so it is the current row after the diver is opened.
    engine->SwitchDiver(ann, "Ann Diver");
    ASSERT_EQ(engine->plan().asInteger(Fld::PlanId), d3);
    const QList<int> logged = engine->LogButton();
    // d2's predecessor is plan 1; the chain still reaches it.
    EXPECT_EQ(logged, QList<int>({d3, d2, d1}));
    for (int id : {d1, d2, d3})
        EXPECT_TRUE(column(id, "Logged").toBool()) << id;
    EXPECT_TRUE(ui.said.contains("information: " + PlanTexts::DiveAddedToLog));
    // No plan is left, so the screen starts a new one; closing its dialog leaves nothing behind.
    EXPECT_TRUE(engine->state().newPlanDialogShown);
    engine->NewPlanDialogCancel();
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM \"EPlan\"").toInt(), 3);
    EXPECT_FALSE(engine->state().SuspendRecalculation);
}

} // namespace
