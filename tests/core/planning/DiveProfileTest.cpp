#include "planning/DiveProfile.h"
#include <gtest/gtest.h>

namespace {

struct ProfileCase {
    const char* name;
    DiveProfileInput in;
    QStringList listed;
    QList<ProfilePoint> points;
    const char* unit;
    double stopDepth;
    int limit;
};

// Worked by hand: the ascent is shared by the depth each leg climbs, e.g. 18 m with 2 ascent
// minutes and a stop at 5 m: 2 * 13/18 below the stop, 2 * 5/18 above it.
const ProfileCase kCases[] = {
    {"metric with a stop",
     {2, 18, 40, 2, 3, "Metric"},
     {"10", "20", "30", "40", "50", "56"},
     {{0, 0}, {2, 18}, {42, 18}, {42 + 2.0 * 13 / 18, 5}, {45 + 2.0 * 13 / 18, 5}, {47, 0}},
     "m",
     5,
     56},
    {"imperial with a stop",
     {1, 60, 50, 3, 3, "Imperial"},
     {"10", "25", "55"},
     {{0, 0}, {1, 60}, {51, 60}, {51 + 3.0 * 45 / 60, 15}, {54 + 3.0 * 45 / 60, 15}, {57, 0}},
     "ft",
     15,
     55},
    {"no safety stop",
     {3, 12, 30, 2, 0, "Metric"},
     {"20", "147"},
     {{0, 0}, {3, 12}, {33, 12}, {35, 0}},
     "m",
     0,
     147},
    {"descent 0 starts at the depth",
     {0, 40, 20, 4, 3, "Imperial"},
     {},
     {{0, 0}, {0, 40}, {20, 40}, {20 + 4.0 * 25 / 40, 15}, {23 + 4.0 * 25 / 40, 15}, {27, 0}},
     "ft",
     15,
     0},
    {"shallower than the stop holds it at the depth",
     {1, 4, 30, 1, 3, "Metric"},
     {"n/a", "180", ""},
     {{0, 0}, {1, 4}, {31, 4}, {34, 4}, {35, 0}},
     "m",
     4,
     180},
};

class DiveProfileTest : public ::testing::TestWithParam<ProfileCase> {};

TEST_P(DiveProfileTest, PointsUnitStopAndLimit) {
    const ProfileCase& c = GetParam();
    const DiveProfile p = PlannedProfile(c.in, c.listed);
    ASSERT_EQ(p.points.size(), c.points.size());
    for (int i = 0; i < p.points.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(p.points[i].minute, c.points[i].minute, 1e-9);
        EXPECT_NEAR(p.points[i].depth, c.points[i].depth, 1e-9);
    }
    EXPECT_EQ(p.depthUnit, QString::fromLatin1(c.unit));
    EXPECT_DOUBLE_EQ(p.stopDepth, c.stopDepth);
    EXPECT_EQ(p.noDecoLimit, c.limit);
    // The profile ends when the plan's time out says: every minute of the plan is drawn.
    EXPECT_NEAR(p.totalMinutes(), c.in.descentMins + c.in.bottomTime + c.in.ascentMins + c.in.safetyStopMins,
                1e-9);
}

INSTANTIATE_TEST_SUITE_P(Plans, DiveProfileTest, ::testing::ValuesIn(kCases), [](const auto& info) {
    std::string n;
    for (const char* s = info.param.name; *s; ++s)
        n += std::isalnum(static_cast<unsigned char>(*s)) ? *s : '_';
    return n;
});

TEST(DiveProfile, StopDepthAndUnitFollowTheMeasure) {
    EXPECT_EQ(SafetyStopDepth(QStringLiteral("Metric")), 5);
    EXPECT_EQ(SafetyStopDepth(QStringLiteral("Imperial")), 15);
    EXPECT_EQ(DepthUnit(QStringLiteral("I")), QStringLiteral("ft"));
    EXPECT_EQ(DepthUnit(QStringLiteral("M")), QStringLiteral("m"));
}

} // namespace

// The engine reads the current plan and takes the limit from the fixture table's lists.
#include "PlanFixture.h"
#include "store/DeclaredNames.h"

namespace {

struct EngineProfileTest : PlanFixture {};

TEST_F(EngineProfileTest, CurrentPlanWithTheTablesLastListedTime) {
    const struct {
        const char* measure;
        int depth, bottom;
        int limit; // last time the fixture lists at the depth
        const char* unit;
    } cases[] = {
        {"Metric", 18, 30, 56, "m"},     // 18 m: 10 .. 56
        {"Metric", 31, 10, 14, "m"},     // 31 m: 5, 10, 14
        {"Imperial", 101, 10, 20, "ft"}, // 101 ft: 10, 20
        {"Metric", 25, 10, 0, "m"},      // no row at 25 m: no limit drawn
    };
    const int diver = addDiver("Ann", "Diver");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.depth);
        dm.dbDatabase().execute(QStringLiteral("DELETE FROM \"EPlan\""));
        addDive(diver, "2026-07-24 10:00:00", "2026-07-24 11:00:00", c.depth, "", false, c.measure);
        Dataset& p = engine->plan();
        p.close();
        p.setParam(Prm::DiverId, diver);
        p.setParam(Prm::Logged, false);
        p.open();
        p.edit();
        p.setValue(Fld::BottomTime, c.bottom);
        p.setValue(Fld::Descent, 2);
        p.setValue(Fld::Ascent, 3);
        p.setValue(Fld::SafetyStopMins, 3);
        const DiveProfile prof = engine->PlanProfile();
        p.cancel();
        EXPECT_EQ(prof.noDecoLimit, c.limit);
        EXPECT_EQ(prof.depthUnit, QString::fromLatin1(c.unit));
        EXPECT_DOUBLE_EQ(prof.greatestDepth(), c.depth);
        EXPECT_DOUBLE_EQ(prof.totalMinutes(), 2 + c.bottom + 3 + 3);
        // The lookup leaves the screen's bottom-time list alone.
        EXPECT_TRUE(engine->state().cmbBT.isEmpty());
    }
}

} // namespace
