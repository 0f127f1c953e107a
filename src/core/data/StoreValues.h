#pragma once
#include "data/Schema.h"
#include <QDateTime>
#include <QVariant>

// Conversions between the values the program works with and the values the store holds.
// Date-times are wall-clock values without a zone: they are kept as QDateTime in UTC spec so
// that adding minutes never jumps at a daylight-saving change.
namespace StoreValues {

QDateTime WallClock(const QDate& date, const QTime& time);
QDateTime Now(); // the current local wall-clock time
QString DateTimeToStore(const QDateTime& dt); // "YYYY-MM-DD HH:MM:SS"
QDateTime DateTimeFromStore(const QString& text); // invalid when the text is not such a value

// Money is exact: whole ten-thousandths in the store, decimal text ("12.50") in the program.
qint64 MoneyToUnits(const QVariant& v); // throws DataError on text that is not a number
QString MoneyFromUnits(qint64 units);

// Store value (as read by the driver) -> program value of the column type; null stays null.
QVariant FromStore(ColumnType type, const QVariant& raw);
// Program value -> store value; null stays null. Throws DataError on a value of the wrong kind.
QVariant ToStore(ColumnType type, const QVariant& value);

// The null rules: converting a null value to text or to a whole number is an error.
QString VarToText(const QVariant& v, const QString& what = {});
int VarToInt(const QVariant& v, const QString& what = {});

} // namespace StoreValues
