#pragma once
#include "widgets/NamingDialog.h"

class Dataset;
class FileNameEdit;
class QLineEdit;
class UiServices;

// The naming dialog of the photo library: the path box and a picture chooser. Choosing a file
// stores the new row at once; the dialog's save then posts again and walks to it.
class TfrmSaveImage : public NamingDialog {
    Q_OBJECT
public:
    TfrmSaveImage(Dataset& photos, UiServices& ui, QWidget* parent = nullptr);
    QLineEdit* edtImage = nullptr;
    FileNameEdit* edtSelectPic = nullptr;
};
