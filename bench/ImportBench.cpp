// Import of a dive-table set of 100,000 lines per file into a fresh table store.
// Goal: well under 2 seconds per import.
#include "base/AppPaths.h"
#include "CoreAssembly.h"
#include "app/UiServices.h"
#include "store/RDPDataModule.h"
#include "tables/DiveTableImport.h"
#include "tables/TableSetStore.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int Lines = 100000;
const char* const Groups = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";

// The file closes when f goes out of scope; the path is returned so each call can initialise its
// constant.
QString WriteFile(const QString& path, const QByteArray& header, const std::function<QByteArray(int)>& line) {
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(header + "\r\n");
    for (int i = 1; i < Lines; ++i)
        f.write(line(i) + "\r\n");
    return path;
}

void BM_Import100kLinesPerFile(benchmark::State& state) {
    QTemporaryDir dir;
    const AppPaths paths = AppPaths::FromApplicationFolder(dir.path());
    QDir(dir.path()).mkpath(QStringLiteral("Data"));
    CreateStores(paths, false);
    // Odd lines are "M" and even lines "I".
    const auto unit = [](int i) { return QByteArray(i % 2 ? "M" : "I"); };
    const auto group = [](int i) { return QByteArray(1, Groups[i % 26]); };
    const QString rdpFile = WriteFile(
        dir.path() + "/RDP.csv", "ImpOrMet,Depth,PressureGroup,BottomTimeMins,SafetyStop,Active", [&](int i) {
            // For i = 105 this gives "M,2,A,106,Y,True": depth 105 / 52 = 2, group Groups[52 % 26]
            // = 'A', time 1 + 105 % 200 = 106.
            return unit(i) + "," + QByteArray::number(i / 52) + "," + group(i / 2) + "," +
                   QByteArray::number(1 + i % 200) + ",Y,True";
        });
    const QString siFile =
        WriteFile(dir.path() + "/SI.csv", "ImpOrMet,StartPG,StartSI,StartSIMins,EndSI,EndSIMins,EndPG,Active",
                  [&](int i) {
                      return unit(i) + "," + group(i / 2) + ",0:10," + QByteArray::number(i % 300) +
                             ".5,1:00,60,A,True";
                  });
    const QString rntFile =
        WriteFile(dir.path() + "/RNT.csv", "ImpOrMet,NextDepth,PGAfterSI,RNT,MaxBT,Active", [&](int i) {
            return unit(i) + "," + QByteArray::number(i / 52) + "," + group(i / 2) + "," +
                   QByteArray::number(i % 90) + ",30,True";
        });

    TdtmRDP rdp;
    AddCoreDatasets(rdp);
    rdp.dbRDP().setStore(paths.tableStorePath(), QString());
    SilentUi ui;
    int n = 0;
    for (auto _ : state) {
        // A new set name on each iteration (Bench1, Bench2, ...) keeps each import from meeting an
        // earlier one.
        const QString name = QStringLiteral("Bench%1").arg(++n);
        const TableImportResult r =
            ImportDiveTables(rdp, ui, {name, QStringLiteral("6"), rdpFile, siFile, rntFile});
        // Any outcome other than Kept ends the run with an error instead of timing further
        // imports.
        if (r.outcome != TableImportOutcome::Kept) {
            state.SkipWithError("the generated set was not kept");
            break;
        }
        // Deleting the imported rows is kept out of the timing, so only the import itself is
        // measured.
        state.PauseTiming();
        TableSetStore::DeleteSetRows(rdp, r.setId);
        state.ResumeTiming();
    }
    // Three files of Lines lines each are processed per iteration.
    state.SetItemsProcessed(state.iterations() * 3 * Lines);
}
// A fixed count of three iterations, each a full import.
BENCHMARK(BM_Import100kLinesPerFile)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
