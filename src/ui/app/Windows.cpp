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
#include "WindowRegistry.h"

void RegisterDivePlanWindows(WindowRegistry& r);

void RegisterWindows(WindowRegistry& r) {
    r.add(QStringLiteral("TfrmAbout"), [](AppContext& c) { return new TfrmAbout(&c.main); });
    r.add(QStringLiteral("TfrmDebug"), [](AppContext& c) { return new TfrmDebug(c.ui); });
    RegisterDivePlanWindows(r);
}
