// The dive sites screen among the program's windows: its opening on the main window, the
// add-site and depth dialogs it opens, and the weight dialog that the equipment screen opens.
#include "ConvertDepth.h"
#include "ConvertWeight.h"
#include "SaveSite.h"
#include "Sites.h"
#include "app/AppContext.h"
#include "app/Main.h"
#include "app/ScreenHost.h"
#include "app/WindowRegistry.h"
#include "schedule/ReportOutput.h"
#include "schedule/Reports.h"
#include "schedule/Zoom.h"
#include "store/MainDataModule.h"
#include <QPixmap>
#include "store/DeclaredNames.h"

void RegisterSiteWindows(WindowRegistry& r) {
    r.add(QStringLiteral("TfrmSites"), [&r](AppContext& c) {
        auto* w = new TfrmSites(c.dm, c.ui);
        w->setPrintHandler(
            [&c, w](int diveSiteId) { ReportOutput(w).Run(BuildDiveSiteReport(c.dm, diveSiteId)); });
        if (r.isRegistered(QStringLiteral("TfrmZoom")))
            w->setZoomHandler([&r](const QImage& picture) {
                if (auto* z = r.get<TfrmZoom>(QStringLiteral("TfrmZoom"))) {
                    z->setPicture(QPixmap::fromImage(picture));
                    z->exec();
                }
            });
        c.main.setOpening(QStringLiteral("btnDiveSites"), [w, &c] {
            c.host.openScreen(QStringLiteral("btnDiveSites"), w, QStringLiteral("Main -> View Dive Sites"),
                              [w] { w->Open(); });
        });
        return w;
    });
    r.add(QStringLiteral("TfrmSaveSite"), [&r](AppContext& c) {
        auto* d = new TfrmSaveSite(c.dm.ds(Qry::qryDiveSites), &c.main);
        if (auto* sites = r.get<TfrmSites>(QStringLiteral("TfrmSites")))
            sites->setSaveSiteDialog(d);
        return d;
    });
    r.add(QStringLiteral("TfrmConvertDepth"), [&r](AppContext& c) {
        auto* d = new TfrmConvertDepth(c.dm, c.ui, &c.main);
        if (auto* sites = r.get<TfrmSites>(QStringLiteral("TfrmSites")))
            sites->setDepthDialog(d);
        return d;
    });
    // The equipment screen looks this dialog up when its convert button is used.
    r.add(QStringLiteral("TfrmConvertWeight"),
          [](AppContext& c) { return new TfrmConvertWeight(c.dm.ds(Qry::qryEquipment), c.ui, &c.main); });
}
