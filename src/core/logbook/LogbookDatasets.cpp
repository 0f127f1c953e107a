#include "LogbookDatasets.h"
#include "store/MainSchema.h"

using namespace MainSchema;

namespace {

FieldDef as(const TableDef& t, const char* column, const char* name) {
    return FieldAs(t, QString::fromLatin1(column), QString::fromLatin1(name));
}

} // namespace

QList<DatasetDef> MainLogbookDatasets() {
    QList<DatasetDef> d;
    const QList<FieldDef> diverFields{
        as(Divers(), "AutoDiverId", "AutoDiverId"), as(Divers(), "FirstName", "FirstName"),
        as(Divers(), "LastName", "LastName"), as(Divers(), "FullName", "FullName")};
    const QString diverColumns = QStringLiteral(
        "SELECT D.\"AutoDiverId\", D.\"FirstName\", D.\"LastName\", D.\"FullName\" FROM \"Divers\" D ");
    d << DatasetDef{Qry::qryExportDiverById,
                    diverColumns + "WHERE D.\"AutoDiverId\" = :DiverId",
                    {{Prm::DiverId, ParamType::Int}},
                    diverFields,
                    {},
                    {}};
    // A name matches the full name or the first and last names together; more than one match is
    // the caller's to refuse.
    d << DatasetDef{Qry::qryExportDiverByName,
                    diverColumns +
                        "WHERE D.\"FullName\" = :Name OR (D.\"FirstName\" || ' ' || D.\"LastName\") = :Name "
                        "ORDER BY D.\"AutoDiverId\"",
                    {{Prm::Name, ParamType::Text}},
                    diverFields,
                    {},
                    {}};

    QList<FieldDef> dive =
        FieldsOf(EPlan(), {Fld::PlanId,     Fld::TimeIn,          Fld::TimeOut,        Fld::DiveSiteId, Fld::Measure,
                           Fld::EANx,       Fld::SurfaceIntHours, Fld::SurfaceIntMins, Fld::StartPG,    Fld::Depth,
                           Fld::BottomTime, Fld::PressureGroup,   Fld::SafetyStopMins, Fld::Comments,   Fld::Buddy,
                           Fld::AirTemp,    Fld::WaterTemp,       Fld::DiveNumber,     Fld::Ascent,     Fld::Descent,
                           Fld::SeqNo,      Fld::DiveTableOrgId});
    for (FieldDef& f : dive)
        f.baseColumn.clear();
    dive << as(DiveSites(), "SiteName", "SiteName") << as(DiveSites(), "Location", "Location")
         << as(DiveSites(), "ResortTown", "ResortTown") << as(DiveSites(), "Latitude", "Latitude")
         << as(DiveSites(), "Longitude", "Longitude") << Computed(Fld::Country, ColumnType::Text, 255)
         << as(Divers(), "FirstName", "BuddyFirstName") << as(Divers(), "LastName", "BuddyLastName");
    d << DatasetDef{Qry::qryExportDives,
        "SELECT P.\"PlanId\", P.\"TimeIn\", P.\"TimeOut\", P.\"DiveSiteId\", P.\"Measure\", P.\"EANx\", "
        "P.\"SurfaceIntHours\", P.\"SurfaceIntMins\", P.\"StartPG\", P.\"Depth\", P.\"BottomTime\", "
        "P.\"PressureGroup\", P.\"SafetyStopMins\", P.\"Comments\", P.\"Buddy\", P.\"AirTemp\", "
        "P.\"WaterTemp\", "
        "P.\"DiveNumber\", P.\"Ascent\", P.\"Descent\", P.\"SeqNo\", P.\"DiveTableOrgId\", "
        "S.\"SiteName\", S.\"Location\", S.\"ResortTown\", S.\"Latitude\", S.\"Longitude\", C.\"Country\", "
        "B.\"FirstName\" AS \"BuddyFirstName\", B.\"LastName\" AS \"BuddyLastName\" "
        "FROM \"EPlan\" P "
        "LEFT JOIN \"DiveSites\" S ON S.\"DiveSiteId\" = P.\"DiveSiteId\" "
        "LEFT JOIN \"Countries\" C ON C.\"CountryId\" = S.\"CountryId\" "
        "LEFT JOIN \"Divers\" B ON B.\"AutoDiverId\" = P.\"Buddy\" "
        "WHERE P.\"DiverId\" = :DiverId AND P.\"Logged\" = :Logged AND P.\"TimeIn\" >= :FromTime "
        "AND P.\"TimeIn\" < :ToTime "
        "ORDER BY P.\"TimeIn\", P.\"PlanId\"",
        {{Prm::DiverId, ParamType::Int},
         {Prm::Logged, ParamType::Bool},
         {Prm::FromTime, ParamType::DateTime},
         {Prm::ToTime, ParamType::DateTime}},
        dive,
        {},
        {}};
    return d;
}
