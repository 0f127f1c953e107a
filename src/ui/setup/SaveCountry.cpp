/*
 * The countries list's naming dialog, with one Country box bound to the countries dataset's
 * Country field through a LineEditBinder.
 */
#include "SaveCountry.h"
#include "setup/SettingsLists.h"
#include "widgets/FieldBinders.h"
#include <QLineEdit>
#include "store/DeclaredNames.h"

TfrmSaveCountry::TfrmSaveCountry(Dataset& countries, QWidget* parent)
    : NamingDialog(TextsOf(SettingsList::Countries).dialogClass,
                   TextsOf(SettingsList::Countries).dialogCaption,
                   TextsOf(SettingsList::Countries).dialogArea, parent) {
    edtCountry = addLineEdit(QStringLiteral("edtCountry"), QStringLiteral("Country"));
    new LineEditBinder(countries, Fld::Country, edtCountry);
}
