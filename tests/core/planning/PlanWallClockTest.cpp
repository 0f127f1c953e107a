// Plan times are wall-clock times: a time in or a time out inside a daylight-saving gap of the
// machine's zone is stored and used like any other time.
#include "PlanFixture.h"
#include <ctime>

using PlanFixtureData::At;

namespace {

struct Zone {
    const char* tz;
    const char* day; // the day whose 02:00-03:00 is skipped
};

// The time zone of the machine for the length of one test.
struct MachineZone {
    QByteArray old;
    bool had;
    explicit MachineZone(const char* tz) : old(qgetenv("TZ")), had(qEnvironmentVariableIsSet("TZ")) {
        qputenv("TZ", tz);
        tzset();
    }
    ~MachineZone() {
        if (had)
            qputenv("TZ", old);
        else
            qunsetenv("TZ");
        tzset();
    }
};

struct PlanWallClock : PlanFixture, ::testing::WithParamInterface<Zone> {};

TEST_P(PlanWallClock, TimesInsideTheGapArePlannedLikeAnyOther) {
    const Zone z = GetParam();
    MachineZone zone(z.tz);
    const QString day = QString::fromLatin1(z.day);
    // The zone really skips this hour here: local 02:30 does not exist.
    ASSERT_FALSE(QDateTime(QDate::fromString(day, Qt::ISODate), QTime(2, 30), Qt::LocalTime).isValid());

    const int diver = addDiver("Gap", z.tz);
    // 01:42 + 2 + 20 + 3 + 3 = 02:10, inside the gap: 18 m for 20 min gives D.
    const int first = plan(diver, day + " 01:42:00", 18, 20);
    EXPECT_EQ(column(first, "TimeOut").toString(), day + " 02:10:00");
    // A time in inside the gap: 02:45, 35 min after 02:10: from D the row 31-90 gives C;
    // 12 m from C: RNT 33, max 40; 10 + 33 = 43 -> 50 min: E. Out at 02:45 + 18 = 03:03.
    const int second = plan(diver, day + " 02:45:00", 12, 10);
    EXPECT_EQ(column(second, "TimeIn").toString(), day + " 02:45:00");
    EXPECT_EQ(column(second, "TimeOut").toString(), day + " 03:03:00");
    EXPECT_EQ(column(second, "SurfaceIntHours").toInt(), 0);
    EXPECT_EQ(column(second, "SurfaceIntMins").toInt(), 35);
    EXPECT_EQ(column(second, "StartPG").toString(), "C");
    EXPECT_EQ(column(second, "SeqNo").toInt(), 2);
    EXPECT_EQ(column(second, "RNT").toString(), "33");
    EXPECT_EQ(column(second, "PressureGroup").toString(), "E");
    // The next dive sees the second one's nitrogen: 03:35 is 32 min after 03:03; from E the
    // row 0-45 keeps E.
    const int third = plan(diver, day + " 03:35:00", 12, 10);
    EXPECT_EQ(column(third, "SurfaceIntMins").toInt(), 32);
    EXPECT_EQ(column(third, "StartPG").toString(), "E");
    EXPECT_EQ(column(third, "LastPlanId").toInt(), second);
}

INSTANTIATE_TEST_SUITE_P(Zones, PlanWallClock,
                         ::testing::Values(Zone{"Europe/Berlin", "2026-03-29"},
                                           Zone{"America/New_York", "2026-03-08"}));

} // namespace
