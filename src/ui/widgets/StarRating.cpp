/*
 * Draws one gold star pixmap and puts five copies in a row of fixed 24-px labels. The rating shows
 * as how many of them, from the left, are visible. Rating text goes through
 * SettingsRules::StarsForRating, and text that yields no count leaves the stars as they were.
 */
#include "StarRating.h"
#include "setup/SettingsRules.h"
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

QPixmap StarRating::StarPicture(int size) {
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    // The centre moves down by 4% of the size because the top point reaches the full outer radius
    // while the lower tips reach only about 0.81 of it below the centre.
    const QPointF c(size / 2.0, size / 2.0 + size * 0.04);
    const double outer = size * 0.48, inner = outer * 0.45;
    // Ten vertices alternate between the outer and inner radius 36° apart, starting straight up at
    // -90°.
    for (int i = 0; i < 10; ++i) {
        const double r = (i % 2) ? inner : outer;
        const double a = -M_PI / 2 + i * M_PI / 5;
        const QPointF pt(c.x() + r * std::cos(a), c.y() + r * std::sin(a));
        if (i == 0)
            path.moveTo(pt);
        else
            path.lineTo(pt);
    }
    path.closeSubpath();
    p.setPen(QPen(QColor(0xB0, 0x7A, 0x00), 1));
    p.setBrush(QColor(0xFF, 0xC8, 0x1E));
    p.drawPath(path);
    return pm;
}

StarRating::StarRating(const QString& namePrefix, QWidget* parent) : QWidget(parent) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    const QPixmap star = StarPicture(24);
    for (int i = 1; i <= 5; ++i) {
        auto* l = new QLabel(this);
        l->setObjectName(namePrefix + QString::number(i));
        l->setPixmap(star);
        l->setFixedSize(24, 24);
        QSizePolicy sp = l->sizePolicy();
        // Hidden stars keep their space, so the visible ones stay in place at the left and the
        // row's width never changes.
        sp.setRetainSizeWhenHidden(true);
        l->setSizePolicy(sp);
        layout->addWidget(l);
        m_labels << l;
    }
    layout->addStretch();
    setStars(0);
}

void StarRating::showRatingText(const QString& ratingText) {
    if (const auto n = SettingsRules::StarsForRating(ratingText))
        setStars(*n);
}

void StarRating::setStars(int count) {
    // Clamped to 0 to 5, so setStars(7) shows all five and stars() returns 5. The first m_stars
    // labels are shown and the rest hidden.
    m_stars = qBound(0, count, 5);
    for (int i = 0; i < m_labels.size(); ++i)
        m_labels.at(i)->setVisible(i < m_stars);
}

QLabel* StarRating::star(int index) const {
    return m_labels.value(index);
}
