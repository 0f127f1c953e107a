#pragma once
#include "widgets/NamingDialog.h"

class EquipmentEngine;
class QLineEdit;

// TfrmSaveEquipment: names a new equipment list. Its box is bound to the new row of
// qryEquipment; the save goes through the equipment screen's engine.
class TfrmSaveEquipment : public NamingDialog {
    Q_OBJECT
public:
    explicit TfrmSaveEquipment(EquipmentEngine& engine, QWidget* parent = nullptr);
    QLineEdit* edtEquipment = nullptr;

private:
    EquipmentEngine& m_engine;
};
