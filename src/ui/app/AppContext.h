#pragma once

class TdtmMain;
class TdtmRDP;
class SharedState;
class UiServices;
class TfrmMain;
class ScreenHost;
class WindowRegistry;

// What a window receives at its creation: the two data modules, the shared state, the user
// interface services, the main window with its screen host, and the other windows.
struct AppContext {
    TdtmMain& dm;
    TdtmRDP& rdp;
    SharedState& shared;
    UiServices& ui;
    TfrmMain& main;
    ScreenHost& host;
    WindowRegistry& windows;
};
