#pragma once
#include "widgets/NamingDialog.h"

class Dataset;
class QLineEdit;

// The naming dialog of the sizes list; its boxes are bound to the list's new row.
class TfrmSaveSizes : public NamingDialog {
    Q_OBJECT
public:
    explicit TfrmSaveSizes(Dataset& sizes, QWidget* parent = nullptr);
    QLineEdit* edtSize = nullptr;
    QLineEdit* edtSizeDescription = nullptr;
};
