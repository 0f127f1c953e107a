// The divers screen's list in a register of 50,000 divers: the opening on a diver far down the
// list, and one keystroke of the search bar for a common, a rare and no match.
#include "CoreAssembly.h"
#include "app/SharedState.h"
#include "app/UiServices.h"
#include "base/AppPaths.h"
#include "data/Connection.h"
#include "records/DiversEngine.h"
#include "store/MainDataModule.h"
#include "store/RDPDataModule.h"
#include "store/StoreSettings.h"
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>
#include "store/DeclaredNames.h"

namespace {

// Each of the 50,000 divers is inserted one statement at a time inside the single transaction
// opened below.
constexpr int kDivers = 50000;

// Built once through Shared() and reused by every benchmark of the program; lastId is only filled
// in after all rows are committed.
struct Register {
    QTemporaryDir dir;
    AppPaths paths = AppPaths::FromApplicationFolder(dir.path());
    TdtmRDP rdp;
    TdtmMain main{rdp};
    SharedState shared;
    SilentUi ui;
    // Made only after the rows are committed; declared after main, shared and ui, so it is
    // destroyed before them.
    std::unique_ptr<DiversEngine> engine;
    int lastId = 0;

    Register() {
        AddCoreDatasets(main);
        QDir(dir.path()).mkpath(QStringLiteral("Data"));
        QDir(dir.path()).mkpath(QStringLiteral("Bin"));
        CreateStores(paths, false);
        main.ConnectStores(paths, StoreSettings());
        Connection& c = main.dbDatabase();
        TransactionGuard unit(c);
        // Names from syllables, so that searches hit some divers and not others.
        static const char* const syl[] = {"ka", "lo", "mi", "ne", "su", "ta", "ri", "vo", "de", "ba"};
        for (int i = 0; i < kDivers; ++i) {
            // The number suffix keeps each last name unique; for i = 123 the syllables are syl[3],
            // syl[2], syl[1], giving "nemilo123".
            const QString last = QString::fromLatin1(syl[i % 10]) + syl[(i / 10) % 10] + syl[(i / 100) % 10] +
                                 QString::number(i);
            // Only 100 syllable pairs exist, so first names repeat; for i = 123 it is syl[7] +
            // syl[1], giving "volo".
            const QString first = QString::fromLatin1(syl[(i / 7) % 10]) + syl[(i / 3) % 10];
            c.execute(QStringLiteral(
                          "INSERT INTO \"Divers\" (\"FirstName\", \"LastName\", \"FullName\", \"Active\","
                          " \"Staff\", \"Email\", \"Notes\") VALUES (:F, :L, :N, 1, 0, :E, :T)"),
                      {{QStringLiteral("F"), first},
                       {QStringLiteral("L"), last},
                       {QStringLiteral("N"), first + QLatin1Char(' ') + last},
                       {QStringLiteral("E"), last + QStringLiteral("@example.com")},
                       {QStringLiteral("T"), QStringLiteral("Some notes about the diver's experience.")}});
        }
        unit.commit();
        engine = std::make_unique<DiversEngine>(main, shared, ui);
        // The diver that sorts last is current: the opening has to reach beyond the first page.
        Dataset& q = main.ds(Qry::qryDivers);
        q.setParam(Prm::ActiveDiver, true);
        q.setParam(Prm::ShowStaff, false);
        q.setParam(Prm::Filter, QString());
        q.open();
        // The last row in the dataset's own order under these parameters, which is the diver the
        // opening must reach.
        q.last();
        lastId = q.asInteger(Fld::AutoDiverId);
        q.close();
    }
};

Register& Shared() {
    static Register r;
    return r;
}

// Every iteration resets the current diver and the filter before opening, so each run starts from
// the same state.
void BM_OpenOnTheLastDiver(benchmark::State& state) {
    Register& r = Shared();
    for (auto _ : state) {
        r.shared.setCurrentDiver(r.lastId, QString());
        r.engine->ClearFilter();
        r.engine->Open();
        benchmark::DoNotOptimize(r.engine->divers().recordCount());
    }
}
BENCHMARK(BM_OpenOnTheLastDiver)->Unit(benchmark::kMillisecond);

void BM_SearchKeystroke(benchmark::State& state) {
    // Last names from i = 4987 and from 40987 up to 49987 all contain "vodeba4", and so do their
    // emails.
    static const char* const texts[] = {"ka", "vodeba4", "zzz"}; // many, one, none
    Register& r = Shared();
    const QString text = QString::fromLatin1(texts[state.range(0)]);
    for (auto _ : state) {
        // Clearing the search first returns the list to the unfiltered state, so each iteration
        // times both calls from the same start.
        r.engine->SearchChanged(QString());
        r.engine->SearchChanged(text);
        benchmark::DoNotOptimize(r.engine->divers().recordCount());
    }
    state.SetLabel(text.toStdString());
}
// Each Arg is an index into texts.
BENCHMARK(BM_SearchKeystroke)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

} // namespace
