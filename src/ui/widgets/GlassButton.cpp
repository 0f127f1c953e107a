/*
 * Paints a custom button in layers, in this order: a vertical gradient body in the back colour, a
 * radial glow from the bottom edge while hovered or pressed, a translucent shine over the upper
 * half, two one-pixel rounded borders, then the icon and the shadowed text. Enter and leave events
 * keep the hover flag, and each setter repaints. A disabled button paints a fixed grey body and
 * dims its icon and text.
 */
#include "GlassButton.h"
#include <QEnterEvent>
#include <QPainter>
#include <QPainterPath>

GlassButton::GlassButton(QWidget* parent)
    : QAbstractButton(parent), m_back(0xA6, 0xCA, 0xF0), m_glow(0x8D, 0xBD, 0xFF) {
    setCursor(Qt::PointingHandCursor);
    setIconSize(QSize(20, 20));
    QFont f = font();
    f.setBold(true);
    setFont(f);
    setAttribute(Qt::WA_Hover);
}

// An equal colour returns early and skips the repaint.
void GlassButton::setBackColor(const QColor& c) {
    if (c == m_back)
        return;
    m_back = c;
    update();
}

void GlassButton::setGlowColor(const QColor& c) {
    m_glow = c;
    update();
}

void GlassButton::setCornerRadius(int r) {
    m_radius = r;
    update();
}

QSize GlassButton::sizeHint() const {
    // Width is text advance plus icon width plus 24 of padding, e.g. 60-pixel text and a 20-pixel
    // icon give 104; height is the taller of font and icon plus 12.
    const QFontMetrics fm(font());
    return {fm.horizontalAdvance(text()) + iconSize().width() + 24,
            std::max(fm.height(), iconSize().height()) + 12};
}

void GlassButton::enterEvent(QEnterEvent* e) {
    m_hover = true;
    update();
    QAbstractButton::enterEvent(e);
}

void GlassButton::leaveEvent(QEvent* e) {
    m_hover = false;
    update();
    QAbstractButton::leaveEvent(e);
}

void GlassButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset puts one-pixel strokes on pixel centres so the antialiased outer border
    // stays sharp. The inner rectangle sits one pixel inside it for the second border.
    const QRectF outer = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const QRectF inner = outer.adjusted(1, 1, -1, -1);
    const qreal r = m_radius;

    // Body: the back colour, darker towards the bottom; the glow rises from below when active.
    QLinearGradient body(inner.topLeft(), inner.bottomLeft());
    QColor base = isEnabled() ? m_back : QColor(0x80, 0x88, 0x99);
    body.setColorAt(0, base.lighter(110));
    // A pressed button darkens the bottom more (140 instead of 125), so the body looks pushed in.
    body.setColorAt(1, base.darker(isDown() ? 140 : 125));
    QPainterPath innerPath;
    innerPath.addRoundedRect(inner, r - 1, r - 1);
    p.fillPath(innerPath, body);
    if (isEnabled() && (m_hover || isDown())) {
        // The glow is centred on the middle of the bottom edge with a radius of 60% of the width
        // and fades to fully transparent at that radius.
        QRadialGradient glow(inner.center().x(), inner.bottom(), inner.width() * 0.6);
        QColor g = m_glow;
        g.setAlpha(isDown() ? 230 : 170);
        glow.setColorAt(0, g);
        g.setAlpha(0);
        glow.setColorAt(1, g);
        p.fillPath(innerPath, glow);
    }

    // Shine over the upper half.
    QPainterPath shine;
    const QRectF top(inner.left() + 1, inner.top() + 1, inner.width() - 2, inner.height() / 2);
    shine.addRoundedRect(top, r - 2, r - 2);
    QLinearGradient sg(top.topLeft(), top.bottomLeft());
    QColor s = m_shine;
    s.setAlpha(isDown() ? 60 : 130);
    sg.setColorAt(0, s);
    s.setAlpha(20);
    sg.setColorAt(1, s);
    p.fillPath(shine, sg);

    // Borders: white outside, black inside.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(m_outer, 1));
    p.drawRoundedRect(outer, r, r);
    p.setPen(QPen(m_inner, 1));
    p.drawRoundedRect(inner, r - 1, r - 1);

    // Picture and text.
    QRect content = rect().adjusted(8, 0, -6, 0);
    if (!icon().isNull()) {
        const QSize is = iconSize();
        const QRect ir(content.left(), (height() - is.height()) / 2, is.width(), is.height());
        icon().paint(&p, ir, Qt::AlignCenter, isEnabled() ? QIcon::Normal : QIcon::Disabled);
        // The text starts 6 pixels to the right of the icon.
        content.setLeft(ir.right() + 6);
    }
    p.setFont(font());
    p.setPen(isEnabled() ? QColor(Qt::white) : QColor(0xD0, 0xD0, 0xD0));
    // A thin dark outline keeps white text legible on the light body.
    p.save();
    // The shadow is drawn one pixel down and right before the text. save and restore bring back
    // the white or grey pen for the text itself.
    p.setPen(QColor(0, 0, 0, 110));
    p.drawText(content.translated(1, 1), Qt::AlignVCenter | Qt::AlignLeft, text());
    p.restore();
    p.drawText(content, Qt::AlignVCenter | Qt::AlignLeft, text());
}
