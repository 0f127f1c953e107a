#include "StoreStartup.h"
#include "data/DataError.h"
#include "store/MainDataModule.h"
#include "ShellTexts.h"
#include "UiServices.h"

QString StoreFailureText(const DataError& e) {
    // The second line names the file and the reason, so that the user knows what to mend.
    return ShellTexts::StoreFailure() + QLatin1Char('\n') + e.message();
}

bool OpenStoresAtStart(TdtmMain& dm, const AppPaths& paths, const StoreSettings& settings, UiServices& ui) {
    try {
        dm.ConnectStores(paths, settings);
        if (!dm.cutShortRestoreNote().isEmpty())
            ui.warning(dm.cutShortRestoreNote());
        return true;
    } catch (const DataError& e) {
        ui.error(StoreFailureText(e));
        return false;
    }
}
