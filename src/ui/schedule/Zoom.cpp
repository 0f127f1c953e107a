/*
 * A fixed 660 by 500 modal window that shows one picture scaled inside it. Callers set the picture
 * and then exec it; each showing clears the title and writes a trace line.
 */
#include "Zoom.h"
#include "PictureView.h"
#include "ScheduleWindows.h"
#include "base/Trace.h"
#include <QVBoxLayout>

TfrmZoom::TfrmZoom(QWidget* parent) : QDialog(parent), m_img(new PictureView(this)) {
    AddTrace(QStringLiteral("Zoom -> Form Creation"));
    setObjectName(QStringLiteral("frmZoom"));
    // A single fixed border with only the close box.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setModal(true);
    TakeWindowColour(this);
    m_img->setObjectName(QStringLiteral("imgZoom"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_img);
    // The fixed size also fixes the area the PictureView scales into.
    setFixedSize(660, 500);
}

void TfrmZoom::setPicture(const QPixmap& picture) {
    m_img->setPicture(picture);
}

void TfrmZoom::showEvent(QShowEvent* event) {
    AddTrace(QStringLiteral("Zoom -> Show Form"));
    setWindowTitle(QString());
    QDialog::showEvent(event);
}
