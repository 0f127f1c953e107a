// Every limit of the planning rules, one table per rule with cases on both sides of each limit;
// where the limit changes a stored number, the same limit is also checked through a saved plan.
// Figures come from the fixture tables (PlanFixtureTables.h).
#include "PlanFixture.h"
#include "planning/PlanArithmetic.h"
#include "store/DeclaredNames.h"

using namespace PlanArithmetic;
using PlanFixtureData::At;

namespace {

TEST(PlanBoundaries, CreditBandIncludesItsStartAndEndMinute) {
    const struct {
        int from, to, minutes;
        bool in;
    } cases[] = {{0, 30, -1, false},  {0, 30, 0, true},   {0, 30, 30, true},  {0, 30, 31, false},
                 {31, 90, 30, false}, {31, 90, 31, true}, {31, 90, 90, true}, {31, 90, 91, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << "-" << c.to << " at " << c.minutes);
        // Both ends belong to the band: 0-30 holds 0 and 30 but not -1 or 31, and the next band
        // begins at 31, so no minute falls in two bands.
        EXPECT_EQ(InCreditBand(c.from, c.to, c.minutes), c.in);
    }
}

TEST(PlanBoundaries, OneMinuteSearchStopsAtTheDepthsLongestTimeAnd219) {
    const struct {
        int next, maximum;
        const char* depth;
        bool goesOn;
    } cases[] = {{56, 56, "18", true}, {57, 56, "18", false}, {218, 250, "6", true}, {219, 250, "6", false},
                 {11, 10, "0", false}, {10, 10, "0", false},  {10, 10, "12", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.next << " of " << c.maximum << " at " << c.depth);
        // The search may try the next minute while that minute does not exceed the depth's maximum
        // (56 of 56 goes on, 57 stops), and only while it stays below 219 (218 goes on, 219 stops
        // even with a maximum of 250). Depth "0" stops even at 10 of 10, where "12" goes on.
        EXPECT_EQ(SearchGoesOn(c.next, c.maximum, c.depth), c.goesOn);
    }
}

// Intervals from real date-times: at whole hours, half hours and one minute either side, at
// the day's and the window's edges, and negative.
TEST(PlanBoundaries, IntervalSplitFromRealDateTimes) {
    const struct {
        int minutes;
        // A negative interval keeps minutes in 0..59 by borrowing: -1 minute is stored as -1 h 59,
        // and -30 as -1 h 30.
        int storedHours, mins;
    } cases[] = {{0, 0, 0},     {59, 0, 59},    {60, 1, 0},    {61, 1, 1},    {89, 1, 29},
                 {90, 1, 30},   {91, 1, 31},    {149, 2, 29},  {150, 2, 30},  {151, 2, 31},
                 {160, 2, 40},  {1439, 23, 59}, {1440, 24, 0}, {1441, 24, 1}, {2879, 47, 59},
                 {2880, 48, 0}, {2939, 48, 59}, {2940, 49, 0}, {-1, -1, 59},  {-30, -1, 30}};
    // Whole seconds here, so each case lands exactly on the hour and day edges at 1440 and 2880
    // minutes (24 h and 48 h).
    const QDateTime out = At("2026-07-24 09:28:00");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.minutes);
        // out is the earlier argument, so positive minutes put time in after time out.
        const SurfaceInterval si = SplitSurfaceInterval(DaysBetween(out.addSecs(60LL * c.minutes), out));
        EXPECT_EQ(si.storedHours(), c.storedHours);
        EXPECT_EQ(si.minutes, c.mins);
    }
    // Every whole-minute interval of three days, from a time out with seconds: minutes 0 to 59
    // and hours and minutes that add up (floating-point days never give "2:60").
    const QDateTime odd = At("2026-03-29 01:59:37");
    for (int m = 0; m <= 3 * 1440; ++m) {
        const SurfaceInterval si = SplitSurfaceInterval(DaysBetween(odd.addSecs(60LL * m), odd));
        // ASSERT stops at the first bad minute, with the minute in the message, instead of
        // reporting up to 4321 failures.
        ASSERT_TRUE(si.minutes >= 0 && si.minutes < 60) << m;
        ASSERT_EQ(si.storedHours() * 60 + si.minutes, m) << m;
    }
}

TEST(PlanBoundaries, RateHintsAtTheirLimitsInMetresAndFeet) {
    const struct {
        const char* measure;
        int depth, ascent, descent;
        QStringList hints;
    } cases[] = {
        {"Metric", 9, 1, 0, {}},
        {"Metric", 10, 1, 0, {PlanTexts::Ascent9m}},
        {"Metric", 18, 1, 0, {PlanTexts::Ascent9m}},
        {"Metric", 19, 1, 0, {PlanTexts::Ascent18m}},
        {"Metric", 19, 2, 0, {}}, // 19 / 2 = 9 in whole numbers
        {"Metric", 20, 2, 0, {PlanTexts::Ascent9m}},
        {"Metric", 9, 0, 1, {}},
        {"Metric", 10, 0, 1, {PlanTexts::Descent9m}},
        {"Metric", 18, 0, 1, {PlanTexts::Descent9m}},
        {"Metric", 19, 0, 1, {PlanTexts::Descent18m, PlanTexts::Descent9m}},
        {"Imperial", 30, 1, 0, {}},
        {"Imperial", 31, 1, 0, {PlanTexts::Ascent30f}},
        {"Imperial", 60, 1, 0, {PlanTexts::Ascent30f}},
        {"Imperial", 61, 1, 0, {PlanTexts::Ascent60f}},
        {"Imperial", 30, 0, 1, {}},
        {"Imperial", 31, 0, 1, {PlanTexts::Descent30f}},
        {"Imperial", 60, 0, 1, {PlanTexts::Descent30f}},
        {"Imperial", 61, 0, 1, {PlanTexts::Descent60f, PlanTexts::Descent30f}},
        {"Metric", 100, 0, 0, {}}, // no minutes, no rate
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.measure << " " << c.depth << " up " << c.ascent << " down " << c.descent);
        // Each limit is tried at itself and one above. A rate equal to a limit (9 or 18 m, 30 or
        // 60 ft per minute) gives no hint for that limit, and 19 / 2 = 9 stays below the lower
        // one.
        EXPECT_EQ(RateHints(c.measure, c.depth, c.ascent, c.descent), c.hints);
    }
}

TEST(PlanBoundaries, DeepRepetitiveLimitsInBothUnits) {
    const struct {
        const char* code;
        int depth, hours, window;
        bool repetitive;
        QString hint;
    } cases[] = {
        {"M", 30, 1, 48, true, {}},
        {"M", 31, 1, 48, true, PlanTexts::Deeper30m},
        {"I", 100, 1, 48, true, {}},
        {"I", 101, 1, 48, true, PlanTexts::Deeper100F},
        {"M", 31, 48, 48, true, PlanTexts::Deeper30m},
        {"M", 31, 49, 48, true, {}},
        {"M", 31, 1, 48, false, {}},
        {"I", 31, 1, 48, true, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.code << " " << c.depth << " after " << c.hours << " h");
        EXPECT_EQ(DeepRepetitiveHint(c.code, c.depth, c.hours, c.window, c.repetitive), c.hint);
    }
}

TEST(PlanBoundaries, ReverseProfileEqualShallowerDeeper) {
    const struct {
        int previous, current;
        bool repetitive, changed, reverse;
    } cases[] = {{18, 18, true, false, false}, {18, 17, true, false, false},  {18, 19, true, false, true},
                 {0, 19, true, false, false},  {18, 19, false, false, false}, {18, 19, true, true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.previous << " then " << c.current);
        // Only a greater depth after a nonzero previous depth on a repetitive, unchanged plan
        // counts as reverse. An equal or shallower depth, a previous depth of 0, a first dive or a
        // changed plan each give false.
        EXPECT_EQ(ReverseProfile(c.previous, c.current, c.repetitive, c.changed), c.reverse);
    }
}

TEST(PlanBoundaries, WindowTablesChangeAndLogChainLimits) {
    const struct {
        int hours, window;
        bool newSequence;
    } window[] = {{-1, 48, true}, {0, 48, false},  {48, 48, false},
                  {49, 48, true}, {12, 12, false}, {13, 12, true}};
    for (const auto& c : window) {
        SCOPED_TRACE(testing::Message() << c.hours << " h in a " << c.window << " h window");
        // A 12 h window behaves as the 48 h one does: its own hour count is still inside, and one
        // more starts a new sequence.
        EXPECT_EQ(StartsNewSequence(c.hours, c.window), c.newSequence);
    }
    const struct {
        int set, previousSet, hours;
        bool warned;
    } tables[] = {{3, 2, 23, true}, {3, 2, 24, false}, {3, 2, -1, true}, {2, 2, 0, false}, {0, 2, 0, false}};
    for (const auto& c : tables) {
        SCOPED_TRACE(testing::Message() << c.previousSet << " -> " << c.set << " after " << c.hours << " h");
        // A warning needs a different, nonzero set within fewer than 24 hours: 23 warns, 24 does
        // not, and -1 warns. The same set, or set 0, does not.
        EXPECT_EQ(TablesChangedWithin24Hours(c.set, c.previousSet, c.hours), c.warned);
    }
    const struct {
        int seqNo, previousId;
        bool goesOn;
    } chain[] = {{0, 5, false}, {1, 5, false}, {2, 5, true}, {2, 1, true}, {2, 0, false}, {2, -1, false}};
    for (const auto& c : chain) {
        SCOPED_TRACE(testing::Message() << "seq " << c.seqNo << " previous " << c.previousId);
        // The chain goes on from sequence 2 with a positive previous id; sequence 0 or 1, or a
        // previous id of 0 or -1, ends it.
        EXPECT_EQ(LogChainGoesOn(c.seqNo, c.previousId), c.goesOn);
    }
}

// The same limits where they change stored numbers: each case a saved plan after a logged dive.
struct SavedBoundaries : PlanFixture {
    // Counter that gives each case's diver a different name, so no case sees another case's dives
    // or plans.
    int n = 0;
    // A plan written as the screen holds it and saved by opening the diver.
    int savedPlan(int diver, const QDateTime& in, int depth, int bottomTime, int set) {
        // Time in and time out are both bound to :I, with fixed Metric, descent, ascent and stop
        // values. Opening the diver with SwitchDiver is what saves the row, so the columns read
        // afterwards are those written by that save.
        dm.dbDatabase().execute(
            "INSERT INTO \"EPlan\" (\"DiverId\", \"TimeIn\", \"TimeOut\", \"Depth\", "
            "\"BottomTime\", \"Measure\", \"EANx\", \"DiveTableOrgId\", \"Descent\", \"Ascent\", "
            "\"SafetyStopMins\", \"GroupLeader\", \"Buddy\", \"Logged\", \"IgnoreRDP\") "
            "VALUES (:D, :I, :I, :Dp, :B, 'Metric', '21', :S, 2, 3, 3, 1, 1, 0, 0)",
            {{"D", diver},
             {"I", StoreValues::DateTimeToStore(in)},
             {"Dp", depth},
             {"B", bottomTime},
             {"S", set}});
        const int id = lastId();
        engine->SwitchDiver(diver, QString());
        // Confirms the engine opened this very row, so column(id, ...) reads the plan the engine
        // worked on.
        EXPECT_EQ(engine->plan().asInteger(Fld::PlanId), id);
        return id;
    }
};

// After a logged dive ending in D at 09:00 (set 7: credit D 0-30 D, 31-90 C, 91-200 B,
// 201-360 A, nothing after 360): the starting group and the stored interval.
TEST_F(SavedBoundaries, CreditBandsAndIntervalSplitOfSavedPlans) {
    const struct {
        int minutes;
        const char* startPG;
        int hours, mins;
    } cases[] = {{0, "D", 0, 0},    {30, "D", 0, 30},  {31, "C", 0, 31},  {59, "C", 0, 59},
                 {60, "C", 1, 0},   {61, "C", 1, 1},   {89, "C", 1, 29},  {90, "C", 1, 30},
                 {91, "B", 1, 31},  {149, "B", 2, 29}, {150, "B", 2, 30}, {151, "B", 2, 31},
                 {200, "B", 3, 20}, {201, "A", 3, 21}, {360, "A", 6, 0},  {361, "N/A", 6, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.minutes);
        const int diver = addDiver("Band", QString::number(++n));
        // The logged dive ends at 09:00 in group D, so each case's added minutes are the surface
        // interval itself.
        addDive(diver, "2026-07-24 08:30:00", "2026-07-24 09:00:00", 18, "D", true);
        const int id = savedPlan(diver, At("2026-07-24 09:00:00").addSecs(60LL * c.minutes), 12, 10,
                                 PlanFixtureData::SetId);
        EXPECT_EQ(column(id, "StartPG").toString(), c.startPG);
        EXPECT_EQ(column(id, "SurfaceIntHours").toInt(), c.hours);
        EXPECT_EQ(column(id, "SurfaceIntMins").toInt(), c.mins);
        // Even at 361 minutes, where StartPG is N/A, the plan stays the diver's second dive.
        EXPECT_EQ(column(id, "SeqNo").toInt(), 2);
    }
}

// The window's last minute and the one after (set 8: 12 h), an interval of nothing and a
// negative one (set 7).
TEST_F(SavedBoundaries, WindowAndNegativeIntervalOfSavedPlans) {
    const struct {
        int set;
        const char* timeIn;
        int seqNo;
        const char* startPG;
        int hours, mins;
    } cases[] = {
        {PlanFixtureData::ShortSetId, "2026-07-24 21:59:00", 2, nullptr, 11, 59},
        {PlanFixtureData::ShortSetId, "2026-07-24 22:59:00", 2, nullptr, 12, 59},
        {PlanFixtureData::ShortSetId, "2026-07-24 23:00:00", 1, "N/A", 13, 0},
        {PlanFixtureData::SetId, "2026-07-24 10:00:00", 2, "D", 0, 0},
        {PlanFixtureData::SetId, "2026-07-24 09:59:00", 1, "N/A", -1, 59},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.timeIn);
        const int diver = addDiver("Window", QString::number(++n));
        // Every logged dive ends at 10:00. 21:59 gives 11 h 59, and 09:59 gives -1 h 59, which
        // starts a new sequence.
        addDive(diver, "2026-07-24 09:00:00", "2026-07-24 10:00:00", 12, "D", true, "Metric", c.set);
        const int id = savedPlan(diver, At(c.timeIn), 12, 10, c.set);
        // The window compares stored whole hours: 12 h 59 stores 12 and stays in a 12 h window
        // (SeqNo 2), while 13 h 0 starts a new one (SeqNo 1).
        EXPECT_EQ(column(id, "SeqNo").toInt(), c.seqNo);
        if (c.startPG) // past 6 h no credit row applies, so within the window only SeqNo tells
            EXPECT_EQ(column(id, "StartPG").toString(), c.startPG);
        EXPECT_EQ(column(id, "SurfaceIntHours").toInt(), c.hours);
        EXPECT_EQ(column(id, "SurfaceIntMins").toInt(), c.mins);
    }
}

// The one-minute search through saved first dives at 18 m (longest air time 56 -> L).
TEST_F(SavedBoundaries, OneMinuteSearchOfSavedPlans) {
    const struct {
        int bottomTime;
        const char* group;
        int storedBottomTime;
    } cases[] = {{55, "L", 55}, {56, "L", 56}, {57, "", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bottomTime);
        const int diver = addDiver("Search", QString::number(++n));
        // Each case uses a new diver with no logged dive, so the plan is a first dive and only the
        // bottom-time search sets the group.
        const int id = savedPlan(diver, At("2026-07-24 09:00:00"), 18, c.bottomTime, PlanFixtureData::SetId);
        EXPECT_EQ(column(id, "PressureGroup").toString(), c.group);
        EXPECT_EQ(column(id, "BottomTime").toInt(), c.storedBottomTime);
    }
}

} // namespace
