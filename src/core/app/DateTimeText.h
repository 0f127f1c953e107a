#pragma once
#include <QDateTime>
#include <QLocale>

// Date-times written as text in the user's format and read back, as the plan screen's texts
// and the new-plan dialog do. The user's short date format is kept in a canonical upper-case
// form with two-digit day and month and a four-digit year ("DD/MM/YYYY", "MM/DD/YYYY",
// "YYYY-MM-DD", "DD.MM.YYYY"), which is also the form the program writes.
struct LocaleFormats {
    QString shortDateFormat = QStringLiteral("DD/MM/YYYY");
    QChar dateSeparator = QLatin1Char('/');
    enum class Order { DMY, MDY, YMD } order = Order::DMY;

    static LocaleFormats FromLocale(const QLocale& locale);
    static LocaleFormats FromShortDateFormat(const QString& canonical);
    static LocaleFormats System(); // Qt's system locale
    QString qtDateFormat() const; // e.g. "dd/MM/yyyy"
};

// The text of a date-time in the user's format: date, a blank and "HH:MM:SS"; at midnight the
// date alone.
QString FormatDateTimeText(const QDateTime& dt, const LocaleFormats& f = LocaleFormats::System());
QString FormatDateText(const QDate& d, const LocaleFormats& f = LocaleFormats::System());
// Reads a date-time written in the user's format (time optional, seconds optional). When that
// fails and the short date format is exactly "MM/DD/YYYY", retries with day and month swapped
// and traces "Date format not UK. Trying US " + the new text. Throws DataError when it fails.
QDateTime ParseDateTimeText(const QString& text, const LocaleFormats& f = LocaleFormats::System());
// The first conversion alone; an invalid date-time on failure.
QDateTime TryConvertDateTimeText(const QString& text, const LocaleFormats& f);

// The dates the register accepts, wherever one is entered (plans, flights): a year outside
// these is refused, never changed.
constexpr int FirstAllowedYear = 1900;
constexpr int LastAllowedYear = 2099;
// Empty when the date-time is valid and its year in range; otherwise the refusal naming the
// text as typed and the allowed years.
QString DateRangeRefusal(const QDateTime& when, const QString& text);
