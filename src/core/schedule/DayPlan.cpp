// A day planner without widgets: which items a day holds, how overlapping items share the
// width, and the drawing that the planner control and its printout share.
#include "DayPlan.h"
#include <QPainter>
#include <algorithm>
#include <numeric>

namespace {
// An item without a usable end is drawn this long, so it can still be seen and picked.
constexpr int kShortSlotSecs = 15 * 60;

QDateTime dayStart(const QDate& day) {
    return QDateTime(day, QTime(0, 0), Qt::UTC);
}
} // namespace

QDateTime DayPlanItem::shownEnd() const {
    if (end.isValid() && end > start)
        return end;
    return start.addSecs(kShortSlotSecs);
}

QString DayPlanItem::caption() const {
    QString time = start.time().toString(QStringLiteral("HH:mm"));
    if (end.isValid() && end > start)
        time += QStringLiteral(" - ") + end.time().toString(QStringLiteral("HH:mm"));
    return time + QLatin1Char(' ') + text;
}

static QDateTime wall(const QDateTime& t) {
    // Store values are wall-clock times kept as UTC; compare them as such.
    return QDateTime(t.date(), t.time(), Qt::UTC);
}

bool ItemOnDay(const DayPlanItem& item, const QDate& day) {
    if (!item.start.isValid())
        return false;
    const QDateTime from = dayStart(day);
    const QDateTime to = dayStart(day.addDays(1));
    const QDateTime s = wall(item.start);
    if (!(item.end.isValid() && item.end > item.start))
        return s >= from && s < to; // a moment, not a span
    return s < to && wall(item.end) > from;
}

void LayOutLanes(QList<DayPlanItem>& items) {
    QList<int> order(items.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&items](int a, int b) { return items.at(a).start < items.at(b).start; });
    // A sweep over the items by start: a group lasts while some item of it has not ended; each
    // item takes the lowest lane that is free at its start.
    QList<QDateTime> laneEnds; // per lane, when its last item ends
    QList<int> group;          // indexes of the items of the current group
    QDateTime groupEnd;
    auto closeGroup = [&] {
        for (int i : group)
            items[i].lanes = int(laneEnds.size());
        group.clear();
        laneEnds.clear();
    };
    for (int i : order) {
        DayPlanItem& it = items[i];
        if (!group.isEmpty() && it.start >= groupEnd)
            closeGroup();
        int lane = 0;
        while (lane < laneEnds.size() && laneEnds.at(lane) > it.start)
            ++lane;
        if (lane == laneEnds.size())
            laneEnds << it.shownEnd();
        else
            laneEnds[lane] = it.shownEnd();
        it.lane = lane;
        if (group.isEmpty() || it.shownEnd() > groupEnd)
            groupEnd = it.shownEnd();
        group << i;
    }
    closeGroup();
}

DayPlanHours HoursOfItems(const QList<DayPlanItem>& items, const QDate& day, int minimum) {
    const QDateTime from = dayStart(day);
    int first = 24 * 60, last = 0; // minutes of the day
    for (const DayPlanItem& it : items) {
        if (!ItemOnDay(it, day))
            continue;
        first = std::min<qint64>(first, std::max<qint64>(0, from.secsTo(wall(it.start)) / 60));
        last = std::max<qint64>(last, std::min<qint64>(24 * 60, from.secsTo(wall(it.shownEnd())) / 60));
    }
    if (first > last)
        return {};
    DayPlanHours h{std::max(0, first / 60 - 1), std::min(24, (last + 59) / 60 + 1)};
    // Short days grow towards the evening, and back from midnight.
    while (h.count() < minimum && (h.first > 0 || h.last < 24)) {
        if (h.last < 24)
            ++h.last;
        else
            --h.first;
    }
    return h;
}

namespace {
double hourHeight(const DayPlanPaint& v, const QRect& area) {
    return double(area.height()) / std::max(1, v.hours.count());
}
// Hours from the first shown hour, not clamped.
double hoursIn(const DayPlanPaint& v, const QDateTime& t) {
    return dayStart(v.day).secsTo(wall(t)) / 3600.0 - v.hours.first;
}
constexpr int kMinItemHeight = 6;
} // namespace

QRect DayPlanItemRect(const DayPlanPaint& v, const QRect& area, const DayPlanItem& item) {
    const double s = hoursIn(v, item.start);
    const double e = hoursIn(v, item.shownEnd());
    const double n = v.hours.count();
    if (e < 0 || s > n)
        return {};
    const double hh = hourHeight(v, area);
    int top = area.top() + int(std::clamp(s, 0.0, n) * hh);
    const int bottom = area.top() + int(std::clamp(e, 0.0, n) * hh);
    const int height = std::max(kMinItemHeight, bottom - top - 1);
    // An item at the very end of the shown hours (a dive at the next midnight) stays in view.
    if (top + height > area.bottom() + 1)
        top = area.bottom() + 1 - height;
    const int left = area.left() + v.timeColumnWidth;
    const double laneWidth = double(area.right() - left) / std::max(1, item.lanes);
    const int x = left + int(item.lane * laneWidth);
    const int w = std::max(2, int((item.lane + 1) * laneWidth) - int(item.lane * laneWidth) - 2);
    return QRect(x + 1, top, w, height);
}

int DayPlanItemAt(const DayPlanPaint& v, const QRect& area, const QList<DayPlanItem>& items,
                  const QPoint& p) {
    for (const DayPlanItem& it : items)
        if (DayPlanItemRect(v, area, it).contains(p))
            return it.key;
    return 0;
}

void PaintDayPlan(QPainter& painter, const DayPlanPaint& v, const QRect& area,
                  const QList<DayPlanItem>& items) {
    painter.save();
    painter.fillRect(area, Qt::white);
    const double hh = hourHeight(v, area);
    const int left = area.left() + v.timeColumnWidth;
    QFont small = painter.font();
    painter.setPen(QColor(0xC8, 0xC8, 0xC8));
    for (int h = 0; h <= v.hours.count(); ++h) {
        const int y = area.top() + int(h * hh);
        painter.drawLine(left, y, area.right(), y);
        const int half = area.top() + int((h + 0.5) * hh);
        if (h < v.hours.count() && hh >= 16) {
            painter.setPen(QPen(QColor(0xE4, 0xE4, 0xE4), 0, Qt::DotLine));
            painter.drawLine(left, half, area.right(), half);
            painter.setPen(QColor(0xC8, 0xC8, 0xC8));
        }
    }
    painter.fillRect(QRect(area.left(), area.top(), v.timeColumnWidth, area.height()),
                     QColor(0xEE, 0xF2, 0xFA));
    painter.setPen(Qt::black);
    painter.setFont(small);
    for (int h = 0; h < v.hours.count(); ++h) {
        const QRect cell(area.left(), area.top() + int(h * hh), v.timeColumnWidth - 4, int(hh));
        painter.drawText(cell, Qt::AlignRight | Qt::AlignTop,
                         QStringLiteral("%1:00").arg(v.hours.first + h, 2, 10, QLatin1Char('0')));
    }
    painter.drawLine(left, area.top(), left, area.bottom());
    for (const DayPlanItem& it : items) {
        const QRect r = DayPlanItemRect(v, area, it);
        if (r.isEmpty())
            continue;
        const bool selected = it.key == v.selectedKey;
        painter.setPen(
            QPen(selected ? QColor(0x1B, 0x28, 0x59) : QColor(0x4A, 0x6F, 0xB5), selected ? 2 : 1));
        painter.setBrush(selected ? QColor(0x9D, 0xB9, 0xEB) : QColor(0xDD, 0xE8, 0xFA));
        painter.drawRect(r);
        painter.setPen(Qt::black);
        painter.drawText(r.adjusted(3, 1, -2, -1), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                         it.caption());
    }
    painter.restore();
}
