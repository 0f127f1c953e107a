/*
 * The boats list's naming dialog, with one Description box bound to the boats dataset's
 * Description field through a LineEditBinder.
 */
#include "SaveBoats.h"
#include "setup/SettingsLists.h"
#include "widgets/FieldBinders.h"
#include <QLineEdit>
#include "store/DeclaredNames.h"

TfrmSaveBoats::TfrmSaveBoats(Dataset& boats, QWidget* parent)
    : NamingDialog(TextsOf(SettingsList::Boats).dialogClass, TextsOf(SettingsList::Boats).dialogCaption,
                   TextsOf(SettingsList::Boats).dialogArea, parent) {
    edtDescription = addLineEdit(QStringLiteral("edtDescription"), QStringLiteral("Description"));
    new LineEditBinder(boats, Fld::Description, edtDescription);
}
