#pragma once
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QRect>
#include <QString>

class QPainter;

// One item of a day planner: a span of time with its key and its text.
struct DayPlanItem {
    int key = 0;
    QDateTime start;
    QDateTime end; // may be null or not after the start: the item is then drawn a short slot long
    QString text;
    int lane = 0;  // its column among the items it overlaps
    int lanes = 1; // how many columns that group of items needs

    // The end the planner draws and overlaps by.
    QDateTime shownEnd() const;
    // The caption: the item's time, then its text.
    QString caption() const;
};

// Whether an item belongs to a day: its span overlaps the day, which runs from its 00:00 up
// to, not including, the next day's 00:00. An item starting exactly at midnight belongs to the
// day it starts; one ending exactly at midnight does not reach the next.
bool ItemOnDay(const DayPlanItem& item, const QDate& day);

// Gives every item its lane: items whose spans overlap stand side by side, each group of
// overlapping items as wide as it needs. The order of the list is kept.
void LayOutLanes(QList<DayPlanItem>& items);

// The hours a day view shows: from `first` (inclusive) to `last` (exclusive).
struct DayPlanHours {
    int first = 0;
    int last = 24;
    int count() const { return last - first; }
};
// The hours that hold the items of the day, with an hour to spare on each side and at least
// `minimum` hours; the whole day when there are none.
DayPlanHours HoursOfItems(const QList<DayPlanItem>& items, const QDate& day, int minimum = 10);

// The drawing of one day: a column of hours on the left, the items in their lanes. `area` is
// the part of the device the day takes; the selected item is drawn highlighted.
struct DayPlanPaint {
    QDate day;
    DayPlanHours hours;
    int selectedKey = 0;
    int timeColumnWidth = 52;
};
// The rectangle of an item inside `area` (empty when it falls outside the shown hours).
QRect DayPlanItemRect(const DayPlanPaint& view, const QRect& area, const DayPlanItem& item);
// The key of the item under a point, 0 for none.
int DayPlanItemAt(const DayPlanPaint& view, const QRect& area, const QList<DayPlanItem>& items,
                  const QPoint& p);
void PaintDayPlan(QPainter& painter, const DayPlanPaint& view, const QRect& area,
                  const QList<DayPlanItem>& items);
