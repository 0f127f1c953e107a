/*
 * Holds the store-free date, count and path rules of the diver screens. AgeLabel and
 * SpecialityStarsShown wrap AgeInYears and SpecialityStars and attach a reason text for the cases
 * that show nothing.
 */
#include "DiverRules.h"

namespace DiverRules {

int AgeInYears(const QDate& dob, const QDate& today) {
    if (!dob.isValid() || !today.isValid())
        return 0;
    // Subtracts the years, then takes one off while this year's birthday is still ahead: for a
    // birth on day 15 of month 6, day 14 of month 6 is one year short and day 15 counts in full.
    const int years = today.year() - dob.year();
    if (today.month() != dob.month())
        return today.month() > dob.month() ? years : years - 1;
    return today.day() >= dob.day() ? years : years - 1;
}

bool AgeShown(int age) {
    return age > 0 && age < 100;
}

std::optional<int> SpecialityStars(const QString& text) {
    bool ok = false;
    // "4 " is trimmed and gives 4, which falls in band 2; "abc" fails to parse and counts as 0,
    // which shows no stars.
    int n = text.trimmed().toInt(&ok);
    if (!ok)
        n = 0;
    if (n < 0)
        return std::nullopt;
    if (n == 0)
        return 0;
    if (n <= 2)
        return 1;
    if (n <= 5)
        return 2;
    if (n <= 10)
        return 3;
    if (n <= 15)
        return 4;
    return 5;
}

Shown AgeLabel(const QDate& dob, const QDate& today) {
    if (!dob.isValid())
        return {QString(), QStringLiteral("No date of birth is stored")};
    const int age = AgeInYears(dob, today);
    if (!AgeShown(age))
        return {
            QString(),
            QStringLiteral("No age is shown for a date of birth less than a year or 100 or more years ago")};
    return {QString::number(age), QString()};
}

StarsShown SpecialityStarsShown(const QString& text) {
    if (const std::optional<int> n = SpecialityStars(text))
        return {*n, QString()};
    return {0, QStringLiteral("A negative number of specialities shows no stars")};
}

bool IsJpegPath(const QString& path) {
    return path.endsWith(QStringLiteral(".jpg"), Qt::CaseInsensitive) ||
           path.endsWith(QStringLiteral(".jpeg"), Qt::CaseInsensitive);
}

bool DepartureBeforeArrival(const QDate& arrive, const QDate& depart) {
    // Either date being invalid means no correction is made.
    return arrive.isValid() && depart.isValid() && arrive > depart;
}

QDateTime CorrectedDeparture(const QDateTime& arrive) {
    return arrive.addDays(14);
}

} // namespace DiverRules
