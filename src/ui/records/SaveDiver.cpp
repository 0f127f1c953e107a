/*
 * The "Add New Diver" dialog: two name boxes bound to the divers dataset, a calendar date box and
 * an age label. Every date change goes to DiversEngine, which puts the age text and its reason
 * into its state, and the dialog redraws the label whenever the engine's stateChanged fires.
 * Prepare resets the boxes before the dialog is shown. The save passes both names and the date to
 * SaveNewDiver, and only a true result closes the dialog and emits saved.
 */
#include "SaveDiver.h"
#include "data/Dataset.h"
#include "records/DiversEngine.h"
#include "widgets/FieldBinders.h"
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include "store/DeclaredNames.h"

TfrmSaveDiver::TfrmSaveDiver(DiversEngine& engine, QWidget* parent)
    : NamingDialog(QStringLiteral("TfrmSaveDiver"), QStringLiteral("Add New Diver"),
                   QStringLiteral("Save Diver"), parent),
      m_engine(engine) {
    edtFirstName = addLineEdit(QStringLiteral("edtFirstName"), QStringLiteral("First Name"));
    edtLastName = addLineEdit(QStringLiteral("edtLastName"), QStringLiteral("Last Name"));
    new LineEditBinder(engine.divers(), Fld::FirstName, edtFirstName);
    new LineEditBinder(engine.divers(), Fld::LastName, edtLastName);
    cmbDOB = new QDateEdit(this);
    cmbDOB->setObjectName(QStringLiteral("cmbDOB"));
    cmbDOB->setCalendarPopup(true);
    cmbDOB->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    addRow(QStringLiteral("DOB"), cmbDOB);
    // The label reads "0" only until the first render replaces it with the engine's age text.
    lblAge = new QLabel(QStringLiteral("0"), this);
    lblAge->setObjectName(QStringLiteral("lblAge"));
    lblAge->setStyleSheet(QStringLiteral("color: white;"));
    addRow(QStringLiteral("Age"), lblAge);
    setEnterMovesToNextBox(true);
    // dateChanged reports each step while the date is being picked or typed; editingFinished below
    // sends the date again once editing ends, so the engine also gets the date the box settles on.
    connect(cmbDOB, &QDateEdit::dateChanged, this,
            [this](const QDate& d) { m_engine.SaveDiverDateChanged(d); });
    connect(cmbDOB, &QDateEdit::editingFinished, this,
            [this] { m_engine.SaveDiverDateChanged(cmbDOB->date()); });
    connect(saveButton(), &QPushButton::clicked, this, &TfrmSaveDiver::onSave);
    // The connection is to the shared engine, so an age change that another caller of the engine
    // causes also redraws this label.
    connect(&engine, &DiversEngine::stateChanged, this, &TfrmSaveDiver::render);
}

void TfrmSaveDiver::Prepare() {
    edtFirstName->clear();
    edtLastName->clear();
    // setDate emits dateChanged only when the date actually differs, so the explicit render below
    // still draws the age when the default date was already set.
    cmbDOB->setDate(m_engine.NewDiverBirthDate());
    render();
}

void TfrmSaveDiver::render() {
    lblAge->setText(m_engine.state().saveDiverAge);
    lblAge->setToolTip(m_engine.state().saveDiverAgeReason);
}

void TfrmSaveDiver::onSave() {
    if (!m_engine.SaveNewDiver(edtFirstName->text(), edtLastName->text(), cmbDOB->date()))
        return; // the dialog stays open, the row still new
    // accept comes before saved, so anything listening already sees the dialog closed.
    accept();
    emit saved();
}
