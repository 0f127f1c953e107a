/*
 * Dialog for converting weights between pounds and kilograms. The boxes show two texts held by
 * m_conv. A user's edit copies a box's text into it. A convert button, or leaving a box, runs the
 * matching conversion, and render copies the results back. btnSaveClick closes the dialog only
 * when m_conv.Save() reports success.
 */
#include "ConvertWeight.h"
#include "ConversionFrame.h"
#include "base/Trace.h"
#include <QEvent>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

TfrmConvertWeight::TfrmConvertWeight(Dataset& equipment, UiServices& ui, QWidget* parent)
    : QDialog(parent), m_conv(equipment, ui) {
    AddTrace(QStringLiteral("Convert Weight -> Form Creation"));
    QFormLayout* form =
        ConversionFrame::SetUp(this, QStringLiteral("TfrmConvertWeight"), QStringLiteral("Convert Weight"));
    edtLbs = ConversionFrame::AddBox(this, form, QStringLiteral("edtLbs"), QStringLiteral("Lbs"));
    btnConvertLbs =
        ConversionFrame::AddButton(this, form, QStringLiteral("btnConvertLbs"),
                                   QStringLiteral("convert Lbs to Kg"), QStringLiteral("convert Lbs to Kg"));
    edtKg = ConversionFrame::AddBox(this, form, QStringLiteral("edtKg"), QStringLiteral("Kg"));
    btnConvertKG =
        ConversionFrame::AddButton(this, form, QStringLiteral("btnConvertKG"),
                                   QStringLiteral("convert Kg to Lbs"), QStringLiteral("convert Kg to Lbs"));
    btnSave = ConversionFrame::AddSave(this);
    // Tab goes from the pounds box straight to the kilograms box, skipping the convert button
    // between them.
    setTabOrder(edtLbs, edtKg);

    // textEdited carries only the user's edits, so render's setText never copies its own text back
    // into m_conv.
    connect(edtLbs, &QLineEdit::textEdited, this, [this](const QString& t) { m_conv.edtLbs = t; });
    connect(edtKg, &QLineEdit::textEdited, this, [this](const QString& t) { m_conv.edtKg = t; });
    connect(btnConvertLbs, &QPushButton::clicked, this, [this] {
        m_conv.PoundsToKilograms();
        render();
    });
    connect(btnConvertKG, &QPushButton::clicked, this, [this] {
        m_conv.KilogramsToPounds();
        render();
    });
    // Saving goes through btnSaveClick, which is public, so the same step can be run without a
    // click.
    connect(btnSave, &QPushButton::clicked, this, &TfrmConvertWeight::btnSaveClick);
    edtLbs->installEventFilter(this);
    edtKg->installEventFilter(this);
}

void TfrmConvertWeight::Prepare(const QString& bodyWeightText) {
    // Unlike the depth dialog, nothing is cleared first. Show is given only the body weight, and
    // render then shows whatever m_conv holds.
    m_conv.Show(bodyWeightText);
    render();
}

int TfrmConvertWeight::ShowFor(const QString& bodyWeightText) {
    Prepare(bodyWeightText);
    return exec();
}

void TfrmConvertWeight::btnSaveClick() {
    // A refused value or write has been said; the dialog stays open with the numbers typed.
    if (m_conv.Save())
        accept();
}

void TfrmConvertWeight::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ConversionFrame::Centre(this);
    // Each showing starts in the pounds box.
    edtLbs->setFocus();
}

bool TfrmConvertWeight::eventFilter(QObject* watched, QEvent* event) {
    // Leaving a box converts it into the other one.
    if (event->type() == QEvent::FocusOut && isVisible()) {
        if (watched == edtLbs)
            m_conv.PoundsToKilograms();
        else if (watched == edtKg)
            m_conv.KilogramsToPounds();
        render();
    }
    // The base filter's answer is returned, so the event still reaches the box.
    return QDialog::eventFilter(watched, event);
}

void TfrmConvertWeight::render() {
    // Only a box whose text differs from m_conv is set, so an unchanged box keeps its cursor.
    if (edtLbs->text() != m_conv.edtLbs)
        edtLbs->setText(m_conv.edtLbs);
    if (edtKg->text() != m_conv.edtKg)
        edtKg->setText(m_conv.edtKg);
}
