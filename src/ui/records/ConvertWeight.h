#pragma once
#include "records/ConversionDialogs.h"
#include <QDialog>

class Dataset;
class QLineEdit;
class UiServices;
class QPushButton;

// TfrmConvertWeight, "Convert Weight": pounds and kilograms of the current equipment list's
// body weight. Leaving a box converts it into the other; the save writes the pounds.
class TfrmConvertWeight : public QDialog {
    Q_OBJECT
public:
    TfrmConvertWeight(Dataset& equipment, UiServices& ui, QWidget* parent = nullptr);
    WeightConversion& conversion() { return m_conv; }

    // The equipment screen's convert button: its body weight copied in, the kilograms worked
    // out at once, shown modally.
    int ShowFor(const QString& bodyWeightText);
    void Prepare(const QString& bodyWeightText); // the same without exec
    void btnSaveClick();

    QLineEdit* edtLbs;
    QLineEdit* edtKg;
    QPushButton* btnConvertLbs;
    QPushButton* btnConvertKG;
    QPushButton* btnSave;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void render();
    WeightConversion m_conv;
};
