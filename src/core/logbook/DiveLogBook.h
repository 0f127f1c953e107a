#pragma once
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// A diver's logged dives as an exchange file holds them: SI units throughout (metres, seconds,
// kelvin, fractions of oxygen), every reference by an id that is a valid XML name.
namespace LogBook {

struct Person {
    QString id;
    QString firstName, lastName;
};

struct Site {
    QString id;
    QString name, location, country;
    std::optional<double> latitude, longitude;
};

struct Mix {
    QString id;
    QString name;
    double o2 = 0.21;
};

struct Waypoint {
    double depthM = 0;
    double timeS = 0;
};

struct Dive {
    QString id;
    int number = 0; // 0: none
    QDateTime timeIn;
    double greatestDepthM = 0;
    double durationS = 0;
    std::optional<int> surfaceIntervalS; // none: the first dive of a sequence
    std::optional<double> airK, waterK;
    QString siteRef, buddyRef, mixRef;
    QStringList notes; // the pressure groups, the hints and warnings, the comments
    QList<Waypoint> waypoints;
    bool startsGroup = true; // a new repetition group begins with this dive
};

struct Log {
    QString generatorName, generatorVersion;
    QDateTime written;
    Person owner;
    QList<Person> buddies;
    QList<Site> sites;
    QList<Mix> mixes;
    QList<Dive> dives;
};

// A text turned into a valid XML name (xs:ID): letters, digits, '_', '-' and '.', never
// starting with anything but a letter or '_'.
QString XmlId(const QString& prefix, const QString& key);

} // namespace LogBook
