// The dive-table windows of the program: the viewer behind btnTables and "Dive tables", and the
// Tables page of the setup screen (created earlier, so it is there to receive the page).
#include "RDPGrid.h"
#include "TablesPage.h"
#include "app/AppContext.h"
#include "app/Main.h"
#include "store/MainDataModule.h"
#include "app/ScreenHost.h"
#include "app/SharedState.h"
#include "app/WindowRegistry.h"
#include "setup/Settings.h"
#include <QVBoxLayout>

void RegisterTableWindows(WindowRegistry& r) {
    r.add(QStringLiteral("TfrmRDPGrid"), [](AppContext& c) {
        auto* w = new TfrmRDPGrid(c.rdp, c.ui, AppColours::Window(), &c.main);
        w->setMessageSink([&c](const QString& m) { c.shared.setMessage(m); });
        c.main.setOpening(QStringLiteral("btnTables"), [w, &c] {
            c.host.openScreen(QStringLiteral("btnTables"), w, QStringLiteral("Main -> View Dive Tables"),
                              [w] { w->OpenViewer(); });
        });
        if (auto* settings = c.windows.get<TfrmSettings>(QStringLiteral("TfrmSettings"))) {
            auto* page = new TablesPage(c.rdp, c.dm, c.ui, c.dm.paths(), settings);
            settings->tablesPageLayout()->addWidget(page);
            settings->setTablesPageReset([page] { page->Reset(); });
        }
        return w;
    });
}
