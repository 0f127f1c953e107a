/*
 * Wraps drop so that dropping counts as leaving, then asks the shared unsaved-changes question
 * through ListEditing::AskBeforeLeaving.
 */
#include "ScreenLeaving.h"
#include "setup/ListEditing.h"
#include "setup/SettingsRules.h"

bool OfferToSaveBeforeLeaving(UiServices& ui, const std::function<bool()>& save,
                              const std::function<void()>& drop) {
    return ListEditing::AskBeforeLeaving(ui, SettingsRules::UnsavedChangesQuestion(), save, [&] {
        drop();
        return true;
    });
}
