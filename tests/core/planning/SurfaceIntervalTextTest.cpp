/*
 * Checks SurfaceIntervalText and SurfaceIntervalPartText against tables of inputs and expected
 * strings, with SCOPED_TRACE naming each row. An interval within the window shows its hours and
 * unpadded minutes around the given separator, so 6 and 0 give "6:0". Past the window or below
 * zero it reads "-", and adds " (new sequence)" only when the room is Wide. Null values give an
 * empty string.
 */
#include "planning/SurfaceIntervalText.h"
#include <gtest/gtest.h>

namespace {

// A first dive stores the interval since 31 December 1900 (about 1104081 hours in December
// 2026); a reader sees "-" for anything beyond the set's window instead.
TEST(SurfaceIntervalText, BeyondTheWindowReadsAsANewSequence) {
    const struct {
        const char* name;
        // QVariant lets one table also pass null values and numbers held as text; "stored as text"
        // shows the text is judged as a number.
        QVariant hours, minutes;
        int window;
        const char* separator;
        IntervalRoom room;
        QString expected;
    } cases[] = {
        {"repetitive", 1, 45, 48, ":", IntervalRoom::Wide, "1:45"},
        {"spaced separator", 1, 45, 48, " : ", IntervalRoom::Wide, "1 : 45"},
        {"at the window", 6, 0, 6, ":", IntervalRoom::Wide, "6:0"},
        {"one hour beyond", 7, 0, 6, ":", IntervalRoom::Wide, "- (new sequence)"},
        {"first dive, room for words", 1104081, 30, 6, ":", IntervalRoom::Wide, "- (new sequence)"},
        {"first dive, narrow", 1104081, 30, 6, ":", IntervalRoom::Narrow, "-"},
        {"negative", -2, 10, 48, ":", IntervalRoom::Narrow, "-"},
        {"stored as text", QStringLiteral("1104081"), QStringLiteral("30"), 48, ":", IntervalRoom::Narrow,
         "-"},
        {"no interval worked out", QVariant(), QVariant(), 48, ":", IntervalRoom::Wide, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SurfaceIntervalText(c.hours, c.minutes, c.window, QString::fromLatin1(c.separator), c.room),
                  c.expected);
    }
}

TEST(SurfaceIntervalText, EachPartOfAFirstDiveReadsAsANewSequence) {
    const struct {
        const char* name;
        // The part's own value never decides the outcome: "minutes of a first dive" passes 30, yet
        // the hours of 1104081 turn it into "-".
        QVariant part, hours;
        int window;
        IntervalRoom room;
        QString expected;
    } cases[] = {
        {"hours of a repetitive dive", 3, 3, 6, IntervalRoom::Wide, "3"},
        {"minutes of a repetitive dive", 15, 3, 6, IntervalRoom::Narrow, "15"},
        {"hours of a first dive", 1104081, 1104081, 6, IntervalRoom::Wide, "- (new sequence)"},
        {"minutes of a first dive", 30, 1104081, 6, IntervalRoom::Narrow, "-"},
        {"no value", QVariant(), QVariant(), 6, IntervalRoom::Narrow, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SurfaceIntervalPartText(c.part, c.hours, c.window, c.room), c.expected);
    }
}

} // namespace
