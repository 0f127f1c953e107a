#include "MainDataModule.h"
#include "base/Trace.h"
#include "store/RDPDataModule.h"

TdtmMain::TdtmMain(TdtmRDP& rdp, QObject* parent) : DataModule(QStringLiteral("dbDatabase"), parent), m_rdp(rdp)
{
    setObjectName(QStringLiteral("dtmMain"));
}

void TdtmMain::ConnectStores(const AppPaths& paths, const StoreSettings& settings)
{
    AddTrace(QStringLiteral("Data -> Data Module Creation"));
    dbDatabase().close();
    SkipSitePictureReload = false;
    DepthSaveActive = false;
    m_paths = paths;
    // No data sources to register here: the stores are opened directly by their file paths.
    const QString mainText = Connection::BuildConnectionText(mainStorePath(), settings.password());
    const QString tableText = Connection::BuildConnectionText(tableStorePath(), settings.password());
    m_maskedMain = Connection::MaskPassword(mainText, settings.password());
    m_maskedTable = Connection::MaskPassword(tableText, settings.password());
    // The main store is open before the table store is tried.
    dbDatabase().setConnectionText(mainText);
    dbDatabase().open();
    m_rdp.dbRDP().setConnectionText(tableText);
    m_rdp.dbRDP().open();
}
