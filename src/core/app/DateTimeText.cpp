/*
 * Works out the order of the date fields and the separator, either from a locale or from a
 * canonical text such as "DD/MM/YYYY", and formats dates with them. Typed text is parsed strictly:
 * the year must have four digits, day and month one or two, and a time is optional.
 * ParseDateTimeText retries MM/DD/YYYY input with day and month swapped and throws DataError when
 * both attempts fail. DateRangeRefusal turns a parse result into a refusal text, or an empty one.
 */
#include "DateTimeText.h"
#include "data/DataError.h"
#include "data/StoreValues.h"
#include "base/Trace.h"
#include <QRegularExpression>

LocaleFormats LocaleFormats::FromLocale(const QLocale& locale)
{
    const QString qt = locale.dateFormat(QLocale::ShortFormat);
    // Order of the fields and the separator as the locale writes them.
    const qsizetype d = qt.indexOf(QLatin1Char('d'));
    const qsizetype m = qt.indexOf(QLatin1Char('M'));
    const qsizetype y = qt.indexOf(QLatin1Char('y'));
    LocaleFormats f;
    // For "yyyy-MM-dd" the positions are y=0, M=5, d=8, giving YMD. For "M/d/yy" it is MDY, and
    // for "dd.MM.yy" it is DMY. A format without y cannot be YMD, since y is -1.
    if (y >= 0 && y < m && y < d)
        f.order = Order::YMD;
    else if (m >= 0 && m < d)
        f.order = Order::MDY;
    else
        f.order = Order::DMY;
    f.dateSeparator = QLatin1Char('/');
    // The first character that is neither a letter nor a space is the separator: "dd.MM.yy" gives
    // '.'. A format with none keeps '/'.
    for (QChar c : qt)
        if (!c.isLetter() && !c.isSpace()) {
            f.dateSeparator = c;
            break;
        }
    const QString s(f.dateSeparator);
    switch (f.order) {
    case Order::DMY: f.shortDateFormat = QStringLiteral("DD") + s + QStringLiteral("MM") + s + QStringLiteral("YYYY"); break;
    case Order::MDY: f.shortDateFormat = QStringLiteral("MM") + s + QStringLiteral("DD") + s + QStringLiteral("YYYY"); break;
    case Order::YMD: f.shortDateFormat = QStringLiteral("YYYY") + s + QStringLiteral("MM") + s + QStringLiteral("DD"); break;
    }
    return f;
}

LocaleFormats LocaleFormats::FromShortDateFormat(const QString& canonical)
{
    LocaleFormats f;
    f.shortDateFormat = canonical;
    const QString u = canonical.toUpper();
    const qsizetype d = u.indexOf(QLatin1Char('D')), m = u.indexOf(QLatin1Char('M')), y = u.indexOf(QLatin1Char('Y'));
    // The letters are matched without regard to case. A missing letter has index -1 and so counts
    // as coming first.
    f.order = (y < m && y < d) ? Order::YMD : (m < d ? Order::MDY : Order::DMY);
    for (QChar c : canonical)
        if (!c.isLetter()) {
            f.dateSeparator = c;
            break;
        }
    return f;
}

LocaleFormats LocaleFormats::System()
{
    return FromLocale(QLocale::system());
}

QString LocaleFormats::qtDateFormat() const
{
    const QString s(dateSeparator);
    switch (order) {
    case Order::DMY: return QStringLiteral("dd") + s + QStringLiteral("MM") + s + QStringLiteral("yyyy");
    case Order::MDY: return QStringLiteral("MM") + s + QStringLiteral("dd") + s + QStringLiteral("yyyy");
    case Order::YMD: return QStringLiteral("yyyy") + s + QStringLiteral("MM") + s + QStringLiteral("dd");
    }
    // Reached only for an order value outside the three cases.
    return QStringLiteral("dd/MM/yyyy");
}

QString FormatDateText(const QDate& d, const LocaleFormats& f)
{
    return d.toString(f.qtDateFormat());
}

QString FormatDateTimeText(const QDateTime& dt, const LocaleFormats& f)
{
    const QString date = FormatDateText(dt.date(), f);
    // Exactly midnight counts as no time. 05/11/2023 00:00:00 is therefore formatted as the date
    // alone.
    if (dt.time() == QTime(0, 0))
        return date;
    return date + QLatin1Char(' ') + dt.time().toString(QStringLiteral("HH:mm:ss"));
}

QDateTime TryConvertDateTimeText(const QString& text, const LocaleFormats& f)
{
    const QString t = text.trimmed();
    const QString sep = QRegularExpression::escape(QString(f.dateSeparator));
    static const QString num = QStringLiteral("(\\d{1,4})");
    // The pattern is three runs of 1 to 4 digits joined by the separator, then optionally
    // whitespace and H:M or H:M:S. In DMY with '/', "05/11/2023 9:30" gives day 5, month 11, year
    // 2023 and 09:30:00.
    const QRegularExpression re(QStringLiteral("^") + num + sep + num + sep + num +
                                QStringLiteral("(?:\\s+(\\d{1,2}):(\\d{1,2})(?::(\\d{1,2}))?)?$"));
    const QRegularExpressionMatch m = re.match(t);
    if (!m.hasMatch())
        return {};
    int a = m.captured(1).toInt(), b = m.captured(2).toInt(), c = m.captured(3).toInt();
    int day = 0, month = 0, year = 0;
    // The year is written with all four digits; a shorter one is not guessed at, since a
    // guessed century silently moves the date.
    const int yearField = f.order == LocaleFormats::Order::YMD ? 1 : 3;
    // "05/11/23" is refused, because the year field has only two digits.
    if (m.captured(yearField).size() != 4)
        return {};
    // A day or month written with 3 or 4 digits is refused.
    for (int field : {1, 2, 3})
        if (field != yearField && m.captured(field).size() > 2)
            return {};
    switch (f.order) {
    case LocaleFormats::Order::DMY: day = a; month = b; year = c; break;
    case LocaleFormats::Order::MDY: month = a; day = b; year = c; break;
    case LocaleFormats::Order::YMD: year = a; month = b; day = c; break;
    }
    const QDate date(year, month, day);
    // QDate rejects impossible days, such as 31/02/2024.
    if (!date.isValid())
        return {};
    QTime time(0, 0);
    if (!m.captured(4).isEmpty()) {
        time = QTime(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).isEmpty() ? 0 : m.captured(6).toInt());
        if (!time.isValid())
            return {};
    }
    return StoreValues::WallClock(date, time);
}

QDateTime ParseDateTimeText(const QString& text, const LocaleFormats& f)
{
    const QDateTime first = TryConvertDateTimeText(text, f);
    if (first.isValid())
        return first;
    // The retry applies only to the MM/DD/YYYY format and to text of at least 6 characters.
    if (f.shortDateFormat == QLatin1String("MM/DD/YYYY") && text.size() >= 6) {
        // Characters 4-5, "/", 1-2, "/", then from character 7 on: day and month swapped.
        const QString swapped = text.mid(3, 2) + QLatin1Char('/') + text.left(2) + QLatin1Char('/') + text.mid(6);
        AddTrace(QStringLiteral("Date format not UK. Trying US ") + swapped);
        const QDateTime second = TryConvertDateTimeText(swapped, f);
        if (second.isValid())
            return second;
        // When the swapped text fails too, the error quotes the swapped text, not the original.
        throw DataError(QStringLiteral("'%1' is not a valid date and time").arg(swapped));
    }
    throw DataError(QStringLiteral("'%1' is not a valid date and time").arg(text));
}

// An invalid value gives "cannot be read". A year outside FirstAllowedYear to LastAllowedYear,
// both ends included, gives the range message. An empty result means the date is accepted.
QString DateRangeRefusal(const QDateTime& when, const QString& text) {
    if (!when.isValid())
        return QStringLiteral("Date '%1' cannot be read").arg(text);
    const int year = when.date().year();
    if (year < FirstAllowedYear || year > LastAllowedYear)
        return QStringLiteral("Date '%1' is out of range; allowed years: %2 to %3")
            .arg(text)
            .arg(FirstAllowedYear)
            .arg(LastAllowedYear);
    return {};
}
