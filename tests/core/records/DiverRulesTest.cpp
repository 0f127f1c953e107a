// The diver register's rules that need no store: age, speciality stars, picture files, departure.
#include "records/DiverRules.h"
#include <gtest/gtest.h>

using namespace DiverRules;

// Today is fixed so each case's age is exact. AgeInYears returns the raw count even where no age
// is shown: -1 for a future date and 0 for no date. AgeShown is false under one year, at 100 years
// or more, and for those values.
TEST(DiverRules, AgeInYearsCountsTheBirthdayAsCompleted) {
    const QDate today(2026, 5, 10);
    struct Case {
        QDate dob;
        int age;
        bool shown;
    };
    const Case cases[] = {
        {QDate(1996, 5, 10), 30, true},                        // the birthday itself
        {QDate(1996, 5, 11), 29, true},                        // the day before the birthday
        {QDate(1996, 4, 30), 30, true},                        // birth month already past
        {QDate(1996, 6, 1), 29, true},                         // birth month still to come
        {QDate(2026, 5, 10), 0, false},                        // born today
        {QDate(2027, 1, 1), -1, false},                        // a future date
        {QDate(1926, 5, 10), 100, false},                      // 100 years back
        {QDate(1926, 5, 11), 99, true},   {QDate(), 0, false}, // no date
    };
    // SCOPED_TRACE names the date of birth, so a failing case identifies itself.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dob.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(AgeInYears(c.dob, today), c.age);
        EXPECT_EQ(AgeShown(AgeInYears(c.dob, today)), c.shown);
    }
}

TEST(DiverRules, SpecialityStarBands) {
    struct Case {
        const char* text;
        std::optional<int> stars;
    };
    const Case cases[] = {
        {"0", 0},  {"1", 1},  {"2", 1},   {"3", 2},   {"5", 2},
        {"6", 3},  {"10", 3}, {"11", 4},  {"15", 4},  {"16", 5},
        {"99", 5}, {"", 0},   {"abc", 0}, {"2.5", 0}, {"-1", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(SpecialityStars(QString::fromLatin1(c.text)), c.stars);
    }
}

// The extension check ignores case, takes both jpg and jpeg, and accepts either kind of slash.
// Only the last extension counts, so .jpg.txt is refused, as is a bare "jpg" with no dot.
TEST(DiverRules, OnlyJpegPathsAreTaken) {
    struct Case {
        const char* path;
        bool taken;
    };
    const Case cases[] = {
        {"/p/me.jpg", true},  {"/p/me.JPEG", true}, {"C:\\p\\me.JpG", true},
        {"/p/me.jpeg", true}, {"/p/me.png", false}, {"/p/me.jpg.txt", false},
        {"", false},          {"jpg", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(IsJpegPath(QString::fromLatin1(c.path)), c.taken);
    }
}

// The first argument is the arrival and the second the departure, and only dates are compared. A
// departure on the arrival day passes, and an invalid arrival date never counts as later.
TEST(DiverRules, DepartureComparedByDateAndCorrectedByTwoWeeks) {
    EXPECT_TRUE(DepartureBeforeArrival(QDate(2026, 5, 10), QDate(2026, 5, 9)));
    EXPECT_FALSE(DepartureBeforeArrival(QDate(2026, 5, 10), QDate(2026, 5, 10))); // same day is fine
    EXPECT_FALSE(DepartureBeforeArrival(QDate(2026, 5, 10), QDate(2026, 5, 11)));
    EXPECT_FALSE(DepartureBeforeArrival(QDate(), QDate(2026, 5, 9)));
    // The correction keeps the time of day and adds 14 days: arrival 10 May at 10:00 gives a
    // departure of 24 May at 10:00.
    EXPECT_EQ(CorrectedDeparture(QDateTime(QDate(2026, 5, 10), QTime(10, 0))),
              QDateTime(QDate(2026, 5, 24), QTime(10, 0)));
}
