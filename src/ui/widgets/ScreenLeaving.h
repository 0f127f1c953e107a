#pragma once
#include <functional>

class UiServices;

// A screen that holds edits of its own, asked by the main window before another screen (or the
// home screen) takes its place and before the program ends, so that an unsaved change is saved
// or dropped on purpose rather than lost with the store's closing. Returning false keeps the
// screen shown.
class ScreenLeaving {
public:
    virtual ~ScreenLeaving() = default;
    virtual bool mayLeave() = 0;
};

// The one question every screen asks about a change not yet saved: Yes saves it (a save that
// fails keeps the screen), No drops it, Cancel keeps the screen. True when the screen may go.
bool OfferToSaveBeforeLeaving(UiServices& ui, const std::function<bool()>& save,
                              const std::function<void()>& drop);
