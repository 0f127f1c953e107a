/*
 * Builds the equipment naming dialog: a type combo whose choices are read from the types dataset
 * by Fld::Type, and a description box bound to Fld::MakeDesc of makes. The dialog is set so that
 * Enter steps from one box to the next.
 */
#include "SaveMakes.h"
#include "setup/SettingsLists.h"
#include "widgets/FieldBinders.h"
#include <QComboBox>
#include <QLineEdit>
#include "store/DeclaredNames.h"

TfrmSaveMakes::TfrmSaveMakes(Dataset& makes, Dataset& types, QWidget* parent)
    : NamingDialog(TextsOf(SettingsList::Equipment).dialogClass,
                   TextsOf(SettingsList::Equipment).dialogCaption,
                   TextsOf(SettingsList::Equipment).dialogArea, parent) {
    cmbMakes = addComboBox(QStringLiteral("cmbMakes"), QStringLiteral("Equipment Type"));
    edtDesc = addLineEdit(QStringLiteral("edtDesc"), QStringLiteral("Description"));
    // The type is chosen among the types already present in Makes.
    new LookupComboBinder(makes, Fld::Type, cmbMakes, types, Fld::Type, Fld::Type);
    new LineEditBinder(makes, Fld::MakeDesc, edtDesc);
    setEnterMovesToNextBox(true);
}
