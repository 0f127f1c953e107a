/*
 * Checks the day plan's calendar logic on hand-built items in March 2026: which days an item
 * belongs to, how overlapping items get lanes, which hours a day view shows, and where items are
 * drawn and hit-tested. T builds wall-clock times and Item builds keyed items with an optional
 * end. The drawing test lays out lanes and computes the visible hours before asking for
 * rectangles, then paints and samples pixel colours.
 */
#include "schedule/DayPlan.h"
#include "data/StoreValues.h"
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

QDateTime T(int day, int hour, int minute = 0) {
    return StoreValues::WallClock(QDate(2026, 3, day), QTime(hour, minute));
}

// An end left at its default is an invalid QDateTime: an item without a time out.
DayPlanItem Item(int key, const QDateTime& start, const QDateTime& end = {}) {
    DayPlanItem it;
    it.key = key;
    it.start = start;
    it.end = end;
    it.text = QStringLiteral("Diver %1").arg(key);
    return it;
}

struct OnDayCase {
    const char* name;
    DayPlanItem item;
    bool on4, on5, on6;
};

// A day covers from its 00:00 up to, not including, the next 00:00; an item belongs to every day
// its interval touches, so one ending exactly at midnight stays on the earlier day, one without a
// time out belongs to its start day, and one without a time in to none.
TEST(DayPlanTest, WhichDaysAnItemBelongsTo) {
    const OnDayCase cases[] = {
        {"inside the day", Item(1, T(5, 9), T(5, 9, 50)), false, true, false},
        // A day runs up to, not including, the next 00:00.
        {"at the next midnight: that day only", Item(2, T(6, 0), T(6, 0, 40)), false, false, true},
        {"across midnight", Item(3, T(5, 23, 30), T(6, 0, 30)), false, true, true},
        {"no time out", Item(4, T(5, 12)), false, true, false},
        {"23:59, no time out", Item(7, T(5, 23, 59)), false, true, false},
        {"00:00, no time out", Item(8, T(6, 0)), false, false, true},
        {"00:01, no time out", Item(9, T(6, 0, 1)), false, false, true},
        {"ending at midnight", Item(10, T(4, 23, 20), T(5, 0)), true, false, false},
        {"the day before", Item(5, T(4, 10), T(4, 11)), true, false, false},
        {"no time in", Item(6, QDateTime(), T(5, 10)), false, false, false},
    };
    for (const OnDayCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ItemOnDay(c.item, QDate(2026, 3, 4)), c.on4);
        EXPECT_EQ(ItemOnDay(c.item, QDate(2026, 3, 5)), c.on5);
        EXPECT_EQ(ItemOnDay(c.item, QDate(2026, 3, 6)), c.on6);
    }
}

struct LaneCase {
    const char* name;
    QList<DayPlanItem> items;
    QList<int> lanes; // per item, in list order
    QList<int> widths;
};

// Lanes follow start time while list order is kept; ends that only touch do not overlap, and lanes
// gives the lane count of the overlapping group, e.g. in the chain item 3 starts at 9:40 after
// item 1 ended at 9:30, so it reuses lane 0 and the group stays two wide.
TEST(DayPlanTest, OverlappingItemsStandSideBySide) {
    const LaneCase cases[] = {
        {"apart", {Item(1, T(5, 9), T(5, 10)), Item(2, T(5, 11), T(5, 12))}, {0, 0}, {1, 1}},
        {"touching ends do not overlap",
         {Item(1, T(5, 9), T(5, 10)), Item(2, T(5, 10), T(5, 11))},
         {0, 0},
         {1, 1}},
        {"three at once",
         {Item(1, T(5, 9), T(5, 10)), Item(2, T(5, 9, 10), T(5, 10)), Item(3, T(5, 9, 20), T(5, 9, 50))},
         {0, 1, 2},
         {3, 3, 3}},
        // 1 overlaps 2, 2 overlaps 3, 1 is over before 3: 3 takes the lane 1 left free.
        {"a chain reuses a lane",
         {Item(1, T(5, 9), T(5, 9, 30)), Item(2, T(5, 9, 20), T(5, 10)), Item(3, T(5, 9, 40), T(5, 10))},
         {0, 1, 0},
         {2, 2, 2}},
        {"list order kept, lanes by time",
         {Item(1, T(5, 14), T(5, 15)), Item(2, T(5, 9), T(5, 10)), Item(3, T(5, 9, 30), T(5, 10))},
         {0, 0, 1},
         {1, 2, 2}},
        {"an item without an end still takes a slot",
         {Item(1, T(5, 9)), Item(2, T(5, 9, 5), T(5, 9, 30))},
         {0, 1},
         {2, 2}},
    };
    // Taken by value because LayOutLanes writes into the items and the cases are const.
    for (LaneCase c : cases) {
        SCOPED_TRACE(c.name);
        LayOutLanes(c.items);
        for (int i = 0; i < c.items.size(); ++i) {
            EXPECT_EQ(c.items.at(i).key, i + 1);
            EXPECT_EQ(c.items.at(i).lane, c.lanes.at(i)) << "item " << i + 1;
            EXPECT_EQ(c.items.at(i).lanes, c.widths.at(i)) << "item " << i + 1;
        }
    }
}

TEST(DayPlanTest, DrawnItemsDoNotOverlapAndStayInTheArea) {
    QList<DayPlanItem> items{Item(1, T(5, 9), T(5, 9, 50)), Item(2, T(5, 9, 10), T(5, 10)),
                             Item(3, T(5, 9, 20), T(5, 9, 40)), Item(4, T(5, 23, 30), T(6, 0, 15))};
    LayOutLanes(items);
    DayPlanPaint view;
    view.day = QDate(2026, 3, 5);
    // Items start from 9:00 and one runs past midnight, so the view spans 8 to 24.
    view.hours = HoursOfItems(items, view.day);
    EXPECT_EQ(view.hours.first, 8);
    EXPECT_EQ(view.hours.last, 24);
    const QRect area(0, 0, 800, 600);
    QList<QRect> rects;
    for (const DayPlanItem& it : items) {
        const QRect r = DayPlanItemRect(view, area, it);
        ASSERT_FALSE(r.isEmpty()) << it.key;
        EXPECT_TRUE(area.contains(r)) << it.key;
        // Hit-testing each rectangle's centre must give back that item's key.
        EXPECT_EQ(DayPlanItemAt(view, area, items, r.center()), it.key);
        rects << r;
    }
    for (int a = 0; a < rects.size(); ++a)
        for (int b = a + 1; b < rects.size(); ++b)
            EXPECT_FALSE(rects.at(a).intersects(rects.at(b))) << a + 1 << " and " << b + 1;
    // Nine o'clock sits one hour below the top of a day shown from eight.
    EXPECT_NEAR(rects.at(0).top(), 600.0 / 16, 1.0);
    // At y 290 the time is about 15:44, when no item runs, so the hit test gives 0.
    EXPECT_EQ(DayPlanItemAt(view, area, items, QPoint(700, 590 - 300)), 0);

    // The drawing marks the item: the selected one in the accent colour.
    QImage img(area.size(), QImage::Format_RGB32);
    view.selectedKey = 2;
    QPainter p(&img);
    PaintDayPlan(p, view, area, items);
    p.end();
    EXPECT_EQ(img.pixelColor(rects.at(1).center() + QPoint(0, 8)), QColor(0x9D, 0xB9, 0xEB));
    EXPECT_EQ(img.pixelColor(rects.at(0).bottomRight() - QPoint(3, 3)), QColor(0xDD, 0xE8, 0xFA));
}

// Without items the whole day is shown; otherwise ten hours from the hour before the earliest
// start on that day, moved back to end at 24 if needed, e.g. 22:00 gives 21 to 31, shifted to 14
// to 24, and 12:00 gives 11 to 21.
TEST(DayPlanTest, HoursShownAroundTheItems) {
    const QDate day(2026, 3, 5);
    struct Case {
        const char* name;
        QList<DayPlanItem> items;
        int first, last;
    } cases[] = {
        {"no items: the whole day", {}, 0, 24},
        {"a morning dive: ten hours from the hour before", {Item(1, T(5, 9, 30), T(5, 10, 10))}, 8, 18},
        {"a late dive: ten hours up to midnight", {Item(1, T(5, 22), T(5, 23))}, 14, 24},
        {"other days do not count", {Item(1, T(4, 3), T(4, 4)), Item(2, T(5, 12), T(5, 13))}, 11, 21},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DayPlanHours h = HoursOfItems(c.items, day);
        EXPECT_EQ(h.first, c.first);
        EXPECT_EQ(h.last, c.last);
    }
}

} // namespace
