// zelmarctl add-diver, plan and log on the hand-worked fixture tables.
#include "../core/planning/PlanFixture.h"
#include "CoreAssembly.h"
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

struct PlanCommandsTest : ::testing::Test {
    TempAppFolder folder;

    void SetUp() override {
        TdtmRDP rdp;
        TdtmMain dm{rdp};
        AddCoreDatasets(dm);
        dm.ConnectStores(folder.paths(), folder.settings());
        PlanFixtureData::InsertTables(rdp.dbRDP());
    }
    int run(QStringList args, QString* out, QString* err = nullptr) {
        args.prepend(folder.path());
        args.prepend("--app-dir");
        return RunZelmarCtl(args, out, err);
    }
    QJsonObject plan(const QStringList& args) {
        QString out, err;
        EXPECT_EQ(run(QStringList{"plan"} + args, &out, &err), 0) << err.toStdString();
        return QJsonDocument::fromJson(out.toUtf8()).object();
    }
    int planCount() {
        TdtmRDP rdp;
        TdtmMain dm{rdp};
        AddCoreDatasets(dm);
        dm.ConnectStores(folder.paths(), folder.settings());
        QSqlQuery q(dm.dbDatabase().database());
        q.exec("SELECT COUNT(*) FROM \"EPlan\"");
        q.next();
        return q.value(0).toInt();
    }
};

QStringList Texts(const QJsonValue& v) {
    QStringList out;
    for (const QJsonValue& x : v.toArray())
        out << x.toString();
    return out;
}

TEST_F(PlanCommandsTest, RepetitiveSequenceGivesTheTableFigures) {
    QString out, err;
    ASSERT_EQ(run({"add-diver", "--first", "Ann", "--last", "Diver", "--measurement", "M", "--tables",
                   "Fixture Tables"},
                  &out, &err),
              0)
        << err.toStdString();
    EXPECT_EQ(out.trimmed(), "1");
    ASSERT_EQ(run({"add-diver", "--first", "Lee", "--last", "Leader", "--leader", "--staff"}, &out), 0);
    ASSERT_EQ(run({"add-diver", "--first", "Bo", "--last", "Buddy"}, &out), 0);
    const QStringList people{"--leader", "Lee Leader", "--buddy", "Bo Buddy"};

    // 18 m for 20 min, first dive: D, out at 09:28 (see PlanFixture.h and PlanSequenceTest).
    const QJsonObject d1 =
        plan(QStringList{"--diver", "Ann Diver", "--time-in", "2026-07-24 09:00", "--depth", "18",
                         "--bottom-time", "20", "--safety-stop", "3", "--descent", "2", "--ascent", "3"} +
             people);
    EXPECT_EQ(d1["StartPG"].toString(), "N/A");
    EXPECT_EQ(d1["PressureGroup"].toString(), "D");
    EXPECT_EQ(d1["TimeOut"].toString(), "2026-07-24T09:28:00");
    EXPECT_EQ(d1["SeqNo"].toInt(), 1);
    EXPECT_EQ(Texts(d1["Depths"]), QStringList({"0", "6", "12", "18", "31", "42"}));
    EXPECT_EQ(Texts(d1["BottomTimes"]), QStringList({"10", "20", "30", "40", "56"}));
    EXPECT_EQ(Texts(d1["Warnings"]), QStringList({"HINT - End Pressure Group = D"}));

    // 32 min later from D: C; 12 m from C: RNT 33, max 40; 20 + 33 -> 55 min: F, stop required.
    const QJsonObject d2 =
        plan(QStringList{"--diver", "Ann Diver", "--time-in", "2026-07-24 10:00", "--depth", "12",
                         "--bottom-time", "20", "--safety-stop", "3", "--descent", "1", "--ascent", "2"} +
             people);
    EXPECT_EQ(d2["StartPG"].toString(), "C");
    EXPECT_EQ(d2["SurfaceIntMins"].toInt(), 32);
    EXPECT_EQ(d2["RNT"].toString(), "33");
    EXPECT_EQ(d2["MaxBT"].toString(), "40");
    EXPECT_EQ(d2["PressureGroup"].toString(), "F");
    EXPECT_EQ(d2["TimeOut"].toString(), "2026-07-24T10:26:00");
    EXPECT_EQ(d2["LastPlanId"].toInt(), d1["PlanId"].toInt());
    EXPECT_EQ(d2["DiveNumber"].toInt(), 2);
    EXPECT_EQ(Texts(d2["BottomTimes"]), QStringList({"10", "20", "30"}));
    EXPECT_EQ(Texts(d2["Warnings"]),
              QStringList({"WARNING - Safety Stop Required !", "HINT - End Pressure Group = F",
                           "HINT - Descent Rate exceeds 9m/min"}));

    // A bottom time the list no longer holds is refused, and no plan is left behind.
    const int before = planCount();
    EXPECT_EQ(run(QStringList{"plan", "--diver", "Ann Diver", "--time-in", "2026-07-24 12:26", "--depth",
                              "18", "--bottom-time", "56"},
                  &out, &err),
              2);
    EXPECT_TRUE(err.contains("Bottom time 56 is not in the list; allowed values: 10, 20, 30, 40"))
        << err.toStdString();
    EXPECT_EQ(planCount(), before);
    EXPECT_EQ(
        run(QStringList{"plan", "--diver", "Ann Diver", "--time-in", "2026-07-24 12:26", "--depth", "17"},
            &out, &err),
        2);
    EXPECT_TRUE(err.contains("Depth 17 is not in the list; allowed values: 0, 6, 12, 18, 31, 42"))
        << err.toStdString();
    EXPECT_EQ(planCount(), before);

    // 2 h after 10:26 from F: B; 18 m from B: RNT 8, max 48; 30 + 8 -> 40 min: H; 12 m before 18 m.
    const QJsonObject d3 =
        plan(QStringList{"--diver", "Ann Diver", "--time-in", "2026-07-24 12:26", "--depth", "18",
                         "--bottom-time", "30", "--safety-stop", "3", "--descent", "2", "--ascent", "3"} +
             people);
    EXPECT_EQ(d3["StartPG"].toString(), "B");
    EXPECT_EQ(d3["SurfaceIntHours"].toInt(), 2);
    EXPECT_EQ(d3["PressureGroup"].toString(), "H");
    EXPECT_EQ(d3["TimeOut"].toString(), "2026-07-24T13:04:00");
    EXPECT_EQ(d3["SeqNo"].toInt(), 3);
    EXPECT_EQ(Texts(d3["Warnings"]),
              QStringList({"WARNING - Safety Stop Required !", "WARNING - Dive plan is reverse profile !",
                           "HINT - End Pressure Group = H"}));

    // Logging the third dive logs the whole sequence.
    ASSERT_EQ(run({"log", "--plan", QString::number(d3["PlanId"].toInt())}, &out, &err), 0)
        << err.toStdString();
    EXPECT_EQ(out.split('\n', Qt::SkipEmptyParts),
              QStringList({QString::number(d3["PlanId"].toInt()), QString::number(d2["PlanId"].toInt()),
                           QString::number(d1["PlanId"].toInt())}));
    EXPECT_EQ(planCount(), 3);
    EXPECT_EQ(run({"log", "--plan", QString::number(d3["PlanId"].toInt())}, &out, &err), 2);
}

TEST_F(PlanCommandsTest, Refusals) {
    QString out, err;
    ASSERT_EQ(run({"add-diver", "--first", "Ann", "--last", "Diver", "--tables", "Fixture Tables"}, &out), 0);
    const struct {
        QStringList args;
        const char* message;
    } cases[] = {
        {{"plan", "--diver", "Nobody", "--time-in", "2026-07-24 09:00"}, "no diver named 'Nobody'"},
        {{"plan", "--diver", "Ann Diver", "--time-in", "24/07/2026"}, "--time-in needs a date and time"},
        {{"plan", "--diver", "Ann Diver", "--time-in", "2026-07-24 09:00", "--tables", "Nope"},
         "no dive-table set named 'Nope'"},
        {{"plan", "--diver", "Ann Diver", "--time-in", "2026-07-24 09:00", "--measure", "Feet"},
         "--measure is Metric or Imperial"},
        {{"plan", "--diver", "Ann Diver", "--time-in", "2026-07-24 09:00", "--depth", "40", "--safety-stop",
          "25"},
         "Safety stop 25 is out of range; allowed values: 1 to 20"},
        {{"plan", "--diver", "Ann Diver", "--time-in", "2026-07-24 09:00", "--descent", "2147483647"},
         "Descent 2147483647 is out of range; allowed values: 0 to 60"},
        {{"plan", "--diver", "Ann Diver", "--time-in", "2026-07-24 09:00", "--ascent", "99999999999"},
         "Ascent 99999999999 is out of range; allowed values: 0 to 60"},
        {{"plan", "--diver", "Ann Diver", "--time-in", "2026-07-24 09:00", "--dive-number", "-1"},
         "Dive number -1 is out of range; allowed values: 0 to 99999"},
        {{"plan", "--diver", "Ann Diver", "--time-in", "0026-07-24 09:00"},
         "Date '0026-07-24 09:00' is out of range; allowed years: 1900 to 2099"},
        {{"plan", "--diver", "Ann Diver", "--time-in", "26-07-24 09:00"}, "--time-in needs a date and time"},
        {{"add-diver", "--first", "X", "--last", "Y", "--measurement", "Q"}, "--measurement is M or I"},
        {{"log", "--plan", "99"}, "no plan 99"},
        // Values checked where they enter: a boat of the register, a buddy other than the diver,
        // a departure in the register's one range of years.
        {{"plan", "--diver", "Ann Diver", "--time-in", "2026-07-24 09:00", "--boat", "77"},
         "--boat: no boat with id 77; boats: 1 Shore Dive, 2 Pool Session"},
        {{"plan", "--diver", "Ann Diver", "--time-in", "2026-07-24 09:00", "--buddy", "Ann Diver"},
         "--buddy: 'Ann Diver' is the diver of the plan; a buddy is another diver"},
        {{"add-diver", "--first", "X", "--last", "Y", "--depart", "9999-01-01 10:00"},
         "--depart: Date '9999-01-01 10:00' is out of range; allowed years: 1900 to 2099"},
        {{"add-diver", "--first", "X", "--last", "Y", "--depart", "1899-12-31 10:00"},
         "--depart: Date '1899-12-31 10:00' is out of range; allowed years: 1900 to 2099"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        EXPECT_EQ(run(c.args, &out, &err), 2);
        EXPECT_TRUE(err.contains(c.message)) << err.toStdString();
    }
    EXPECT_EQ(planCount(), 0);
    // The refused diver was not added; a plan on an existing boat with another buddy is taken.
    ASSERT_EQ(run({"add-diver", "--first", "Bo", "--last", "Buddy"}, &out), 0);
    EXPECT_EQ(out.trimmed(), "2");
    EXPECT_EQ(run({"plan", "--diver", "Ann Diver", "--time-in", "2026-07-24 09:00", "--boat", "2", "--buddy",
                   "Bo Buddy"},
                  &out, &err),
              0)
        << err.toStdString();
    EXPECT_EQ(planCount(), 1);
}

// Logging while another program or workstation holds the store: the command waits its while,
// then says the store is locked (exit 3); the plan stays unlogged and can be logged afterwards.
TEST_F(PlanCommandsTest, LoggingUnderALockSaysTheStoreIsLocked) {
    QString out, err;
    ASSERT_EQ(run({"add-diver", "--first", "Ann", "--last", "Diver", "--measurement", "M", "--tables",
                   "Fixture Tables"},
                  &out),
              0);
    const QJsonObject d =
        plan({"--diver", "Ann Diver", "--time-in", "2026-07-24 09:00", "--depth", "18", "--bottom-time", "20",
              "--safety-stop", "3", "--descent", "2", "--ascent", "3"});
    const int planId = d["PlanId"].toInt();
    ASSERT_GT(planId, 0);
    const struct {
        const char* name;
        bool unit; // a unit of work of the other side, or only the plan's row changed in an open transaction
    } cases[] = {{"a unit of work elsewhere", true}, {"the plan's row changed elsewhere", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int rc = -1;
        WithMainStore(folder, [&](Connection& other) {
            if (c.unit) {
                other.beginTransaction();
            } else {
                QSqlQuery q(other.database());
                ASSERT_TRUE(q.exec("BEGIN"));
                ASSERT_TRUE(
                    q.exec(QString("UPDATE \"EPlan\" SET \"Comments\" = 'elsewhere' WHERE \"PlanId\" = %1")
                               .arg(planId)));
            }
            rc = run({"log", "--plan", QString::number(planId)}, &out, &err);
            if (c.unit)
                other.rollback();
            else
                QSqlQuery(other.database()).exec("ROLLBACK");
        });
        EXPECT_EQ(rc, 3) << err.toStdString();
        EXPECT_TRUE(err.contains("the store is locked by another")) << err.toStdString();
        EXPECT_FALSE(err.contains("not among")) << err.toStdString();
        EXPECT_TRUE(out.trimmed().isEmpty()) << out.toStdString();
    }
    EXPECT_EQ(run({"log", "--plan", QString::number(planId)}, &out, &err), 0) << err.toStdString();
    EXPECT_EQ(out.trimmed(), QString::number(planId));
}

// The same for every command that writes: a store held by another program is exit 3 with that
// reason, and nothing of the command is kept.
TEST_F(PlanCommandsTest, WritingCommandsUnderALockSayTheStoreIsLocked) {
    QString out, err;
    ASSERT_EQ(run({"add-diver", "--first", "Ann", "--last", "Diver", "--measurement", "M", "--tables",
                   "Fixture Tables"},
                  &out),
              0);
    const QString dir = folder.path() + "/tables";
    ASSERT_TRUE(QDir().mkpath(dir));
    ASSERT_EQ(run({"export-tables", "--set", "DummyData", "--dir", dir}, &out, &err), 0) << err.toStdString();
    const struct {
        const char* name;
        bool tableStore; // the lock is on the table store, else on the main store
        QStringList args;
    } cases[] = {
        {"plan", false, {"plan", "--diver", "Ann Diver", "--time-in", "2026-07-24 09:00"}},
        {"add-diver", false, {"add-diver", "--first", "Bo", "--last", "Buddy"}},
        {"import-tables",
         true,
         {"import-tables", "--name", "Copy", dir + "/RDP_data.csv", dir + "/SI_data.csv",
          dir + "/RNT_data.csv"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int rc = -1;
        const auto hold = [&](Connection& other) {
            other.beginTransaction();
            rc = run(c.args, &out, &err);
            other.rollback();
        };
        if (c.tableStore)
            WithTableStore(folder, hold);
        else
            WithMainStore(folder, hold);
        EXPECT_EQ(rc, 3) << out.toStdString() << err.toStdString();
        EXPECT_TRUE(err.contains("the store is locked by another")) << err.toStdString();
    }
    EXPECT_EQ(planCount(), 0);
    EXPECT_EQ(run({"add-diver", "--first", "Bo", "--last", "Buddy"}, &out, &err), 0) << err.toStdString();
    EXPECT_EQ(out.trimmed(), "2");
}

TEST_F(PlanCommandsTest, ImperialPlanWithMeasureAndDiveNumber) {
    QString out;
    ASSERT_EQ(run({"add-diver", "--first", "Ann", "--last", "Diver", "--tables", "Fixture Tables", "--depart",
                   "2026-07-24 20:00"},
                  &out),
              0);
    // 40 ft for 20 min: B. The departure is 10 h after the time out.
    const QJsonObject p = plan({"--diver", "Ann Diver", "--time-in", "2026-07-24 09:00", "--measure",
                                "Imperial", "--depth", "40", "--bottom-time", "20", "--dive-number", "7"});
    EXPECT_EQ(p["Measure"].toString(), "Imperial");
    EXPECT_EQ(p["PressureGroup"].toString(), "B");
    EXPECT_EQ(p["DiveNumber"].toInt(), 7);
    EXPECT_EQ(Texts(p["Depths"]), QStringList({"40", "90", "101"}));
    EXPECT_TRUE(Texts(p["Warnings"]).contains("WARNING - Diving within 24 hours of departure !"));
    EXPECT_TRUE(Texts(p["Warnings"]).contains("HINT - No Dive Leader Selected"));
}

// The sample set "DummyData" (set 1, window 6 h; see data/DummyData). Cells used:
//   18 m: 24 D N, 31 E N, 37 F Y, 43 G Y, 49 H Y, 55 I X      12 m: 10 A .. 90 I by tens
//   credit D: 0-17 D, 18-32 C, 33-44 B, 45-360 A    credit E: 54-65 B
//   RNT 12 m from C: 30, max 90        RNT 18 m from B: 12, max 43
TEST_F(PlanCommandsTest, RepetitiveSequenceOnTheSampleSet) {
    QString out, err;
    ASSERT_EQ(run({"add-diver", "--first", "Sam", "--last", "Sample", "--measurement", "M", "--tables",
                   "DummyData"},
                  &out, &err),
              0)
        << err.toStdString();
    ASSERT_EQ(run({"add-diver", "--first", "Lee", "--last", "Leader", "--leader", "--staff"}, &out), 0);
    const QStringList rest{"--safety-stop", "3",          "--descent", "2",         "--ascent", "3",
                           "--leader",      "Lee Leader", "--buddy",   "Lee Leader"};
    const QString dummy = "WARNING - DIVING USING DUMMY DIVE TABLE DATA !!!";

    // 18 m for 24 min: D; out at 09:00 + 32 = 09:32.
    const QJsonObject d1 = plan(QStringList{"--diver", "Sam Sample", "--time-in", "2026-07-24 09:00",
                                            "--depth", "18", "--bottom-time", "24"} +
                                rest);
    EXPECT_EQ(d1["DiveTableOrgId"].toInt(), 1);
    EXPECT_EQ(d1["PressureGroup"].toString(), "D");
    EXPECT_EQ(d1["TimeOut"].toString(), "2026-07-24T09:32:00");
    EXPECT_EQ(Texts(d1["Warnings"]), QStringList({dummy, "HINT - End Pressure Group = D"}));

    // 28 min after 09:32 from D: C; 12 m from C: RNT 30, max 90; 20 + 30 = 50: E. Out at 10:28.
    const QJsonObject d2 = plan(QStringList{"--diver", "Sam Sample", "--time-in", "2026-07-24 10:00",
                                            "--depth", "12", "--bottom-time", "20"} +
                                rest);
    EXPECT_EQ(d2["StartPG"].toString(), "C");
    EXPECT_EQ(d2["SurfaceIntMins"].toInt(), 28);
    EXPECT_EQ(d2["RNT"].toString(), "30");
    EXPECT_EQ(d2["MaxBT"].toString(), "90");
    EXPECT_EQ(Texts(d2["BottomTimes"]), QStringList({"10", "20", "30", "40", "50", "60", "70", "80", "90"}));
    EXPECT_EQ(d2["PressureGroup"].toString(), "E");
    EXPECT_EQ(d2["TimeOut"].toString(), "2026-07-24T10:28:00");

    // 62 min after 10:28 from E: B; 18 m from B: RNT 12, max 43; 24 + 12 = 36 -> 37: F, stop
    // required; 12 m before 18 m is a reverse profile. Out at 11:30 + 32 = 12:02.
    const QJsonObject d3 = plan(QStringList{"--diver", "Sam Sample", "--time-in", "2026-07-24 11:30",
                                            "--depth", "18", "--bottom-time", "24"} +
                                rest);
    EXPECT_EQ(d3["StartPG"].toString(), "B");
    EXPECT_EQ(d3["SurfaceIntHours"].toInt(), 1);
    EXPECT_EQ(d3["SurfaceIntMins"].toInt(), 2);
    EXPECT_EQ(d3["RNT"].toString(), "12");
    EXPECT_EQ(Texts(d3["BottomTimes"]), QStringList({"6", "12", "18", "24", "31", "37", "43"}));
    EXPECT_EQ(d3["PressureGroup"].toString(), "F");
    EXPECT_EQ(d3["SeqNo"].toInt(), 3);
    EXPECT_EQ(d3["TimeOut"].toString(), "2026-07-24T12:02:00");
    EXPECT_EQ(Texts(d3["Warnings"]),
              QStringList({"WARNING - Safety Stop Required !", "WARNING - Dive plan is reverse profile !",
                           dummy, "HINT - End Pressure Group = F"}));
}

} // namespace

namespace {

// A plan made for an earlier time than the diver's existing plan: the existing one is re-run and
// ends as if it had been planned second (see PlanLaterPlansTest for the figures).
TEST_F(PlanCommandsTest, AnEarlierPlanCarriesOnToTheLaterOne) {
    QString out, err;
    ASSERT_EQ(run({"add-diver", "--first", "Ann", "--last", "Diver", "--measurement", "M", "--tables",
                   "Fixture Tables"},
                  &out, &err),
              0)
        << err.toStdString();
    const QStringList common{"--diver", "Ann Diver", "--safety-stop", "3", "--descent", "2", "--ascent", "3"};
    const QJsonObject noon =
        plan(QStringList{"--time-in", "2026-07-24 12:00", "--depth", "12", "--bottom-time", "20"} + common);
    ASSERT_EQ(noon["SeqNo"].toInt(), 1);
    ASSERT_EQ(noon["RNT"].toString(), "0");
    const QJsonObject morning =
        plan(QStringList{"--time-in", "2026-07-24 09:00", "--depth", "18", "--bottom-time", "20"} + common);
    ASSERT_EQ(morning["PressureGroup"].toString(), "D");

    TdtmRDP rdp;
    TdtmMain dm{rdp};
    AddCoreDatasets(dm);
    dm.ConnectStores(folder.paths(), folder.settings());
    QSqlQuery q(dm.dbDatabase().database());
    q.prepare("SELECT \"SeqNo\", \"StartPG\", \"RNT\", \"MaxBT\", \"PressureGroup\", \"LastPlanId\", "
              "\"SurfaceIntHours\", \"SurfaceIntMins\" FROM \"EPlan\" WHERE \"PlanId\" = ?");
    q.addBindValue(noon["PlanId"].toInt());
    ASSERT_TRUE(q.exec() && q.next());
    // 152 min after 09:28 from D: credit row 91-200 gives B; 12 m from B: RNT 10, max 60;
    // 20 + 10 = 30 min: C.
    EXPECT_EQ(q.value(0).toInt(), 2);
    EXPECT_EQ(q.value(1).toString(), "B");
    EXPECT_EQ(q.value(2).toString(), "10");
    EXPECT_EQ(q.value(3).toString(), "60");
    EXPECT_EQ(q.value(4).toString(), "C");
    EXPECT_EQ(q.value(5).toInt(), morning["PlanId"].toInt());
    EXPECT_EQ(q.value(6).toInt(), 2);
    EXPECT_EQ(q.value(7).toInt(), 32);
}

} // namespace

namespace {

// Names: blank or control characters refused when a diver is added; a name two divers share is
// refused with both ids, and --diver-id picks one.
TEST_F(PlanCommandsTest, DiverNamesAndSharedNames) {
    QString out, err;
    const struct {
        QStringList args;
        const char* message;
    } refused[] = {
        {{"add-diver", "--first", " ", "--last", "Diver"}, "First name must not be empty or blank"},
        {{"add-diver", "--first", "Ann", "--last", "Di\nver"}, "Last name must not hold control characters"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.message);
        EXPECT_EQ(run(c.args, &out, &err), 2);
        EXPECT_TRUE(err.contains(c.message)) << err.toStdString();
    }
    for (int i = 0; i < 2; ++i)
        ASSERT_EQ(run({"add-diver", "--first", "Sam", "--last", "Same", "--measurement", "M", "--tables", "Fixture Tables"}, &out), 0);
    EXPECT_EQ(run({"plan", "--diver", "Sam Same", "--time-in", "2026-07-24 09:00"}, &out, &err), 2);
    EXPECT_TRUE(err.contains("--diver: 2 divers are named 'Sam Same' (ids 1, 2); use --diver-id N"))
        << err.toStdString();
    EXPECT_EQ(planCount(), 0);
    EXPECT_EQ(run({"plan", "--diver-id", "7", "--time-in", "2026-07-24 09:00"}, &out, &err), 2);
    EXPECT_TRUE(err.contains("--diver-id: no diver with id 7")) << err.toStdString();
    const QJsonObject p = plan({"--diver-id", "2", "--time-in", "2026-07-24 09:00", "--depth", "18"});
    EXPECT_EQ(p["DiverId"].toInt(), 2);
    EXPECT_EQ(planCount(), 1);
}

} // namespace
