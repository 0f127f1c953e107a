// Datasets of the main store that feed the printed reports, the emergency screen and the boat
// plan: one record each with its references turned into their texts.
#include "ScheduleDatasets.h"
#include "store/MainSchema.h"

using namespace MainSchema;

namespace {

QString q(const QString& name) {
    return QLatin1Char('"') + name + QLatin1Char('"');
}

// One selected column: its SQL ("A"."Col" AS "Name") and its field.
struct Col {
    QString sql;
    FieldDef field;
};

// A column taken as it is from the table behind `alias`.
Col from(const QString& alias, const TableDef& table, const QString& column) {
    return {alias + QLatin1Char('.') + q(column), FieldAs(table, column, column)};
}

// A column of `table` given another name in the result; it keeps its source's type.
Col renamed(const QString& alias, const TableDef& table, const QString& column, const QString& as) {
    return {alias + QLatin1Char('.') + q(column) + QStringLiteral(" AS ") + q(as),
            FieldAs(table, column, as)};
}

QList<Col> fromAll(const QString& alias, const TableDef& table, const QStringList& columns) {
    QList<Col> out;
    for (const QString& c : columns)
        out << from(alias, table, c);
    return out;
}

QString selectList(const QList<Col>& cols) {
    QStringList parts;
    for (const Col& c : cols)
        parts << c.sql;
    return parts.join(QStringLiteral(", "));
}

QList<FieldDef> fieldsOf(const QList<Col>& cols) {
    QList<FieldDef> out;
    for (const Col& c : cols)
        out << c.field;
    return out;
}

const QStringList kAddress{"Address1", "Address2", "Address3", "Address4"};

DatasetDef printDiver() {
    QList<Col> c =
        fromAll("D", Divers(),
                QStringList{"AutoDiverId", "DiverNo", "FirstName", "LastName"} + kAddress +
                    QStringList{"PostCodeZip", "Tel", "Mobile", "Email", "DiverLevelId", "Specialities",
                                "DiverImage", "Notes", "EANxCert", "Staff", "Active", "InsurePolNo",
                                "Measurement", "Emergency", "AccreditationVerified", "Verified", "DOB"});
    c << from("I", Insurance(), "InsureCo") << from("I", Insurance(), "ContactNo")
      << from("L", DiverLevel(), "DiverLevelDesc") << from("C", Countries(), "Country");
    // The key parameter is declared as text; the cast keeps the comparison numeric on every engine.
    return {"qryPrintDiver",
            "SELECT " + selectList(c) +
                " FROM \"Divers\" D"
                " LEFT JOIN \"Insurance\" I ON I.\"InsureNo\" = D.\"InsureCompany\""
                " LEFT JOIN \"DiverLevel\" L ON L.\"DiverLevelId\" = D.\"DiverLevelId\""
                " LEFT JOIN \"Countries\" C ON C.\"CountryId\" = D.\"Country\""
                " WHERE D.\"AutoDiverId\" = CAST(:AutoDiverId AS INTEGER)"
                " ORDER BY D.\"LastName\", D.\"FirstName\"",
            {{"AutoDiverId", ParamType::Text}},
            fieldsOf(c),
            {},
            {}};
}

DatasetDef printDiveSite() {
    QList<Col> c = fromAll("S", DiveSites(),
                           {"DiveSiteId",     "SiteName",  "Location",  "ResortTown", "LocationImage1",
                            "LocationImage2", "SiteNotes", "DepthM",    "DepthF",     "Drift",
                            "Deep",           "BoatEntry", "Wreck",     "Wall",       "Cave",
                            "ShoreEntry",     "EANx",      "Technical", "Photo",      "GoogleEarthLinkFile",
                            "OperatorId"});
    c << fromAll("O", DiveOperators(),
                 QStringList{"CompanyName"} + kAddress +
                     QStringList{"PostcodeZip", "Tel", "Fax", "Email", "Website"});
    c << from("C", Countries(), "Country");
    // Inner joins: a site without its operator or country is not printed.
    return {"qryPrintDiveSite",
            "SELECT " + selectList(c) +
                " FROM \"DiveSites\" S"
                " INNER JOIN \"DiveOperators\" O ON O.\"OperatorId\" = S.\"OperatorId\""
                " INNER JOIN \"Countries\" C ON C.\"CountryId\" = S.\"CountryId\""
                " WHERE S.\"DiveSiteId\" = :DiveSiteId"
                " ORDER BY S.\"SiteName\"",
            {{"DiveSiteId", ParamType::Int}},
            fieldsOf(c),
            {},
            {}};
}

DatasetDef printEquipment() {
    QList<Col> c = fromAll("D", Divers(),
                           QStringList{"AutoDiverId", "DiverNo", "FirstName", "LastName"} + kAddress +
                               QStringList{"PostCodeZip"});
    c << from("C", Countries(), "Country");
    c << fromAll("E", Equipment(),
                 {"EquipmentId",
                  "DiverId",
                  "EquipmentName",
                  "WeightType",
                  "MaskHire",
                  "RegHire",
                  "FinsHire",
                  "SnorkelHire",
                  "BCDHire",
                  "CylinderHire",
                  "WetsuitHire",
                  "DrySuitHire",
                  "DiveComputerHire",
                  "MaskCost",
                  "RegCost",
                  "FinsCost",
                  "SnorkelCost",
                  "BCDCost",
                  "CylinderCost",
                  "WetsuitCost",
                  "DrySuitCost",
                  "DiveComputerCost",
                  "CylinderSize",
                  "EANx",
                  "Wetsuit",
                  "DrySuit",
                  "DiveComputerDesc",
                  "SaltWater",
                  "HeavyUnderGarments",
                  "BodyWeight",
                  "WeightUsed",
                  "AdditionalCosts",
                  "Notes",
                  "Currency",
                  "HireMask",
                  "HireReg",
                  "HireFins",
                  "HireSnorkel",
                  "HireBCD",
                  "HireCylinder",
                  "HireWetsuit",
                  "HireDrysuit",
                  "HireComputer"});
    QString joins = " LEFT JOIN \"Divers\" D ON D.\"AutoDiverId\" = E.\"DiverId\""
                    " LEFT JOIN \"Countries\" C ON C.\"CountryId\" = D.\"Country\"";
    // Each make and size key is replaced by its text under the key column's own name.
    const QStringList makes{"MaskMake",     "RegMake",     "FinsMake",    "SnorkelMake",     "BCDMake",
                            "CylinderMake", "WetsuitMake", "DrySuitMake", "DiveComputerMake"};
    for (int i = 0; i < makes.size(); ++i) {
        const QString a = QStringLiteral("MK%1").arg(i + 1);
        c << renamed(a, Makes(), "MakeDesc", makes.at(i));
        joins += QStringLiteral(" LEFT JOIN \"Makes\" %1 ON %1.\"MakeId\" = E.%2").arg(a, q(makes.at(i)));
    }
    const QStringList sizes{"MaskSize", "FinSize", "BCDSize", "WetsuitSize", "DrySuitSize"};
    for (int i = 0; i < sizes.size(); ++i) {
        const QString a = QStringLiteral("SZ%1").arg(i + 1);
        c << renamed(a, Sizes(), "Size", sizes.at(i));
        joins += QStringLiteral(" LEFT JOIN \"Sizes\" %1 ON %1.\"SizeId\" = E.%2").arg(a, q(sizes.at(i)));
    }
    c << renamed("WT", WetSuitTypes(), "WetSuitType", "WetsuitType");
    c << renamed("DT", DrySuitTypes(), "DrySuitType", "DrySuitType");
    joins += " LEFT JOIN \"WetSuitTypes\" WT ON WT.\"WetSuitTypeId\" = E.\"WetsuitType\""
             " LEFT JOIN \"DrySuitTypes\" DT ON DT.\"DrySuitTypeId\" = E.\"DrySuitType\"";

    QStringList groupBy;
    for (const Col& col : c)
        groupBy << col.sql.section(QStringLiteral(" AS "), 0, 0);
    // Money is held as whole ten-thousandths, so the sum is exact; a null cost makes the whole
    // sum null, which is how the report shows an incomplete total.
    QStringList costs;
    for (const char* n : {"MaskCost", "RegCost", "FinsCost", "SnorkelCost", "BCDCost", "CylinderCost",
                          "WetsuitCost", "DrySuitCost", "DiveComputerCost", "AdditionalCosts"})
        costs << QStringLiteral("E.") + q(n);
    const QString total = QStringLiteral("SUM(%1) AS \"TotalCost\"").arg(costs.join(QStringLiteral(" + ")));
    QList<FieldDef> fields = fieldsOf(c);
    fields << Computed("TotalCost", ColumnType::Money);
    return {"qryPrintEquipment",
            "SELECT " + selectList(c) + ", " + total + " FROM \"Equipment\" E" + joins +
                " WHERE E.\"EquipmentId\" = :EquipmentId GROUP BY " + groupBy.join(QStringLiteral(", ")),
            {{"EquipmentId", ParamType::Int}},
            fields,
            {},
            {}};
}

DatasetDef printEPlan() {
    QList<Col> c;
    c << renamed("D", Divers(), "FullName", "DiverName") << from("P", EPlan(), "TimeIn")
      << from("P", EPlan(), "TimeOut") << fromAll("S", DiveSites(), {"SiteName", "Location", "ResortTown"})
      << Col{"C.\"Country\"", Computed("Country", ColumnType::Text, 50)}
      << fromAll("P", EPlan(),
                 {"Measure", "EANx", "SurfaceIntHours", "SurfaceIntMins", "StartPG", "Depth", "BottomTime",
                  "PressureGroup", "SafetyStopMins", "Comments", "IgnoreRDP"})
      << renamed("EQ", Equipment(), "EquipmentName", "EquipmentName")
      << renamed("GL", Divers(), "FullName", "GroupLeader") << from("C1", Courses(), "CourseDesc")
      << renamed("C2", Courses(), "CourseDesc", "Course2") << from("B", Boats(), "Description")
      << fromAll("P", EPlan(), {"AirTemp", "WaterTemp", "Visibility"})
      << renamed("BD", Divers(), "FullName", "BuddyName")
      << fromAll("P", EPlan(), {"DiveNumber", "Logged", "DiveTableOrgId", "Descent", "Ascent"});
    return {"qryPrintEPlan",
            "SELECT " + selectList(c) +
                " FROM \"EPlan\" P"
                " LEFT JOIN \"Divers\" D ON D.\"AutoDiverId\" = P.\"DiverId\""
                " LEFT JOIN \"DiveSites\" S ON S.\"DiveSiteId\" = P.\"DiveSiteId\""
                " LEFT JOIN \"Countries\" C ON C.\"CountryId\" = S.\"CountryId\""
                " LEFT JOIN \"Equipment\" EQ ON EQ.\"EquipmentId\" = P.\"EquipmentName\""
                " LEFT JOIN \"Divers\" GL ON GL.\"AutoDiverId\" = P.\"GroupLeader\""
                " LEFT JOIN \"Courses\" C1 ON C1.\"CourseId\" = P.\"Course\""
                " LEFT JOIN \"Courses\" C2 ON C2.\"CourseId\" = P.\"Course2\""
                " LEFT JOIN \"Boats\" B ON B.\"BoatId\" = P.\"Boat\""
                " LEFT JOIN \"Divers\" BD ON BD.\"AutoDiverId\" = P.\"Buddy\""
                " WHERE P.\"PlanId\" = :PlanId",
            {{"PlanId", ParamType::Int}},
            fieldsOf(c),
            {},
            {}};
}

DatasetDef emergency() {
    QList<Col> c;
    // The plan's key keeps its base column so that the incident notes can be written back.
    c << Col{"E.\"PlanId\"", FieldsOf(EPlan(), {"PlanId"}).first()} << from("B", Boats(), "Description")
      << fromAll("D", Divers(), {"DiverNo", "FirstName", "LastName"})
      << renamed("D", Divers(), "FullName", "DiverName") << from("L", DiverLevel(), "DiverLevelDesc")
      << fromAll("D", Divers(), {"Dives", "Staff", "Active"}) << from("I", Insurance(), "InsureCo")
      << from("I", Insurance(), "ContactNo")
      << fromAll("D", Divers(), {"InsurePolNo", "Emergency", "FlyArrive", "FlyDepart"})
      << fromAll("E", EPlan(),
                 {"SurfaceIntHours", "SurfaceIntMins", "Depth", "StartPG", "SafetyStopMins", "IgnoreRDP",
                  "AirTemp", "WaterTemp", "Visibility", "DiveNumber", "EANx", "Measure"})
      << fromAll("S", DiveSites(), {"SiteName", "Location", "DepthM", "DepthF", "SiteNotes"})
      << from("E", EPlan(), "PressureGroup") << from("D", Divers(), "DiverImage")
      << Col{"E.\"Incident\"", FieldAs(EPlan(), "Incident", "Incident", true)}
      << from("E", EPlan(), "DiveTableOrgId");
    return {"qryEmergency",
            "SELECT " + selectList(c) +
                " FROM \"Divers\" D"
                " LEFT JOIN \"DiverLevel\" L ON L.\"DiverLevelId\" = D.\"DiverLevelId\""
                " LEFT JOIN \"EPlan\" E ON E.\"DiverId\" = D.\"AutoDiverId\""
                " LEFT JOIN \"DiveSites\" S ON S.\"DiveSiteId\" = E.\"DiveSiteId\""
                " LEFT JOIN \"Boats\" B ON B.\"BoatId\" = E.\"Boat\""
                " LEFT JOIN \"Insurance\" I ON I.\"InsureNo\" = D.\"InsureCompany\""
                " WHERE D.\"FullName\" = :DiverName AND E.\"TimeIn\" BETWEEN :PlanDateA AND :PlanDateB"
                " ORDER BY B.\"Description\"",
            {{"DiverName", ParamType::Text},
             {"PlanDateA", ParamType::DateTime},
             {"PlanDateB", ParamType::DateTime}},
            fieldsOf(c),
            "EPlan",
            "PlanId"};
}

DatasetDef boatPlan() {
    QList<Col> c;
    c << from("B", Boats(), "Description") << renamed("D", Divers(), "FullName", "DiverName")
      << fromAll("E", EPlan(), {"SurfaceIntHours", "SurfaceIntMins", "TimeIn", "TimeOut", "Depth"})
      << renamed("M", Measurement(), "Letter", "Measure") << fromAll("E", EPlan(), {"EANx", "BottomTime"})
      << from("L", DiverLevel(), "DiverLevelDesc") << from("C", Courses(), "CourseDesc")
      << from("D", Divers(), "Active") << fromAll("E", EPlan(), {"Logged", "DiveTableOrgId"});
    return {"qryBoatPlan",
            "SELECT " + selectList(c) +
                " FROM \"Boats\" B"
                " INNER JOIN \"EPlan\" E ON B.\"BoatId\" = E.\"Boat\""
                " LEFT JOIN \"Divers\" D ON D.\"AutoDiverId\" = E.\"DiverId\""
                " LEFT JOIN \"DiverLevel\" L ON L.\"DiverLevelId\" = D.\"DiverLevelId\""
                " LEFT JOIN \"Courses\" C ON C.\"CourseId\" = E.\"Course\""
                " LEFT JOIN \"Measurement\" M ON E.\"Measure\" = M.\"Measurement\""
                " WHERE B.\"Description\" = :BoatDesc AND E.\"TimeIn\" BETWEEN :PlanDateA AND :PlanDateB"
                " AND D.\"Active\" = 1 AND E.\"Logged\" = 0"
                " ORDER BY D.\"LastName\", D.\"FirstName\"",
            {{"BoatDesc", ParamType::Text},
             {"PlanDateA", ParamType::DateTime},
             {"PlanDateB", ParamType::DateTime}},
            fieldsOf(c),
            {},
            {}};
}

} // namespace

QList<DatasetDef> MainPrintDatasets() {
    return {printDiver(), printDiveSite(), printEquipment(), printEPlan(), emergency(), boatPlan()};
}
