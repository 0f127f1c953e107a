/*
 * Builds the photo library's naming dialog: a path box bound to Fld::Path of the photos dataset,
 * and a file chooser that offers only JPEG names. A chosen file is traced and handed, with the
 * dataset and the UI services, to SettingsRules::ChoosePhotoPath.
 */
#include "SaveImage.h"
#include "base/Trace.h"
#include "setup/SettingsLists.h"
#include "setup/SettingsRules.h"
#include "widgets/FieldBinders.h"
#include "widgets/FileNameEdit.h"
#include <QLineEdit>
#include "store/DeclaredNames.h"

TfrmSaveImage::TfrmSaveImage(Dataset& photos, UiServices& ui, QWidget* parent)
    : NamingDialog(TextsOf(SettingsList::Photos).dialogClass, TextsOf(SettingsList::Photos).dialogCaption,
                   TextsOf(SettingsList::Photos).dialogArea, parent) {
    edtImage = addLineEdit(QStringLiteral("edtImage"), QStringLiteral("JPEG File"));
    new LineEditBinder(photos, Fld::Path, edtImage);
    edtSelectPic = new FileNameEdit(QStringLiteral("edtSelectPic"), this);
    edtSelectPic->setDialogTitle(QStringLiteral("Please select an image to load"));
    edtSelectPic->setDefaultSuffix(QStringLiteral("jpg"));
    edtSelectPic->setNameFilter(tr("JPEG pictures (*.jpg *.jpeg *.JPG *.JPEG)"));
    addRow(QString(), edtSelectPic);
    // The lambda holds photos and ui by reference, so both must outlive this dialog; with this as
    // context, the connection ends when the dialog is destroyed.
    connect(edtSelectPic, &FileNameEdit::fileChosen, this, [&photos, &ui](const QString& path) {
        AddTrace(QStringLiteral("Save Images -> Picture Change"));
        SettingsRules::ChoosePhotoPath(photos, path, ui);
    });
}
