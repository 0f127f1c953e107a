/*
 * Builds the sizes list's naming dialog with two boxes. The size is bound to Fld::Size and its
 * description to Fld::SizeDescription, both of the sizes dataset.
 */
#include "SaveSizes.h"
#include "setup/SettingsLists.h"
#include "widgets/FieldBinders.h"
#include <QLineEdit>
#include "store/DeclaredNames.h"

TfrmSaveSizes::TfrmSaveSizes(Dataset& sizes, QWidget* parent)
    : NamingDialog(TextsOf(SettingsList::Sizes).dialogClass, TextsOf(SettingsList::Sizes).dialogCaption,
                   TextsOf(SettingsList::Sizes).dialogArea, parent) {
    edtSize = addLineEdit(QStringLiteral("edtSize"), QStringLiteral("Size"));
    edtSizeDescription = addLineEdit(QStringLiteral("edtSizeDescription"), QStringLiteral("Description"));
    new LineEditBinder(sizes, Fld::Size, edtSize);
    new LineEditBinder(sizes, Fld::SizeDescription, edtSizeDescription);
}
