// The dive log, boat plan and emergency reports: plans with their warnings.
#include "ReportTexts.h"
#include "Reports.h"
#include "data/DataError.h"
#include "store/MainDataModule.h"
#include "data/StoreValues.h"
#include <QLocale>

namespace {

QString v(const Dataset& ds, const QString& field) {
    return ReportValue(ds, field);
}

// The surface interval as hours, the fixed ":" and minutes.
QString surfaceInterval(const Dataset& ds, const QString& separator) {
    return v(ds, "SurfaceIntHours") + separator + v(ds, "SurfaceIntMins");
}

QString minutes(const QString& value) {
    return value + QStringLiteral(" Minutes");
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
    Dataset& w = dm.ds("qryWarnings");
    w.close();
    w.setParam("PlanId", planId);
    w.open();
    return w;
}

void setDay(Dataset& ds, const QDate& day) {
    ds.setParam("PlanDateA", StoreValues::WallClock(day, QTime(0, 0)));
    ds.setParam("PlanDateB", StoreValues::WallClock(day.addDays(1), QTime(0, 0)));
}

} // namespace

ReportDocument BuildDiveLogReport(TdtmMain& dm, int planId) {
    Dataset& p = dm.ds("qryPrintEPlan");
    p.close();
    p.setParam("PlanId", planId);
    p.open();
    Dataset& w = openWarnings(dm, planId);
    if (p.isEmpty())
        throw DataError(QStringLiteral("There is no dive plan with the id %1").arg(planId));

    ReportDocument r;
    r.title = ReportTexts::DiveLogTitle;
    r.previewTitle = ReportTexts::DiveLogPreview;
    r.subtitle = v(p, "DiverName");
    r.fields({{"Dive #", v(p, "DiveNumber")},
              {"Time In", v(p, "TimeIn")},
              {"Time Out", v(p, "TimeOut")},
              {"Site Name", v(p, "SiteName")},
              {"Location", v(p, "Location")},
              {"Country", v(p, "Country")},
              {"Resort Town", v(p, "ResortTown")},
              {"Boat", v(p, "Description")},
              {"Equipment Name", v(p, "EquipmentName")},
              {"Group Leader", v(p, "GroupLeader")},
              {"Dive Buddy", v(p, "BuddyName")},
              {"Visibility", v(p, "Visibility")},
              {"Course 1", v(p, "CourseDesc")},
              {"Course 2", v(p, "Course2")},
              {"Air Temp", v(p, "AirTemp")},
              {"Water Temp", v(p, "WaterTemp")},
              {"Measurement", v(p, "Measure")},
              {"EANx", v(p, "EANx")},
              {"Depth", v(p, "Depth")},
              {QString(), minutes(v(p, "BottomTime"))},
              {"Surface Int", surfaceInterval(p, QStringLiteral(" : "))},
              {"Start Pressure Group", v(p, "StartPG")},
              {"End Pressure Group", v(p, "PressureGroup")},
              {"Safety Stop", minutes(v(p, "SafetyStopMins"))}},
             3);
    r.memo(v(p, "Comments"));
    r.band({}, warningLines(w), ReportTexts::HintsAndWarnings);
    return r;
}

Dataset& OpenBoatPlan(TdtmMain& dm, const QString& boatDescription, const QDate& day) {
    Dataset& b = dm.ds("qryBoatPlan");
    b.close();
    b.setParam("BoatDesc", boatDescription);
    setDay(b, day);
    b.open();
    return b;
}

ReportDocument BoatPlanReportFromOpen(TdtmMain& dm, const QDate& printedOn) {
    Dataset& b = dm.ds("qryBoatPlan");
    if (!b.isOpen() || b.isEmpty())
        throw DataError(ReportTexts::NoBoatPlanDivers);
    ReportDocument r;
    r.title = ReportTexts::BoatPlanTitle;
    r.previewTitle = ReportTexts::BoatPlanPreview;
    r.orientation = QPageLayout::Landscape;
    b.first();
    r.subtitle = v(b, "Description") + QStringLiteral(" - ") +
                 QLocale::system().toString(printedOn, QLocale::LongFormat);
    QList<QStringList> rows;
    for (; !b.eof(); b.next())
        rows << QStringList{
            v(b, "DiverName"),
            v(b, "DiverLevelDesc"),
            surfaceInterval(b, QStringLiteral(":")),
            v(b, "TimeIn"),
            v(b, "TimeOut"),
            JoinLines({v(b, "Depth"), v(b, "Measure")}).replace(QLatin1Char('\n'), QLatin1Char(' ')),
            v(b, "EANx"),
            v(b, "BottomTime"),
            v(b, "CourseDesc")};
    b.first();
    r.band(
        {"Diver Name", "Diver Level", "Surface Int", "Time In", "Time Out", "Depth", "EANx", "BT", "Course"},
        rows);
    return r;
}

ReportDocument BuildBoatPlanReport(TdtmMain& dm, const QString& boatDescription, const QDate& day) {
    OpenBoatPlan(dm, boatDescription, day);
    return BoatPlanReportFromOpen(dm);
}

Dataset& OpenEmergency(TdtmMain& dm, const QString& diverName, const QDate& day) {
    Dataset& e = dm.ds("qryEmergency");
    e.close();
    e.setParam("DiverName", diverName);
    setDay(e, day);
    e.open();
    return e;
}

ReportDocument EmergencyReportFromCurrent(TdtmMain& dm) {
    Dataset& e = dm.ds("qryEmergency");
    if (!e.isOpen() || e.recNo() < 0)
        throw DataError(QStringLiteral("There is no dive of that diver on that date"));
    Dataset& w = dm.ds("qryWarnings");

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
              {"Surface Int Hrs", v(e, "SurfaceIntHours")},
              {"Surface Int Min", v(e, "SurfaceIntMins")},
              {"EANx", v(e, "EANx")},
              {"Measurement", v(e, "Measure")},
              {"Start PG", v(e, "StartPG")},
              {"End PG", v(e, "PressureGroup")},
              {"Safety Stop Mins", v(e, "SafetyStopMins")}},
             3);
    r.band({}, warningLines(w));
    r.memo(v(e, "Emergency"), "Emergency Contact Information");
    r.memo(v(e, "SiteNotes"));
    r.memo(v(e, "Incident"), "Incident Notes");
    return r;
}

ReportDocument BuildEmergencyReport(TdtmMain& dm, const QString& diverName, const QDate& day) {
    Dataset& e = OpenEmergency(dm, diverName, day);
    if (e.isEmpty())
        throw DataError(
            QStringLiteral("There is no dive of %1 on %2").arg(diverName, day.toString(Qt::ISODate)));
    e.first();
    openWarnings(dm, e.value("PlanId"));
    return EmergencyReportFromCurrent(dm);
}
