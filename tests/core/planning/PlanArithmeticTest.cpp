/*
 * Checks the planning arithmetic helpers in isolation, each against a small table of inputs and
 * expected outputs, with no store or engine involved. Date-times enter through At as store-format
 * text, so intervals and time outs are computed from real QDateTime values rather than hand-made
 * fractions. Each table loop wraps its checks in SCOPED_TRACE, so a failure names the case that
 * broke. The last test ties the warning and hint texts to the width of the column they are stored
 * in.
 */
#include "planning/PlanArithmetic.h"
#include "data/StoreValues.h"
#include "planning/PlanTexts.h"
#include <gtest/gtest.h>

using namespace PlanArithmetic;

namespace {

// Goes through the store's own text-to-date conversion, so every case here reads dates exactly as
// saved plans would be read.
QDateTime At(const char* iso) {
    return StoreValues::DateTimeFromStore(QString::fromLatin1(iso));
}

TEST(PlanArithmetic, RoundsHalvesToTheEvenNeighbour) {
    const struct {
        double x;
        int expected;
    } cases[] = {{2.5, 2}, {3.5, 4}, {2.67, 3}, {-0.5, 0}, {-1.5, -2}, {0.49, 0}, {12.5, 12}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x);
        EXPECT_EQ(RoundHalfEven(c.x), c.expected);
    }
}

TEST(PlanArithmetic, SplitsSurfaceIntervals) {
    const struct {
        const char* name;
        const char* later;
        const char* earlier;
        int storedHours, minutes, totalMinutes;
    } cases[] = {
        // 30 min: hours round(0.5) = 0, minutes 30.
        {"half an hour", "2026-07-24 10:00:00", "2026-07-24 09:30:00", 0, 30, 30},
        // 2 h 40 min: 2.67 h rounds to 3, minutes 160 - 180 = -20 borrow an hour: 2 h 40.
        {"rounding borrow", "2026-07-24 12:40:00", "2026-07-24 10:00:00", 2, 40, 160},
        // 2 h 30 min: 2.5 h rounds to the even 2, minutes 150 - 120 = 30.
        {"even half hour", "2026-07-24 12:30:00", "2026-07-24 10:00:00", 2, 30, 150},
        // 3 h 30 min: 3.5 h rounds to 4, minutes 210 - 240 = -30 borrow: 3 h 30.
        {"odd half hour", "2026-07-24 13:30:00", "2026-07-24 10:00:00", 3, 30, 210},
        // Exactly two days: days 2, no fraction.
        {"two days", "2026-07-26 10:00:00", "2026-07-24 10:00:00", 48, 0, 2880},
        // 30 min before: hours round(-0.5) = 0, minutes -30 borrow: -1 h 30.
        {"negative", "2026-07-24 09:30:00", "2026-07-24 10:00:00", -1, 30, -30},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The later time is the first argument, so a time in before the time out gives a negative
        // day count; the split still keeps minutes in 0..59 and puts the sign into the hours.
        const SurfaceInterval s = SplitSurfaceInterval(DaysBetween(At(c.later), At(c.earlier)));
        EXPECT_EQ(s.storedHours(), c.storedHours);
        EXPECT_EQ(s.minutes, c.minutes);
        // totalMinutes is checked apart from the two parts and must equal storedHours * 60 +
        // minutes in every row, e.g. 2 * 60 + 40 = 160 and -1 * 60 + 30 = -30.
        EXPECT_EQ(s.totalMinutes(), c.totalMinutes);
    }
}

TEST(PlanArithmetic, SequenceWindowAndGroups) {
    EXPECT_FALSE(StartsNewSequence(48, 48)); // exactly the window is still repetitive
    EXPECT_TRUE(StartsNewSequence(49, 48));
    // -1 starts a new sequence but 0 does not, so in these rows only hour counts outside 0..window
    // start one.
    EXPECT_TRUE(StartsNewSequence(-1, 48));
    EXPECT_FALSE(StartsNewSequence(0, 48));
    // Whether the separator after PG is ':' or a space, the group is the text that follows it;
    // with nothing after ':' the group is empty.
    EXPECT_EQ(CreditStartGroup("PG:C"), "C");
    EXPECT_EQ(CreditStartGroup("PG -"), "-");
    EXPECT_EQ(CreditStartGroup("PG:"), "");
    EXPECT_EQ(MeasurementCode("Imperial"), "I");
    EXPECT_EQ(MeasurementCode("Metric"), "M");
    EXPECT_EQ(MeasurementCode("imperial"), "M"); // only the exact text is imperial
    EXPECT_EQ(MeasurementCode(""), "M");
}

TEST(PlanArithmetic, UnitChangeBetweenDisplayLetterAndCode) {
    const struct {
        const char* letter;
        const char* code;
        bool changed;
    } cases[] = {{"F", "I", false}, {"M", "M", false}, {"F", "M", true},
                 {"M", "I", true},  {"", "M", false},  {"I", "I", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.letter) + "/" + c.code);
        EXPECT_EQ(UnitChanged(c.letter, c.code), c.changed);
    }
}

TEST(PlanArithmetic, RateHints) {
    using namespace PlanTexts;
    const struct {
        const char* name;
        const char* measure;
        int depth, ascent, descent;
        QStringList hints;
    } cases[] = {
        {"metric fast descent gets both", "Metric", 25, 0, 1, {Descent18m, Descent9m}},
        {"metric fast ascent gets one", "Metric", 25, 1, 0, {Ascent18m}},
        {"metric moderate ascent", "Metric", 20, 2, 0, {Ascent9m}},
        {"metric at the limit", "Metric", 18, 2, 2, {}},
        {"descent of 20 m/min gives both", "Metric", 20, 0, 1, {Descent18m, Descent9m}},
        {"imperial ascent 45 ft/min", "Imperial", 90, 2, 0, {Ascent30f}},
        {"imperial fast both ways", "Imperial", 130, 2, 2, {Ascent60f, Descent60f, Descent30f}},
        {"zero times give nothing", "Metric", 40, 0, 0, {}},
        {"whole-number division", "Metric", 19, 2, 0, {}}, // 19 / 2 = 9, not above 9
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The rate is depth divided by minutes in whole numbers. A descent above the upper limit
        // (18 m or 60 ft per minute) gets both descent hints, but an ascent gets only the stricter
        // one. Ascent hints come before descent hints, and zero minutes give no rate.
        EXPECT_EQ(RateHints(c.measure, c.depth, c.ascent, c.descent), c.hints);
    }
}

TEST(PlanArithmetic, DepartureAgainstTimeOut) {
    const struct {
        const char* name;
        const char* depart;
        bool within, after;
    } cases[] = {
        {"10 h after the dive", "2026-07-24 20:00:00", true, false},
        {"30 h after the dive", "2026-07-25 16:00:00", false, false},
        {"10 h before the dive", "2026-07-24 00:00:00", true, false},
        {"30 h before the dive", "2026-07-23 04:00:00", false, true},
        // 23 h 40 after: days 0, hours round(23.67) = 24, not below 24.
        {"23 h 40 after", "2026-07-25 09:40:00", false, false},
        // 23 h 20 after: hours 23.
        {"23 h 20 after", "2026-07-25 09:20:00", true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every departure is measured against a time out of 10:00 on the 24th. Of these rows,
        // afterDeparture holds just for the departure 30 h before; a departure 10 h before still
        // counts as within 24 hours.
        const DepartureCheck d = CheckDepartureTimes(At(c.depart), At("2026-07-24 10:00:00"));
        EXPECT_EQ(d.within24Hours, c.within);
        EXPECT_EQ(d.afterDeparture, c.after);
    }
}

TEST(PlanArithmetic, TimeOutAddsEveryDuration) {
    // Ascent 3, descent 2, stop 3 and bottom time 40 after 10:00: out at 10:48.
    EXPECT_EQ(TimeOutFor(At("2026-07-24 10:00:00"), 3, 2, 3, 40), At("2026-07-24 10:48:00"));
    // The sum runs past midnight, so the time out must move to the next day rather than wrap on
    // the clock.
    EXPECT_EQ(TimeOutFor(At("2026-07-24 23:50:00"), 0, 0, 0, 20), At("2026-07-25 00:10:00"));
}

TEST(PlanArithmetic, StrictOverlap) {
    EXPECT_TRUE(
        StrictlyBetween(At("2026-07-24 09:30:00"), At("2026-07-24 09:00:00"), At("2026-07-24 10:00:00")));
    EXPECT_FALSE(
        StrictlyBetween(At("2026-07-24 09:00:00"), At("2026-07-24 09:00:00"), At("2026-07-24 10:00:00")));
    EXPECT_FALSE(
        StrictlyBetween(At("2026-07-24 10:00:00"), At("2026-07-24 09:00:00"), At("2026-07-24 10:00:00")));
    // A null QDateTime is not between, just as the two end points themselves are not.
    EXPECT_FALSE(StrictlyBetween(QDateTime(), At("2026-07-24 09:00:00"), At("2026-07-24 10:00:00")));
}

TEST(PlanArithmetic, LimitingTheBottomTimeList) {
    const struct {
        const char* name;
        QStringList items;
        int limit;
        bool repetitive;
        QStringList kept, removed;
    } cases[] = {
        {"repetitive dive keeps the allowed times",
         {"10", "20", "30", "50"},
         30,
         true,
         {"10", "20", "30"},
         {"50"}},
        {"MaxBT 0 removes every time above 0", {"10", "20"}, 0, true, {}, {"10", "20"}},
        {"first dive keeps the full list", {"10", "20", "30"}, 0, false, {"10", "20", "30"}, {}},
        {"negative limit changes nothing", {"10", "20"}, -1, true, {"10", "20"}, {}},
        {"adjacent long times both go", {"60", "70", "10"}, 40, true, {"10"}, {"60", "70"}},
        {"a text that is no number counts as 0", {"x", "50"}, 20, true, {"x"}, {"50"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList items = c.items;
        // The list is edited in place, and the return value is what was removed, in list order. On
        // a repetitive dive every item above the limit goes; a text that is not a number reads as
        // 0 and stays. A first dive, or a negative limit, leaves the list whole.
        EXPECT_EQ(LimitBottomTimeItems(items, c.limit, c.repetitive), c.removed);
        EXPECT_EQ(items, c.kept);
    }
}

TEST(PlanTexts, EveryStoredTextFitsItsColumn) {
    for (const QString& t : PlanTexts::ClearedTexts()) {
        SCOPED_TRACE(t.toStdString());
        // The texts are stored in a 50-character column, so each must fit and carry one of the two
        // prefixes.
        EXPECT_LE(t.size(), 50);
        EXPECT_TRUE(t.startsWith("WARNING - ") || t.startsWith("HINT - "));
    }
    // The count fails when a text is added or removed without this test being updated.
    EXPECT_EQ(PlanTexts::ClearedTexts().size(), 28);
    // Built from a full dd/mm/yyyy date, the longest form this text takes.
    EXPECT_LE(PlanTexts::AfterDepartureText("24/07/2026").size(), 50);
}

} // namespace
