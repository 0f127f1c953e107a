#pragma once
#include "widgets/NamingDialog.h"

class DiversEngine;
class QLineEdit;

// TfrmSaveHols, "Add a holiday": the name of the new holiday row. Its save always closes it.
class TfrmSaveHols : public NamingDialog {
    Q_OBJECT
public:
    TfrmSaveHols(DiversEngine& engine, QWidget* parent = nullptr);
    QLineEdit* edtDescription;

private:
    DiversEngine& m_engine;
};
