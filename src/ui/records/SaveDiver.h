#pragma once
#include "widgets/NamingDialog.h"

class DiversEngine;
class QDateEdit;
class QLabel;
class QLineEdit;

// TfrmSaveDiver, "Add New Diver": the two names of the new diver row and a date of birth with
// its age. Its save hands the three to the divers engine.
class TfrmSaveDiver : public NamingDialog {
    Q_OBJECT
public:
    TfrmSaveDiver(DiversEngine& engine, QWidget* parent = nullptr);

    // The New button's step before showing: empty names, 1 January 1980.
    void Prepare();
    void render();

    QLineEdit* edtFirstName;
    QLineEdit* edtLastName;
    QDateEdit* cmbDOB;
    QLabel* lblAge;

signals:
    void saved(); // the diver was saved and the dialog closed

private:
    void onSave();
    DiversEngine& m_engine;
};
