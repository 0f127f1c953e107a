#pragma once
#include "widgets/NamingDialog.h"

class Dataset;
class QLineEdit;

// The naming dialog of the organisations list; its boxes are bound to the list's new row.
class TfrmSaveOrg : public NamingDialog {
    Q_OBJECT
public:
    explicit TfrmSaveOrg(Dataset& organisations, QWidget* parent = nullptr);
    QLineEdit* edtOrganisation = nullptr;
    QLineEdit* edtFullname = nullptr;
};
