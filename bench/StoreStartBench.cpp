// The start-up's store work on a 100 MB main store: the check made before use (file, tables,
// PRAGMA quick_check) and the opening of both stores, as the program does before its main window.
#include "CoreAssembly.h"
#include "base/AppPaths.h"
#include "data/Connection.h"
#include "store/MainDataModule.h"
#include "store/RDPDataModule.h"
#include "store/StoreCheck.h"
#include "store/StoreFiles.h"
#include "store/StoreSettings.h"
#include <QDir>
#include <QFileInfo>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// One application folder for every run: the demo register plus enough logged dives with long
// comments to make the main store 100 MB.
struct BigStores {
    QTemporaryDir dir;
    AppPaths paths = AppPaths::FromApplicationFolder(dir.path());
    BigStores() {
        QDir(dir.path()).mkpath(QStringLiteral("Data"));
        CreateStores(paths, true);
        StoreFiles::WithStore(paths.mainStorePath(), [](Connection& c) {
            TransactionGuard unit(c);
            QSqlQuery q(c.database());
            q.prepare(QStringLiteral("INSERT INTO \"EPlan\" (\"DiverId\", \"TimeIn\", \"TimeOut\", "
                                     "\"Depth\", \"BottomTime\", \"PressureGroup\", "
                                     "\"Logged\", \"Measure\", \"EANx\", \"DiveTableOrgId\", \"SeqNo\", "
                                     "\"LastPlanId\", \"DiveNumber\", \"Comments\") "
                                     "VALUES (?, ?, ?, 18, 20, 'D', 1, 'Metric', '21', 1, 1, 0, ?, ?)"));
            const QString comment = QString(900, QLatin1Char('c'));
            const QDateTime start(QDate(2000, 1, 1), QTime(9, 0));
            for (int i = 0; i < 100000; ++i) {
                const QDateTime in = start.addSecs(qint64(i) * 3 * 3600);
                q.addBindValue(1 + i % 5);
                q.addBindValue(in.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
                q.addBindValue(in.addSecs(1800).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
                q.addBindValue(i + 1);
                q.addBindValue(comment);
                q.exec();
            }
            unit.commit();
        });
    }
};

BigStores& Stores() {
    static BigStores s;
    return s;
}

void BM_StoreCheckMainStore(benchmark::State& state) {
    BigStores& s = Stores();
    state.counters["main store MB"] = double(QFileInfo(s.paths.mainStorePath()).size()) / 1e6;
    for (auto _ : state) {
        const QString problem = StoreCheck::Problem(s.paths.mainStorePath(), StoreKind::Main);
        if (!problem.isEmpty())
            state.SkipWithError(problem.toUtf8().constData());
        benchmark::DoNotOptimize(problem);
    }
}
BENCHMARK(BM_StoreCheckMainStore)->Unit(benchmark::kMillisecond)->Iterations(5);

// What the start does before the splash and the main window: both data modules, every dataset
// declared, both stores checked and opened.
void BM_StartStoresWithCheck(benchmark::State& state) {
    BigStores& s = Stores();
    state.counters["main store MB"] = double(QFileInfo(s.paths.mainStorePath()).size()) / 1e6;
    for (auto _ : state) {
        TdtmRDP rdp;
        TdtmMain dm(rdp);
        AddCoreDatasets(dm);
        dm.ConnectStores(s.paths, StoreSettings());
        benchmark::DoNotOptimize(dm.dbDatabase().isOpen());
    }
}
BENCHMARK(BM_StartStoresWithCheck)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
