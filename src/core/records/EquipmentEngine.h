#pragma once
#include "EquipmentState.h"
#include "records/BallastWeight.h"
#include <QObject>
#include <functional>

class Dataset;
class SharedState;
class TdtmMain;
class UiServices;

// The equipment screen without widgets: the diver choice, the lists of the chosen diver in
// qryEquipment, the add-equipment dialog's save, the screen's save and the recommended
// ballast, which follows every change of the current list (dtsEquipmentDataChange).
class EquipmentEngine : public QObject {
    Q_OBJECT
public:
    // How many names the diver chooser loads at a time.
    static constexpr int DiverPageRows = 100;

    EquipmentEngine(TdtmMain& dm, SharedState& shared, UiServices& ui, QObject* parent = nullptr);

    EquipmentState& state() { return m_state; }
    const EquipmentState& state() const { return m_state; }
    Dataset& equipment() const { return m_equipment; }

    // The opening, after the main window's reset: the look-up lists and the diver list
    // (OpenLists), then, once the screen is embedded, the current diver (SelectCurrentDiver).
    // Current-diver tracking is off for the whole opening (the caller's DiverTrackingOff).
    void OpenLists();
    void SelectCurrentDiver();

    void LoadDiverList();
    void HideDiversClicked(bool activeOnly);
    // The chooser's search as the user types: fills diverMatches.
    void SearchDivers(const QString& typed);
    // A diver picked from the list (cmbDiver or the matches) or a name typed and confirmed.
    void ChooseDiver(DiverEntry diver); // a copy: the lists it may come from are refilled
    void ChooseDiverByName(const QString& name);

    void EnableEquipmentControls(bool enable);
    // btnNew, and a diver without lists: a new row and the dialog.
    void NewEquipment();
    // The dialog's save; true when the row was saved and the dialog may close.
    bool SaveNewEquipment(const QString& name);
    // The dialog closed without a save: the new row is dropped rather than left to be posted
    // later without its diver.
    void SaveDialogClosed();

    // btnSave. A failure is not caught here: it reaches the application's error report.
    void Save();
    // btnPrint: `output` builds and runs the report of the given list; a data failure becomes
    // the error message. Returns whether it ran.
    bool Print(const std::function<void(int equipmentId)>& output);

    // The recommendation from the current list; failures leave the labels as they were.
    void CalcBallastWeight();

signals:
    void stateChanged();

private:
    void LoadDiversEquipment(std::optional<int> knownId);
    void GetEquipment(std::optional<int> knownId);
    std::optional<Ballast::SuitFigures> SuitRow(const QString& query, const QString& param,
                                                const QVariant& typeId, const QString& percent,
                                                const QString& additional);
    QVector<DiverEntry> DiversMatching(const QString& filter);

    TdtmMain& m_dm;
    SharedState& m_shared;
    UiServices& m_ui;
    Dataset& m_equipment;
    EquipmentState m_state;
};
