/*
 * Builds the insurance list's naming dialog: one Company Name box bound to Fld::InsureCo of the
 * insurers dataset, with caption and area texts taken from the Insurance entry of TextsOf.
 */
#include "SaveInsure.h"
#include "setup/SettingsLists.h"
#include "widgets/FieldBinders.h"
#include <QLineEdit>
#include "store/DeclaredNames.h"

TfrmSaveInsure::TfrmSaveInsure(Dataset& insurers, QWidget* parent)
    : NamingDialog(TextsOf(SettingsList::Insurance).dialogClass,
                   TextsOf(SettingsList::Insurance).dialogCaption,
                   TextsOf(SettingsList::Insurance).dialogArea, parent) {
    edtDescription = addLineEdit(QStringLiteral("edtDescription"), QStringLiteral("Company Name"));
    new LineEditBinder(insurers, Fld::InsureCo, edtDescription);
}
