/*
 * Pure helper functions of dive planning: splitting intervals, rounding, sequence and rate rules,
 * departure and overlap tests, and the texts that refuse out-of-range values. No function reads a
 * store or keeps changing state; the only shared object is a constant regular expression.
 * PlanCalculation and the screens call these with values they have already read from the plan row.
 */
#include "PlanArithmetic.h"
#include "PlanTexts.h"
#include <QRegularExpression>
#include <cmath>

namespace PlanArithmetic {

int RoundHalfEven(double x) {
    // Example: 2.5 becomes 2, 3.5 becomes 4, and 2.6 becomes 3.
    return int(std::nearbyint(x)); // the default rounding mode is to nearest, ties to even
}

bool ToWholeNumber(const QString& text, int* value) {
    bool ok = false;
    // toInt rejects decimals such as "12.0" and empty text. On failure the target is left as it
    // was.
    const int v = text.trimmed().toInt(&ok);
    if (ok && value)
        *value = v;
    return ok;
}

int WholeNumberOr(const QString& text, int fallback) {
    int v = 0;
    return ToWholeNumber(text, &v) ? v : fallback;
}

double DaysBetween(const QDateTime& later, const QDateTime& earlier) {
    // msecsTo runs from earlier to later, so the result is positive when later really is later.
    // Example: 36 hours gives 1.5.
    return double(earlier.msecsTo(later)) / 86400000.0;
}

SurfaceInterval SplitSurfaceInterval(double differenceDays) {
    SurfaceInterval s;
    // Truncation goes toward zero, so a negative difference gives negative days and a negative
    // fraction.
    s.days = int(std::trunc(differenceDays));
    const double fraction = differenceDays - s.days;
    s.hours = RoundHalfEven(fraction * 24.0);
    // Example: 0.7 days gives hours round(16.8) = 17 and minutes round(1008) − 1020 = −12. The
    // borrow below turns this into 16 hours 48 minutes.
    s.minutes = RoundHalfEven(fraction * 1440.0) - s.hours * 60;
    if (s.minutes < 0) {
        s.hours -= 1;
        s.minutes += 60;
    }
    return s;
}

QString MeasurementCode(const QString& measure) {
    return measure == QLatin1String("Imperial") ? QStringLiteral("I") : QStringLiteral("M");
}

bool UnitChanged(const QString& unitLetter, const QString& code) {
    // A letter that is neither metric nor imperial, including an empty one, never reports a
    // change.
    const bool letterMetric = unitLetter == QLatin1String("M");
    const bool letterImperial = unitLetter == QLatin1String("F") || unitLetter == QLatin1String("I");
    if (!letterMetric && !letterImperial)
        return false;
    const bool codeMetric = code == QLatin1String("M");
    // Any code other than "M" counts as imperial.
    return letterMetric != codeMetric;
}

bool StartsNewSequence(int intervalHours, int windowHours) {
    // A negative interval means the previous dive's reference lies after this dive's time in.
    return intervalHours > windowHours || intervalHours < 0;
}

bool InCreditBand(int startMinutes, int endMinutes, int intervalMinutes) {
    return startMinutes <= intervalMinutes && intervalMinutes <= endMinutes;
}

bool SearchGoesOn(int next, int maximum, const QString& depth) {
    // The depth is compared as text, so only exactly "0" stops the search.
    return next <= maximum && next < 219 && depth != QLatin1String("0");
}

QString DeepRepetitiveHint(const QString& code, int depth, int intervalHours, int windowHours,
                           bool repetitive) {
    // An interval equal to the window still counts as inside it.
    if (!repetitive || intervalHours > windowHours)
        return {};
    if (code == QLatin1String("M") && depth > 30)
        return PlanTexts::Deeper30m;
    if (code == QLatin1String("I") && depth > 100)
        return PlanTexts::Deeper100F;
    return {};
}

bool ReverseProfile(int previousDepth, int currentDepth, bool repetitive, bool measurementChanged) {
    return previousDepth > 0 && repetitive && previousDepth < currentDepth && !measurementChanged;
}

bool TablesChangedWithin24Hours(int setId, int previousSetId, int intervalHours) {
    return setId != previousSetId && setId != 0 && intervalHours < 24;
}

bool LogChainGoesOn(int sequenceNumber, int previousId) {
    return sequenceNumber > 1 && previousId > 0;
}

QString CreditStartGroup(const QString& groupText) {
    return groupText.size() >= 4 ? QString(groupText.at(3)) : QString();
}

QStringList RateHints(const QString& measure, int depth, int ascent, int descent) {
    using namespace PlanTexts;
    QStringList out;
    // Only the first letter counts, and case matters, so "metric" gets no hints at all.
    const QString unit = measure.left(1);
    const bool metric = unit == QLatin1String("M");
    const bool imperial = unit == QLatin1String("I");
    if (ascent > 0) {
        // Integer division gives units per minute, truncated. Example: 40 m in 2 minutes is rate
        // 20, which gives only Ascent18m because of the else-if.
        const int rate = depth / ascent;
        if (metric) {
            if (rate > 18)
                out << Ascent18m;
            else if (rate > 9)
                out << Ascent9m;
        } else if (imperial) {
            if (rate > 60)
                out << Ascent60f;
            else if (rate > 30)
                out << Ascent30f;
        }
    }
    if (descent > 0) {
        // Example: 20 m in 1 minute is rate 20, which adds both Descent18m and Descent9m.
        const int rate = depth / descent;
        // The two descent limits are tested independently: a fast descent gets both hints.
        if (metric) {
            if (rate > 18)
                out << Descent18m;
            if (rate > 9)
                out << Descent9m;
        } else if (imperial) {
            if (rate > 60)
                out << Descent60f;
            if (rate > 30)
                out << Descent30f;
        }
    }
    return out;
}

DepartureCheck CheckDepartureTimes(const QDateTime& flyDepart, const QDateTime& timeOut) {
    // The difference is positive when the departure comes after the time out.
    const double diff = DaysBetween(flyDepart, timeOut);
    const int days = int(std::trunc(diff));
    const int hours = RoundHalfEven((diff - days) * 24.0);
    DepartureCheck c;
    c.within24Hours = days == 0 && hours < 24;
    // Because of truncation, days is negative only when the departure is a full day or more before
    // the time out.
    c.afterDeparture = days < 0;
    return c;
}

QDateTime TimeOutFor(const QDateTime& timeIn, int ascent, int descent, int safetyStop, int bottomTime) {
    // Widened to 64 bits before multiplying by 60. Example: 10:00 in, with 2 + 40 + 3 + 6 minutes,
    // gives 10:51.
    return timeIn.addSecs(qint64(ascent + descent + safetyStop + bottomTime) * 60);
}

bool StrictlyBetween(const QDateTime& t, const QDateTime& from, const QDateTime& to) {
    // Any invalid time gives false, and a moment equal to either end is not inside.
    return t.isValid() && from.isValid() && to.isValid() && from < t && t < to;
}

QStringList LimitBottomTimeItems(QStringList& items, int limit, bool repetitive) {
    QStringList removed;
    // A negative limit, or a dive that is not repetitive, leaves the list untouched.
    if (limit < 0 || !repetitive)
        return removed;
    // The index only advances when an item is kept, because takeAt shifts the following items
    // down. Example: a limit of 40 on "30", "45", "50" removes "45" and "50".
    for (int i = 0; i < items.size();) {
        if (WholeNumberOr(items.at(i), 0) > limit)
            removed << items.takeAt(i);
        else
            ++i;
    }
    return removed;
}

namespace {
QString PlanValueName(PlanValue which) {
    switch (which) {
    case PlanValue::Descent:
        return QStringLiteral("Descent");
    case PlanValue::Ascent:
        return QStringLiteral("Ascent");
    case PlanValue::SafetyStop:
        return QStringLiteral("Safety stop");
    case PlanValue::DiveNumber:
        return QStringLiteral("Dive number");
    }
    return {};
}

QString RangeRefusal(const QString& what, const QString& value, ValueRange r) {
    // The first arg fills %1 and %2. The next two fill %3 and %4 with the bounds.
    return QStringLiteral("%1 %2 is out of range; allowed values: %3 to %4")
        .arg(what, value)
        .arg(r.low)
        .arg(r.high);
}
} // namespace

ValueRange PlanValueRange(PlanValue which) {
    switch (which) {
    case PlanValue::Descent:
    case PlanValue::Ascent:
        return {0, 60}; // minutes
    case PlanValue::SafetyStop:
        return {1, 20}; // the stop list's minutes
    case PlanValue::DiveNumber:
        return {0, 99999}; // 0 is what a number that cannot be read becomes
    }
    return {0, 0};
}

QString PlanValueRefusal(PlanValue which, qint64 value) {
    const ValueRange r = PlanValueRange(which);
    // Both bounds are included; with Descent, 60 passes and 61 is refused.
    if (value >= r.low && value <= r.high)
        return {};
    return RangeRefusal(PlanValueName(which), QString::number(value), r);
}

QString PlanValueTextRefusal(PlanValue which, const QString& text) {
    const QString t = text.trimmed();
    bool ok = false;
    // toLongLong fails both on non-numbers and on digits too large for 64 bits. The pattern below
    // tells the two apart.
    const qint64 v = t.toLongLong(&ok);
    if (ok)
        return PlanValueRefusal(which, v);
    // Digits beyond any integer are still a number, and far out of range.
    static const QRegularExpression digits(QStringLiteral("^[+-]?[0-9]+$"));
    if (digits.match(t).hasMatch())
        return RangeRefusal(PlanValueName(which), t, PlanValueRange(which));
    return {};
}

QString PlanDateRefusal(const QDateTime& when, const QString& text) {
    return DateRangeRefusal(when, text);
}

} // namespace PlanArithmetic
