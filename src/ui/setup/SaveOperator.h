#pragma once
#include "widgets/NamingDialog.h"

class Dataset;
class QLineEdit;

// The naming dialog of the operators list; its boxes are bound to the list's new row.
class TfrmSaveOperator : public NamingDialog {
    Q_OBJECT
public:
    explicit TfrmSaveOperator(Dataset& operators, QWidget* parent = nullptr);
    QLineEdit* edtCompanyName = nullptr;
};
