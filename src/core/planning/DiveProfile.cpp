/*
 * Builds the depth-against-time points of a planned dive from the plan's whole-minute fields. It
 * also picks the depth unit and the safety-stop depth from the first letter of the measure, and
 * reads the no-decompression limit from a list of bottom-time texts. PlannedProfile calls
 * DepthUnit, NoDecompressionLimit and SafetyStopDepth. It then moves a running minute through the
 * descent, the bottom time, the optional stop and the ascent, adding a point at each corner.
 * greatestDepth scans the finished points for the deepest one.
 */
#include "DiveProfile.h"
#include <algorithm>

namespace {
bool isImperial(const QString& measure) {
    // Leading spaces are ignored and any text starting with "i" or "I" counts as imperial.
    // Anything else, including an empty measure, is metric.
    return measure.trimmed().startsWith(QLatin1Char('I'), Qt::CaseInsensitive);
}
} // namespace

int SafetyStopDepth(const QString& measure) {
    return isImperial(measure) ? 15 : 5;
}

QString DepthUnit(const QString& measure) {
    return isImperial(measure) ? QStringLiteral("ft") : QStringLiteral("m");
}

double DiveProfile::greatestDepth() const {
    // Starting from 0 means an empty profile reports 0.
    double d = 0;
    for (const ProfilePoint& p : points)
        d = std::max(d, p.depth);
    return d;
}

int NoDecompressionLimit(const QStringList& listedBottomTimes) {
    // The table lists times in rising order; the last one that reads as a number is the limit.
    for (auto it = listedBottomTimes.crbegin(); it != listedBottomTimes.crend(); ++it) {
        bool ok = false;
        // Texts that are not numbers, and zero or negative values, are skipped. A value such as
        // "45.5" is cut to 45, and an empty list gives 0.
        const double v = it->trimmed().toDouble(&ok);
        if (ok && v > 0)
            return static_cast<int>(v);
    }
    return 0;
}

DiveProfile PlannedProfile(const DiveProfileInput& in, const QStringList& listedBottomTimes) {
    DiveProfile p;
    p.depthUnit = DepthUnit(in.measure);
    p.noDecoLimit = NoDecompressionLimit(listedBottomTimes);
    // Negative plan fields are clamped to 0 before they become minutes or depths.
    const double depth = std::max(0, in.depth);
    const double descent = std::max(0, in.descentMins);
    const double bottom = std::max(0, in.bottomTime);
    const double ascent = std::max(0, in.ascentMins);
    const double stop = std::max(0, in.safetyStopMins);

    double t = 0;
    auto add = [&p](double minute, double d) {
        const ProfilePoint pt{minute, d};
        // A point equal to the one before is dropped. For example, a zero bottom time would
        // otherwise repeat the arrival point.
        if (p.points.isEmpty() || !(p.points.last() == pt))
            p.points << pt;
    };
    add(0, 0);
    t += descent;
    add(t, depth);
    t += bottom;
    add(t, depth);
    if (stop > 0) {
        // A dive shallower than the stop depth holds its stop where it is.
        p.stopDepth = std::min<double>(SafetyStopDepth(in.measure), depth);
        // The ascent minutes are shared by the depth each leg climbs. Example, metric: depth 18,
        // ascent 6 and stop depth 5 give 6 × 13 / 18 ≈ 4.33 minutes below the stop. The zero-depth
        // guard avoids dividing by zero.
        const double below = depth > 0 ? ascent * (depth - p.stopDepth) / depth : 0;
        t += below;
        add(t, p.stopDepth);
        t += stop;
        add(t, p.stopDepth);
        // The leg above the stop takes the rest of the ascent, so both legs add up to exactly the
        // plan's ascent minutes.
        t += ascent - below;
    } else {
        t += ascent;
    }
    add(t, 0);
    return p;
}
