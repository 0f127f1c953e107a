#pragma once
#include "widgets/NamingDialog.h"

class Dataset;
class QLineEdit;

// The naming dialog of the countries list; its boxes are bound to the list's new row.
class TfrmSaveCountry : public NamingDialog {
    Q_OBJECT
public:
    explicit TfrmSaveCountry(Dataset& countries, QWidget* parent = nullptr);
    QLineEdit* edtCountry = nullptr;
};
