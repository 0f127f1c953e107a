#pragma once
#include <QString>

// The rule for a diver's names, shared by every place that stores a diver.
namespace DiverNames {

// Empty when the names may be stored; otherwise the refusal naming the field: a first or last
// name that is empty or blank, or any name holding a control character (a line break or a tab
// would break every list and printed report that shows the diver).
QString Refusal(const QString& firstName, const QString& lastName);

// The full name that every list of divers reads and searches: first name, a space, last name.
inline QString FullName(const QString& firstName, const QString& lastName) {
    return firstName + QLatin1Char(' ') + lastName;
}

} // namespace DiverNames
