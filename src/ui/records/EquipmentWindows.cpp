// The equipment screen among the program's windows: its opening on the main window, its
// add-equipment dialog and its report.
#include "Equipment.h"
#include "SaveEquipment.h"
#include "ConvertWeight.h"
#include "app/AppContext.h"
#include "app/Main.h"
#include "app/ScreenHost.h"
#include "app/SharedState.h"
#include "app/WindowRegistry.h"
#include "records/EquipmentTexts.h"
#include "schedule/ReportOutput.h"
#include "schedule/Reports.h"

void RegisterEquipmentWindows(WindowRegistry& r) {
    r.add(QStringLiteral("TfrmEquipment"), [&r](AppContext& c) {
        auto* w = new TfrmEquipment(c.dm, c.shared, c.ui);
        // The weight dialog is made after this screen, so it is looked up when it is wanted.
        if (r.isRegistered(QStringLiteral("TfrmConvertWeight")))
            w->setConvert([&r](const QString& bodyWeight) {
                if (auto* d = r.get<TfrmConvertWeight>(QStringLiteral("TfrmConvertWeight")))
                    d->ShowFor(bodyWeight);
            });
        // The objects themselves, not the context, which need not outlive the creation.
        TdtmMain& dm = c.dm;
        SharedState& shared = c.shared;
        ScreenHost& host = c.host;
        w->setPrint(
            [&dm, w](int equipmentId) { ReportOutput(w).Run(BuildEquipmentReport(dm, equipmentId)); });
        c.main.setOpening(QStringLiteral("btnEquipment"), [w, &shared, &host] {
            DiverTrackingOff off(shared);
            host.openScreen(
                QStringLiteral("btnEquipment"), w, EquipmentTexts::TraceOpening,
                [w] { w->SelectCurrentDiver(); }, [w] { w->OpenLists(); });
        });
        return w;
    });
    r.add(QStringLiteral("TfrmSaveEquipment"), [&r](AppContext& c) {
        auto* screen = r.get<TfrmEquipment>(QStringLiteral("TfrmEquipment"));
        auto* d = new TfrmSaveEquipment(screen->engine(), &c.main);
        screen->setSaveDialog(d);
        return d;
    });
}
