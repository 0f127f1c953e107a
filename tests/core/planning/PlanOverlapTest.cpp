// The overlap hint checks all the diver's dives: plans, log entries, and rows of older stores
// whose logged state is empty.
#include "PlanFixture.h"

namespace {

TEST_F(PlanFixture, OverlapHintSeesEveryKindOfRow) {
    const struct {
        const char* what;
        const char* logged; // SQL value written to the other dive's Logged
    } cases[] = {{"plan", "0"}, {"log entry", "1"}, {"no logged state", "NULL"}};
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const int diver = addDiver("Over", QString("Lap%1").arg(++n));
        // The other dive spans 08:50 to 09:40 (2 + 40 + 5 + 3 minutes, so that a recalculation
        // keeps its time out); the plan starts at 09:00, inside it, and ends at 09:28.
        const int other = addDive(diver, "2026-07-24 08:50:00", "2026-07-24 09:40:00", 12, "E", false);
        dm.dbDatabase().execute(
            QStringLiteral("UPDATE \"EPlan\" SET \"Logged\" = %1, \"BottomTime\" = 40, \"Descent\" = 2, "
                           "\"Ascent\" = 3, \"SafetyStopMins\" = 5 WHERE \"PlanId\" = :Id")
                .arg(c.logged),
            {{"Id", other}});
        const int id = plan(diver, "2026-07-24 09:00:00", 18, 20);
        EXPECT_TRUE(warningsOf(id).contains(PlanTexts::AlreadyDiving))
            << warningsOf(id).join('|').toStdString();
    }
}

} // namespace
