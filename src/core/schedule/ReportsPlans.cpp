// The dive log, boat plan and emergency reports: plans with their warnings.
#include "ReportTexts.h"
#include "Reports.h"
#include "data/DataError.h"
#include "data/StoreValues.h"
#include "planning/DiveProfilePicture.h"
#include "planning/PlanCalculation.h"
#include "planning/SurfaceIntervalText.h"
#include "store/MainDataModule.h"
#include "store/RDPDataModule.h"
#include <QLocale>
#include "store/DeclaredNames.h"

namespace {

QString v(const Dataset& ds, const QString& field) {
    return ReportValue(ds, field);
}

// The window of the row's dive-table set, which tells a first dive's interval from a real one.
int windowOf(TdtmMain& dm, const Dataset& ds) {
    return RepetitiveWindowHours(dm.rdp(), ds.value(Fld::DiveTableOrgId));
}

// The surface interval as hours, the fixed ":" and minutes; a first dive's stored interval reads
// as a new sequence.
QString surfaceInterval(const Dataset& ds, int window, const QString& separator) {
    return SurfaceIntervalText(ds.value(Fld::SurfaceIntHours),
                               ds.value(Fld::SurfaceIntMins), window, separator,
                               IntervalRoom::Wide);
}

// One part of the interval in a field of its own; the words go with the hours only.
QString surfaceIntervalPart(const Dataset& ds, int window, const QString& field, IntervalRoom room) {
    return SurfaceIntervalPartText(ds.value(field), ds.value(Fld::SurfaceIntHours), window,
                                   room);
}

// A number of minutes; nothing when there is no value.
QString minutes(const QString& value) {
    return value.isEmpty() ? value : value + QStringLiteral(" Minutes");
}

// The lines of the open qryWarnings, for the "Hints and Warnings" band.
QList<QStringList> warningLines(Dataset& w) {
    QList<QStringList> rows;
    if (!w.isOpen())
        return rows;
    for (w.first(); !w.eof(); w.next())
        rows << QStringList{v(w, "WarningText")};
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
    auto whole = [&p](const char* f) { return p.isNull(QString::fromLatin1(f)) ? 0 : p.asInteger(QString::fromLatin1(f)); };
    const DiveProfileInput in{whole("Descent"), whole("Depth"), whole("BottomTime"), whole("Ascent"),
                              whole("SafetyStopMins"), p.asString(Fld::Measure)};
    const QString mix = p.asString(Fld::EANx).isEmpty() ? QStringLiteral("21") : p.asString(Fld::EANx);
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
    r.subtitle = v(p, "DiverName");
    // Two pairs to a line leave every label its room; the dive, the people and kit, the
    // conditions and the profile follow one another in one table, so the columns line up.
    r.fields({{"Dive #", v(p, "DiveNumber")},
              {"Boat", v(p, "Description")},
              {"Time In", v(p, "TimeIn")},
              {"Time Out", v(p, "TimeOut")},
              {"Site Name", v(p, "SiteName")},
              {"Location", v(p, "Location")},
              {"Resort Town", v(p, "ResortTown")},
              {"Country", v(p, "Country")},
              {"Group Leader", v(p, "GroupLeader")},
              {"Dive Buddy", v(p, "BuddyName")},
              {"Course 1", v(p, "CourseDesc")},
              {"Course 2", v(p, "Course2")},
              {"Equipment Name", v(p, "EquipmentName")},
              {"Visibility", v(p, "Visibility")},
              {"Air Temp", v(p, "AirTemp")},
              {"Water Temp", v(p, "WaterTemp")},
              {"Measurement", v(p, "Measure")},
              {"EANx", v(p, "EANx")},
              {"Depth", v(p, "Depth")},
              {"Bottom Time", minutes(v(p, "BottomTime"))},
              {"Surface Int", surfaceInterval(p, windowOf(dm, p), QStringLiteral(" : "))},
              {"Safety Stop", minutes(v(p, "SafetyStopMins"))},
              {"Start Pressure Group", v(p, "StartPG")},
              {"End Pressure Group", v(p, "PressureGroup")}});
    r.memo(v(p, "Comments"), ReportTexts::Comments);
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
        v(b, "Description") + QStringLiteral(" - ") + QLocale::system().toString(day, QLocale::LongFormat);
    r.note = ReportTexts::PrintedOn(printedOn);
    QHash<int, int> windows; // by dive-table set
    QList<QStringList> rows;
    for (; !b.eof(); b.next()) {
        const int set = b.value(Fld::DiveTableOrgId).toInt();
        if (!windows.contains(set))
            windows.insert(set, windowOf(dm, b));
        rows << QStringList{
            v(b, "DiverName"),
            v(b, "DiverLevelDesc"),
            surfaceInterval(b, windows.value(set), QStringLiteral(":")),
            v(b, "TimeIn"),
            v(b, "TimeOut"),
            JoinLines({v(b, "Depth"), v(b, "Measure")}).replace(QLatin1Char('\n'), QLatin1Char(' ')),
            v(b, "EANx"),
            v(b, "BottomTime"),
            v(b, "CourseDesc")};
    }
    b.first();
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

ReportDocument EmergencyReportFromCurrent(TdtmMain& dm) {
    Dataset& e = dm.ds(Qry::qryEmergency);
    if (!e.isOpen() || e.recNo() < 0)
        throw DataError(QStringLiteral("There is no dive of that diver on that date"));
    Dataset& w = dm.ds(Qry::qryWarnings);
    const int window = windowOf(dm, e);

    ReportDocument r;
    r.title = ReportTexts::EmergencyTitle;
    r.previewTitle = ReportTexts::EmergencyPreview;
    r.subtitle = v(e, "DiverName");
    r.pictures({v(e, "DiverImage")});
    r.fields({{"Diver Number", v(e, "DiverNo")},
              {"First Name", v(e, "FirstName")},
              {"Last Name", v(e, "LastName")},
              {"Level", v(e, "DiverLevelDesc")},
              {"Dives", v(e, "Dives")},
              {"Dive Number", v(e, "DiveNumber")},
              {"Insure Company", v(e, "InsureCo")},
              {"Insure Contact", v(e, "ContactNo")},
              {"Policy No", v(e, "InsurePolNo")},
              {"Flight Arrive", v(e, "FlyArrive")},
              {"Flight Depart", v(e, "FlyDepart")},
              {"Boat", v(e, "Description")}},
             3);
    r.fields({{"Site Name", v(e, "SiteName")},
              {"Location", v(e, "Location")},
              {"Site Depth M", v(e, "DepthM")},
              {"Site Depth F", v(e, "DepthF")},
              {"Visibility", v(e, "Visibility")},
              {"Air Temp", v(e, "AirTemp")},
              {"Water Temp", v(e, "WaterTemp")},
              {"Depth", v(e, "Depth")},
              {"Surface Int Hrs", surfaceIntervalPart(e, window, "SurfaceIntHours", IntervalRoom::Wide)},
              {"Surface Int Min", surfaceIntervalPart(e, window, "SurfaceIntMins", IntervalRoom::Narrow)},
              {"EANx", v(e, "EANx")},
              {"Measurement", v(e, "Measure")},
              {"Start PG", v(e, "StartPG")},
              {"End PG", v(e, "PressureGroup")},
              {"Safety Stop Mins", v(e, "SafetyStopMins")}},
             3);
    r.band({}, warningLines(w), ReportTexts::HintsAndWarnings);
    r.memo(v(e, "Emergency"), "Emergency Contact Information");
    r.memo(v(e, "SiteNotes"), ReportTexts::SiteNotes);
    r.memo(v(e, "Incident"), "Incident Notes");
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
