// zelmar: the desktop program.
#include "app/Main.h"
#include "app/AppContext.h"
#include "base/AppPaths.h"
#include "app/CrashGuard.h"
#include "app/CrashReport.h"
#include "app/FirstStart.h"
#include "app/ProgramOptions.h"
#include "app/DailyBackup.h"
#include "app/FreezeWatchdog.h"
#include "store/MainDataModule.h"
#include "app/SharedState.h"
#include "app/Splash.h"
#include "store/StoreSettings.h"
#include "app/StoreStartup.h"
#include "base/Trace.h"
#include "app/Version.h"
#include "app/WidgetUi.h"
#include "app/WindowRegistry.h"
#include "app/ZelmarApplication.h"
#include "store/RDPDataModule.h"
#include "CoreAssembly.h"
#include <QTimer>
#include <cstdio>

int main(int argc, char** argv) {
    // --version and --help print and end before anything needs a display.
    QStringList early;
    for (int i = 1; i < argc; ++i)
        early << QString::fromLocal8Bit(argv[i]);
    if (const std::optional<QString> answer = AnswerWithoutDisplay(early)) {
        std::fputs(answer->toLocal8Bit().constData(), stdout);
        return 0;
    }
    ZelmarApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ZelmarSoftware"));
    QStringList args = app.arguments().mid(1);
    const AppPaths paths = AppPaths::Resolve(TakeAppDirOption(args), QCoreApplication::applicationDirPath());
    const StoreSettings settings = StoreSettings::Load(paths);

    // The crash layer first, so that nothing after this ends the program unreported.
    CrashReporter reporter(paths.applicationFolder(), ProgramVersionText(),
                           QCoreApplication::applicationFilePath());
    reporter.addSecret(settings.password());
    InstallFatalSignalHandlers(reporter);
    InstallTerminateReport(reporter);
    WidgetUi ui;
    CrashGuard guard(reporter);
    app.setCrashGuard(&guard);

    TdtmRDP rdp;
    TdtmMain dm(rdp);
    AddCoreDatasets(dm);
    // Installed, the first start makes the user's stores, saying where, through the same
    // creation as zelmarctl create-stores. Stores on a server are made there once, by
    // zelmarctl create-stores or copy-stores, never by a workstation starting.
    if (settings.engine() == StoreEngine::Sqlite && !CreateStoresOnFirstStart(paths, ui, [](const AppPaths& p) { CreateStores(p, false); }))
        return 1;
    if (!OpenStoresAtStart(dm, paths, settings, ui))
        return 1;

    TfrmSplash splash;
    splash.show();
    splash.repaint();
    QApplication::processEvents();

    SharedState shared;
    WindowRegistry windows;
    TfrmMain frmMain(dm, shared, ui);
    ui.setParent(&frmMain);
    frmMain.setWindows(&windows);
    if (!frmMain.AskDisclaimer())
        return 0;

    AppContext ctx{dm, rdp, shared, ui, frmMain, frmMain.host(), windows};
    RegisterWindows(windows);
    windows.createAll(ctx);

    // The day's backup of the stores starts once the main window shows, off the event thread.
    // A server register is backed up on the server, not by each workstation.
    DailyBackup backup(paths, settings.password(), shared);
    const bool backupHere = settings.engine() == StoreEngine::Sqlite;
    QObject::connect(&frmMain, &TfrmMain::firstShown, &splash, [&splash, &backup, backupHere] {
        splash.close();
        AddTrace(TraceSeparatorStars());
        if (backupHere)
            backup.start(QDate::currentDate());
    });
    frmMain.show();

    FreezeWatchdog watchdog(reporter);
    watchdog.start();
    const int rc = app.exec();
    watchdog.stop();
    app.setCrashGuard(nullptr);
    UninstallFatalSignalHandlers();
    return rc;
}
