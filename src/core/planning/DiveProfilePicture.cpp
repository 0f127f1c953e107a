/*
 * Draws a DiveProfile into any painter area, and wraps that drawing in a white image of a given
 * size. PaintDiveProfile sets aside margins, measured from the current font, for the scale labels.
 * One mapping lambda turns minutes and depths into plot coordinates. It draws the grid, the frame
 * and the axis titles, then the filled profile and its stop label, and finally the
 * no-decompression label over everything. The painter's state is saved and restored, so callers
 * keep their own pen and render hints.
 */
#include "DiveProfilePicture.h"
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace {

// A tick step of 1, 2 or 5 times a power of ten giving about `ticks` divisions.
double niceStep(double range, int ticks) {
    // A range of zero or less returns 1, so the grid loops that add the step still advance.
    if (range <= 0)
        return 1;
    // Example: range 55 with 5 ticks gives raw 11 and magnitude 10. Since 11 ≤ 2 × 10, the step is
    // 20.
    const double raw = range / ticks;
    const double mag = std::pow(10.0, std::floor(std::log10(raw)));
    for (double m : {1.0, 2.0, 5.0, 10.0})
        if (raw <= m * mag)
            return m * mag;
    return 10 * mag;
}

} // namespace

void PaintDiveProfile(QPainter& p, const QRectF& area, const DiveProfile& profile) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(area, Qt::white);
    const QFontMetricsF fm(p.font());
    // The left margin fits four digits of depth label plus a small gap.
    const double left = area.left() + fm.horizontalAdvance(QStringLiteral("0000")) + 8;
    const double top = area.top() + fm.height() + 6;
    const double right = area.right() - 10;
    const double bottom = area.bottom() - 2 * fm.height() - 6;
    const QRectF plot(QPointF(left, top), QPointF(right, bottom));
    // When the area is too small, only the white fill is drawn. The save made above must still be
    // restored.
    if (plot.width() < 20 || plot.height() < 20) {
        p.restore();
        return;
    }

    // Points[1] is where PlannedProfile places the arrival at depth when the depth is above zero.
    // The dashed limit therefore sits the limit's minutes after the bottom time starts.
    const double limitMinute = profile.noDecoLimit > 0 && profile.points.size() > 1
                                   ? profile.points[1].minute + profile.noDecoLimit
                                   : 0;
    // The time axis covers the profile, the limit line and at least 10 minutes, with 5 % to spare.
    // Example: a 50-minute dive with a limit at minute 62 gives 65.1.
    const double maxTime = std::max({profile.totalMinutes(), limitMinute, 10.0}) * 1.05;
    // A floor of 10 m or 30 ft keeps a shallow dive from filling the whole height. The 10 % leaves
    // room below the deepest point.
    const double maxDepth =
        std::max(profile.greatestDepth(), profile.depthUnit == QLatin1String("ft") ? 30.0 : 10.0) * 1.1;
    // Depth grows downward on screen because y increases downward, so the surface is the top edge.
    auto at = [&](double minute, double depth) {
        return QPointF(plot.left() + plot.width() * minute / maxTime,
                       plot.top() + plot.height() * depth / maxDepth);
    };

    // The grid and the scales: the surface at the top, deeper downwards.
    p.setPen(QPen(QColor(225, 225, 225), 1));
    // About five depth divisions and about eight time divisions.
    const double dStep = niceStep(maxDepth, 5), tStep = niceStep(maxTime, 8);
    p.setPen(Qt::black);
    for (double d = 0; d <= maxDepth; d += dStep) {
        const QPointF a = at(0, d);
        p.setPen(QPen(QColor(225, 225, 225), 1));
        p.drawLine(a, at(maxTime, d));
        p.setPen(Qt::black);
        // Each depth label is right-aligned in the left margin and centred on its grid line.
        p.drawText(QRectF(area.left(), a.y() - fm.height() / 2, left - area.left() - 4, fm.height()),
                   Qt::AlignRight | Qt::AlignVCenter, QString::number(d));
    }
    for (double t = 0; t <= maxTime; t += tStep) {
        const QPointF a = at(t, maxDepth);
        p.setPen(QPen(QColor(225, 225, 225), 1));
        p.drawLine(at(t, 0), a);
        p.setPen(Qt::black);
        // Each time label sits in a 60-pixel box centred under its grid line.
        p.drawText(QRectF(a.x() - 30, plot.bottom() + 2, 60, fm.height()), Qt::AlignHCenter | Qt::AlignTop,
                   QString::number(t));
    }
    p.setPen(QPen(Qt::black, 1));
    p.drawRect(plot);
    p.drawText(QRectF(area.left(), area.top(), area.width(), fm.height()), Qt::AlignLeft | Qt::AlignTop,
               QStringLiteral("Depth (%1)")
                   .arg(profile.depthUnit.isEmpty() ? QStringLiteral("m") : profile.depthUnit));
    p.drawText(QRectF(plot.left(), area.bottom() - fm.height(), plot.width(), fm.height()),
               Qt::AlignHCenter | Qt::AlignBottom, QStringLiteral("Time (min)"));

    // The label's box and text are kept so they can be drawn after the profile.
    QRectF limitLabel;
    QString limitText;
    if (limitMinute > 0) {
        // The limit: the bottom time of this depth may not run past this minute.
        QPen dashed(QColor(200, 0, 0), 1.5, Qt::DashLine);
        p.setPen(dashed);
        p.drawLine(at(limitMinute, 0), at(limitMinute, maxDepth));
        const QString text = QStringLiteral("No-deco limit %1 min").arg(profile.noDecoLimit);
        const double w = fm.horizontalAdvance(text) + 4;
        // The label sits just left of the dashed line and is clamped to stay inside the plot. When
        // the line is near the left edge, the label moves right of the plot's left border instead.
        const double x = std::clamp(at(limitMinute, 0).x() - w - 3, plot.left() + 2, plot.right() - w);
        // Drawn last on a white ground, so the profile never crosses it.
        limitLabel = QRectF(x, plot.top() + 3, w, fm.height());
        limitText = text;
    }

    // A path needs at least two points; with fewer, only the grid and labels are drawn.
    if (profile.points.size() > 1) {
        QPainterPath path(at(profile.points.first().minute, profile.points.first().depth));
        for (int i = 1; i < profile.points.size(); ++i)
            path.lineTo(at(profile.points[i].minute, profile.points[i].depth));
        // The water area closes the profile back to the surface at the first minute, and is filled
        // translucent under the line.
        QPainterPath water = path;
        water.lineTo(at(profile.points.first().minute, 0));
        p.fillPath(water, QColor(0, 120, 200, 50));
        p.setPen(QPen(QColor(0, 80, 170), 2));
        p.drawPath(path);
        if (profile.stopDepth > 0) {
            p.setPen(QColor(0, 80, 170));
            // Named beside the end of the stop, clear of the line.
            const QPointF end = at(profile.points[profile.points.size() - 2].minute, profile.stopDepth);
            p.drawText(end + QPointF(6, fm.ascent() / 2 - 1), QStringLiteral("stop"));
        }
    }
    if (!limitText.isEmpty()) {
        // The white box hides any grid or profile line under the label text.
        p.fillRect(limitLabel, Qt::white);
        p.setPen(QColor(200, 0, 0));
        p.drawText(limitLabel, Qt::AlignRight, limitText);
    }
    p.restore();
}

QImage DiveProfileImage(const DiveProfile& profile, const QSize& size) {
    // The image is filled white first, so pixels outside the painted area are white rather than
    // undefined.
    QImage img(size, QImage::Format_ARGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    PaintDiveProfile(p, QRectF(QPointF(0, 0), QSizeF(size)), profile);
    return img;
}
