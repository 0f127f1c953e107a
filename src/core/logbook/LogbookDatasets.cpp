/*
 * Declares the three main-store queries the log export opens: the diver by key, the diver by name,
 * and one diver's dives with site, country and buddy joined in. Each DatasetDef pairs its SQL with
 * the parameter types and with the field list that describes the returned columns, under the names
 * the export reads them by.
 */
#include "LogbookDatasets.h"
#include "store/MainSchema.h"

using namespace MainSchema;

QList<DatasetDef> MainLogbookDatasets() {
    QList<DatasetDef> d;
    // Both diver queries share these four fields and the column list; only their WHERE clauses
    // differ.
    const QList<FieldDef> diverFields{
        FieldAs(Divers(), Fld::AutoDiverId, Fld::AutoDiverId), FieldAs(Divers(), Fld::FirstName, Fld::FirstName),
        FieldAs(Divers(), Fld::LastName, Fld::LastName), FieldAs(Divers(), Fld::FullName, Fld::FullName)};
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

    // The plan fields take their EPlan definitions, with the base column cleared on each.
    QList<FieldDef> dive =
        FieldsOf(EPlan(), {Fld::PlanId,     Fld::TimeIn,          Fld::TimeOut,        Fld::DiveSiteId, Fld::Measure,
                           Fld::EANx,       Fld::SurfaceIntHours, Fld::SurfaceIntMins, Fld::StartPG,    Fld::Depth,
                           Fld::BottomTime, Fld::PressureGroup,   Fld::SafetyStopMins, Fld::Comments,   Fld::Buddy,
                           Fld::AirTemp,    Fld::WaterTemp,       Fld::DiveNumber,     Fld::Ascent,     Fld::Descent,
                           Fld::SeqNo,      Fld::DiveTableOrgId});
    for (FieldDef& f : dive)
        f.baseColumn.clear();
    // Site fields come from DiveSites. The buddy's names use the Divers definitions but are named
    // BuddyFirstName and BuddyLastName, matching the aliases in the SELECT. Country is declared as
    // computed text of 255.
    dive << FieldAs(DiveSites(), Fld::SiteName, Fld::SiteName) << FieldAs(DiveSites(), Fld::Location, Fld::Location)
         << FieldAs(DiveSites(), Fld::ResortTown, Fld::ResortTown) << FieldAs(DiveSites(), Fld::Latitude, Fld::Latitude)
         << FieldAs(DiveSites(), Fld::Longitude, Fld::Longitude) << Computed(Fld::Country, ColumnType::Text, 255)
         << FieldAs(Divers(), Fld::FirstName, Fld::BuddyFirstName) << FieldAs(Divers(), Fld::LastName, Fld::BuddyLastName);
    // Left joins keep a plan whose site, country or buddy is missing, leaving those columns null,
    // which the export tests for. Rows are the diver's plans with Logged equal to the parameter
    // and TimeIn in [FromTime, ToTime), ordered by time with the plan id breaking ties.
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
