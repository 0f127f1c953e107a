/*
 * Builds the operators list's naming dialog: one Company Name box bound to Fld::CompanyName of the
 * operators dataset, with texts taken from the Operators entry of TextsOf.
 */
#include "SaveOperator.h"
#include "setup/SettingsLists.h"
#include "widgets/FieldBinders.h"
#include <QLineEdit>
#include "store/DeclaredNames.h"

TfrmSaveOperator::TfrmSaveOperator(Dataset& operators, QWidget* parent)
    : NamingDialog(TextsOf(SettingsList::Operators).dialogClass,
                   TextsOf(SettingsList::Operators).dialogCaption,
                   TextsOf(SettingsList::Operators).dialogArea, parent) {
    edtCompanyName = addLineEdit(QStringLiteral("edtCompanyName"), QStringLiteral("Company Name"));
    new LineEditBinder(operators, Fld::CompanyName, edtCompanyName);
}
