// One save of a plan with its whole recalculation pass, for a diver with 10, 1,000 and 10,000
// earlier dives, and the worst one-minute search of the pressure group.
// On SQLite files by default; with ZELMAR_BENCH_POSTGRESQL=HOST:PORT:USER on that PostgreSQL
// server, in a fresh pair of databases per environment (dropped afterwards; the store password,
// when the server needs one, comes from ZELMAR_STORE_PASSWORD).
#include "../tests/core/planning/PlanFixtureTables.h"
#include "base/AppPaths.h"
#include "store/MainDataModule.h"
#include "CoreAssembly.h"
#include "app/UiServices.h"
#include "planning/DivePlanEngine.h"
#include "store/RDPDataModule.h"
#include "data/Connection.h"
#include "store/StoreSettings.h"
#include <QCoreApplication>
#include <QFile>
#include <atomic>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>
#include <optional>
#include "store/DeclaredNames.h"

namespace {

// A fresh pair of stores with the fixture tables and one diver with `earlier` logged dives,
// one a day before the plan, and the plan itself opened as the plan screen opens it.
// The server named by ZELMAR_BENCH_POSTGRESQL, if any.
std::optional<StoreLocation> BenchServer() {
    const QStringList parts = qEnvironmentVariable("ZELMAR_BENCH_POSTGRESQL").split(QLatin1Char(':'));
    if (parts.size() != 3)
        return std::nullopt;
    StoreLocation l;
    l.engine = StoreEngine::PostgreSql;
    l.host = parts.at(0);
    l.port = parts.at(1).toInt();
    l.user = parts.at(2);
    l.database = QStringLiteral("postgres");
    return l;
}

// Creating and dropping databases runs outside any transaction, on the maintenance database.
void OnServer(const StoreLocation& server, const QStringList& statements) {
    Connection c(QStringLiteral("dbBenchAdmin"));
    c.setStore(server, qEnvironmentVariable("ZELMAR_STORE_PASSWORD"));
    c.open();
    for (const QString& s : statements)
        c.execute(s);
}

// The fresh databases of one environment on the bench server, dropped with it.
struct ServerDatabases {
    std::optional<StoreLocation> server = BenchServer();
    QString base;
    explicit ServerDatabases(const QString& appFolder) {
        if (!server)
            return;
        static std::atomic<int> serial = 0;
        base = QStringLiteral("zb_%1_%2").arg(QCoreApplication::applicationPid()).arg(++serial);
        OnServer(*server, {QStringLiteral("CREATE DATABASE %1_main").arg(base),
                           QStringLiteral("CREATE DATABASE %1_table").arg(base)});
        QFile ini(QDir(appFolder).filePath(QStringLiteral("Zelmar.ini")));
        ini.open(QIODevice::WriteOnly);
        ini.write(QStringLiteral("[Store]\nEngine=postgresql\nHost=%1\nPort=%2\nUser=%3\nMainDatabase=%4_main\n"
                                 "TableDatabase=%4_table\n")
                      .arg(server->host)
                      .arg(server->port)
                      .arg(server->user, base)
                      .toUtf8());
    }
    ~ServerDatabases() {
        if (server)
            OnServer(*server, {QStringLiteral("DROP DATABASE %1_main WITH (FORCE)").arg(base),
                               QStringLiteral("DROP DATABASE %1_table WITH (FORCE)").arg(base)});
    }
};

struct PlanEnvironment {
    QTemporaryDir dir;
    ServerDatabases databases{dir.path()};
    AppPaths paths = AppPaths::FromApplicationFolder(dir.path());
    TdtmRDP rdp;
    TdtmMain main{rdp};
    SilentUi ui;
    std::unique_ptr<DivePlanEngine> engine;

    explicit PlanEnvironment(int earlier) {
        AddCoreDatasets(main);
        QDir(dir.path()).mkpath(QStringLiteral("Data"));
        QDir(dir.path()).mkpath(QStringLiteral("Bin"));
        CreateStores(paths, false);
        main.ConnectStores(paths, StoreSettings::Load(paths));
        PlanFixtureData::InsertTables(rdp.dbRDP());
        Connection& c = main.dbDatabase();
        TransactionGuard unit(c);
        c.execute(QStringLiteral(
            "INSERT INTO \"Divers\" (\"FirstName\", \"LastName\", \"FullName\", \"DiveTableOrgId\", "
            "\"Active\", "
            "\"FlyDepart\") VALUES ('Ann', 'Diver', 'Ann Diver', 7, 1, '2026-07-30 10:00:00')"));
        const QDateTime planIn = PlanFixtureData::At(QStringLiteral("2026-07-24 10:00:00"));
        for (int i = earlier; i >= 1; --i) {
            const QDateTime in = planIn.addDays(-i).addSecs(-3600);
            c.execute(
                QStringLiteral(
                    "INSERT INTO \"EPlan\" (\"DiverId\", \"TimeIn\", \"TimeOut\", \"Depth\", \"BottomTime\", "
                    "\"PressureGroup\", \"Logged\", \"Measure\", \"EANx\", \"DiveTableOrgId\", \"SeqNo\", "
                    "\"LastPlanId\", \"DiveNumber\") VALUES (1, :I, :O, 18, 20, 'D', 1, 'Metric', '21', 7, "
                    "1, 0, :N)"),
                {{QStringLiteral("I"), StoreValues::DateTimeToStore(in)},
                 {QStringLiteral("O"), StoreValues::DateTimeToStore(in.addSecs(28 * 60))},
                 {QStringLiteral("N"), earlier - i + 1}});
        }
        // The plan: 12 m for 20 min, an hour and a half after the last dive.
        c.execute(
            QStringLiteral(
                "INSERT INTO \"EPlan\" (\"DiverId\", \"TimeIn\", \"TimeOut\", \"Depth\", \"BottomTime\", "
                "\"Logged\", "
                "\"Measure\", \"EANx\", \"DiveTableOrgId\", \"Descent\", \"Ascent\", \"SafetyStopMins\", "
                "\"GroupLeader\", \"Buddy\", \"IgnoreRDP\", \"DiveNumber\") VALUES (1, '2026-07-24 "
                "10:00:00', "
                "'2026-07-24 10:28:00', 12, 20, 0, 'Metric', '21', 7, 2, 3, 3, 1, 1, 0, :N)"),
            {{QStringLiteral("N"), earlier + 1}});
        unit.commit();
        engine = std::make_unique<DivePlanEngine>(
            main, ui, LocaleFormats::FromShortDateFormat(QStringLiteral("DD/MM/YYYY")));
        engine->SwitchDiver(1, QStringLiteral("Ann Diver"));
    }
};

void BM_PlanSaveWithPass(benchmark::State& state) {
    PlanEnvironment env(int(state.range(0)));
    for (auto _ : state)
        env.engine->records().SavePlan();
    state.counters["earlier_dives"] = double(state.range(0));
}
BENCHMARK(BM_PlanSaveWithPass)
    ->Arg(10)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true);

// From 101 minutes at 6 m the search tries every minute up to 218 (the cell lies at 250).
void BM_WorstOneMinuteSearch(benchmark::State& state) {
    PlanEnvironment env(10);
    Dataset& plan = env.engine->plan();
    plan.edit();
    plan.setValue(Fld::Depth, 6);
    plan.setValue(Fld::BottomTime, 101);
    for (auto _ : state)
        env.engine->calculation().GetPressureGroup(QStringLiteral("Metric"), QStringLiteral("21"),
                                                   QStringLiteral("6"), QStringLiteral("101"));
    plan.cancel();
}
BENCHMARK(BM_WorstOneMinuteSearch)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true);

} // namespace
