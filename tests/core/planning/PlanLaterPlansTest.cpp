// A change to one plan carries on to the diver's later plans: they are re-run in time order
// until they settle, so no plan keeps numbers computed against a dive that moved or vanished.
#include "PlanFixture.h"

using PlanFixtureData::At;

namespace {

// The stored figures of a plan that depend on the dives before it.
struct Figures {
    QString startPG;
    int seqNo;
    int hours, mins;
    QString rnt, maxBT, group, timeOut;
    QStringList warnings;
    bool operator==(const Figures&) const = default;
};

void PrintTo(const Figures& f, std::ostream* os) {
    *os << f.startPG.toStdString() << " seq " << f.seqNo << " " << f.hours << "h" << f.mins << " RNT "
        << f.rnt.toStdString() << " max " << f.maxBT.toStdString() << " PG " << f.group.toStdString()
        << " out " << f.timeOut.toStdString() << " [" << f.warnings.join(QStringLiteral("; ")).toStdString()
        << "]";
}

struct LaterPlans : PlanFixture {
    Figures figures(int id) {
        return {column(id, "StartPG").toString(),
                column(id, "SeqNo").toInt(),
                column(id, "SurfaceIntHours").toInt(),
                column(id, "SurfaceIntMins").toInt(),
                column(id, "RNT").toString(),
                column(id, "MaxBT").toString(),
                column(id, "PressureGroup").toString(),
                column(id, "TimeOut").toString(),
                warningsOf(id)};
    }
};

// 09:00, 18 m for 20 min (descent 2, ascent 3, stop 3): group D, out 09:28.
// 12:00, 12 m for 20 min: 2 h 32 = 152 min after 09:28; from D the credit row 91-200 gives B;
// 12 m from B: RNT 10, max 60; total 30 -> C. Planned alone it is a first dive: N/A, RNT 0, B.
TEST_F(LaterPlans, AnEarlierPlanAddedLaterGivesTheSameFiguresAsPlanningInOrder) {
    const int late = addDiver("Late", "Order");
    const int later12 = plan(late, "2026-07-24 12:00:00", 12, 20);
    ASSERT_EQ(column(later12, "StartPG").toString(), "N/A");
    const int early09 = plan(late, "2026-07-24 09:00:00", 18, 20);

    const int inOrder = addDiver("In", "Order");
    const int first09 = plan(inOrder, "2026-07-24 09:00:00", 18, 20);
    const int second12 = plan(inOrder, "2026-07-24 12:00:00", 12, 20);

    const Figures expected{
        "B", 2, 2, 32, "10", "60", "C", "2026-07-24 12:28:00", {"HINT - End Pressure Group = C"}};
    EXPECT_EQ(figures(second12), expected);
    EXPECT_EQ(figures(later12), expected);
    EXPECT_EQ(column(later12, "LastPlanId").toInt(), early09);
    EXPECT_EQ(column(second12, "LastPlanId").toInt(), first09);
    EXPECT_EQ(figures(early09), figures(first09));

    // Settled: moving to the plan and saving it again changes nothing.
    engine->SwitchDiver(late, "Late Order");
    ASSERT_TRUE(engine->MoveToPlan(later12));
    engine->SaveButton();
    engine->SaveButton();
    EXPECT_EQ(figures(later12), expected);
}

TEST_F(LaterPlans, DeletingOrMovingTheEarlierPlanFreesTheLaterOne) {
    const Figures alone{
        "N/A", 1, -1, -1, "0", "0", "B", "2026-07-24 12:28:00", {"HINT - End Pressure Group = B"}};
    struct Case {
        const char* what;
        bool remove; // delete the 09:00 plan, or else move it to the day before
    };
    for (const Case& c : {Case{"deleted", true}, Case{"moved away", false}}) {
        SCOPED_TRACE(c.what);
        const int diver = addDiver("Ann", c.what);
        const int early = plan(diver, "2026-07-24 09:00:00", 18, 20);
        const int late = plan(diver, "2026-07-24 12:00:00", 12, 20);
        ASSERT_EQ(column(late, "SeqNo").toInt(), 2);
        engine->SwitchDiver(diver, QStringLiteral("Ann ") + c.what);
        ASSERT_TRUE(engine->MoveToPlan(early));
        if (c.remove) {
            engine->DeleteButton();
            ASSERT_FALSE(column(early, "PlanId").isValid());
        } else {
            engine->TimeInEntered();
            engine->TimeInLeft(At("2026-07-21 09:00:00"));
        }
        Figures f = figures(late);
        f.hours = f.mins = -1; // the interval to nothing or to three days back is not the point
        EXPECT_EQ(f, alone);
    }
}

TEST_F(LaterPlans, LoggingTheEarlierPlanKeepsTheLaterFigures) {
    const int diver = addDiver("Log", "Order");
    const int early = plan(diver, "2026-07-24 09:00:00", 18, 20);
    const int late = plan(diver, "2026-07-24 12:00:00", 12, 20);
    const Figures before = figures(late);
    engine->SwitchDiver(diver, "Log Order");
    ASSERT_TRUE(engine->MoveToPlan(early));
    engine->LogButton();
    EXPECT_TRUE(column(early, "Logged").toBool());
    EXPECT_EQ(figures(late), before);
    EXPECT_EQ(before.seqNo, 2);
}

// Beyond the window (48 h in the fixture set) a later plan owes nothing to the changed one and
// is left as it was stored; one within the window is re-run. (The newest plan is saved whenever
// the diver's plans are opened, so the plans checked here are not the newest.)
TEST_F(LaterPlans, OnlyPlansWithinTheWindowAreReRun) {
    const int diver = addDiver("Far", "Away");
    const int near = addDive(diver, "2026-07-24 12:00:00", "2026-07-24 12:30:00", 12, "Q", false);
    const int farOff = addDive(diver, "2026-07-28 10:00:00", "2026-07-28 10:30:00", 12, "Q", false);
    addDive(diver, "2026-07-30 10:00:00", "2026-07-30 10:30:00", 12, "Q", false);
    plan(diver, "2026-07-24 09:00:00", 18, 20);
    EXPECT_EQ(column(near, "SeqNo").toInt(), 2);
    EXPECT_EQ(column(farOff, "PressureGroup").toString(), "Q");
    EXPECT_TRUE(warningsOf(farOff).isEmpty());
}

} // namespace
