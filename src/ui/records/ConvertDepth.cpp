/*
 * Dialog for converting depths between metres and feet. The boxes show two texts held by m_conv. A
 * user's edit copies a box's text into m_conv, and a convert button or leaving a box runs the
 * matching conversion there. render then copies both texts back into the boxes. Save closes the
 * dialog only when m_conv.Save() returns true. Otherwise it stays open with the boxes as they
 * were.
 */
#include "ConvertDepth.h"
#include "ConversionFrame.h"
#include "base/Trace.h"
#include <QEvent>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

TfrmConvertDepth::TfrmConvertDepth(TdtmMain& dm, UiServices& ui, QWidget* parent)
    : QDialog(parent), m_conv(dm, ui) {
    AddTrace(QStringLiteral("Convert Depth -> Form Creation"));
    QFormLayout* form =
        ConversionFrame::SetUp(this, QStringLiteral("TfrmConvertDepth"), QStringLiteral("Depth Conversion"));
    edtDepthM = ConversionFrame::AddBox(this, form, QStringLiteral("edtDepthM"), QStringLiteral("Depth M"));
    btnConvertM = ConversionFrame::AddButton(this, form, QStringLiteral("btnConvertM"),
                                             QStringLiteral("convert meters to feet"),
                                             QStringLiteral("convert from meters to feet"));
    edtDepthF = ConversionFrame::AddBox(this, form, QStringLiteral("edtDepthF"), QStringLiteral("Depth F"));
    btnConvertF = ConversionFrame::AddButton(this, form, QStringLiteral("btnConvertF"),
                                             QStringLiteral("convert feet to meters"),
                                             QStringLiteral("convert from feet to meters"));
    btnSave = ConversionFrame::AddSave(this);
    // Tab goes from the metres box to the feet box, not to the convert button between them.
    setTabOrder(edtDepthM, edtDepthF);

    // textEdited fires only for the user's changes, so render's setText does not copy text back
    // into m_conv.
    connect(edtDepthM, &QLineEdit::textEdited, this, [this](const QString& t) { m_conv.edtDepthM = t; });
    connect(edtDepthF, &QLineEdit::textEdited, this, [this](const QString& t) { m_conv.edtDepthF = t; });
    connect(btnConvertM, &QPushButton::clicked, this, [this] {
        m_conv.MetresToFeet();
        render();
    });
    connect(btnConvertF, &QPushButton::clicked, this, [this] {
        m_conv.FeetToMetres();
        render();
    });
    connect(btnSave, &QPushButton::clicked, this, [this] {
        if (m_conv.Save())
            accept();
    });
    // The filter catches FocusOut on the two boxes, so leaving one converts it.
    edtDepthM->installEventFilter(this);
    edtDepthF->installEventFilter(this);
}

void TfrmConvertDepth::Prepare(const QString& metresText, const QString& feetText) {
    m_conv.Clear();
    // After Clear, the boxes are brought in line with the empty texts before Show fills them.
    render();
    m_conv.Show(metresText, feetText);
    render();
}

int TfrmConvertDepth::ShowFor(const QString& metresText, const QString& feetText) {
    Prepare(metresText, feetText);
    return exec();
}

void TfrmConvertDepth::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ConversionFrame::Centre(this);
    // Each showing starts in the metres box.
    edtDepthM->setFocus();
}

bool TfrmConvertDepth::eventFilter(QObject* watched, QEvent* event) {
    // Leaving a box converts it into the other one.
    if (event->type() == QEvent::FocusOut && isVisible()) {
        if (watched == edtDepthM)
            m_conv.MetresToFeet();
        else if (watched == edtDepthF)
            m_conv.FeetToMetres();
        render();
    }
    // The base filter decides whether the event goes on, so the box still gets its own focus-out
    // handling.
    return QDialog::eventFilter(watched, event);
}

void TfrmConvertDepth::render() {
    // Only a box whose text differs is set. A box already showing the right text keeps its cursor
    // and selection.
    if (edtDepthM->text() != m_conv.edtDepthM)
        edtDepthM->setText(m_conv.edtDepthM);
    if (edtDepthF->text() != m_conv.edtDepthF)
        edtDepthF->setText(m_conv.edtDepthF);
}
