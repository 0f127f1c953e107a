#include "SaveBoats.h"
#include "setup/SettingsLists.h"
#include "widgets/FieldBinders.h"
#include <QLineEdit>

TfrmSaveBoats::TfrmSaveBoats(Dataset& boats, QWidget* parent)
    : NamingDialog(TextsOf(SettingsList::Boats).dialogClass, TextsOf(SettingsList::Boats).dialogCaption,
                   TextsOf(SettingsList::Boats).dialogArea, parent) {
    edtDescription = addLineEdit(QStringLiteral("edtDescription"), QStringLiteral("Description"));
    new LineEditBinder(boats, QStringLiteral("Description"), edtDescription);
}
