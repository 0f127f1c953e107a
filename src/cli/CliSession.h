#pragma once
#include "ConsoleUi.h"
#include "CoreAssembly.h"
#include "store/MainDataModule.h"
#include "store/RDPDataModule.h"

// The two data modules connected to the stores of an application folder, as at start-up.
struct CliSession {
    CliSession(const AppPaths& paths, QTextStream& out, QTextStream& err)
        : ui(out, err), main(rdp)
    {
        AddCoreDatasets(main);
        main.ConnectStores(paths, StoreSettings::Load(paths));
        if (!main.cutShortRestoreNote().isEmpty())
            err << main.cutShortRestoreNote() << Qt::endl;
    }
    ConsoleUi ui;
    TdtmRDP rdp;
    TdtmMain main;
};
