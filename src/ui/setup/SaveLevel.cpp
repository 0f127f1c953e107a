#include "SaveLevel.h"
#include "setup/SettingsLists.h"
#include "widgets/FieldBinders.h"
#include <QLineEdit>

TfrmSaveLevel::TfrmSaveLevel(Dataset& levels, QWidget* parent)
    : NamingDialog(TextsOf(SettingsList::Levels).dialogClass, TextsOf(SettingsList::Levels).dialogCaption,
                   TextsOf(SettingsList::Levels).dialogArea, parent) {
    edtLevelDesc = addLineEdit(QStringLiteral("edtLevelDesc"), QStringLiteral("Description"));
    new LineEditBinder(levels, QStringLiteral("DiverLevelDesc"), edtLevelDesc);
}
