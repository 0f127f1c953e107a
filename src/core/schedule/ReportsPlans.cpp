// The dive log, boat plan and emergency reports: plans with their warnings.
#include "NameOrder.h"
#include "ReportTexts.h"
#include "Reports.h"
#include "app/DateTimeText.h"
#include "data/DataError.h"
#include "data/StoreValues.h"
#include "planning/DiveProfilePicture.h"
#include "planning/PlanCalculation.h"
#include "planning/SurfaceIntervalText.h"
#include "store/MainDataModule.h"
#include "store/RDPDataModule.h"
#include <QLocale>
#include <algorithm>
#include "store/DeclaredNames.h"

namespace {

QString v(const Dataset& ds, FieldName field) {
    return ReportValue(ds, field);
}

// The window of the row's dive-table set, which tells a first dive's interval from a real one.
int windowOf(TdtmMain& dm, const Dataset& ds) {
    return RepetitiveWindowHours(dm.rdp(), ds.value(Fld::DiveTableOrgId));
}

// The minutes of an interval as a clock shows them, two digits ("4:03", never "4:3"); text that
// is no whole number stays as it is.
QVariant clockMinutes(const QVariant& minutes) {
    bool whole = false;
    const int m = minutes.toString().trimmed().toInt(&whole);
    if (minutes.isNull() || !whole || m < 0)
        return minutes;
    return QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0'));
}

// The surface interval as hours, the fixed ":" and minutes (h:mm); a first dive's stored
// interval reads as a new sequence.
QString surfaceInterval(const Dataset& ds, int window, const QString& separator) {
    return SurfaceIntervalText(ds.value(Fld::SurfaceIntHours), clockMinutes(ds.value(Fld::SurfaceIntMins)),
                               window, separator, IntervalRoom::Wide);
}

// One part of the interval in a field of its own; the words go with the hours only.
QString surfaceIntervalPart(const Dataset& ds, int window, FieldName field, IntervalRoom room) {
    return SurfaceIntervalPartText(ds.value(field), ds.value(Fld::SurfaceIntHours), window,
                                   room);
}

// A number of minutes followed by the fixed word "Minutes", which stays when there is no value,
// as the word stands beside the empty field.
QString minutes(const QString& value) {
    return value.isEmpty() ? ReportTexts::Minutes : value + QLatin1Char(' ') + ReportTexts::Minutes;
}

// A time in or out on the boat plan, always with its time of day: a dive at midnight is not
// printed as a bare date.
QString clockTime(const Dataset& ds, FieldName field) {
    const QVariant t = ds.value(field);
    if (t.typeId() == QMetaType::QDateTime && t.toDateTime().time() == QTime(0, 0))
        return FormatDateText(t.toDateTime().date()) + QStringLiteral(" 00:00:00");
    return v(ds, field);
}

// The breathing mix as the plan screen shows it: a plan without one is on air.
QString shownMix(const Dataset& ds) {
    const QString stored = v(ds, Fld::EANx);
    return stored.trimmed().isEmpty() ? ReportTexts::AirMix : stored;
}

// The lines of the open qryWarnings, for the "Hints and Warnings" band.
QList<QStringList> warningLines(Dataset& w) {
    QList<QStringList> rows;
    if (!w.isOpen())
        return rows;
    for (w.first(); !w.eof(); w.next())
        rows << QStringList{v(w, Fld::WarningText)};
    w.first();
    return rows;
}

Dataset& openWarnings(TdtmMain& dm, const QVariant& planId) {
    Dataset& w = dm.ds(Qry::qryWarnings);
    w.close();
    w.setParam(Prm::PlanId, planId);
    w.open();
    return w;
}

void setDay(Dataset& ds, const QDate& day) {
    ds.setParam(Prm::PlanDateA, StoreValues::WallClock(day, QTime(0, 0)));
    ds.setParam(Prm::PlanDateB, StoreValues::WallClock(day.addDays(1), QTime(0, 0)));
}

// The planned profile of the row, with the no-decompression limit of its depth from its set.
DiveProfile planProfile(TdtmMain& dm, const Dataset& p) {
    auto whole = [&p](FieldName f) { return p.isNull(f) ? 0 : p.asInteger(f); };
    const DiveProfileInput in{whole(Fld::Descent), whole(Fld::Depth), whole(Fld::BottomTime), whole(Fld::Ascent),
                              whole(Fld::SafetyStopMins), p.asString(Fld::Measure)};
    const QString mix = p.asString(Fld::EANx).isEmpty() ? ReportTexts::AirMix : p.asString(Fld::EANx);
    const QStringList listed = in.depth > 0 ? ListedBottomTimes(dm.rdp(), in.measure, mix, QString::number(in.depth),
                                                                p.value(Fld::DiveTableOrgId))
                                            : QStringList();
    return PlannedProfile(in, listed);
}

// The profile's turning points in words, for the text form of the sheet.
QString profileText(const DiveProfile& profile) {
    QStringList points;
    for (const ProfilePoint& pt : profile.points)
        points << QStringLiteral("%1 min %2 %3")
                      .arg(QString::number(pt.minute, 'f', 1), QString::number(pt.depth, 'f', 1), profile.depthUnit);
    QString text = points.join(QStringLiteral(", "));
    if (profile.noDecoLimit > 0)
        text += QStringLiteral("; no-decompression limit %1 min").arg(profile.noDecoLimit);
    return text;
}

} // namespace

ReportDocument BuildDiveLogReport(TdtmMain& dm, int planId) {
    Dataset& p = dm.ds(Qry::qryPrintEPlan);
    p.close();
    p.setParam(Prm::PlanId, planId);
    p.open();
    Dataset& w = openWarnings(dm, planId);
    if (p.isEmpty())
        throw DataError(QStringLiteral("There is no dive plan with the id %1").arg(planId));

    ReportDocument r;
    r.title = ReportTexts::DiveLogTitle;
    r.previewTitle = ReportTexts::DiveLogPreview;
    r.subtitle = v(p, Fld::DiverName);
    // Two pairs to a line leave every label its room; the dive, the people and kit, the
    // conditions and the profile follow one another in one table, so the columns line up.
    r.fields({{"Dive #", v(p, Fld::DiveNumber)},
              {"Boat", v(p, Fld::Description)},
              {"Time In", v(p, Fld::TimeIn)},
              {"Time Out", v(p, Fld::TimeOut)},
              {"Site Name", v(p, Fld::SiteName)},
              {"Location", v(p, Fld::Location)},
              {"Resort Town", v(p, Fld::ResortTown)},
              {"Country", v(p, Fld::Country)},
              {"Group Leader", v(p, Fld::GroupLeader)},
              {"Dive Buddy", v(p, Fld::BuddyName)},
              {"Course 1", v(p, Fld::CourseDesc)},
              {"Course 2", v(p, Fld::Course2)},
              {"Equipment Name", v(p, Fld::EquipmentName)},
              {"Visibility", v(p, Fld::Visibility)},
              {"Air Temp", v(p, Fld::AirTemp)},
              {"Water Temp", v(p, Fld::WaterTemp)},
              {"Measurement", v(p, Fld::Measure)},
              {"EANx", shownMix(p)},
              {"Depth", v(p, Fld::Depth)},
              {"Bottom Time", minutes(v(p, Fld::BottomTime))},
              {"Surface Int", surfaceInterval(p, windowOf(dm, p), QStringLiteral(" : "))},
              {"Safety Stop", minutes(v(p, Fld::SafetyStopMins))},
              {"Start Pressure Group", v(p, Fld::StartPG)},
              {"End Pressure Group", v(p, Fld::PressureGroup)}});
    r.memo(v(p, Fld::Comments), ReportTexts::Comments);
    r.band({}, warningLines(w), ReportTexts::HintsAndWarnings);
    const DiveProfile profile = planProfile(dm, p);
    r.chart(DiveProfileImage(profile, QSize(620, 240)), ReportTexts::DiveProfileCaption, profileText(profile));
    return r;
}

Dataset& OpenBoatPlan(TdtmMain& dm, const QString& boatDescription, const QDate& day) {
    Dataset& b = dm.ds(Qry::qryBoatPlan);
    b.close();
    b.setParam(Prm::BoatDesc, boatDescription);
    setDay(b, day);
    b.open();
    return b;
}

ReportDocument BoatPlanReportFromOpen(TdtmMain& dm, const QDate& day, const QDate& printedOn) {
    Dataset& b = dm.ds(Qry::qryBoatPlan);
    if (!b.isOpen() || b.isEmpty())
        throw DataError(ReportTexts::NoBoatPlanDivers);
    ReportDocument r;
    r.title = ReportTexts::BoatPlanTitle;
    r.previewTitle = ReportTexts::BoatPlanPreview;
    r.orientation = QPageLayout::Landscape;
    b.first();
    // The sheet goes on board: its heading names the dive day, the print date follows small.
    r.subtitle =
        v(b, Fld::Description) + QStringLiteral(" - ") + QLocale::system().toString(day, QLocale::LongFormat);
    r.note = ReportTexts::PrintedOn(printedOn);
    QHash<int, int> windows; // by dive-table set
    struct Line {
        QString last, first;
        QStringList cells;
    };
    QList<Line> lines;
    for (; !b.eof(); b.next()) {
        const int set = b.value(Fld::DiveTableOrgId).toInt();
        if (!windows.contains(set))
            windows.insert(set, windowOf(dm, b));
        lines << Line{v(b, Fld::LastName), v(b, Fld::FirstName),
                      QStringList{v(b, Fld::DiverName), v(b, Fld::DiverLevelDesc),
                                  surfaceInterval(b, windows.value(set), QStringLiteral(":")),
                                  clockTime(b, Fld::TimeIn), clockTime(b, Fld::TimeOut),
                                  JoinLines({v(b, Fld::Depth), v(b, Fld::Measure)})
                                      .replace(QLatin1Char('\n'), QLatin1Char(' ')),
                                  v(b, Fld::EANx), v(b, Fld::BottomTime), v(b, Fld::CourseDesc)}};
    }
    b.first();
    // By last name, then first name, as the user's language orders them; the store's own order
    // is that of the bytes.
    const QCollator order = NameCollator();
    std::stable_sort(lines.begin(), lines.end(), [&order](const Line& x, const Line& y) {
        if (const int c = order.compare(x.last, y.last); c != 0)
            return c < 0;
        return order.compare(x.first, y.first) < 0;
    });
    QList<QStringList> rows;
    for (const Line& l : lines)
        rows << l.cells;
    // Shares of the page that keep the names and courses readable and the numbers narrow.
    r.band(
        {"Diver Name", "Diver Level", "Surface Int", "Time In", "Time Out", "Depth", "EANx", "BT", "Course"},
        rows, {}, {15, 12, 12, 15, 15, 5, 6, 3, 17});
    return r;
}

ReportDocument BuildBoatPlanReport(TdtmMain& dm, const QString& boatDescription, const QDate& day) {
    OpenBoatPlan(dm, boatDescription, day);
    return BoatPlanReportFromOpen(dm, day);
}

Dataset& OpenEmergency(TdtmMain& dm, const QString& diverName, const QDate& day) {
    Dataset& e = dm.ds(Qry::qryEmergency);
    e.close();
    e.setParam(Prm::DiverName, diverName);
    setDay(e, day);
    e.open();
    return e;
}

namespace {
// The operator's standing instructions and numbers (the one row of qryEmergencyInfo), read as
// the screen shows them: an open dataset is read where it stands, a closed one is opened for
// the read and closed again.
struct StandingInstructions {
    QString text;
    QStringList phones;
};
StandingInstructions standingInstructions(TdtmMain& dm) {
    Dataset& info = dm.ds(Qry::qryEmergencyInfo);
    const bool wasOpen = info.isOpen();
    if (!wasOpen)
        info.open();
    StandingInstructions s;
    if (info.recordCount() > 0) {
        s.text = ReportValueText(info.valueAt(0, Fld::EmergencyInfo));
        for (const FieldName f : {Fld::EmergencyTel1, Fld::EmergencyTel2, Fld::EmergencyTel3})
            s.phones << ReportValueText(info.valueAt(0, f));
    }
    if (!wasOpen)
        info.close();
    while (s.phones.size() < 3)
        s.phones << QString();
    return s;
}
} // namespace

ReportDocument EmergencyReportFromCurrent(TdtmMain& dm) {
    Dataset& e = dm.ds(Qry::qryEmergency);
    if (!e.isOpen() || e.recNo() < 0)
        throw DataError(QStringLiteral("There is no dive of that diver on that date"));
    Dataset& w = dm.ds(Qry::qryWarnings);
    const int window = windowOf(dm, e);

    ReportDocument r;
    r.title = ReportTexts::EmergencyTitle;
    r.previewTitle = ReportTexts::EmergencyPreview;
    r.subtitle = v(e, Fld::DiverName);
    r.pictures({v(e, Fld::DiverImage)});
    // Whoever holds the sheet first reads what to do and whom to call, as on the screen; one
    // number to a line, so that none is broken.
    const StandingInstructions standing = standingInstructions(dm);
    r.memo(standing.text, ReportTexts::EmergencyInstructions);
    r.fields({{"#1", standing.phones.at(0)}, {"#2", standing.phones.at(1)}, {"#3", standing.phones.at(2)}}, 1,
             ReportTexts::EmergencyTelephones);
    r.fields({{"Diver Number", v(e, Fld::DiverNo)},
              {"First Name", v(e, Fld::FirstName)},
              {"Last Name", v(e, Fld::LastName)},
              {"Level", v(e, Fld::DiverLevelDesc)},
              {"Dives", v(e, Fld::Dives)},
              {"Dive Number", v(e, Fld::DiveNumber)},
              {"Insure Company", v(e, Fld::InsureCo)},
              {"Insure Contact", v(e, Fld::ContactNo)},
              {"Policy No", v(e, Fld::InsurePolNo)},
              {"Flight Arrive", v(e, Fld::FlyArrive)},
              {"Flight Depart", v(e, Fld::FlyDepart)},
              {"Boat", v(e, Fld::Description)}},
             3);
    r.fields({{"Site Name", v(e, Fld::SiteName)},
              {"Location", v(e, Fld::Location)},
              {"Site Depth M", v(e, Fld::DepthM)},
              {"Site Depth F", v(e, Fld::DepthF)},
              {"Visibility", v(e, Fld::Visibility)},
              {"Air Temp", v(e, Fld::AirTemp)},
              {"Water Temp", v(e, Fld::WaterTemp)},
              {"Depth", v(e, Fld::Depth)},
              {"Surface Int Hrs", surfaceIntervalPart(e, window, Fld::SurfaceIntHours, IntervalRoom::Wide)},
              {"Surface Int Min", surfaceIntervalPart(e, window, Fld::SurfaceIntMins, IntervalRoom::Narrow)},
              {"EANx", v(e, Fld::EANx)},
              {"Measurement", v(e, Fld::Measure)},
              {"Start PG", v(e, Fld::StartPG)},
              {"End PG", v(e, Fld::PressureGroup)},
              {"Safety Stop Mins", v(e, Fld::SafetyStopMins)}},
             3);
    r.band({}, warningLines(w), ReportTexts::HintsAndWarnings);
    r.memo(v(e, Fld::Emergency), "Emergency Contact Information");
    r.memo(v(e, Fld::SiteNotes), ReportTexts::SiteNotes);
    r.memo(v(e, Fld::Incident), "Incident Notes");
    return r;
}

ReportDocument BuildEmergencyReport(TdtmMain& dm, const QString& diverName, const QDate& day) {
    Dataset& e = OpenEmergency(dm, diverName, day);
    if (e.isEmpty())
        throw DataError(
            QStringLiteral("There is no dive of %1 on %2").arg(diverName, day.toString(Qt::ISODate)));
    e.first();
    openWarnings(dm, e.value(Fld::PlanId));
    return EmergencyReportFromCurrent(dm);
}
