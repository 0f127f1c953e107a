// The windows of the program, created once at start in the order of WindowRegistry. To add a
// window, add its factory here; the factory hands the window's openings to the main window, and
// ScreenHost::openScreen gives every embedded screen the same opening steps.
#include "About.h"
#include "AppContext.h"
#include "Debug.h"
#include "Main.h"
#include "ScreenHost.h"
#include "WindowRegistry.h"
#include "app/SharedState.h"
#include "setup/Settings.h"

void RegisterWindows(WindowRegistry& r) {
    r.add(QStringLiteral("TfrmSettings"), [](AppContext& c) {
        auto* w = new TfrmSettings(c.dm, c.ui, [&c](const QString& m) { c.shared.setMessage(m); });
        c.main.setOpening(QStringLiteral("btnSetup"), [w, &c] {
            // The setup screen prepares its pages before it is embedded.
            c.host.openScreen(QStringLiteral("btnSetup"), w, QStringLiteral("Main -> View Settings"), {},
                              [w] { w->Open(); });
        });
        return w;
    });
    r.add(QStringLiteral("TfrmAbout"), [](AppContext& c) { return new TfrmAbout(&c.main); });
    r.add(QStringLiteral("TfrmDebug"), [](AppContext& c) { return new TfrmDebug(c.ui); });
}
