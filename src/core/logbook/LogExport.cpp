/*
 * Turns one diver's logged plans into a LogBook::Log and writes it as UDDF. BuildDiveLog finds the
 * diver by key or by exact name through openDiver. It then walks the dives query in time order,
 * rebuilding each dive's samples from the planned profile and converting depths and temperatures
 * from the plan's measure into metres and kelvin. Sites, buddies and mixes are listed once each,
 * tracked by their XML ids in sets, while every dive only refers to them. ExportDiveLog builds the
 * log, serialises it with WriteUddf and writes the bytes, throwing DataError when the lookup or
 * the write fails.
 */
#include "LogExport.h"
#include "UddfFile.h"
#include "app/Product.h"
#include "app/Version.h"
#include "base/OutputFile.h"
#include "data/DataError.h"
#include "data/StoreValues.h"
#include "planning/DiveProfile.h"
#include "planning/SurfaceIntervalText.h"
#include "store/DeclaredNames.h"
#include "store/MainDataModule.h"
#include <QFile>
#include <QLocale>
#include <QRegularExpression>
#include <QSet>
#include <cmath>

using namespace LogBook;

namespace {

constexpr double kMetresPerFoot = 0.3048;

// Any measure text beginning with 'I' or 'i' counts as imperial; every other text, the empty one
// included, is taken as metric.
bool imperial(const QString& measure) {
    return measure.startsWith(QLatin1Char('I'), Qt::CaseInsensitive);
}

// Parses with the C locale, so a stored "12.5" reads the same whatever the user's locale; empty,
// non-numeric, infinite or NaN text gives none.
std::optional<double> number(const QString& text) {
    bool ok = false;
    const double v = QLocale::c().toDouble(text.trimmed(), &ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

// A null field reads as 0, so a plan missing a descent or a dive number yields a zero in the
// profile input instead of failing.
int whole(const Dataset& ds, FieldName field) {
    return ds.isNull(field) ? 0 : ds.asInteger(field);
}

// Leaves the diver dataset open on the matching row; the caller reads it and closes it. A positive
// diverId wins over the name. Throws DataError when nothing matches, or, for a name, when more
// than one diver has it.
Dataset& openDiver(TdtmMain& dm, const LogExportRequest& req) {
    if (req.diverId > 0) {
        Dataset& d = dm.ds(Qry::qryExportDiverById);
        d.close();
        d.setParam(Prm::DiverId, req.diverId);
        d.open();
        if (d.isEmpty())
            throw DataError(QStringLiteral("There is no diver with the id %1").arg(req.diverId));
        return d;
    }
    Dataset& d = dm.ds(Qry::qryExportDiverByName);
    d.close();
    d.setParam(Prm::Name, req.diverName.trimmed());
    d.open();
    if (d.isEmpty())
        throw DataError(QStringLiteral("There is no diver named '%1'").arg(req.diverName));
    if (d.recordCount() > 1)
        throw DataError(QStringLiteral("%1 divers are named '%2': choose one by its id")
                            .arg(d.recordCount())
                            .arg(req.diverName));
    return d;
}

// Rounds the fraction to a whole percent: 0.21 gives "Air", 0.32 gives "EANx 32", and 0.2149 also
// rounds to 21 and reads "Air".
QString mixName(double o2) {
    const int percent = static_cast<int>(std::lround(o2 * 100));
    return percent == 21 ? QStringLiteral("Air") : QStringLiteral("EANx %1").arg(percent);
}

} // namespace

// Each character that is not an ASCII letter or digit, '-' or '.' becomes '_'. A '_' is put in
// front when the result is empty or starts with anything but a letter or '_'. Example: empty
// prefix and key "3 a" give "3_a", then "_3_a"; prefix "dive_" and key "17" give "dive_17".
QString LogBook::XmlId(const QString& prefix, const QString& key) {
    QString out = prefix;
    for (const QChar c : key)
        out += (c.isLetterOrNumber() && c.unicode() < 128) || c == QLatin1Char('-') || c == QLatin1Char('.')
                   ? c
                   : QLatin1Char('_');
    if (out.isEmpty() || !(out.at(0).isLetter() || out.at(0) == QLatin1Char('_')))
        out.prepend(QLatin1Char('_'));
    return out;
}

// Fahrenheit is turned into Celsius before the kelvin offset: 68 in an imperial plan gives 20 °C,
// then 293.15 K; 20 in a metric plan gives 293.15 K directly.
std::optional<double> TemperatureKelvin(const QString& text, const QString& measure) {
    const auto v = number(text);
    if (!v)
        return std::nullopt;
    const double celsius = imperial(measure) ? (*v - 32.0) * 5.0 / 9.0 : *v;
    return celsius + 273.15;
}

// Example: 60 in an imperial plan gives 60 × 0.3048 = 18.288 m; a metric depth passes through
// unchanged.
double DepthMetres(double depth, const QString& measure) {
    return imperial(measure) ? depth * kMetresPerFoot : depth;
}

LogBook::Log BuildDiveLog(TdtmMain& dm, const LogExportRequest& req) {
    Log log;
    log.generatorName = Product::Name();
    log.generatorVersion = ProgramVersionText();
    log.written = QDateTime::currentDateTime();

    Dataset& diver = openDiver(dm, req);
    const int diverId = diver.asInteger(Fld::AutoDiverId);
    log.owner = {XmlId(QStringLiteral("diver_"), QString::number(diverId)),
                 diver.asString(Fld::FirstName), diver.asString(Fld::LastName)};
    // A diver with neither a first nor a last name still gets a readable owner: the full name is
    // put in the last name.
    if (log.owner.firstName.isEmpty() && log.owner.lastName.isEmpty())
        log.owner.lastName = diver.asString(Fld::FullName);
    // The id and names are copied out first, so the diver dataset can be closed before the dives
    // query opens.
    diver.close();

    Dataset& q = dm.ds(Qry::qryExportDives);
    q.close();
    q.setParam(Prm::DiverId, diverId);
    q.setParam(Prm::Logged, true);
    // Open ends become the far dates 1900-01-01 and 9999-01-01, so both bounds are always set. The
    // upper bound is midnight of the day after req.to, matched with '<', so the last day is
    // included in full.
    q.setParam(Prm::FromTime,
               StoreValues::WallClock(req.from.isValid() ? req.from : QDate(1900, 1, 1), {0, 0}));
    q.setParam(Prm::ToTime,
               StoreValues::WallClock(req.to.isValid() ? req.to.addDays(1) : QDate(9999, 1, 1), {0, 0}));
    q.open();
    QSet<QString> sites, buddies, mixes;
    for (q.first(); !q.eof(); q.next()) {
        Dive d;
        const QString measure = q.asString(Fld::Measure);
        d.id = XmlId(QStringLiteral("dive_"), QString::number(q.asInteger(Fld::PlanId)));
        d.number = whole(q, Fld::DiveNumber);
        d.timeIn = q.asDateTime(Fld::TimeIn);

        // The samples are the planned profile rebuilt from the stored descent, depth, bottom time,
        // ascent and safety stop; profile minutes become seconds and depths metres.
        const DiveProfile profile =
            PlannedProfile({whole(q, Fld::Descent), whole(q, Fld::Depth), whole(q, Fld::BottomTime),
                            whole(q, Fld::Ascent), whole(q, Fld::SafetyStopMins), measure});
        for (const ProfilePoint& p : profile.points)
            d.waypoints << Waypoint{DepthMetres(p.depth, measure), p.minute * 60.0};
        d.greatestDepthM = DepthMetres(whole(q, Fld::Depth), measure);
        const QDateTime out = q.asDateTime(Fld::TimeOut);
        // The logged times give the duration when both are valid and out is after in; otherwise
        // the profile's total minutes are used. Example: in 10:00 and out 10:47 give 2820 s.
        d.durationS = out.isValid() && d.timeIn.isValid() && out > d.timeIn ? d.timeIn.secsTo(out)
                                                                            : profile.totalMinutes() * 60.0;

        // A dive that starts a sequence keeps a meaningless interval: it is written as none.
        const int window = RepetitiveWindowHours(dm.rdp(), q.value(Fld::DiveTableOrgId));
        const bool hasInterval = !q.isNull(Fld::SurfaceIntHours);
        const int hours = whole(q, Fld::SurfaceIntHours), mins = whole(q, Fld::SurfaceIntMins);
        // A dive opens a new repetition group when it has no stored interval, an interval longer
        // in hours than the organisation's repetitive window, a negative one, or a sequence number
        // of 1 or less. Example: window 6 and an interval of 1 h 30 keep the group and give 5400
        // s.
        d.startsGroup = !hasInterval || hours > window || hours < 0 || whole(q, Fld::SeqNo) <= 1;
        if (!d.startsGroup)
            d.surfaceIntervalS = (hours * 60 + mins) * 60;
        d.airK = TemperatureKelvin(q.asString(Fld::AirTemp), measure);
        d.waterK = TemperatureKelvin(q.asString(Fld::WaterTemp), measure);

        // A site is listed only when the plan names one and the join found its row; the set keeps
        // each site once, with the values read on its first dive.
        if (!q.isNull(Fld::DiveSiteId) && !q.isNull(Fld::SiteName)) {
            d.siteRef =
                XmlId(QStringLiteral("site_"), QString::number(q.asInteger(Fld::DiveSiteId)));
            if (!sites.contains(d.siteRef)) {
                sites.insert(d.siteRef);
                QString location = q.asString(Fld::Location);
                // Falls back on the resort town when the site has no location.
                if (location.isEmpty())
                    location = q.asString(Fld::ResortTown);
                log.sites << Site{d.siteRef,
                                  q.asString(Fld::SiteName),
                                  location,
                                  q.asString(Fld::Country),
                                  number(q.asString(Fld::Latitude)),
                                  number(q.asString(Fld::Longitude))};
            }
        }
        const int buddy = whole(q, Fld::Buddy);
        // The buddy is linked only when it is a different diver whose row the join found with at
        // least one name.
        if (buddy > 0 && buddy != diverId &&
            !(q.isNull(Fld::BuddyFirstName) && q.isNull(Fld::BuddyLastName))) {
            d.buddyRef = XmlId(QStringLiteral("buddy_"), QString::number(buddy));
            if (!buddies.contains(d.buddyRef)) {
                buddies.insert(d.buddyRef);
                log.buddies << Person{d.buddyRef, q.asString(Fld::BuddyFirstName),
                                      q.asString(Fld::BuddyLastName)};
            }
        }
        // EANx is stored as a percentage; an empty or unreadable value means air, 21 %. The mix id
        // uses the rounded percent, so 32 and 32.4 share mix_32, and the first one seen fixes that
        // mix's o2.
        const double o2 = number(q.asString(Fld::EANx)).value_or(21.0) / 100.0;
        d.mixRef = XmlId(QStringLiteral("mix_"), QString::number(std::lround(o2 * 100)));
        if (!mixes.contains(d.mixRef)) {
            mixes.insert(d.mixRef);
            log.mixes << Mix{d.mixRef, mixName(o2), o2};
        }

        const QString start = q.asString(Fld::StartPG);
        const QString end = q.asString(Fld::PressureGroup);
        if (!start.isEmpty())
            d.notes << QStringLiteral("Start pressure group: ") + start;
        if (!end.isEmpty())
            d.notes << QStringLiteral("End pressure group: ") + end;
        // Warnings come from qryWarnings, reopened for each plan id; in the notes they follow the
        // pressure groups and come before the comments.
        Dataset& w = dm.ds(Qry::qryWarnings);
        w.close();
        w.setParam(Prm::PlanId, q.value(Fld::PlanId));
        w.open();
        for (w.first(); !w.eof(); w.next())
            d.notes << w.asString(Fld::WarningText);
        w.close();
        const QString comments = q.asString(Fld::Comments).trimmed();
        if (!comments.isEmpty())
            d.notes << comments;
        log.dives << d;
    }
    q.close();
    return log;
}

// Returns the number of dives built, which is the number written once the write succeeds; a
// failure text from the write becomes a DataError naming the file.
int ExportDiveLog(TdtmMain& dm, const LogExportRequest& request, const QString& file) {
    const Log log = BuildDiveLog(dm, request);
    if (const QString why = OutputFile::Write(file, WriteUddf(log)); !why.isEmpty())
        throw DataError(OutputFile::FailureText(file, why));
    return log.dives.size();
}
