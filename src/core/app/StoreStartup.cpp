#include "StoreStartup.h"
#include "DataError.h"
#include "MainDataModule.h"
#include "ShellTexts.h"
#include "UiServices.h"

bool OpenStoresAtStart(TdtmMain& dm, const AppPaths& paths, const StoreSettings& settings, UiServices& ui) {
    try {
        dm.ConnectStores(paths, settings);
        return true;
    } catch (const DataError&) {
        ui.error(ShellTexts::StoreFailure());
        return false;
    }
}
