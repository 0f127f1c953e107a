#include "ScreenLeaving.h"
#include "app/UiServices.h"
#include "setup/SettingsRules.h"

bool OfferToSaveBeforeLeaving(UiServices& ui, const std::function<bool()>& save,
                              const std::function<void()>& drop) {
    switch (ui.questionYesNoCancel(SettingsRules::UnsavedChangesQuestion())) {
    case UiServices::Answer::Yes:
        return save();
    case UiServices::Answer::No:
        drop();
        return true;
    default:
        return false;
    }
}
