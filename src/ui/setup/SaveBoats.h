#pragma once
#include "widgets/NamingDialog.h"

class Dataset;
class QLineEdit;

// The naming dialog of the boats list; its boxes are bound to the list's new row.
class TfrmSaveBoats : public NamingDialog {
    Q_OBJECT
public:
    explicit TfrmSaveBoats(Dataset& boats, QWidget* parent = nullptr);
    QLineEdit* edtDescription = nullptr;
};
