// Edge cases of the calculation and the pass, each on a fresh store: earlier dives are written
// straight into the store, then the diver is opened as the plan screen opens it (which saves
// and recalculates the newest plan). Figures come from the fixture tables (PlanFixture.h).
#include "PlanFixture.h"
#include <climits>
#include <optional>
#include "store/DeclaredNames.h"

namespace {

struct Earlier {
    const char* in;
    const char* out;
    int depth;
    const char* group;
    bool logged;
    const char* measure = "Metric";
    int set = PlanFixtureData::SetId;
};

struct EdgeCase {
    const char* name;
    std::vector<Earlier> earlier;
    const char* timeIn;
    int depth, bottomTime;
    const char* measure = "Metric";
    int set = PlanFixtureData::SetId;
    int descent = 2, ascent = 3, safety = 3;
    const char* flyDepart = "";
    // Expectations; empty or negative values are not checked.
    const char* startPG = nullptr;
    int seqNo = -1;
    int hours = INT_MIN, mins = -1;
    int white = -1;
    QStringList present = {};
    QStringList absent = {};
    const char* timeOut = nullptr;
    std::optional<QStringList> bottomTimes = std::nullopt;
    int lastPlanIsEarlier = -1; // index into earlier
    int red = -1;
    bool chooseDepth = false; // choose the depth again after opening, as the user would
    bool newPlanTimeOut = false; // stored with time out = time in, as a new plan is
};

void PrintTo(const EdgeCase& c, std::ostream* os) {
    *os << c.name;
}

struct PlanEdgeTest : PlanFixture, ::testing::WithParamInterface<EdgeCase> {};

TEST_P(PlanEdgeTest, CalculatesAsTheTablesSay) {
    const EdgeCase& c = GetParam();
    const int diver = addDiver("Ann", "Diver", "M", PlanFixtureData::SetId, c.flyDepart);
    QList<int> ids;
    for (const Earlier& e : c.earlier)
        ids << addDive(diver, e.in, e.out, e.depth, e.group, e.logged, e.measure, e.set);
    const QDateTime in = PlanFixtureData::At(c.timeIn);
    const QDateTime out =
        c.newPlanTimeOut ? in : in.addSecs(60 * (c.descent + c.bottomTime + c.safety + c.ascent));
    dm.dbDatabase().execute("INSERT INTO \"EPlan\" (\"DiverId\", \"TimeIn\", \"TimeOut\", \"Depth\", "
                            "\"BottomTime\", \"Measure\", \"EANx\", "
                            "\"DiveTableOrgId\", \"Descent\", \"Ascent\", \"SafetyStopMins\", "
                            "\"GroupLeader\", \"Buddy\", \"Logged\", \"IgnoreRDP\") "
                            "VALUES (:D, :I, :O, :Dp, :B, :M, '21', :S, :De, :A, :Sf, 1, 1, 0, 0)",
                            {{"D", diver},
                             {"I", StoreValues::DateTimeToStore(in)},
                             {"O", StoreValues::DateTimeToStore(out)},
                             {"Dp", c.depth},
                             {"B", c.bottomTime},
                             {"M", c.measure},
                             {"S", c.set},
                             {"De", c.descent},
                             {"A", c.ascent},
                             {"Sf", c.safety}});
    const int id = lastId();

    // The screen may still be red from a plan on the sample tables shown before: a plan on
    // other tables must turn it back.
    if (c.red == 0)
        engine->state().redBackground = true;
    engine->SwitchDiver(diver, "Ann Diver");
    ASSERT_EQ(engine->plan().asInteger(Fld::PlanId), id);
    if (c.chooseDepth)
        engine->DepthChanged(QString::number(c.depth));
    const DivePlanState& s = engine->state();
    const QStringList warnings = warningsOf(id);

    if (c.startPG)
        EXPECT_EQ(column(id, "StartPG").toString(), c.startPG);
    if (c.seqNo >= 0)
        EXPECT_EQ(column(id, "SeqNo").toInt(), c.seqNo);
    if (c.hours != INT_MIN)
        EXPECT_EQ(column(id, "SurfaceIntHours").toInt(), c.hours);
    if (c.mins >= 0)
        EXPECT_EQ(column(id, "SurfaceIntMins").toInt(), c.mins);
    if (c.white >= 0)
        EXPECT_EQ(s.surfaceIntervalWhite, c.white == 1);
    for (const QString& w : c.present)
        EXPECT_EQ(warnings.count(w), 1) << w.toStdString();
    for (const QString& w : c.absent)
        EXPECT_FALSE(warnings.contains(w)) << w.toStdString();
    if (c.timeOut)
        EXPECT_EQ(column(id, "TimeOut").toString(), c.timeOut);
    if (c.bottomTimes)
        EXPECT_EQ(s.cmbBT, *c.bottomTimes);
    if (c.lastPlanIsEarlier >= 0)
        EXPECT_EQ(column(id, "LastPlanId").toInt(), ids.at(c.lastPlanIsEarlier));
    if (c.red >= 0)
        EXPECT_EQ(s.redBackground, c.red == 1);
}

using namespace PlanTexts;
constexpr int Short = PlanFixtureData::ShortSetId;

// Hand-worked expectations, one line of reasoning each.
const EdgeCase kCases[] = {
    // No earlier dive: both references are 31/12/1900, so the interval is huge: a new sequence.
    {.name = "first dive of the diver",
     .timeIn = "2026-07-24 09:00:00",
     .depth = 18,
     .bottomTime = 20,
     .startPG = "N/A",
     .seqNo = 1,
     .white = 1,
     .present = {"HINT - End Pressure Group = D"},
     .absent = {ReverseProfile},
     .bottomTimes = QStringList{"10", "20", "30", "40", "56"}},
    // Logged dive (B) and plan (D) both out at 09:28: the interval uses the logged dive, 32 min
    // from B gives B (D would give C); the chain fields come from the plan.
    {.name = "equal times out",
     .earlier = {{"2026-07-24 08:00:00", "2026-07-24 09:28:00", 12, "B", true},
                 {"2026-07-24 08:30:00", "2026-07-24 09:28:00", 18, "D", false}},
     .timeIn = "2026-07-24 10:00:00",
     .depth = 12,
     .bottomTime = 10,
     .startPG = "B",
     .seqNo = 2,
     .hours = 0,
     .mins = 32,
     .lastPlanIsEarlier = 1},
    // 30 min after a dive ending in D: the credit row 0-30 keeps D.
    {.name = "half an hour after",
     .earlier = {{"2026-07-24 08:30:00", "2026-07-24 09:30:00", 18, "D", true}},
     .timeIn = "2026-07-24 10:00:00",
     .depth = 12,
     .bottomTime = 10,
     .startPG = "D",
     .seqNo = 2,
     .hours = 0,
     .mins = 30,
     .white = 0},
    // 2 h 40 (2.67 h rounds to 3, minutes -20 borrow): 160 min from D is the row 91-200: B.
    {.name = "2 h 40 min rounding",
     .earlier = {{"2026-07-24 07:00:00", "2026-07-24 07:20:00", 18, "D", true}},
     .timeIn = "2026-07-24 10:00:00",
     .depth = 12,
     .bottomTime = 10,
     .startPG = "B",
     .hours = 2,
     .mins = 40},
    // Set 8 has a 12 h window: exactly 12 h is still the same sequence (no credit row that long).
    {.name = "exactly the window",
     .earlier = {{"2026-07-24 09:00:00", "2026-07-24 10:00:00", 12, "D", true, "Metric", Short}},
     .timeIn = "2026-07-24 22:00:00",
     .depth = 12,
     .bottomTime = 10,
     .set = Short,
     .seqNo = 2,
     .hours = 12,
     .white = 0},
    {.name = "one hour beyond the window",
     .earlier = {{"2026-07-24 09:00:00", "2026-07-24 10:00:00", 12, "D", true, "Metric", Short}},
     .timeIn = "2026-07-24 23:00:00",
     .depth = 12,
     .bottomTime = 10,
     .set = Short,
     .startPG = "N/A",
     .seqNo = 1,
     .hours = 13,
     .white = 1},
    // In at 09:30, out at 10:10, after a dive out at 10:00: -30 min is stored as -1 h 30, a new
    // sequence; the time in lies inside that dive.
    {.name = "negative interval",
     .earlier = {{"2026-07-24 09:00:00", "2026-07-24 10:00:00", 12, "D", true}},
     .timeIn = "2026-07-24 09:30:00",
     .depth = 12,
     .bottomTime = 30,
     .startPG = "N/A",
     .seqNo = 1,
     .hours = -1,
     .mins = 30,
     .white = 1,
     .present = {AlreadyDiving}},
    // 20 min after a dive ending in H: H again; 18 m from H allows 0 minutes, so the list
    // empties while 30 min of residual nitrogen are to be added. (Opening the diver rebuilds
    // the list in full; choosing the depth limits it.)
    {.name = "MaxBT 0 empties the list",
     .earlier = {{"2026-07-24 08:00:00", "2026-07-24 09:00:00", 18, "H", true}},
     .timeIn = "2026-07-24 09:20:00",
     .depth = 18,
     .bottomTime = 10,
     .startPG = "H",
     .present = {RntExceeds},
     .bottomTimes = QStringList{},
     .chooseDepth = true},
    // A metric plan after an imperial dive: the hint, and no reverse profile although 10 < 18.
    {.name = "measurement changed",
     .earlier = {{"2026-07-24 08:00:00", "2026-07-24 09:00:00", 10, "B", true, "Imperial"}},
     .timeIn = "2026-07-24 10:00:00",
     .depth = 18,
     .bottomTime = 10,
     .present = {MeasurementChanged},
     .absent = {ReverseProfile}},
    // An imperial plan after an imperial dive: no hint; 40 ft before 90 ft is a reverse profile.
    {.name = "same measurement",
     .earlier = {{"2026-07-24 08:00:00", "2026-07-24 09:00:00", 40, "B", true, "Imperial"}},
     .timeIn = "2026-07-24 10:00:00",
     .depth = 90,
     .bottomTime = 20,
     .measure = "Imperial",
     .startPG = "B",
     .present = {ReverseProfile},
     .absent = {MeasurementChanged}},
    {.name = "tables changed after 23 h",
     .earlier = {{"2026-07-24 08:00:00", "2026-07-24 09:00:00", 12, "D", true, "Metric", Short}},
     .timeIn = "2026-07-25 08:00:00",
     .depth = 12,
     .bottomTime = 10,
     .hours = 23,
     .present = {TablesChanged}},
    {.name = "tables changed after 24 h",
     .earlier = {{"2026-07-24 08:00:00", "2026-07-24 09:00:00", 12, "D", true, "Metric", Short}},
     .timeIn = "2026-07-25 09:00:00",
     .depth = 12,
     .bottomTime = 10,
     .hours = 24,
     .absent = {TablesChanged}},
    // One hour after a dive ending in B: B, so 31 m is a deep repetitive dive (and deeper than 12 m).
    {.name = "repetitive dive to 31 m",
     .earlier = {{"2026-07-24 08:00:00", "2026-07-24 09:00:00", 12, "B", true}},
     .timeIn = "2026-07-24 10:00:00",
     .depth = 31,
     .bottomTime = 5,
     .startPG = "B",
     .present = {Deeper30m, ReverseProfile}},
    {.name = "repetitive dive to 30 m",
     .earlier = {{"2026-07-24 08:00:00", "2026-07-24 09:00:00", 12, "B", true}},
     .timeIn = "2026-07-24 10:00:00",
     .depth = 30,
     .bottomTime = 5,
     .startPG = "B",
     .absent = {Deeper30m}},
    {.name = "first dive to 31 m is no deep repetitive dive",
     .timeIn = "2026-07-24 10:00:00",
     .depth = 31,
     .bottomTime = 5,
     .absent = {Deeper30m}},
    {.name = "imperial repetitive dive to 101 ft",
     .earlier = {{"2026-07-24 08:00:00", "2026-07-24 09:00:00", 40, "E", true, "Imperial"}},
     .timeIn = "2026-07-24 10:00:00",
     .depth = 101,
     .bottomTime = 10,
     .measure = "Imperial",
     .startPG = "E",
     .present = {Deeper100F}},
    // In at 10:00 with ascent 3, descent 2, stop 3 and 40 min: out at 10:48. Stored with its
    // time out equal to its time in, so only the calculation can give 10:48.
    {.name = "time out",
     .timeIn = "2026-07-24 10:00:00",
     .depth = 12,
     .bottomTime = 40,
     .descent = 2,
     .ascent = 3,
     .safety = 3,
     .timeOut = "2026-07-24 10:48:00",
     .newPlanTimeOut = true},
    // 25 m in 1 min down: both descent hints; the ascent of 3 min is 8 m/min.
    {.name = "rate hints",
     .timeIn = "2026-07-24 10:00:00",
     .depth = 25,
     .bottomTime = 10,
     .descent = 1,
     .ascent = 3,
     .present = {Descent18m, Descent9m},
     .absent = {Ascent9m, Ascent18m}},
    // In at 09:22 with 38 min of durations: out at 10:00.
    {.name = "departure 10 h after",
     .timeIn = "2026-07-24 09:22:00",
     .depth = 12,
     .bottomTime = 30,
     .flyDepart = "2026-07-24 20:00:00",
     .present = {WithinDeparture}},
    {.name = "departure 30 h after",
     .timeIn = "2026-07-24 09:22:00",
     .depth = 12,
     .bottomTime = 30,
     .flyDepart = "2026-07-25 16:00:00",
     .absent = {WithinDeparture, AfterDepartureText("25/07/2026")}},
    {.name = "departure 10 h before",
     .timeIn = "2026-07-24 09:22:00",
     .depth = 12,
     .bottomTime = 30,
     .flyDepart = "2026-07-24 00:00:00",
     .present = {WithinDeparture}},
    {.name = "departure 30 h before",
     .timeIn = "2026-07-24 09:22:00",
     .depth = 12,
     .bottomTime = 30,
     .flyDepart = "2026-07-23 04:00:00",
     .present = {AfterDepartureText("23/07/2026")},
     .absent = {WithinDeparture}},
    // In at 09:30 and out at 10:08, both inside a dive from 09:00 to 10:30: one hint.
    {.name = "overlap",
     .earlier = {{"2026-07-24 09:00:00", "2026-07-24 10:30:00", 12, "B", true}},
     .timeIn = "2026-07-24 09:30:00",
     .depth = 12,
     .bottomTime = 30,
     .present = {AlreadyDiving}},
    {.name = "sample tables",
     .timeIn = "2026-07-24 10:00:00",
     .depth = 12,
     .bottomTime = 10,
     .set = 1,
     .present = {DummyTables},
     .red = 1},
    {.name = "other tables",
     .timeIn = "2026-07-24 10:00:00",
     .depth = 12,
     .bottomTime = 10,
     .absent = {DummyTables},
     .red = 0},
};

INSTANTIATE_TEST_SUITE_P(Cases, PlanEdgeTest, ::testing::ValuesIn(kCases));

} // namespace
