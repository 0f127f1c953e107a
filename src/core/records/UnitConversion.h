#pragma once
#include <QString>
#include <optional>

// Conversions between metric and imperial depths and weights. The factors are decimal (3.28 feet
// per metre, 0.45 kilograms per pound) and the arithmetic is exact, so an exact half such as
// 41 ft / 3.28 = 12.5 m really goes to the even neighbour instead of depending on how a binary
// floating-point product happens to fall.
namespace UnitConversion {

// A decimal number as the dialogs read it ("12.5", "-3", " 7 "); nullopt when the text is not
// one. The value is numerator / 10^scale.
struct Decimal {
    long long numerator = 0;
    int scale = 0;
};
std::optional<Decimal> ParseDecimal(const QString& text);
// A whole number ("12"; "12.5" and "12.0" are not whole); nullopt otherwise.
std::optional<long long> ParseWholeNumber(const QString& text);

// numerator / denominator rounded to the nearest whole number, exact halves to the even one.
long long DivideRoundHalfEven(long long numerator, long long denominator);

// Feet from metres (x 3.28) and metres from feet (/ 3.28), rounded half to even.
long long FeetFromMetres(const Decimal& metres);
long long MetresFromFeet(long long feet);
// Kilograms from pounds (x 0.45) and pounds from kilograms (/ 0.45), rounded half to even.
long long KilogramsFromPounds(const Decimal& pounds);
long long KilogramsFromPounds(long long pounds);
long long PoundsFromKilograms(long long kilograms);

// The dialogs' text conversions. Metres and pounds are read as decimals: a text that is not a
// number gives nullopt and the other box stays as it is. Feet and kilograms are read as whole
// numbers: a text that is not one gives "0".
std::optional<QString> MetresTextToFeet(const QString& metres);
QString FeetTextToMetres(const QString& feet);
std::optional<QString> PoundsTextToKilograms(const QString& pounds);
QString KilogramsTextToPounds(const QString& kilograms);

} // namespace UnitConversion
