// Two zelmarctl processes on one register at once, as two workstations: each plans 20 dives for
// its own diver on the same boat. Every plan is kept and each diver's sequence is the one the
// same plans give when made by one process alone.
#include "../core/planning/PlanFixture.h"
#include "CoreAssembly.h"
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTimeZone>

namespace {

constexpr int kDives = 20;
constexpr int kBoat = 1;

struct SharedRegisterTest : ::testing::Test {
    TempAppFolder folder;

    void SetUp() override
    {
        TdtmRDP rdp;
        TdtmMain dm{rdp};
        AddCoreDatasets(dm);
        dm.ConnectStores(folder.paths(), folder.settings());
        PlanFixtureData::InsertTables(rdp.dbRDP());
    }
    QStringList withFolder(QStringList args) const { return QStringList{"--app-dir", folder.path()} + args; }
    int addDiver(const QString& first)
    {
        QString out, err;
        EXPECT_EQ(RunZelmarCtl(withFolder({"add-diver", "--first", first, "--last", "Diver", "--measurement", "M",
                                           "--tables", "Fixture Tables"}),
                               &out, &err),
                  0)
            << err.toStdString();
        return out.trimmed().toInt();
    }
    // Dive i of a diver: every three hours from the first, 18 m for 10 minutes, on the boat (B
    // first, then A or B after the interval, and D with the residual time: see PlanFixtureTables.h).
    QStringList planArgs(int diverId, int i) const
    {
        const QDateTime timeIn = QDateTime(QDate(2026, 8, 1), QTime(0, 0), Qt::UTC).addSecs(i * 3 * 3600);
        return withFolder({"plan", "--diver-id", QString::number(diverId), "--time-in",
                           timeIn.toString("yyyy-MM-dd HH:mm"), "--depth", "18", "--bottom-time", "10",
                           "--safety-stop", "3", "--descent", "2", "--ascent", "3", "--boat",
                           QString::number(kBoat)});
    }
    // The stored plans of a diver in time order, each as its columns.
    QList<QJsonObject> plansOf(int diverId)
    {
        QList<QJsonObject> out;
        WithMainStore(folder, [&](Connection& c) {
            const QList<QVariantList> rows = c.select(
                "SELECT \"PlanId\", \"DiveNumber\", \"SeqNo\", \"LastPlanId\", \"StartPG\", \"PressureGroup\", "
                "\"TimeOut\", \"Boat\" FROM \"EPlan\" WHERE \"DiverId\" = :D ORDER BY \"TimeIn\"",
                {{"D", diverId}});
            for (const QVariantList& r : rows)
                out << QJsonObject{{"PlanId", r.at(0).toInt()},     {"DiveNumber", r.at(1).toInt()},
                                   {"SeqNo", r.at(2).toInt()},      {"LastPlanId", r.at(3).toInt()},
                                   {"StartPG", r.at(4).toString()}, {"PressureGroup", r.at(5).toString()},
                                   {"TimeOut", r.at(6).toString()}, {"Boat", r.at(7).toInt()}};
        });
        return out;
    }
};

// What a plan row says once its own key and the key of the dive before are put as places in
// the diver's list.
QJsonObject Relative(QJsonObject plan, const QList<QJsonObject>& list)
{
    int before = -1;
    for (int i = 0; i < list.size(); ++i)
        if (list.at(i)["PlanId"].toInt() == plan["LastPlanId"].toInt())
            before = i;
    plan.remove("PlanId");
    plan["LastPlanId"] = before;
    return plan;
}

TEST_F(SharedRegisterTest, TwoProcessesPlanningForDifferentDiversOnOneBoatKeepEveryPlan)
{
    const int ann = addDiver("Ann"), ben = addDiver("Ben"), control = addDiver("Cal");
    ASSERT_GT(ann, 0);
    ASSERT_GT(ben, 0);
    ASSERT_GT(control, 0);
    // Both workstations' commands run side by side, dive by dive.
    for (int i = 0; i < kDives; ++i) {
        QProcess a, b;
        a.start(ZelmarCtlPath(), planArgs(ann, i));
        b.start(ZelmarCtlPath(), planArgs(ben, i));
        ASSERT_TRUE(a.waitForFinished(120000));
        ASSERT_TRUE(b.waitForFinished(120000));
        ASSERT_EQ(a.exitCode(), 0) << "dive " << i << ": " << a.readAllStandardError().toStdString();
        ASSERT_EQ(b.exitCode(), 0) << "dive " << i << ": " << b.readAllStandardError().toStdString();
    }
    // The same dives for a third diver by one process alone: the sequence as it must be.
    for (int i = 0; i < kDives; ++i) {
        QString err;
        ASSERT_EQ(RunZelmarCtl(planArgs(control, i), nullptr, &err), 0) << err.toStdString();
    }
    const QList<QJsonObject> expected = plansOf(control);
    ASSERT_EQ(expected.size(), kDives);
    for (int i = 0; i < kDives; ++i) {
        EXPECT_EQ(expected.at(i)["DiveNumber"].toInt(), i + 1);
        EXPECT_EQ(expected.at(i)["Boat"].toInt(), kBoat);
    }
    // A sequence goes on past the first dive.
    EXPECT_GT(expected.last()["SeqNo"].toInt(), 1);
    for (const int diver : {ann, ben}) {
        SCOPED_TRACE(diver);
        const QList<QJsonObject> got = plansOf(diver);
        ASSERT_EQ(got.size(), kDives);
        for (int i = 0; i < kDives; ++i)
            EXPECT_EQ(QJsonDocument(Relative(got.at(i), got)).toJson(QJsonDocument::Compact).toStdString(),
                      QJsonDocument(Relative(expected.at(i), expected)).toJson(QJsonDocument::Compact).toStdString())
                << "dive " << i;
    }
    int total = 0;
    WithMainStore(folder, [&](Connection& c) {
        total = c.select("SELECT COUNT(*) FROM \"EPlan\" WHERE \"Boat\" = :B", {{"B", kBoat}}).value(0).value(0).toInt();
    });
    EXPECT_EQ(total, 3 * kDives);
}

} // namespace

namespace {

// A plan screen of its own store connection, as on another workstation.
struct PlanScreen {
    TdtmRDP rdp;
    TdtmMain dm{rdp};
    RecordingUi ui;
    std::unique_ptr<DivePlanEngine> engine;
    PlanScreen(const TempAppFolder& folder, int diver)
    {
        AddCoreDatasets(dm);
        dm.ConnectStores(folder.paths(), folder.settings());
        engine = std::make_unique<DivePlanEngine>(dm, ui, LocaleFormats::FromShortDateFormat("DD/MM/YYYY"));
        engine->SwitchDiver(diver, "Ann Diver");
        ui.said.clear();
    }
};

// Two workstations show one plan; the desk changes it first. The boat's later change is refused
// with the message, its screen shows the desk's plan, and the desk's change is what is stored.
TEST_F(SharedRegisterTest, TheLaterOfTwoEditsOfOnePlanIsRefusedAndTheFirstKept)
{
    const int ann = addDiver("Ann");
    QString err;
    ASSERT_EQ(RunZelmarCtl(planArgs(ann, 0), nullptr, &err), 0) << err.toStdString();
    PlanScreen desk(folder, ann), boat(folder, ann);
    const int planId = desk.engine->plan().asInteger("PlanId");
    ASSERT_GT(planId, 0);
    ASSERT_EQ(boat.engine->plan().asInteger("PlanId"), planId);
    ASSERT_EQ(boat.engine->plan().asInteger("Descent"), 2);

    EXPECT_TRUE(desk.engine->DescentLeft(4));
    EXPECT_EQ(desk.ui.messages().filter("error"), QStringList());
    boat.engine->AscentLeft(5);
    EXPECT_EQ(boat.ui.messages(), QStringList{"error: This record was changed on another workstation; it has been reloaded"});
    EXPECT_EQ(boat.engine->plan().asInteger("Descent"), 4);
    EXPECT_EQ(boat.engine->plan().asInteger("Ascent"), 3);
    QList<int> stored;
    WithMainStore(folder, [&](Connection& c) {
        for (const QVariant& v :
             c.select("SELECT \"Descent\", \"Ascent\" FROM \"EPlan\" WHERE \"PlanId\" = :P", {{"P", planId}}).value(0))
            stored << v.toInt();
    });
    EXPECT_EQ(stored, (QList<int>{4, 3}));
}

} // namespace
