/*
 * Converts between program values and store values. Date-times travel as "yyyy-MM-dd HH:mm:ss"
 * text and are read back as UTC-spec wall-clock values. Money travels as whole ten-thousandths and
 * appears in the program as decimal text. FromStore and ToStore pick the conversion by column
 * type, and a null passes through both unchanged, while VarToText and VarToInt refuse a null. A
 * value of the wrong kind throws DataError rather than turning into a default.
 */
#include "StoreValues.h"
#include "data/DataError.h"
#include <cmath>

namespace StoreValues {

QDateTime WallClock(const QDate& date, const QTime& time)
{
    return QDateTime(date, time, Qt::UTC);
}

QDateTime Now()
{
    // Milliseconds are dropped so a value written with DateTimeToStore reads back equal; the local
    // date and time are relabelled as UTC without being shifted.
    const QDateTime local = QDateTime::currentDateTime();
    const QTime t = local.time();
    return WallClock(local.date(), QTime(t.hour(), t.minute(), t.second()));
}

QString DateTimeToStore(const QDateTime& dt)
{
    return dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QDateTime DateTimeFromStore(const QString& text)
{
    // Date and time are read apart: read as one local date-time, a wall-clock time inside a
    // daylight-saving gap of the machine's zone would be no time at all.
    const QDate d = QDate::fromString(text.left(10), QStringLiteral("yyyy-MM-dd"));
    if (!d.isValid())
        return {};
    // A bare date (10 characters) reads as midnight; otherwise only 19 characters with a space or
    // 'T' at position 10 are accepted, and anything else gives an invalid value, which FromStore
    // turns into null.
    if (text.size() == 10)
        return WallClock(d, QTime(0, 0));
    if (text.size() != 19 || (text.at(10) != QLatin1Char(' ') && text.at(10) != QLatin1Char('T')))
        return {};
    const QTime t = QTime::fromString(text.mid(11), QStringLiteral("HH:mm:ss"));
    if (!t.isValid())
        return {};
    return WallClock(d, t);
}

qint64 MoneyToUnits(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong: return v.toLongLong() * 10000;
    case QMetaType::Double:
    // A floating value is rounded to the nearest unit, so 1.25 gives 12500.
    case QMetaType::Float: return std::llround(v.toDouble() * 10000.0);
    default: break;
    }
    // Decimal text is converted digit by digit so that no binary rounding creeps in.
    QString s = v.toString().trimmed();
    bool negative = false;
    if (s.startsWith(QLatin1Char('-'))) {
        negative = true;
        s.remove(0, 1);
    }
    const qsizetype dot = s.indexOf(QLatin1Char('.'));
    QString whole = dot < 0 ? s : s.left(dot);
    QString frac = dot < 0 ? QString() : s.mid(dot + 1);
    bool ok1 = true, ok2 = true;
    if (whole.isEmpty() && frac.isEmpty())
        throw DataError(QStringLiteral("'%1' is not a valid amount").arg(v.toString()));
    const qint64 w = whole.isEmpty() ? 0 : whole.toLongLong(&ok1);
    int roundUp = 0;
    // A fifth decimal of 5 or more rounds up and the rest is dropped: "12.34567" gives whole 12,
    // fraction "3456" plus one, so 123457 units; "-0.5" pads to 5000 and returns -5000.
    if (frac.size() > 4) {
        roundUp = frac.at(4) >= QLatin1Char('5') ? 1 : 0;
        frac = frac.left(4);
    }
    frac = frac.leftJustified(4, QLatin1Char('0'));
    const qint64 f = frac.toLongLong(&ok2);
    if (!ok1 || !ok2)
        throw DataError(QStringLiteral("'%1' is not a valid amount").arg(v.toString()));
    const qint64 units = w * 10000 + f + roundUp;
    return negative ? -units : units;
}

QString MoneyFromUnits(qint64 units)
{
    const bool negative = units < 0;
    const qint64 a = negative ? -units : units;
    // The remainder is padded to four digits, then trailing zeros are dropped down to two
    // decimals: 125000 gives "12.50", 123457 gives "12.3457", -5000 gives "-0.50".
    QString frac = QStringLiteral("%1").arg(a % 10000, 4, 10, QLatin1Char('0'));
    while (frac.size() > 2 && frac.endsWith(QLatin1Char('0')))
        frac.chop(1);
    return (negative ? QStringLiteral("-") : QString()) + QString::number(a / 10000) + QLatin1Char('.') + frac;
}

QVariant FromStore(ColumnType type, const QVariant& raw)
{
    if (raw.isNull())
        return {};
    switch (type) {
    case ColumnType::Key:
    case ColumnType::Int: return raw.toInt();
    // Any nonzero whole number reads as true.
    case ColumnType::Bool: return raw.toLongLong() != 0;
    case ColumnType::Real: return raw.toDouble();
    case ColumnType::DateTime: {
        const QDateTime dt = DateTimeFromStore(raw.toString());
        return dt.isValid() ? QVariant(dt) : QVariant();
    }
    case ColumnType::Money: return MoneyFromUnits(raw.toLongLong());
    case ColumnType::Text:
    case ColumnType::Memo: return raw.toString();
    }
    return raw;
}

static QString describe(const QVariant& v)
{
    return v.toString();
}

QVariant ToStore(ColumnType type, const QVariant& value)
{
    if (value.isNull() || !value.isValid())
        return {};
    bool ok = true;
    switch (type) {
    case ColumnType::Key:
    case ColumnType::Int: {
        // A yes/no going into a whole-number column is written as 1 or 0.
        if (value.typeId() == QMetaType::Bool)
            return value.toBool() ? 1 : 0;
        const int i = value.toInt(&ok);
        if (!ok) {
            const double d = value.toDouble(&ok);
            if (ok && d == std::floor(d))
                return static_cast<int>(d);
            throw DataError(QStringLiteral("'%1' is not a valid integer value").arg(describe(value)));
        }
        return i;
    }
    case ColumnType::Bool:
        // Only text is parsed word by word, ignoring letter case and surrounding blanks; empty
        // text counts as false, and any other kind of value goes through toBool.
        if (value.typeId() == QMetaType::QString) {
            const QString s = value.toString().trimmed().toLower();
            if (s == QLatin1String("true") || s == QLatin1String("1") || s == QLatin1String("yes"))
                return 1;
            if (s == QLatin1String("false") || s == QLatin1String("0") || s == QLatin1String("no") || s.isEmpty())
                return 0;
            throw DataError(QStringLiteral("'%1' is not a valid boolean value").arg(describe(value)));
        }
        return value.toBool() ? 1 : 0;
    case ColumnType::Real: {
        const double d = value.toDouble(&ok);
        if (!ok)
            throw DataError(QStringLiteral("'%1' is not a valid floating point value").arg(describe(value)));
        return d;
    }
    case ColumnType::DateTime: {
        QDateTime dt;
        // A bare date becomes midnight; any other kind is parsed as store text, so an unparsable
        // string throws.
        if (value.typeId() == QMetaType::QDateTime)
            dt = value.toDateTime();
        else if (value.typeId() == QMetaType::QDate)
            dt = QDateTime(value.toDate(), QTime(0, 0));
        else
            dt = DateTimeFromStore(value.toString());
        if (!dt.isValid())
            throw DataError(QStringLiteral("'%1' is not a valid date and time").arg(describe(value)));
        return DateTimeToStore(dt);
    }
    case ColumnType::Money: return MoneyToUnits(value);
    case ColumnType::Text:
    case ColumnType::Memo: return value.toString();
    }
    return value;
}

QString VarToText(const QVariant& v, const QString& what)
{
    // The message names the failed conversion and appends, after a colon, what was being converted
    // when the caller gave it.
    if (v.isNull() || !v.isValid())
        throw DataError(QStringLiteral("Could not convert variant of type (Null) into type (String)%1")
                            .arg(what.isEmpty() ? QString() : QStringLiteral(": ") + what));
    if (v.typeId() == QMetaType::QDateTime)
        return DateTimeToStore(v.toDateTime());
    return v.toString();
}

int VarToInt(const QVariant& v, const QString& what)
{
    if (v.isNull() || !v.isValid())
        throw DataError(QStringLiteral("Could not convert variant of type (Null) into type (Integer)%1")
                            .arg(what.isEmpty() ? QString() : QStringLiteral(": ") + what));
    bool ok = false;
    const int i = v.toInt(&ok);
    if (ok)
        return i;
    // Text that is not a whole number is read as a decimal and rounded half away from zero, so
    // "2.5" gives 3.
    const double d = v.toString().trimmed().toDouble(&ok);
    if (ok)
        return static_cast<int>(std::lround(d));
    throw DataError(QStringLiteral("'%1' is not a valid integer value").arg(v.toString()));
}

} // namespace StoreValues
