/*
 * Builds the levels list's naming dialog: one Description box bound to Fld::DiverLevelDesc of the
 * levels dataset, with texts taken from the Levels entry of TextsOf.
 */
#include "SaveLevel.h"
#include "setup/SettingsLists.h"
#include "widgets/FieldBinders.h"
#include <QLineEdit>
#include "store/DeclaredNames.h"

TfrmSaveLevel::TfrmSaveLevel(Dataset& levels, QWidget* parent)
    : NamingDialog(TextsOf(SettingsList::Levels).dialogClass, TextsOf(SettingsList::Levels).dialogCaption,
                   TextsOf(SettingsList::Levels).dialogArea, parent) {
    edtLevelDesc = addLineEdit(QStringLiteral("edtLevelDesc"), QStringLiteral("Description"));
    new LineEditBinder(levels, Fld::DiverLevelDesc, edtLevelDesc);
}
