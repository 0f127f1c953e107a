/*
 * Builds the organisations list's naming dialog with two boxes. The short name is bound to
 * Fld::Organisation and the full name to Fld::Fullname, both of the same organisations dataset.
 */
#include "SaveOrg.h"
#include "setup/SettingsLists.h"
#include "widgets/FieldBinders.h"
#include <QLineEdit>
#include "store/DeclaredNames.h"

TfrmSaveOrg::TfrmSaveOrg(Dataset& organisations, QWidget* parent)
    : NamingDialog(TextsOf(SettingsList::Organisations).dialogClass,
                   TextsOf(SettingsList::Organisations).dialogCaption,
                   TextsOf(SettingsList::Organisations).dialogArea, parent) {
    edtOrganisation = addLineEdit(QStringLiteral("edtOrganisation"), QStringLiteral("Organisation"));
    edtFullname = addLineEdit(QStringLiteral("edtFullname"), QStringLiteral("Organisation Name"));
    new LineEditBinder(organisations, Fld::Organisation, edtOrganisation);
    new LineEditBinder(organisations, Fld::Fullname, edtFullname);
}
