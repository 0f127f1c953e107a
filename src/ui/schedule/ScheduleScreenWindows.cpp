// The calendar, the boat plan and the emergency screen among the program's windows, with their
// openings on the main window.
#include "DiveCal.h"
#include "Emergency.h"
#include "SelectBoatPlan.h"
#include "Zoom.h"
#include "app/AppContext.h"
#include "app/Main.h"
#include "app/MainNavigation.h"
#include "app/ScreenHost.h"
#include "app/SharedState.h"
#include "app/UiServices.h"
#include "app/WindowRegistry.h"
#include "base/Trace.h"
#include "schedule/ScheduleTexts.h"
#include <QPixmap>

// Adds a factory for each of the three screens to the registry under its class name. Each factory
// builds its window and ties the window's opening to a control of the main window.
void RegisterScheduleScreens(WindowRegistry& r) {
    r.add(QStringLiteral("TfrmDiveCal"), [&r](AppContext& c) {
        auto* w = new TfrmDiveCal(c.dm);
        // The zoom hook is set only when the zoom window is registered. That window is looked up
        // at each request, and nothing is shown when the lookup gives none.
        if (r.isRegistered(QStringLiteral("TfrmZoom")))
            w->setZoomHandler([&r](const QImage& picture) {
                if (auto* z = r.get<TfrmZoom>(QStringLiteral("TfrmZoom"))) {
                    z->setPicture(QPixmap::fromImage(picture));
                    z->exec();
                }
            });
        c.main.setOpening(QStringLiteral("btnCalendar"), [w, &c] {
            c.host.openScreen(QStringLiteral("btnCalendar"), w, ScheduleTexts::Trace::CalendarOpening,
                              [w] { w->Open(); });
        });
        return w;
    });
    r.add(QStringLiteral("TfrmBoatPlan"), [](AppContext& c) {
        auto* w = new TfrmBoatPlan(c.dm, c.ui, &c.main);
        // A dialog over the shown screen: the screen keeps its data and its button is lit again
        // when the dialog closes.
        c.main.setOpening(QStringLiteral("btnBoatPlan"), [w, &c] {
            MainNavigation& nav = c.host.navigation();
            // The highlighted navigation button is remembered so it can be lit again once the
            // modal dialog closes.
            const QString before = nav.highlighted();
            c.host.openModal(ScheduleTexts::Trace::BoatPlanOpening, [w, &nav, &c] {
                {
                    // The busy cursor covers only the highlight and Prepare; its scope ends before
                    // exec, so the dialog is used with the normal cursor.
                    BusyCursor busy(c.ui);
                    nav.Highlight(QStringLiteral("btnBoatPlan"));
                    w->Prepare();
                }
                w->exec();
            });
            nav.Highlight(before);
        });
        return w;
    });
    r.add(QStringLiteral("TfrmEmergency"), [](AppContext& c) {
        auto* w = new TfrmEmergency(c.dm, c.ui);
        c.main.setOpening(QStringLiteral("mnuEmergency"), [w, &c] {
            // An empty button name is passed because the screen opens from a menu item. The text
            // Open returns becomes the shared message, and the second callback reloads the main
            // window's background pictures.
            c.host.openScreen(
                QString(), w, ScheduleTexts::Trace::EmergencyOpening,
                [w, &c] { c.shared.setMessage(w->Open()); }, [&c] { c.main.LoadBackgroundPictures(); });
        });
        return w;
    });
}
