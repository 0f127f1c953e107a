/*
 * Tests conversion between date-time values and text in a locale's short date format.
 * LocaleFormats is built from a QLocale or from a pattern, FormatDateTimeText writes with it, and
 * ParseDateTimeText reads back. Parsing retries with day and month swapped and throws DataError
 * when no reading fits.
 */
#include "data/DataError.h"
#include "app/DateTimeText.h"
#include "base/Trace.h"
#include <gtest/gtest.h>

TEST(DateTimeTextTest, CanonicalShortFormatOfLocales)
{
    struct Case { const char* locale; const char* format; };
    // Patterns are given in one day/month/year letter form, whatever the locale's own spelling.
    const Case cases[] = {{"en_GB", "DD/MM/YYYY"}, {"en_US", "MM/DD/YYYY"}, {"de_DE", "DD.MM.YYYY"}, {"sv_SE", "YYYY-MM-DD"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        EXPECT_EQ(LocaleFormats::FromLocale(QLocale(c.locale)).shortDateFormat, QString(c.format));
    }
}

TEST(DateTimeTextTest, WrittenTextReadsBackToTheSameSecond)
{
    const QDateTime dt(QDate(2009, 12, 25), QTime(10, 0, 7), Qt::UTC);
    for (const char* loc : {"en_GB", "en_US", "de_DE", "sv_SE"}) {
        SCOPED_TRACE(loc);
        const LocaleFormats f = LocaleFormats::FromLocale(QLocale(loc));
        EXPECT_EQ(ParseDateTimeText(FormatDateTimeText(dt, f), f), dt);
    }
    EXPECT_EQ(FormatDateTimeText(dt, LocaleFormats::FromLocale(QLocale("en_GB"))), "25/12/2009 10:00:07");
}

TEST(DateTimeTextTest, UsFormatRetriesWithDayAndMonthSwapped)
{
    QStringList traced;
    SetTraceSink([&](const QString& l) { traced << l; });
    const LocaleFormats us = LocaleFormats::FromShortDateFormat("MM/DD/YYYY");
    // 25 cannot be a month, so the US reading fails and the swapped reading gives 25 December,
    // with a trace line saying so.
    const QDateTime dt = ParseDateTimeText("25/12/2009 10:00:00", us);
    SetTraceSink({});
    EXPECT_EQ(dt, QDateTime(QDate(2009, 12, 25), QTime(10, 0), Qt::UTC));
    EXPECT_TRUE(traced.contains("Date format not UK. Trying US 12/25/2009 10:00:00"));
}

TEST(DateTimeTextTest, FailuresAreRaised)
{
    const LocaleFormats gb = LocaleFormats::FromShortDateFormat("DD/MM/YYYY");
    EXPECT_THROW(ParseDateTimeText("31/02/2009 10:00:00", gb), DataError);
    EXPECT_THROW(ParseDateTimeText("N/A", gb), DataError);
    const LocaleFormats us = LocaleFormats::FromShortDateFormat("MM/DD/YYYY");
    EXPECT_THROW(ParseDateTimeText("45/45/2009", us), DataError);
    // A date with no time part parses to midnight UTC.
    EXPECT_EQ(ParseDateTimeText("31/12/1900", gb), QDateTime(QDate(1900, 12, 31), QTime(0, 0), Qt::UTC));
}
