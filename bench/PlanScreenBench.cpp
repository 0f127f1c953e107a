// The plan screen on a big register: 50,000 divers and 500,000 plans (ten a diver, half of them
// logged), generated here. Measured: opening the plan screen (the engine's path and the real
// screen), opening the diver list (its page, one search keystroke, and the drop-down shown),
// choosing a diver, and opening the log.
#include "../tests/core/planning/PlanFixtureTables.h"
#include "CoreAssembly.h"
#include "app/SharedState.h"
#include "app/UiServices.h"
#include "base/AppPaths.h"
#include "base/Trace.h"
#include "data/Connection.h"
#include "planning/DivePlan.h"
#include "planning/DivePlanEngine.h"
#include "store/MainDataModule.h"
#include "store/RDPDataModule.h"
#include "store/StoreSettings.h"
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

namespace {

constexpr int kDivers = 50000;
constexpr int kPlansPerDiver = 10; // 500,000 plans

// Questions are answered OK, and the new-plan dialog is never due: every diver has plans.
struct Register {
    QTemporaryDir dir;
    AppPaths paths = AppPaths::FromApplicationFolder(dir.path());
    TdtmRDP rdp;
    TdtmMain main{rdp};
    SharedState shared;
    SilentUi ui;
    std::unique_ptr<DivePlanEngine> engine; // the engine's path, without a screen
    std::unique_ptr<TfrmDivePlan> screen;   // the real screen, with its own engine
    DiverEntry current;                     // the main window's diver: the one that sorts last
    DiverEntry other;                       // a diver to change to, in the middle of the register

    Register() {
        QElapsedTimer made;
        made.start();
        AddCoreDatasets(main);
        QDir(dir.path()).mkpath(QStringLiteral("Data"));
        QDir(dir.path()).mkpath(QStringLiteral("Bin"));
        CreateStores(paths, false);
        main.ConnectStores(paths, StoreSettings());
        PlanFixtureData::InsertTables(rdp.dbRDP());
        Connection& c = main.dbDatabase();
        {
            TransactionGuard unit(c);
            QSqlQuery diver(c.database());
            diver.prepare(QStringLiteral("INSERT INTO \"Divers\" (\"AutoDiverId\", \"FirstName\", "
                                         "\"LastName\", \"FullName\", \"Active\", "
                                         "\"Staff\", \"GroupLeader\", \"DiveTableOrgId\", \"Measurement\") "
                                         "VALUES (?, ?, ?, ?, 1, 0, ?, 7, 'M')"));
            // Names from syllables, so that searches hit some divers and not others.
            static const char* const syl[] = {"ka", "lo", "mi", "ne", "su", "ta", "ri", "vo", "de", "ba"};
            for (int i = 1; i <= kDivers; ++i) {
                const QString first = QString::fromLatin1(syl[(i / 7) % 10]) + syl[(i / 3) % 10];
                const QString last = QString::fromLatin1(syl[i % 10]) + syl[(i / 10) % 10] +
                                     syl[(i / 100) % 10] + QString::number(i);
                diver.addBindValue(i);
                diver.addBindValue(first);
                diver.addBindValue(last);
                diver.addBindValue(first + QLatin1Char(' ') + last);
                diver.addBindValue(i % 500 == 0 ? 1 : 0); // a hundred dive leaders
                if (!diver.exec())
                    throw std::runtime_error("diver insert failed");
            }
            QSqlQuery plan(c.database());
            plan.prepare(QStringLiteral(
                "INSERT INTO \"EPlan\" (\"DiverId\", \"TimeIn\", \"TimeOut\", \"Depth\", \"BottomTime\", "
                "\"PressureGroup\", \"Logged\", \"Measure\", \"EANx\", \"DiveTableOrgId\", \"SeqNo\", "
                "\"LastPlanId\", "
                "\"DiveNumber\", \"Descent\", \"Ascent\", \"SafetyStopMins\", \"GroupLeader\", \"Buddy\", "
                "\"IgnoreRDP\") "
                "VALUES (?, ?, ?, 12, 20, 'B', ?, 'Metric', '21', 7, 1, 0, ?, 2, 3, 3, 500, ?, 0)"));
            const QDateTime start = PlanFixtureData::At(QStringLiteral("2025-01-01 09:00:00"));
            for (int d = 1; d <= kDivers; ++d) {
                for (int n = 1; n <= kPlansPerDiver; ++n) {
                    // One dive a week; the older half logged, the newer half still plans.
                    const QDateTime in = start.addDays(7 * n + d % 7);
                    plan.addBindValue(d);
                    plan.addBindValue(StoreValues::DateTimeToStore(in));
                    plan.addBindValue(StoreValues::DateTimeToStore(in.addSecs(28 * 60)));
                    plan.addBindValue(n <= kPlansPerDiver / 2 ? 1 : 0);
                    plan.addBindValue(n);
                    plan.addBindValue(d % kDivers + 1);
                    if (!plan.exec())
                        throw std::runtime_error("plan insert failed");
                }
            }
            unit.commit();
        }
        c.execute(QStringLiteral("ANALYZE"));
        const auto diverById = [&c](int id) {
            QSqlQuery q(c.database());
            q.prepare(QStringLiteral("SELECT \"FullName\" FROM \"Divers\" WHERE \"AutoDiverId\" = ?"));
            q.addBindValue(id);
            q.exec();
            q.next();
            return DiverEntry{id, q.value(0).toString()};
        };
        QSqlQuery last(c.database());
        last.exec(QStringLiteral(
            "SELECT \"AutoDiverId\" FROM \"Divers\" ORDER BY \"FirstName\" DESC, \"LastName\" DESC LIMIT 1"));
        last.next();
        current = diverById(last.value(0).toInt());
        other = diverById(kDivers / 2);
        engine = std::make_unique<DivePlanEngine>(
            main, shared, ui, LocaleFormats::FromShortDateFormat(QStringLiteral("DD/MM/YYYY")));
        screen = std::make_unique<TfrmDivePlan>(
            main, shared, ui, LocaleFormats::FromShortDateFormat(QStringLiteral("DD/MM/YYYY")));
        screen->resize(870, 660);
        screen->show();
        std::fprintf(stderr, "register of %d divers and %d plans made in %.1f s\n", kDivers,
                     kDivers * kPlansPerDiver, made.elapsed() / 1000.0);
    }

    void makeCurrent(const DiverEntry& d) { shared.setCurrentDiver(d.id, d.name); }

    // The openings' steps that the engine owns, as the screen runs them: the list, the
    // current diver (tracking off meanwhile) and the closing save.
    void engineOpening(bool logMode) {
        shared.trackCurrentDiver = false;
        shared.logMode = logMode;
        engine->state().logMode = logMode;
        engine->LoadDiverList();
        engine->SelectCurrentDiver();
        engine->records().SavePlan();
        shared.trackCurrentDiver = true;
    }
};

Register& Shared() {
    static Register r;
    return r;
}

void BM_EngineOpenPlanScreen(benchmark::State& state) {
    Register& r = Shared();
    // ZELMAR_BENCH_TRACE=1: each trace line of the opening with the milliseconds before it.
    if (qEnvironmentVariableIsSet("ZELMAR_BENCH_TRACE")) {
        static QElapsedTimer t;
        t.start();
        SetTraceSink([](const QString& l) {
            std::fprintf(stderr, "%6lld %s\n", (long long)t.restart(), qPrintable(l));
        });
    }
    for (auto _ : state) {
        r.makeCurrent(r.current);
        r.engineOpening(false);
        benchmark::DoNotOptimize(r.engine->plan().recordCount());
    }
}
BENCHMARK(BM_EngineOpenPlanScreen)->Unit(benchmark::kMillisecond);

void BM_EngineOpenLog(benchmark::State& state) {
    Register& r = Shared();
    for (auto _ : state) {
        r.makeCurrent(r.current);
        r.engineOpening(true);
        benchmark::DoNotOptimize(r.engine->plan().recordCount());
    }
}
BENCHMARK(BM_EngineOpenLog)->Unit(benchmark::kMillisecond);

void BM_EngineLoadDiverList(benchmark::State& state) {
    Register& r = Shared();
    for (auto _ : state) {
        r.engine->LoadDiverList();
        benchmark::DoNotOptimize(r.engine->state().cmbDiver.size());
    }
}
BENCHMARK(BM_EngineLoadDiverList)->Unit(benchmark::kMillisecond);

void BM_EngineSearchKeystroke(benchmark::State& state) {
    static const char* const texts[] = {"ka", "vodeba4", "zzz"}; // many, one, none
    Register& r = Shared();
    const QString text = QString::fromLatin1(texts[state.range(0)]);
    for (auto _ : state) {
        r.engine->SearchDivers(text);
        benchmark::DoNotOptimize(r.engine->state().diverMatches.size());
    }
    state.SetLabel(text.toStdString());
}
BENCHMARK(BM_EngineSearchKeystroke)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_EngineChooseDiver(benchmark::State& state) {
    Register& r = Shared();
    r.makeCurrent(r.current);
    r.engineOpening(false);
    bool flip = false;
    for (auto _ : state) {
        r.engine->ChooseDiver(flip ? r.current : r.other);
        flip = !flip;
        benchmark::DoNotOptimize(r.engine->plan().recordCount());
    }
}
BENCHMARK(BM_EngineChooseDiver)->Unit(benchmark::kMillisecond);

// The real screen, offscreen: the openings as the main window's buttons run them.
void BM_ScreenOpenPlanScreen(benchmark::State& state) {
    Register& r = Shared();
    for (auto _ : state) {
        r.makeCurrent(r.current);
        r.screen->OpenPlanADive();
        QApplication::processEvents();
        benchmark::DoNotOptimize(r.screen->engine().plan().recordCount());
    }
}
BENCHMARK(BM_ScreenOpenPlanScreen)->Unit(benchmark::kMillisecond);

void BM_ScreenOpenLog(benchmark::State& state) {
    Register& r = Shared();
    for (auto _ : state) {
        r.makeCurrent(r.current);
        r.screen->OpenDiveLog();
        QApplication::processEvents();
        benchmark::DoNotOptimize(r.screen->engine().plan().recordCount());
    }
}
BENCHMARK(BM_ScreenOpenLog)->Unit(benchmark::kMillisecond);

// The drop-down of the diver list shown and closed, with the page the screen holds.
void BM_ScreenOpenDiverList(benchmark::State& state) {
    Register& r = Shared();
    r.makeCurrent(r.current);
    r.screen->OpenPlanADive();
    auto* divers = r.screen->findChild<QComboBox*>(QStringLiteral("cmbDiver"));
    for (auto _ : state) {
        divers->showPopup();
        QApplication::processEvents();
        divers->hidePopup();
        QApplication::processEvents();
    }
    state.counters["items"] = divers->count();
}
BENCHMARK(BM_ScreenOpenDiverList)->Unit(benchmark::kMillisecond);

// The active-divers box clicked twice: the list reloaded for each setting.
void BM_ScreenReloadDiverList(benchmark::State& state) {
    Register& r = Shared();
    r.screen->OpenPlanADive();
    for (auto _ : state) {
        r.screen->LoadDiverList();
        QApplication::processEvents();
    }
}
BENCHMARK(BM_ScreenReloadDiverList)->Unit(benchmark::kMillisecond);

// A diver picked from the list, as the user's choice reaches the screen.
void BM_ScreenChooseDiver(benchmark::State& state) {
    Register& r = Shared();
    r.makeCurrent(r.current);
    r.screen->OpenPlanADive();
    bool flip = false;
    for (auto _ : state) {
        const DiverEntry d = flip ? r.current : r.other;
        flip = !flip;
        r.screen->engine().SearchDivers(d.name); // the name typed, then picked from the matches
        r.screen->engine().ChooseDiver(d);
        QApplication::processEvents();
        benchmark::DoNotOptimize(r.screen->engine().plan().recordCount());
    }
}
BENCHMARK(BM_ScreenChooseDiver)->Unit(benchmark::kMillisecond);

} // namespace
