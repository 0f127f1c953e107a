// The windows of the program, created once at start in the order of WindowRegistry. To add a
// window, add one line here: its factory, which also hands its openings to the main window:
//     r.add("TfrmRDPGrid", [](AppContext& c) {
//         auto* w = new TfrmRDPGrid(c);
//         c.main.setOpening("btnTables", [w, &c] { c.host.openScreen("btnTables", w, "Main -> View Dive
//         Tables", [w] { w->Open(); }); }); return w;
//     });
#include "About.h"
#include "AppContext.h"
#include "Debug.h"
#include "Main.h"
#include "ScreenHost.h"
#include "WindowRegistry.h"
#include "schedule/AttachDivePhoto.h"
#include "schedule/SelectSlide.h"
#include "schedule/SlideShow.h"
#include "schedule/Zoom.h"
#include "store/MainDataModule.h"
#include "app/SharedState.h"
#include "setup/Settings.h"
#include <QVBoxLayout>

void RegisterDivePlanWindows(WindowRegistry& r);
void RegisterTableWindows(WindowRegistry& r);
void RegisterEquipmentWindows(WindowRegistry& r);
void RegisterSiteWindows(WindowRegistry& r);
void RegisterDiverWindows(WindowRegistry& r);
void RegisterScheduleScreens(WindowRegistry& r);

void RegisterWindows(WindowRegistry& r) {
    r.add(QStringLiteral("TfrmAbout"), [](AppContext& c) { return new TfrmAbout(&c.main); });
    r.add(QStringLiteral("TfrmDebug"), [](AppContext& c) { return new TfrmDebug(c.ui); });
    r.add(QStringLiteral("TfrmZoom"), [](AppContext& c) { return new TfrmZoom(&c.main); });
    r.add(QStringLiteral("TfrmSlideShow"), [](AppContext& c) {
        auto* w = new TfrmSlideShow(c.dm, c.ui, &c.main);
        c.main.setOpening(QStringLiteral("btnSlideshow"), [w, &c] { ViewSlideshowFromButton(*w, c.ui); });
        c.main.setOpening(QStringLiteral("mnuDiveSlideshow"),
                          [w, &c] { ViewSlideshowFromMenu(*w, [&c] { c.main.ResetNavigation(); }); });
        return w;
    });
    r.add(QStringLiteral("TfrmAttachDivePhoto"), [](AppContext& c) { return new TfrmAttachDivePhoto(c.dm, c.ui, &c.main); });
    r.add(QStringLiteral("TfrmSelectSlide"), [](AppContext& c) {
        return new TfrmSelectSlide(c.windows.get<TfrmSlideShow>(QStringLiteral("TfrmSlideShow"))->state(), &c.main);
    });
    r.add(QStringLiteral("TfrmSettings"), [](AppContext& c) {
        auto* w = new TfrmSettings(c.dm, c.ui, [&c](const QString& m) { c.shared.setMessage(m); });
        // The " Tables " page is filled by the dive-table windows (RegisterTableWindows).
        if (c.windows.isRegistered(QStringLiteral("TfrmZoom")))
            w->setZoomHandler([&c](const QImage& picture) {
                if (auto* z = c.windows.get<TfrmZoom>(QStringLiteral("TfrmZoom"))) {
                    z->setPicture(QPixmap::fromImage(picture));
                    z->exec();
                }
            });
        c.main.setOpening("btnSetup", [w, &c] {
            c.host.openScreen("btnSetup", w, "Main -> View Settings", {}, [w] { w->Open(); });
        });
        return w;
    });
    RegisterDivePlanWindows(r);
    RegisterTableWindows(r);
    RegisterEquipmentWindows(r);
    RegisterSiteWindows(r);
    RegisterDiverWindows(r);
    RegisterScheduleScreens(r);
}
