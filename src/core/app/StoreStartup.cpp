#include "StoreStartup.h"
#include "data/DataError.h"
#include "store/MainDataModule.h"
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
