#pragma once
#include "widgets/NamingDialog.h"

class Dataset;
class QLineEdit;

// The naming dialog of the insurance list; its boxes are bound to the list's new row.
class TfrmSaveInsure : public NamingDialog {
    Q_OBJECT
public:
    explicit TfrmSaveInsure(Dataset& insurers, QWidget* parent = nullptr);
    QLineEdit* edtDescription = nullptr;
};
