/*
 * Decides whether an installed program must make the user's stores, says where they will go, calls
 * the given creator, and turns a DataError it throws into an error message and false.
 */
#include "FirstStart.h"
#include "ShellTexts.h"
#include "UiServices.h"
#include "base/AppPaths.h"
#include "data/DataError.h"
#include <QDir>
#include <QFileInfo>

bool CreateStoresOnFirstStart(const AppPaths& paths, UiServices& ui,
                              const std::function<void(const AppPaths&)>& createStores) {
    if (!paths.isPerUser())
        return true;
    // Existing stores are left for the store connection to check.
    if (QFileInfo::exists(paths.mainStorePath()) || QFileInfo::exists(paths.tableStorePath()))
        return true;
    const QString folder = QDir::toNativeSeparators(paths.dataFolder());
    ui.information(ShellTexts::FirstStartMessage(folder));
    // Only DataError is caught here; any other exception leaves this function.
    try {
        createStores(paths);
    } catch (const DataError& e) {
        ui.error(ShellTexts::FirstStartFailed(folder, e.message()));
        return false;
    }
    return true;
}
