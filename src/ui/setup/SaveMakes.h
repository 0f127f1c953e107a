#pragma once
#include "widgets/NamingDialog.h"

class Dataset;
class QComboBox;
class QLineEdit;

// The naming dialog of the equipment list; its boxes are bound to the list's new row.
class TfrmSaveMakes : public NamingDialog {
    Q_OBJECT
public:
    explicit TfrmSaveMakes(Dataset& makes, Dataset& types, QWidget* parent = nullptr);
    QComboBox* cmbMakes = nullptr;
    QLineEdit* edtDesc = nullptr;
};
