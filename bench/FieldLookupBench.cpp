// Reading every field of the diver list's current row: by declared name (an array look-up) and
// by text (a case-blind hash look-up), the two forms the datasets take while call sites move over.
#include "CoreAssembly.h"
#include "base/AppPaths.h"
#include "store/DeclaredNames.h"
#include "store/MainDataModule.h"
#include "store/RDPDataModule.h"
#include "store/StoreSettings.h"
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Built once on first use; the divers query is left open, so both benchmarks read its current row.
struct Register {
    QTemporaryDir dir;
    AppPaths paths = AppPaths::FromApplicationFolder(dir.path());
    TdtmRDP rdp;
    TdtmMain main{rdp};

    Register() {
        AddCoreDatasets(main);
        QDir(dir.path()).mkpath(QStringLiteral("Data"));
        QDir(dir.path()).mkpath(QStringLiteral("Bin"));
        CreateStores(paths, true);
        main.ConnectStores(paths, StoreSettings());
        Dataset& q = main.ds(Qry::qryDivers);
        q.setParam(Prm::ActiveDiver, true);
        q.setParam(Prm::ShowStaff, false);
        q.open();
    }
};

Register& Shared() {
    static Register r;
    return r;
}

void BM_ReadRowByDeclaredName(benchmark::State& state) {
    Dataset& q = Shared().main.ds(Qry::qryDivers);
    QList<FieldName> names;
    // Only declared names the query actually has are kept, so value() is never asked for an absent
    // field.
    for (const FieldName n : Fld::All)
        if (q.hasField(n))
            names << n;
    for (auto _ : state)
        for (const FieldName n : names)
            benchmark::DoNotOptimize(q.value(n));
    // Counting fields read, not iterations, lets the two benchmarks be compared per field.
    state.SetItemsProcessed(state.iterations() * names.size());
}
BENCHMARK(BM_ReadRowByDeclaredName);

void BM_ReadRowByText(benchmark::State& state) {
    Dataset& q = Shared().main.ds(Qry::qryDivers);
    QStringList names;
    // Names come from the open dataset's own field definitions, so every text key exists in it.
    for (const FieldDef& f : q.fields())
        names << f.name;
    for (auto _ : state)
        for (const QString& n : names)
            benchmark::DoNotOptimize(q.value(FieldKey(n)));
    state.SetItemsProcessed(state.iterations() * names.size());
}
BENCHMARK(BM_ReadRowByText);

} // namespace
