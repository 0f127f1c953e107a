// The divers screen among the program's windows: its openings on the main window and the zoom.
#include "Divers.h"
#include "app/AppContext.h"
#include "app/Main.h"
#include "app/ScreenHost.h"
#include "app/SharedState.h"
#include "app/WindowRegistry.h"
#include "records/DiversEngine.h"
#include "schedule/Zoom.h"
#include <QPixmap>

void RegisterDiverWindows(WindowRegistry& r) {
    r.add(QStringLiteral("TfrmDivers"), [&r](AppContext& c) {
        auto* w = new TfrmDivers(c.dm, c.shared, c.ui, &c.main);
        TfrmDivers::Peers peers;
        // The zoom window is created after this screen; it is looked up when used.
        peers.zoom = [&r](const QImage& picture) {
            if (auto* z = r.get<TfrmZoom>(QStringLiteral("TfrmZoom"))) {
                z->setPicture(QPixmap::fromImage(picture));
                z->exec();
            }
        };
        w->setPeers(std::move(peers));
        c.main.setOpening(QStringLiteral("btnDivers"), [w, &c] {
            c.shared.trackCurrentDiver = false;
            c.host.openScreen(
                QStringLiteral("btnDivers"), w, QStringLiteral("Main -> View Divers"), [w] { w->Opening(); },
                [w] { w->engine().ClearFilter(); });
        });
        return w;
    });
}
