// The plan screen among the program's windows: its openings on the main window and the other
// windows it uses (report output, zoom, photo dialogs and slideshow).
#include "DivePlan.h"
#include "app/AppContext.h"
#include "app/Main.h"
#include "app/ScreenHost.h"
#include "app/WindowRegistry.h"
#include "schedule/AttachDivePhoto.h"
#include "schedule/ReportOutput.h"
#include "schedule/Reports.h"
#include "schedule/SelectSlide.h"
#include "schedule/SlideShow.h"
#include "schedule/Zoom.h"
#include <QPixmap>

void RegisterDivePlanWindows(WindowRegistry& r)
{
    r.add(QStringLiteral("TfrmDivePlan"), [&r](AppContext& c) {
        auto* w = new TfrmDivePlan(c.dm, c.shared, c.ui);
        TfrmDivePlan::Peers peers;
        peers.host = [&c, w](const QString& button, const QString& trace, std::function<void()> opening,
                             std::function<void()> beforeEmbed) { c.host.openScreen(button, w, trace, opening, beforeEmbed); };
        peers.print = [&c, w](int planId) { ReportOutput(w).Run(BuildDiveLogReport(c.dm, planId)); };
        // Windows created after this screen are looked up when used; a window the program does
        // not have leaves its button disabled.
        if (r.isRegistered(QStringLiteral("TfrmZoom")))
            peers.zoom = [&r](const QImage& picture) {
                if (auto* z = r.get<TfrmZoom>(QStringLiteral("TfrmZoom"))) {
                    z->setPicture(QPixmap::fromImage(picture));
                    z->exec();
                }
            };
        if (r.isRegistered(QStringLiteral("TfrmAttachDivePhoto")))
            peers.addPhoto = [&r, w] {
                if (auto* d = r.get<TfrmAttachDivePhoto>(QStringLiteral("TfrmAttachDivePhoto"))) {
                    d->Prepare();
                    if (d->exec() == QDialog::Accepted)
                        if (auto* grid = w->findChild<QWidget*>(QStringLiteral("grdPhotos")))
                            grid->setFocus(); // the saved photo is the grid's current row
                }
            };
        if (r.isRegistered(QStringLiteral("TfrmSelectSlide")) && r.isRegistered(QStringLiteral("TfrmSlideShow")))
            peers.slideshow = [&r] {
                auto* chooser = r.get<TfrmSelectSlide>(QStringLiteral("TfrmSelectSlide"));
                auto* show = r.get<TfrmSlideShow>(QStringLiteral("TfrmSlideShow"));
                if (chooser && show)
                    ViewDiveSlideshow(*chooser, *show);
            };
        w->setPeers(std::move(peers));
        c.main.setOpening(QStringLiteral("btnPlanDive"), [w] { w->OpenPlanADive(); });
        c.main.setOpening(QStringLiteral("btnDiveLog"), [w] { w->OpenDiveLog(); });
        return w;
    });
}
