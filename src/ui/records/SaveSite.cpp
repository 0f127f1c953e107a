/*
 * The add-site dialog: site name and location boxes bound to the given sites dataset, plus an
 * editable operator combo box whose items the caller supplies through setOperators. The save
 * button calls the handler set by setSaveHandler with the site name and the operator text, and
 * closes the dialog only when that handler returns true; when no handler is set, the click does
 * nothing.
 */
#include "SaveSite.h"
#include "widgets/FieldBinders.h"
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include "store/DeclaredNames.h"

TfrmSaveSite::TfrmSaveSite(Dataset& sites, QWidget* parent)
    : NamingDialog(QStringLiteral("TfrmSaveSite"), QStringLiteral("Enter New Dive Site"),
                   QStringLiteral("Save Sites"), parent) {
    edtSiteName = addLineEdit(QStringLiteral("edtSiteName"), QStringLiteral("Site Name"));
    edtLocation = addLineEdit(QStringLiteral("edtLocation"), QStringLiteral("Location"));
    cmbOperator = addComboBox(QStringLiteral("cmbOperator"), QStringLiteral("Operator"));
    cmbOperator->setEditable(true);
    // NoInsert keeps a typed operator name out of the item list, so the list holds only what
    // setOperators gave it.
    cmbOperator->setInsertPolicy(QComboBox::NoInsert);
    cmbOperator->setAccessibleName(QStringLiteral("Operator"));
    cmbOperator->lineEdit()->setAccessibleName(QStringLiteral("Operator"));
    cmbOperator->setMinimumContentsLength(24);
    new LineEditBinder(sites, Fld::SiteName, edtSiteName);
    new LineEditBinder(sites, Fld::Location, edtLocation);
    setEnterMovesToNextBox(true);
    connect(saveButton(), &QPushButton::clicked, this, &TfrmSaveSite::btnSaveClick);
}

void TfrmSaveSite::setOperators(const QStringList& names, int index, const QString& text) {
    cmbOperator->clear();
    cmbOperator->addItems(names);
    // The edit text is set after the index, so the given text replaces the selected item's text;
    // this lets the box start with text that matches none of the items.
    cmbOperator->setCurrentIndex(index);
    cmbOperator->setEditText(text);
}

void TfrmSaveSite::btnSaveClick() {
    if (m_save && m_save(edtSiteName->text(), cmbOperator->currentText()))
        accept();
}
