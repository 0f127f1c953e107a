/*
 * Parses decimal text into an integer numerator and a power-of-ten scale, and converts depths and
 * weights with integer arithmetic only. Each conversion writes its factor in hundredths (328 for
 * 3.28, 45 for 0.45), multiplies, and divides by 100 times 10^scale, or the reverse, through
 * DivideRoundHalfEven. Digit and scale limits keep these products inside long long.
 */
#include "UnitConversion.h"

namespace UnitConversion {

namespace {
// Enough digits for any depth or weight; more would risk overflow in the products below.
constexpr int kMaxDigits = 15;
// At most six digits after the point.
constexpr int kMaxScale = 6;

long long PowerOfTen(int n)
{
    long long p = 1;
    // n is at most kMaxScale where it is used, so 10^6 fits easily.
    while (n-- > 0)
        p *= 10;
    return p;
}
} // namespace

std::optional<Decimal> ParseDecimal(const QString& text)
{
    const QString t = text.trimmed();
    int i = 0;
    bool negative = false;
    // Only a single leading sign is taken; a sign anywhere else fails the digit check.
    if (i < t.size() && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+'))) {
        negative = t[i] == QLatin1Char('-');
        ++i;
    }
    Decimal d;
    int digits = 0;
    bool point = false;
    for (; i < t.size(); ++i) {
        const QChar c = t[i];
        // A second point is not skipped here: it fails the digit check and the text is rejected.
        if (c == QLatin1Char('.') && !point) {
            point = true;
            continue;
        }
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
        // For example "1.1234567" fails at its seventh fraction digit.
        if (++digits > kMaxDigits || (point && d.scale >= kMaxScale))
            return std::nullopt;
        d.numerator = d.numerator * 10 + (c.unicode() - '0');
        if (point)
            ++d.scale;
    }
    // "", "-", "+" and "." have no digits and give nullopt.
    if (digits == 0)
        return std::nullopt;
    if (negative)
        d.numerator = -d.numerator;
    return d;
}

std::optional<long long> ParseWholeNumber(const QString& text)
{
    const std::optional<Decimal> d = ParseDecimal(text);
    // "12.0" parses as a decimal but is rejected here because it contains a point.
    if (!d || text.contains(QLatin1Char('.')))
        return std::nullopt;
    return d->numerator;
}

long long DivideRoundHalfEven(long long numerator, long long denominator)
{
    if (denominator < 0) {
        numerator = -numerator;
        denominator = -denominator;
    }
    // For -7 / 2: q = -3 and r = -1, which becomes q = -4 and r = 1; twice equals 2 with q even,
    // so -3.5 gives -4.
    long long q = numerator / denominator;
    long long r = numerator % denominator;
    // Truncation went towards zero; bring a negative remainder back to floor division.
    if (r < 0) {
        q -= 1;
        r += denominator;
    }
    const long long twice = 2 * r;
    // For 25 / 10: q = 2 and twice = 10, an exact half with q even, so 2 stays; 35 / 10 gives 4.
    if (twice > denominator || (twice == denominator && q % 2 != 0))
        ++q;
    return q;
}

long long FeetFromMetres(const Decimal& metres)
{
    // "12.5" m is 125 with scale 1: 125 * 328 = 41000, divided by 1000, gives 41 ft.
    return DivideRoundHalfEven(metres.numerator * 328, 100 * PowerOfTen(metres.scale));
}

long long MetresFromFeet(long long feet)
{
    // 41 ft: 4100 / 328 is exactly 12.5, and half to even gives 12 m.
    return DivideRoundHalfEven(feet * 100, 328);
}

long long KilogramsFromPounds(const Decimal& pounds)
{
    // 10 lb: 450 / 100 = 4.5, which goes to 4 kg.
    return DivideRoundHalfEven(pounds.numerator * 45, 100 * PowerOfTen(pounds.scale));
}

long long KilogramsFromPounds(long long pounds)
{
    return KilogramsFromPounds(Decimal{pounds, 0});
}

long long PoundsFromKilograms(long long kilograms)
{
    // 9 kg: 900 / 45 = 20 lb.
    return DivideRoundHalfEven(kilograms * 100, 45);
}

std::optional<QString> MetresTextToFeet(const QString& metres)
{
    const std::optional<Decimal> m = ParseDecimal(metres);
    if (!m)
        return std::nullopt;
    return QString::number(FeetFromMetres(*m));
}

QString FeetTextToMetres(const QString& feet)
{
    const std::optional<long long> f = ParseWholeNumber(feet);
    // Text that is not a whole number shows as "0" metres.
    return QString::number(f ? MetresFromFeet(*f) : 0);
}

std::optional<QString> PoundsTextToKilograms(const QString& pounds)
{
    const std::optional<Decimal> p = ParseDecimal(pounds);
    if (!p)
        return std::nullopt;
    return QString::number(KilogramsFromPounds(*p));
}

QString KilogramsTextToPounds(const QString& kilograms)
{
    const std::optional<long long> k = ParseWholeNumber(kilograms);
    return QString::number(k ? PoundsFromKilograms(*k) : 0);
}

} // namespace UnitConversion
