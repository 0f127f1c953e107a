#pragma once
#include "widgets/ScreenLeaving.h"
#include <QWidget>
#include <functional>

class DiverChooser;
class EquipmentEngine;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class RecordNavigator;
class SharedState;
class TdtmMain;
class TfrmSaveEquipment;
class UiServices;

// TfrmEquipment: a diver's equipment lists with the recommended ballast weight. The rules and
// what the screen shows live in EquipmentEngine; this widget renders its state and forwards
// the user's events.
class TfrmEquipment : public QWidget, public ScreenLeaving {
    Q_OBJECT
public:
    TfrmEquipment(TdtmMain& dm, SharedState& shared, UiServices& ui, QWidget* parent = nullptr);
    ~TfrmEquipment() override;

    EquipmentEngine& engine() { return *m_engine; }
    // A changed equipment list is offered for saving before another screen takes this one's place.
    bool mayLeave() override;
    // The add-equipment dialog, created after the screen.
    void setSaveDialog(TfrmSaveEquipment* dialog);
    // Runs the equipment report of a list (the report output is the main window's).
    void setPrint(std::function<void(int equipmentId)> print) { m_print = std::move(print); }
    // The weight conversion dialog, given the body weight's text; the button stays off without it.
    void setConvert(std::function<void(const QString& bodyWeight)> convert);

    // The opening's steps around the embedding.
    void OpenLists();
    void SelectCurrentDiver();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void build(TdtmMain& dm, UiServices& ui);
    void render();

    std::unique_ptr<EquipmentEngine> m_engine;
    UiServices& m_ui;
    TfrmSaveEquipment* m_dialog = nullptr;
    std::function<void(int)> m_print;
    std::function<void(const QString&)> m_convert;
    DiverChooser* m_chooser = nullptr;
    QComboBox* cmbDiver = nullptr;
    QCheckBox* chkHideDivers = nullptr;
    QLineEdit* edtEquipName = nullptr;
    QLineEdit* edtBodyWeight = nullptr;
    QComboBox* cmbWeightTypes = nullptr;
    QLabel* lblDiveWeight = nullptr;
    QLabel* lblSuggestWeight = nullptr;
    QPlainTextEdit* memNotes = nullptr;
    QPushButton* btnNew = nullptr;
    QPushButton* btnSave = nullptr;
    QPushButton* btnPrint = nullptr;
    QPushButton* btnConvert = nullptr;
    RecordNavigator* m_navigator = nullptr;
    QList<QWidget*> m_editing; // what EnableEquipmentControls switches
};
