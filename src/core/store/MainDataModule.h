#pragma once
#include "base/AppPaths.h"
#include "data/DataModule.h"
#include "store/StoreSettings.h"
#include <memory>

class TdtmRDP;
namespace StoreLock {
class Shared;
}

// TdtmMain: the main store's connection dbDatabase, every main-store dataset, and the
// installation state worked out at start. The subsystems declare the datasets; the core's
// assembly adds them (AddCoreDatasets).
class TdtmMain : public DataModule {
    Q_OBJECT
public:
    TdtmMain(TdtmRDP& rdp, QObject* parent = nullptr);
    ~TdtmMain() override;

    // The creation handler's store connection steps: paths, connection texts, then the main
    // store before the table store, each checked before it is opened. Throws StoreUnusable when
    // either store cannot be used. Store files are held in use (StoreLock) from here until the
    // module ends, and a restore cut short is finished or undone first.
    void ConnectStores(const AppPaths& paths, const StoreSettings& settings);
    // What ConnectStores did about a restore cut short, in one line; empty when there was none.
    const QString& cutShortRestoreNote() const { return m_cutShortRestoreNote; }

    Connection& dbDatabase() { return connection(); }
    TdtmRDP& rdp() { return m_rdp; }

    const AppPaths& paths() const { return m_paths; }
    QString applicationFolder() const { return m_paths.applicationFolder(); }
    QString dataFolder() const { return m_paths.dataFolder(); }
    QString mainStorePath() const { return m_paths.mainStorePath(); }
    QString tableStorePath() const { return m_paths.tableStorePath(); }
    QString maskedMainConnectionText() const;
    QString maskedTableConnectionText() const;

    // The dive-site screen's suppression flags.
    bool SkipSitePictureReload = false;
    bool DepthSaveActive = false;
    // The path of the dive photograph the plan screen shows, "No Image Available" when it shows
    // the placeholder.
    QString CurrentPicturePath;

private:
    TdtmRDP& m_rdp;
    AppPaths m_paths;
    std::unique_ptr<StoreLock::Shared> m_storesInUse;
    QString m_cutShortRestoreNote;
};
