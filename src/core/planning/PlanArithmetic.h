#pragma once
#include "app/DateTimeText.h"
#include <QDateTime>
#include <QString>
#include <QStringList>

// The arithmetic of dive planning, free of any store: interval split, rounding, sequence and
// rate rules, departure check and time out.
namespace PlanArithmetic {

// Nearest whole number, exact halves to the even neighbour.
int RoundHalfEven(double x);

// Whole-number text as the plan screen reads it; false when the text is not one.
bool ToWholeNumber(const QString& text, int* value);
int WholeNumberOr(const QString& text, int fallback);

// Difference later - earlier in days with a fraction.
double DaysBetween(const QDateTime& later, const QDateTime& earlier);

// A surface interval split into whole days and the hours and minutes of the day's fraction:
// hours are the fraction x 24 rounded, minutes the fraction x 1440 rounded minus the hours; a
// negative minute count borrows one hour.
struct SurfaceInterval {
    int days = 0;
    int hours = 0;
    int minutes = 0;
    int storedHours() const { return days * 24 + hours; }
    int totalMinutes() const { return hours * 60 + minutes + days * 1440; }
};
SurfaceInterval SplitSurfaceInterval(double differenceDays);

// "I" when the measure is exactly "Imperial", "M" for anything else.
QString MeasurementCode(const QString& measure);
// Whether a previous dive's unit letter ("M" metres, "F" feet, or a code "M"/"I") stands for
// another measurement system than the plan's code.
bool UnitChanged(const QString& unitLetter, const QString& code);
// A surface interval beyond the window, or negative, starts a new sequence.
bool StartsNewSequence(int intervalHours, int windowHours);
// A surface-interval credit row takes an interval from its start minute to its end minute,
// both included.
bool InCreditBand(int startMinutes, int endMinutes, int intervalMinutes);
// The one-minute search for a listed bottom time goes on to `next` only up to the depth's
// longest air-table time, below 219 minutes and never at the depth "0".
bool SearchGoesOn(int next, int maximum, const QString& depth);
// "HINT - Repetitive Dive Deeper than 30m" / "...100F" for a repetitive dive within the window
// deeper than the limit; empty otherwise.
QString DeepRepetitiveHint(const QString& code, int depth, int intervalHours, int windowHours,
                           bool repetitive);
// A repetitive dive deeper than the previous dive (of the same measurement system).
bool ReverseProfile(int previousDepth, int currentDepth, bool repetitive, bool measurementChanged);
// Another set than the previous dive's, less than 24 hours later.
bool TablesChangedWithin24Hours(int setId, int previousSetId, int intervalHours);
// Logging follows the chain to the previous dive while the dive is not the first of its
// sequence and names a previous dive.
bool LogChainGoesOn(int sequenceNumber, int previousId);
// The group letter after "PG:" in a previous-dive text ("-" for "PG -").
QString CreditStartGroup(const QString& groupText);

// The rate hints of a profile, ascent first; depth, ascent and descent in whole units.
QStringList RateHints(const QString& measure, int depth, int ascent, int descent);

// The departure flight against the dive's time out.
struct DepartureCheck {
    bool within24Hours = false;  // "WARNING - Diving within 24 hours of departure !"
    bool afterDeparture = false; // "HINT - Diving after departure on ..."
};
DepartureCheck CheckDepartureTimes(const QDateTime& flyDepart, const QDateTime& timeOut);

// Time in + descent + bottom time + safety stop + ascent.
QDateTime TimeOutFor(const QDateTime& timeIn, int ascent, int descent, int safetyStop, int bottomTime);

// A moment strictly inside another dive.
bool StrictlyBetween(const QDateTime& t, const QDateTime& from, const QDateTime& to);

// Bottom-time list items longer than the limit removed, on a repetitive dive only; an item
// that is not a whole number counts as 0. Returns the items removed, in order.
QStringList LimitBottomTimeItems(QStringList& items, int limit, bool repetitive);

// The values a user types or picks for a plan, each with the range a plan accepts. The screen,
// the new-plan dialog and zelmarctl all refuse a value outside it through these functions.
enum class PlanValue { Descent, Ascent, SafetyStop, DiveNumber };
struct ValueRange {
    int low;
    int high;
};
ValueRange PlanValueRange(PlanValue which);
// Empty when the value is in range; otherwise the refusal naming the value and the range, such
// as "Descent 61 is out of range; allowed values: 0 to 60".
QString PlanValueRefusal(PlanValue which, qint64 value);
// The same for a typed text: empty text and text that is not a number are left to the caller's
// own rule; a number too large for any field is refused like any value out of range.
QString PlanValueTextRefusal(PlanValue which, const QString& text);

// Plan dates: the register's one range of allowed years.
constexpr int FirstPlanYear = FirstAllowedYear;
constexpr int LastPlanYear = LastAllowedYear;
// Empty when the date-time is valid and its year in range; otherwise the refusal.
QString PlanDateRefusal(const QDateTime& when, const QString& text);

} // namespace PlanArithmetic
