#pragma once
#include <QDate>
#include <QDateTime>
#include <QString>
#include <optional>

// The rules of the diver register that need no store: age, speciality stars, the picture file
// check and the departure correction.
namespace DiverRules {

// Completed years from the date of birth to `today`; the birthday itself counts. 0 when the
// date cannot be read.
int AgeInYears(const QDate& dob, const QDate& today);
// Only an age above 0 and below 100 is shown; any other value leaves the age label as it was.
bool AgeShown(int age);

// The stars for the text of the specialities box: none for 0, then bands (1-2, 3-5, 6-10,
// 11-15, 16 and more). A text that is not a whole number counts as 0; a negative number gives
// nothing, so the stars stay as they were.
std::optional<int> SpecialityStars(const QString& text);

// What a value box shows where a value can be computed, and otherwise nothing with the reason
// (for its tooltip): a value left from the diver shown before would be read as this diver's.
struct Shown {
    QString text;
    QString reason; // empty when the text is the value
};
// The age label for a date of birth (an invalid date: none stored).
Shown AgeLabel(const QDate& dob, const QDate& today);
// The stars for the text of the specialities box; a negative count shows none, with its reason.
struct StarsShown {
    int stars = 0;
    QString reason;
};
StarsShown SpecialityStarsShown(const QString& text);

// A picture path is taken when it ends in ".jpg" or ".jpeg", in any letter case.
bool IsJpegPath(const QString& path);

// Departure must not be before arrival; compared by date only, so the same day is fine.
bool DepartureBeforeArrival(const QDate& arrive, const QDate& depart);
// The corrected departure: two weeks after the arrival, at the arrival's time of day.
QDateTime CorrectedDeparture(const QDateTime& arrive);

} // namespace DiverRules
