#pragma once
#include "app/SharedState.h"
#include <QString>
#include <QVector>

// What the equipment screen shows besides its bound fields, kept without widgets. Names follow
// the screen's components.
struct EquipmentState {
    // cmbDiver: one page of the chosen list (active or inactive divers) and the shown text.
    QVector<DiverEntry> cmbDiver;
    QString diverText;
    // The names that match what the user is typing, at most one page.
    QVector<DiverEntry> diverMatches;
    bool chkHideDivers = true; // "show active divers only"

    int selectedDiverId = 0;      // written into DiverId at every save
    bool controlsEnabled = false; // EnableEquipmentControls
    bool saveDialogShown = false; // TfrmSaveEquipment is due or open

    QString lblSuggestWeight = QStringLiteral("0 Lbs");
    QString lblSuggestWeightReason; // why no weight is recommended (its tooltip)
    QString lblDiveWeight = QStringLiteral("Dive Weight Lbs");
};
