#include "TableSeed.h"
#include "DiveTableImport.h"
#include "data/Connection.h"
#include "data/DataError.h"
#include "app/UiServices.h"
#include "TableDatasets.h"
#include "store/RDPDataModule.h"

namespace {

// The seed runs without a user: any message of the import means the shipped files are wrong.
class SeedUi : public UiServices {
public:
    void information(const QString&) override {}
    void warning(const QString& t) override { throw DataError(QStringLiteral("DummyData: ") + t); }
    void error(const QString& t) override { throw DataError(QStringLiteral("DummyData: ") + t); }
    Answer question(const QString&, QuestionIcon = QuestionIcon::Question) override { return Answer::Ok; }
    void setBusy(bool) override {}
    bool openWithDesktop(const QString&) override { return false; }
    void processEvents() override {}
};

} // namespace

// The resources live in a static library: register them before the first read. The macro
// declares a global function, so this stays outside any namespace.
static void InitCoreResources() {
    Q_INIT_RESOURCE(core);
}

void SeedTableStore(Connection& c) {
    InitCoreResources();
    TdtmRDP rdp;
    rdp.addAll(RDPTableDatasets());
    rdp.dbRDP().useStoreOf(c);
    SeedUi ui;
    // The sample set is compiled in, and goes through the same import as any other set.
    const TableImportRequest request{
        QStringLiteral("DummyData"), QStringLiteral("6"), QStringLiteral(":/core/DummyData/RDP_data.csv"),
        QStringLiteral(":/core/DummyData/SI_data.csv"), QStringLiteral(":/core/DummyData/RNT_data.csv")};
    const TableImportResult r = ImportDiveTables(rdp, ui, request);
    rdp.dbRDP().close();
    if (r.outcome != TableImportOutcome::Kept || r.setId != 1)
        throw DataError(QStringLiteral("The sample set DummyData could not be made:\n") +
                        r.log.join(QLatin1Char('\n')));
}
