#include "DiverRules.h"

namespace DiverRules {

int AgeInYears(const QDate& dob, const QDate& today) {
    if (!dob.isValid() || !today.isValid())
        return 0;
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

bool IsJpegPath(const QString& path) {
    return path.endsWith(QStringLiteral(".jpg"), Qt::CaseInsensitive) ||
           path.endsWith(QStringLiteral(".jpeg"), Qt::CaseInsensitive);
}

bool DepartureBeforeArrival(const QDate& arrive, const QDate& depart) {
    return arrive.isValid() && depart.isValid() && arrive > depart;
}

QDateTime CorrectedDeparture(const QDateTime& arrive) {
    return arrive.addDays(14);
}

} // namespace DiverRules
