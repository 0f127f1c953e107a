#pragma once

// A screen that holds edits of its own, asked by the main window before another screen (or the
// home screen) takes its place, so that an unsaved change is saved or dropped on purpose rather
// than lost with the store's closing. Returning false keeps the screen shown.
class ScreenLeaving {
public:
    virtual ~ScreenLeaving() = default;
    virtual bool mayLeave() = 0;
};
