/*
 * Checks that the table viewer is built by the window registry, opened by the main window's tables
 * button, and passes its cell messages to the main window's label. The data modules, shared state
 * and recording UI are wired by hand first. Then the main window learns the registry, the table
 * windows are registered, and createAll builds them from one context. RegisterTableWindows has to
 * run before createAll, or get() finds no viewer.
 */
#include "TestSupport.h"
#include "app/AppContext.h"
#include "app/Main.h"
#include "app/ScreenHost.h"
#include "store/MainDataModule.h"
#include "app/SharedState.h"
#include "store/StoreSettings.h"
#include "app/WindowRegistry.h"
#include "store/RDPDataModule.h"
#include "tables/CrosstabGridView.h"
#include "tables/RDPGrid.h"
#include "widgets/GlassButton.h"
#include "CoreAssembly.h"
#include <QLabel>
#include <gtest/gtest.h>

// Adds the table windows to the registry; the test calls it before createAll so the viewer is
// built with the rest.
void RegisterTableWindows(WindowRegistry& r);

// The viewer is made by the window registry and opened by the main window's button; its cell
// messages reach the main window's message label.
TEST(TableWindows, TablesButtonOpensTheViewerOnTheMetricMatrix) {
    TempAppFolder app;
    TdtmRDP rdp;
    TdtmMain dm(rdp);
    AddCoreDatasets(dm);
    // The stores are connected before any window exists, so the windows open on data that is
    // already loaded.
    dm.ConnectStores(app.paths(), StoreSettings::Load(app.path()));
    SharedState shared;
    RecordingUi ui;
    WindowRegistry windows;
    auto main = std::make_unique<TfrmMain>(dm, shared, ui, [](int) { return 1; });
    main->setWindows(&windows);
    RegisterTableWindows(windows);
    // The context hands every registered window the same modules, shared state, UI and main-window
    // host.
    AppContext ctx{dm, rdp, shared, ui, *main, main->host(), windows};
    windows.createAll(ctx);
    auto* viewer = windows.get<TfrmRDPGrid>(QStringLiteral("TfrmRDPGrid"));
    ASSERT_NE(viewer, nullptr);

    auto* button = main->findChild<GlassButton*>(QStringLiteral("btnTables"));
    ASSERT_TRUE(button && button->isEnabled());
    main->show();
    button->click();
    EXPECT_EQ(main->host().shownScreen(), viewer);
    auto* grid = viewer->findChild<CrosstabGridView*>(QStringLiteral("grdRDP"));
    ASSERT_TRUE(grid->isVisible());
    EXPECT_EQ(viewer->currentTableSet(), 1);
    // Choosing this cell sets the shared message, and the main window's label shows that same
    // text.
    grid->setCurrentCell(0, 14);
    EXPECT_EQ(shared.message(), "Beyond recommended recreational no-decompression limits");
    EXPECT_EQ(main->findChild<QLabel*>(QStringLiteral("lblDiveTable"))->text(), shared.message());
}
