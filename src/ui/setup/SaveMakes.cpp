#include "SaveMakes.h"
#include "setup/SettingsLists.h"
#include "widgets/FieldBinders.h"
#include <QComboBox>
#include <QLineEdit>

TfrmSaveMakes::TfrmSaveMakes(Dataset& makes, Dataset& types, QWidget* parent)
    : NamingDialog(TextsOf(SettingsList::Equipment).dialogClass,
                   TextsOf(SettingsList::Equipment).dialogCaption,
                   TextsOf(SettingsList::Equipment).dialogArea, parent) {
    cmbMakes = addComboBox(QStringLiteral("cmbMakes"), QStringLiteral("Equipment Type"));
    edtDesc = addLineEdit(QStringLiteral("edtDesc"), QStringLiteral("Description"));
    // The type is chosen among the types already present in Makes.
    new LookupComboBinder(makes, QStringLiteral("Type"), cmbMakes, types, QStringLiteral("Type"),
                          QStringLiteral("Type"));
    new LineEditBinder(makes, QStringLiteral("MakeDesc"), edtDesc);
    setEnterMovesToNextBox(true);
}
