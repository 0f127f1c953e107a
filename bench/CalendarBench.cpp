// The dive calendar on a busy register: 500,000 plans over two years on five boats, 300
// divers, and one day with 200 dives on one boat. Measured: reading and drawing that day, and
// walking day by day through a month of one boat.
#include "CoreAssembly.h"
#include "base/AppPaths.h"
#include "schedule/DayPlan.h"
#include "schedule/DiveCalendar.h"
#include "store/MainDataModule.h"
#include "store/RDPDataModule.h"
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr int kPlans = 500000;
constexpr int kBoats = 5;
constexpr int kDivers = 300;
const QDate kBusyDay(2026, 7, 15);

// Built once for all benchmarks of the program: the register takes a few seconds to write.
struct BusyRegister {
    QTemporaryDir dir;
    AppPaths paths = AppPaths::FromApplicationFolder(dir.path());
    TdtmRDP rdp;
    TdtmMain main{rdp};

    BusyRegister() {
        AddCoreDatasets(main);
        QDir(dir.path()).mkpath(QStringLiteral("Data"));
        QDir(dir.path()).mkpath(QStringLiteral("Bin"));
        CreateStores(paths, false);
        main.ConnectStores(paths, StoreSettings());
        Connection& c = main.dbDatabase();
        TransactionGuard unit(c);
        for (int b = 1; b <= kBoats; ++b)
            c.execute(
                QStringLiteral("INSERT INTO \"Boats\" (\"Description\", \"Captain\") VALUES (:D, 'Captain')"),
                {{QStringLiteral("D"), QStringLiteral("Busy Boat %1").arg(b)}});
        // Fixture rows in bulk, with SQLite's own date arithmetic (a bench fixture, not program SQL).
        c.execute(
            QStringLiteral(
                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < :N) "
                "INSERT INTO \"Divers\" (\"FirstName\", \"LastName\", \"FullName\", \"Active\", \"Staff\") "
                "SELECT 'Diver', 'No ' || i, 'Diver No ' || i, 1, 0 FROM n"),
            {{QStringLiteral("N"), kDivers}});
        c.execute(
            QStringLiteral(
                "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < :N - 1) "
                "INSERT INTO \"EPlan\" (\"DiverId\", \"Boat\", \"TimeIn\", \"TimeOut\", \"Logged\", "
                "\"Depth\", "
                "\"BottomTime\") "
                "SELECT (SELECT MIN(\"AutoDiverId\") FROM \"Divers\") + i % :D, "
                "(SELECT MIN(\"BoatId\") FROM \"Boats\" WHERE \"Description\" LIKE 'Busy Boat%') + i % :B, "
                "datetime('2025-09-01 00:00:00', '+' || (i * 2) || ' minutes'), "
                "datetime('2025-09-01 00:00:00', '+' || (i * 2 + 45) || ' minutes'), i % 3 = 0, 18, 40 FROM "
                "n"),
            {{QStringLiteral("N"), kPlans}, {QStringLiteral("D"), kDivers}, {QStringLiteral("B"), kBoats}});
        // The busy day: 200 more dives on boat 1 between 07:00 and 17:00, many at once.
        c.execute(QStringLiteral(
                      "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 199) "
                      "INSERT INTO \"EPlan\" (\"DiverId\", \"Boat\", \"TimeIn\", \"TimeOut\", \"Logged\") "
                      "SELECT (SELECT MIN(\"AutoDiverId\") FROM \"Divers\") + i, "
                      "(SELECT \"BoatId\" FROM \"Boats\" WHERE \"Description\" = 'Busy Boat 1'), "
                      "datetime(:Day, '+' || (420 + i * 3) || ' minutes'), "
                      "datetime(:Day, '+' || (420 + i * 3 + 50) || ' minutes'), 0 FROM n"),
                  {{QStringLiteral("Day"), kBusyDay.toString(Qt::ISODate) + QStringLiteral(" 00:00:00")}});
        unit.commit();
    }
};

BusyRegister& Register() {
    static BusyRegister r;
    return r;
}

// The busy day of boat 1: read, laid out and drawn as the calendar screen shows it.
void BM_CalendarBusyDay(benchmark::State& state) {
    BusyRegister& r = Register();
    DiveCalEngine cal(r.main);
    cal.Open(kBusyDay);
    cal.BoatChanged(QStringLiteral("Busy Boat 1"));
    QImage canvas(800, 24 * 48, QImage::Format_RGB32);
    for (auto _ : state) {
        cal.DaySelected(kBusyDay);
        QPainter p(&canvas);
        DayPlanPaint view;
        view.day = kBusyDay;
        view.selectedKey = cal.state().selectedPlanId;
        PaintDayPlan(p, view, canvas.rect(), cal.state().items);
    }
    state.counters["items"] = double(cal.state().items.size());
}
BENCHMARK(BM_CalendarBusyDay)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// Every day of a month of boat 1 in turn, as a user clicking through the month view.
void BM_CalendarMonthWalk(benchmark::State& state) {
    BusyRegister& r = Register();
    DiveCalEngine cal(r.main);
    cal.Open(QDate(2026, 3, 1));
    cal.BoatChanged(QStringLiteral("Busy Boat 1"));
    int items = 0;
    for (auto _ : state) {
        items = 0;
        for (QDate d(2026, 3, 1); d.month() == 3; d = d.addDays(1)) {
            cal.DaySelected(d);
            items += int(cal.state().items.size());
        }
    }
    state.counters["items_per_month"] = double(items);
}
BENCHMARK(BM_CalendarMonthWalk)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace
