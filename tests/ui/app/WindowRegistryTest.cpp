/*
 * Tests that WindowRegistry calls each registered factory once, in the fixed start-up order with
 * unlisted names last, and deletes the windows it made when it is destroyed. A second createAll
 * makes nothing, and a name never registered looks up as null.
 */
#include "app/WindowRegistry.h"
#include "TestSupport.h"
#include "app/AppContext.h"
#include "app/Main.h"
#include "store/MainDataModule.h"
#include "app/SharedState.h"
#include "store/RDPDataModule.h"
#include "CoreAssembly.h"
#include <QPointer>
#include <gtest/gtest.h>

namespace {

TEST(WindowRegistry, CreatesEachRegisteredWindowOnceInTheStartUpOrder) {
    TempAppFolder folder;
    TdtmRDP rdp;
    TdtmMain dm(rdp);
    AddCoreDatasets(dm);
    dm.ConnectStores(folder.paths(), folder.settings());
    RecordingUi ui;
    SharedState shared;
    TfrmMain main(dm, shared, ui);
    // QPointer nulls itself when its widget is deleted, so it outlives the block to show whether
    // the registry deleted the window.
    QPointer<QWidget> debugWindow;
    {
        WindowRegistry windows;
        QStringList calls;
        auto make = [&](const QString& name) {
            // Each factory records its name in calls and returns a bare widget named after it.
            return [&calls, name](AppContext&) {
                calls << name;
                auto* w = new QWidget;
                w->setObjectName(name);
                return w;
            };
        };
        // Registered out of order; created in the start-up order, extras last.
        windows.add(QStringLiteral("TfrmSaveCountry"), make(QStringLiteral("TfrmSaveCountry")));
        windows.add(QStringLiteral("TfrmExtra"), make(QStringLiteral("TfrmExtra")));
        windows.add(QStringLiteral("TfrmDebug"), make(QStringLiteral("TfrmDebug")));
        windows.add(QStringLiteral("TfrmDivePlan"), make(QStringLiteral("TfrmDivePlan")));
        AppContext ctx{dm, rdp, shared, ui, main, main.host(), windows};
        windows.createAll(ctx);
        windows.createAll(ctx); // never twice
        // "TfrmExtra" is not in the start-up order, so it comes after "TfrmSaveCountry", the
        // order's last entry.
        EXPECT_EQ(calls, (QStringList{"TfrmDivePlan", "TfrmDebug", "TfrmSaveCountry", "TfrmExtra"}));
        EXPECT_EQ(windows.window(QStringLiteral("TfrmDebug"))->objectName(), QStringLiteral("TfrmDebug"));
        EXPECT_EQ(windows.window(QStringLiteral("TfrmZoom")), nullptr);
        debugWindow = windows.window(QStringLiteral("TfrmDebug"));
    }
    EXPECT_TRUE(debugWindow.isNull()); // the registry releases its windows at the end

    const QStringList& order = WindowRegistry::CreationOrder();
    // With 32 names, index 30 is the next to last.
    ASSERT_EQ(order.size(), 32);
    EXPECT_EQ(order.first(), QStringLiteral("TfrmDivePlan"));
    EXPECT_EQ(order.at(30), QStringLiteral("TfrmDebug"));
    EXPECT_EQ(order.last(), QStringLiteral("TfrmSaveCountry"));
}
} // namespace
