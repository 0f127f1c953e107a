#pragma once
#include <QList>
#include <QString>
#include <QStringList>

// The planned dive drawn as depth against time, from the plan's own fields.
struct ProfilePoint {
    double minute = 0;
    double depth = 0; // in the plan's depth unit
    bool operator==(const ProfilePoint&) const = default;
};

struct DiveProfileInput {
    int descentMins = 0;
    int depth = 0;
    int bottomTime = 0;
    int ascentMins = 0;
    int safetyStopMins = 0;
    QString measure; // the plan's measure: "Metric" or "Imperial" (its first letter decides)
};

struct DiveProfile {
    QList<ProfilePoint> points; // from the surface back to the surface
    QString depthUnit;          // "m" or "ft"
    double stopDepth = 0;       // where the safety stop is held; 0 without a stop
    int noDecoLimit = 0;        // last listed bottom time of the depth; 0 when none is listed
    double totalMinutes() const { return points.isEmpty() ? 0 : points.last().minute; }
    double greatestDepth() const;
};

// The usual safety-stop depth of a measure: 5 m or 15 ft.
int SafetyStopDepth(const QString& measure);
QString DepthUnit(const QString& measure);

// The no-decompression limit of a depth: the last bottom time its table lists.
int NoDecompressionLimit(const QStringList& listedBottomTimes);

// The points of the planned dive. The ascent minutes cover the whole way up; with a safety stop
// they are shared between the legs above and below the stop by the depth each leg climbs, so the
// profile ends at the same minute as the plan's time out.
DiveProfile PlannedProfile(const DiveProfileInput& in, const QStringList& listedBottomTimes = {});
