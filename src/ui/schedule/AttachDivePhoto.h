#pragma once
#include <QDialog>

class QLineEdit;
class TdtmMain;
class UiServices;

// TfrmAttachDivePhoto: saves a JPEG file's path and a description against the current dive.
class TfrmAttachDivePhoto : public QDialog {
    Q_OBJECT
public:
    TfrmAttachDivePhoto(TdtmMain& dm, UiServices& ui, QWidget* parent = nullptr);

    // The dive plan screen's add-photo button: empty fields, then the dialog.
    void Prepare();

signals:
    // After a photo was saved: the dive plan screen puts the focus on its photo grid.
    void photoSaved();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void browse();
    void save();

    TdtmMain& m_dm;
    UiServices& m_ui;
    QLineEdit* m_description;
    QLineEdit* m_picture;
};
