// The sites screen and its dialogs among the program's windows: the button and the menu item
// of the main window open the screen, and the screen finds its dialogs.
#include "CoreAssembly.h"
#include "TestSupport.h"
#include "app/AppContext.h"
#include "app/Main.h"
#include "app/ScreenHost.h"
#include "app/SharedState.h"
#include "app/WindowRegistry.h"
#include "base/Trace.h"
#include "records/ConvertWeight.h"
#include "records/Sites.h"
#include "store/MainDataModule.h"
#include "store/RDPDataModule.h"
#include "widgets/GlassButton.h"
#include <QAction>
#include <QComboBox>
#include <QPushButton>
#include <gtest/gtest.h>

// Adds the sites screen's windows to the registry. It is called before createAll, so get can find
// TfrmSites and TfrmConvertWeight afterwards.
void RegisterSiteWindows(WindowRegistry& r);

namespace {

TEST(SiteWindows, ButtonAndMenuItemOpenTheSitesScreen) {
    TempAppFolder folder;
    TdtmRDP rdp;
    TdtmMain dm(rdp);
    AddCoreDatasets(dm);
    dm.ConnectStores(folder.paths(), folder.settings());
    RecordingUi ui;
    SharedState shared;
    QStringList traces;
    // Every trace line is captured in the local list, so each opener can be checked for the line
    // it writes.
    SetTraceSink([&traces](const QString& l) { traces << l; });
    TfrmMain main(dm, shared, ui);
    {
        WindowRegistry windows;
        RegisterSiteWindows(windows);
        AppContext ctx{dm, rdp, shared, ui, main, main.host(), windows};
        windows.createAll(ctx);
        auto* sites = windows.get<TfrmSites>("TfrmSites");
        ASSERT_NE(sites, nullptr);
        EXPECT_NE(windows.get<TfrmConvertWeight>("TfrmConvertWeight"), nullptr);
        EXPECT_TRUE(sites->findChild<QPushButton*>("btnNew")->isEnabled()); // its dialog was found

        // Each name is looked up first as a glass button and then as a menu action, so one loop
        // covers both the button and the menu item.
        for (const char* opener : {"btnDiveSites", "mnuDiveSites"}) {
            SCOPED_TRACE(opener);
            // The main window goes back to its start screen and the traces are emptied before each
            // opener. The shown screen and the trace checked below then come from this opener
            // alone.
            main.Home();
            traces.clear();
            if (auto* b = main.findChild<GlassButton*>(opener)) {
                ASSERT_TRUE(b->isEnabled());
                b->click();
            } else {
                auto* a = main.findChild<QAction*>(opener);
                ASSERT_NE(a, nullptr);
                ASSERT_TRUE(a->isEnabled());
                a->trigger();
            }
            EXPECT_EQ(main.host().shownScreen(), sites);
            EXPECT_TRUE(traces.contains("Main -> View Dive Sites"));
            // Each way of opening leaves the filter on its first entry.
            EXPECT_EQ(sites->findChild<QComboBox*>("cmbFilterSites")->currentIndex(), 0);
        }
    }
    // The sink's lambda refers to the local list, so it is removed before that list is destroyed.
    SetTraceSink({});
}

} // namespace
