/*
 * Shows a kept full-size picture scaled to the label's size, in proportion and centred. It
 * rescales on each setPicture and each resize, and a left click raises clicked.
 */
#include "PictureView.h"
#include <QMouseEvent>

PictureView::PictureView(QWidget* parent) : QLabel(parent)
{
    setAlignment(Qt::AlignCenter);
    setMinimumSize(1, 1);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
}

void PictureView::setPicture(const QPixmap& picture)
{
    m_picture = picture;
    rescale();
}

void PictureView::clearPicture()
{
    m_picture = QPixmap();
    QLabel::clear();
}

QSize PictureView::shownSize() const
{
    return pixmap().isNull() ? QSize() : pixmap().size();
}

void PictureView::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    rescale();
}

void PictureView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        emit clicked();
    QLabel::mousePressEvent(event);
}

void PictureView::rescale()
{
    if (m_picture.isNull()) {
        QLabel::clear();
        return;
    }
    // Scaling always starts from the kept original, never from the shown copy, so shrinking then
    // growing loses no detail; an 800 by 600 picture in a 400 by 400 label shows at 400 by 300.
    QLabel::setPixmap(m_picture.scaled(size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}
