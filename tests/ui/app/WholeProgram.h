#pragma once
// The program's main window with every window registered and created, as the program starts.
#include "TestSupport.h"
#include "app/AppContext.h"
#include "app/Main.h"
#include "app/ScreenHost.h"
#include "app/SharedState.h"
#include "app/WindowRegistry.h"
#include "store/MainDataModule.h"
#include "store/RDPDataModule.h"
#include "store/StoreSettings.h"
#include "CoreAssembly.h"
#include <memory>

struct WholeProgram {
    TempAppFolder folder;
    TdtmRDP rdp;
    TdtmMain dm{rdp};
    RecordingUi ui;
    SharedState shared;
    // Declared before the main window, so that the main window goes first, as in main().
    WindowRegistry windows;
    std::unique_ptr<TfrmMain> main;
    std::unique_ptr<AppContext> ctx;

    // On a fresh register, or on the demo register with `demo`.
    explicit WholeProgram(bool demo = false) : folder(true, demo) {
        AddCoreDatasets(dm);
        dm.ConnectStores(folder.paths(), folder.settings());
        main = std::make_unique<TfrmMain>(dm, shared, ui, [](int) { return 1; });
        main->setWindows(&windows);
        ctx = std::make_unique<AppContext>(AppContext{dm, rdp, shared, ui, *main, main->host(), windows});
        RegisterWindows(windows);
        windows.createAll(*ctx);
    }
    ~WholeProgram() {
        ctx.reset();
        main.reset();
    }
};
