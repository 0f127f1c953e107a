#include "MainDataModule.h"
#include "base/Trace.h"
#include "store/RDPDataModule.h"
#include "store/StoreBackup.h"
#include "store/StoreCheck.h"
#include "store/StoreLock.h"

TdtmMain::TdtmMain(TdtmRDP& rdp, QObject* parent) : DataModule(QStringLiteral("dbDatabase"), parent), m_rdp(rdp)
{
    setObjectName(QStringLiteral("dtmMain"));
}

TdtmMain::~TdtmMain() = default;

void TdtmMain::ConnectStores(const AppPaths& paths, const StoreSettings& settings)
{
    AddTrace(QStringLiteral("Data -> Data Module Creation"));
    dbDatabase().close();
    SkipSitePictureReload = false;
    DepthSaveActive = false;
    m_paths = paths;
    settings.requireUsable();
    if (settings.engine() == StoreEngine::PostgreSql) {
        // On a server each database is checked over its own connection, main store first.
        dbDatabase().setStore(settings.mainStore(paths), settings.password());
        dbDatabase().open();
        StoreCheck::RequireOnServer(dbDatabase(), StoreKind::Main);
        m_rdp.dbRDP().setStore(settings.tableStore(paths), settings.password());
        m_rdp.dbRDP().open();
        StoreCheck::RequireOnServer(m_rdp.dbRDP(), StoreKind::Table);
        return;
    }
    // Held before the first look at a store file, so that no restore swaps them from here on.
    m_storesInUse.reset();
    m_cutShortRestoreNote.clear();
    m_storesInUse = std::make_unique<StoreLock::Shared>(paths.dataFolder());
    m_cutShortRestoreNote = StoreBackup::FinishCutShortRestore(paths);
    if (!m_cutShortRestoreNote.isEmpty())
        AddTrace(QStringLiteral("Data -> ") + m_cutShortRestoreNote);
    // No data sources to register here: the stores are opened directly by their file paths,
    // each checked first so that a damaged or foreign file is refused before anything touches it.
    // The main store is open before the table store is tried.
    StoreCheck::Require(mainStorePath(), StoreKind::Main);
    dbDatabase().setStore(mainStorePath(), settings.password());
    dbDatabase().open();
    StoreCheck::Require(tableStorePath(), StoreKind::Table);
    m_rdp.dbRDP().setStore(tableStorePath(), settings.password());
    m_rdp.dbRDP().open();
}

QString TdtmMain::maskedMainConnectionText() const
{
    return connection().maskedConnectionText();
}

QString TdtmMain::maskedTableConnectionText() const
{
    return m_rdp.dbRDP().maskedConnectionText();
}
