#pragma once
#include "records/ConversionDialogs.h"
#include <QDialog>

class QLineEdit;
class QPushButton;
class TdtmMain;
class UiServices;

// TfrmConvertDepth, "Depth Conversion": metres and feet of the current dive site. Leaving a box
// converts it into the other; the save writes both depths.
class TfrmConvertDepth : public QDialog {
    Q_OBJECT
public:
    TfrmConvertDepth(TdtmMain& dm, UiServices& ui, QWidget* parent = nullptr);
    DepthConversion& conversion() { return m_conv; }

    // The sites screen's convert button: both boxes emptied, then the screen's depths copied
    // in, shown modally.
    int ShowFor(const QString& metresText, const QString& feetText);
    void Prepare(const QString& metresText, const QString& feetText); // the same without exec

    QLineEdit* edtDepthM;
    QLineEdit* edtDepthF;
    QPushButton* btnConvertM;
    QPushButton* btnConvertF;
    QPushButton* btnSave;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void render();
    DepthConversion m_conv;
};
