#pragma once
#include "widgets/NamingDialog.h"

class Dataset;
class QLineEdit;

// The naming dialog of the levels list; its boxes are bound to the list's new row.
class TfrmSaveLevel : public NamingDialog {
    Q_OBJECT
public:
    explicit TfrmSaveLevel(Dataset& levels, QWidget* parent = nullptr);
    QLineEdit* edtLevelDesc = nullptr;
};
