/*
 * Registers the ui resources once, through a function-local static initialiser.
 */
#include "UiResources.h"
#include <QtGlobal>

void EnsureUiResources() {
    static const bool done = [] {
        Q_INIT_RESOURCE(ui);
        return true;
    }();
    Q_UNUSED(done);
}
