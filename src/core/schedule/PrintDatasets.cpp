// Datasets of the main store that feed the printed reports, the emergency screen and the boat
// plan: one record each with its references turned into their texts.
#include "ScheduleDatasets.h"
#include "store/MainSchema.h"

using namespace MainSchema;

namespace {

// Wraps a name in double quotes for SQL, so Divers becomes "Divers"; the name itself is used as
// given.
QString q(const QString& name) {
    return QLatin1Char('"') + name + QLatin1Char('"');
}

QString q(FieldName name) {
    return q(name.text());
}

// One selected column: its SQL ("A"."Col" AS "Name") and its field.
struct Col {
    // The select-list text, with an AS part only for renamed columns.
    QString sql;
    // The result's field definition, built from the source table's column.
    FieldDef field;
};

// A column taken as it is from the table behind `alias`.
Col from(const QString& alias, const TableDef& table, FieldName column) {
    // For example, alias D and column LastName give D."LastName", keeping the column's own name in
    // the result.
    return {alias + QLatin1Char('.') + q(column), FieldAs(table, column, column)};
}

// A column of `table` given another name in the result; it keeps its source's type.
Col renamed(const QString& alias, const TableDef& table, FieldName column, FieldName as) {
    // For example, alias D, Divers(), FullName and DiverName give D."FullName" AS "DiverName",
    // typed like FullName.
    return {alias + QLatin1Char('.') + q(column) + QStringLiteral(" AS ") + q(as),
            FieldAs(table, column, as)};
}

// Keeps the order of `columns`, and that order becomes the select-list order.
QList<Col> fromAll(const QString& alias, const TableDef& table, const QList<FieldName>& columns) {
    QList<Col> out;
    for (const FieldName c : columns)
        out << from(alias, table, c);
    return out;
}

// Joins the columns' SQL with commas, in list order.
QString selectList(const QList<Col>& cols) {
    QStringList parts;
    for (const Col& c : cols)
        parts << c.sql;
    return parts.join(QStringLiteral(", "));
}

// The SQL list and the field list are both built from the same Col list, so field i describes the
// ith selected column.
QList<FieldDef> fieldsOf(const QList<Col>& cols) {
    QList<FieldDef> out;
    for (const Col& c : cols)
        out << c.field;
    return out;
}

// The four address lines, shared by the diver, operator and equipment sets.
const QList<FieldName> kAddress{Fld::Address1, Fld::Address2, Fld::Address3, Fld::Address4};

// One diver by key, with insurer, level and country as texts; the left joins keep a diver whose
// references are unset, and those texts are then null.
DatasetDef printDiver() {
    QList<Col> c =
        fromAll("D", Divers(),
                QList<FieldName>{Fld::AutoDiverId, Fld::DiverNo, Fld::FirstName, Fld::LastName} + kAddress +
                    QList<FieldName>{Fld::PostCodeZip, Fld::Tel, Fld::Mobile, Fld::Email, Fld::DiverLevelId, Fld::Specialities,
                                Fld::DiverImage, Fld::Notes, Fld::EANxCert, Fld::Staff, Fld::Active, Fld::InsurePolNo,
                                Fld::Measurement, Fld::Emergency, Fld::AccreditationVerified, Fld::Verified, Fld::DOB});
    // The insurer, level and country come through the aliases I, L and C, joined below on the
    // diver's key columns.
    c << from("I", Insurance(), Fld::InsureCo) << from("I", Insurance(), Fld::ContactNo)
      << from("L", DiverLevel(), Fld::DiverLevelDesc) << from("C", Countries(), Fld::Country);
    // The key parameter is declared as text; the cast keeps the comparison numeric on every engine.
    return {Qry::qryPrintDiver,
            "SELECT " + selectList(c) +
                " FROM \"Divers\" D"
                " LEFT JOIN \"Insurance\" I ON I.\"InsureNo\" = D.\"InsureCompany\""
                " LEFT JOIN \"DiverLevel\" L ON L.\"DiverLevelId\" = D.\"DiverLevelId\""
                " LEFT JOIN \"Countries\" C ON C.\"CountryId\" = D.\"Country\""
                " WHERE D.\"AutoDiverId\" = CAST(:AutoDiverId AS INTEGER)"
                " ORDER BY D.\"LastName\", D.\"FirstName\"",
            {{Prm::AutoDiverId, ParamType::Text}},
            fieldsOf(c),
            {},
            {}};
}

// One dive site by its key, with its operator's name, address and contacts and its country's name.
DatasetDef printDiveSite() {
    QList<Col> c = fromAll("S", DiveSites(),
                           {Fld::DiveSiteId,     Fld::SiteName,  Fld::Location,  Fld::ResortTown, Fld::LocationImage1,
                            Fld::LocationImage2, Fld::SiteNotes, Fld::DepthM,    Fld::DepthF,     Fld::Drift,
                            Fld::Deep,           Fld::BoatEntry, Fld::Wreck,     Fld::Wall,       Fld::Cave,
                            Fld::ShoreEntry,     Fld::EANx,      Fld::Technical, Fld::Photo,      Fld::GoogleEarthLinkFile,
                            Fld::OperatorId});
    // These operator columns follow the site's in the select list and keep their own names.
    c << fromAll("O", DiveOperators(),
                 QList<FieldName>{Fld::CompanyName} + kAddress +
                     QList<FieldName>{Fld::PostcodeZip, Fld::Tel, Fld::Fax, Fld::Email, Fld::Website});
    c << from("C", Countries(), Fld::Country);
    // Inner joins: a site without its operator or country is not printed.
    return {Qry::qryPrintDiveSite,
            "SELECT " + selectList(c) +
                " FROM \"DiveSites\" S"
                " INNER JOIN \"DiveOperators\" O ON O.\"OperatorId\" = S.\"OperatorId\""
                " INNER JOIN \"Countries\" C ON C.\"CountryId\" = S.\"CountryId\""
                " WHERE S.\"DiveSiteId\" = :DiveSiteId"
                " ORDER BY S.\"SiteName\"",
            {{Prm::DiveSiteId, ParamType::Int}},
            fieldsOf(c),
            {},
            {}};
}

// One equipment record with its owner's name, address and country, every make, size and suit-type
// key turned into its text, and a total of its costs.
DatasetDef printEquipment() {
    QList<Col> c = fromAll("D", Divers(),
                           QList<FieldName>{Fld::AutoDiverId, Fld::DiverNo, Fld::FirstName, Fld::LastName} + kAddress +
                               QList<FieldName>{Fld::PostCodeZip});
    c << from("C", Countries(), Fld::Country);
    c << fromAll("E", Equipment(),
                 {Fld::EquipmentId,
                  Fld::DiverId,
                  Fld::EquipmentName,
                  Fld::WeightType,
                  Fld::MaskHire,
                  Fld::RegHire,
                  Fld::FinsHire,
                  Fld::SnorkelHire,
                  Fld::BCDHire,
                  Fld::CylinderHire,
                  Fld::WetsuitHire,
                  Fld::DrySuitHire,
                  Fld::DiveComputerHire,
                  Fld::MaskCost,
                  Fld::RegCost,
                  Fld::FinsCost,
                  Fld::SnorkelCost,
                  Fld::BCDCost,
                  Fld::CylinderCost,
                  Fld::WetsuitCost,
                  Fld::DrySuitCost,
                  Fld::DiveComputerCost,
                  Fld::CylinderSize,
                  Fld::EANx,
                  Fld::Wetsuit,
                  Fld::DrySuit,
                  Fld::DiveComputerDesc,
                  Fld::SaltWater,
                  Fld::HeavyUnderGarments,
                  Fld::BodyWeight,
                  Fld::WeightUsed,
                  Fld::AdditionalCosts,
                  Fld::Notes,
                  Fld::Currency,
                  Fld::HireMask,
                  Fld::HireReg,
                  Fld::HireFins,
                  Fld::HireSnorkel,
                  Fld::HireBCD,
                  Fld::HireCylinder,
                  Fld::HireWetsuit,
                  Fld::HireDrysuit,
                  Fld::HireComputer});
    // The set starts from Equipment E; owner and country are left joins, so equipment without an
    // owner still prints.
    QString joins = " LEFT JOIN \"Divers\" D ON D.\"AutoDiverId\" = E.\"DiverId\""
                    " LEFT JOIN \"Countries\" C ON C.\"CountryId\" = D.\"Country\"";
    // Each make and size key is replaced by its text under the key column's own name.
    const QList<FieldName> makes{Fld::MaskMake,     Fld::RegMake,     Fld::FinsMake,    Fld::SnorkelMake,     Fld::BCDMake,
                            Fld::CylinderMake, Fld::WetsuitMake, Fld::DrySuitMake, Fld::DiveComputerMake};
    // Makes is joined once per make column, each time under its own alias. For i = 0 the alias is
    // MK1, the column is MK1."MakeDesc" AS "MaskMake", and the join is LEFT JOIN "Makes" MK1 ON
    // MK1."MakeId" = E."MaskMake".
    for (int i = 0; i < makes.size(); ++i) {
        const QString a = QStringLiteral("MK%1").arg(i + 1);
        c << renamed(a, Makes(), Fld::MakeDesc, makes.at(i));
        joins += QStringLiteral(" LEFT JOIN \"Makes\" %1 ON %1.\"MakeId\" = E.%2").arg(a, q(makes.at(i)));
    }
    // The five sizes work the same way, with aliases SZ1 to SZ5 on Sizes; for example, SZ2 turns
    // E."FinSize" into its Size text.
    const QList<FieldName> sizes{Fld::MaskSize, Fld::FinSize, Fld::BCDSize, Fld::WetsuitSize, Fld::DrySuitSize};
    for (int i = 0; i < sizes.size(); ++i) {
        const QString a = QStringLiteral("SZ%1").arg(i + 1);
        c << renamed(a, Sizes(), Fld::Size, sizes.at(i));
        joins += QStringLiteral(" LEFT JOIN \"Sizes\" %1 ON %1.\"SizeId\" = E.%2").arg(a, q(sizes.at(i)));
    }
    // The suit-type texts take the key columns' names, WetsuitType and DrySuitType, as the makes
    // and sizes do.
    c << renamed("WT", WetSuitTypes(), Fld::WetSuitType, Fld::WetsuitType);
    c << renamed("DT", DrySuitTypes(), Fld::DrySuitType, Fld::DrySuitType);
    joins += " LEFT JOIN \"WetSuitTypes\" WT ON WT.\"WetSuitTypeId\" = E.\"WetsuitType\""
             " LEFT JOIN \"DrySuitTypes\" DT ON DT.\"DrySuitTypeId\" = E.\"DrySuitType\"";

    // SUM makes the query an aggregate, so each selected column is grouped by its source
    // expression, the part before " AS ": MK1."MakeDesc" AS "MaskMake" groups by MK1."MakeDesc".
    QStringList groupBy;
    for (const Col& col : c)
        groupBy << col.sql.section(QStringLiteral(" AS "), 0, 0);
    // Money is held as whole ten-thousandths, so the sum is exact; a null cost makes the whole
    // sum null, which is how the report shows an incomplete total.
    QStringList costs;
    for (const FieldName n : {Fld::MaskCost, Fld::RegCost, Fld::FinsCost, Fld::SnorkelCost, Fld::BCDCost,
                               Fld::CylinderCost, Fld::WetsuitCost, Fld::DrySuitCost, Fld::DiveComputerCost,
                               Fld::AdditionalCosts})
        costs << QStringLiteral("E.") + q(n);
    // Gives SUM(E."MaskCost" + E."RegCost" + ... + E."AdditionalCosts") AS "TotalCost": the ten
    // cost columns added per row, then summed over the group.
    const QString total = QStringLiteral("SUM(%1) AS \"TotalCost\"").arg(costs.join(QStringLiteral(" + ")));
    QList<FieldDef> fields = fieldsOf(c);
    // TotalCost is added last, matching its place after the select list.
    fields << Computed(Fld::TotalCost, ColumnType::Money);
    // WHERE narrows the rows to one EquipmentId before GROUP BY groups them.
    return {Qry::qryPrintEquipment,
            "SELECT " + selectList(c) + ", " + total + " FROM \"Equipment\" E" + joins +
                " WHERE E.\"EquipmentId\" = :EquipmentId GROUP BY " + groupBy.join(QStringLiteral(", ")),
            {{Prm::EquipmentId, ParamType::Int}},
            fields,
            {},
            {}};
}

// One plan by its key, each reference replaced by a text: diver, site and country, equipment,
// group leader, both courses, boat and buddy.
DatasetDef printEPlan() {
    QList<Col> c;
    // Divers is joined three times, as D, GL and BD, with FullName renamed to DiverName,
    // GroupLeader and BuddyName. Courses is joined twice: C1's CourseDesc keeps its name and C2's
    // becomes Course2. EQ's EquipmentName takes the place of the plan's equipment key under the
    // same name.
    c << renamed("D", Divers(), Fld::FullName, Fld::DiverName) << from("P", EPlan(), Fld::TimeIn)
      << from("P", EPlan(), Fld::TimeOut) << fromAll("S", DiveSites(), {Fld::SiteName, Fld::Location, Fld::ResortTown})
      << Col{"C.\"Country\"", Computed(Fld::Country, ColumnType::Text, 50)}
      << fromAll("P", EPlan(),
                 {Fld::Measure, Fld::EANx, Fld::SurfaceIntHours, Fld::SurfaceIntMins, Fld::StartPG, Fld::Depth, Fld::BottomTime,
                  Fld::PressureGroup, Fld::SafetyStopMins, Fld::Comments, Fld::IgnoreRDP})
      << renamed("EQ", Equipment(), Fld::EquipmentName, Fld::EquipmentName)
      << renamed("GL", Divers(), Fld::FullName, Fld::GroupLeader) << from("C1", Courses(), Fld::CourseDesc)
      << renamed("C2", Courses(), Fld::CourseDesc, Fld::Course2) << from("B", Boats(), Fld::Description)
      << fromAll("P", EPlan(), {Fld::AirTemp, Fld::WaterTemp, Fld::Visibility})
      << renamed("BD", Divers(), Fld::FullName, Fld::BuddyName)
      << fromAll("P", EPlan(), {Fld::DiveNumber, Fld::Logged, Fld::DiveTableOrgId, Fld::Descent, Fld::Ascent});
    // Every join is a left join, so a plan prints even when a reference is unset, its text then
    // null; the site set's inner joins behave differently.
    return {Qry::qryPrintEPlan,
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
            {{Prm::PlanId, ParamType::Int}},
            fieldsOf(c),
            {},
            {}};
}

// One diver's plans of a day, each row a plan joined with the diver, level, site, boat and
// insurer, ordered by boat.
DatasetDef emergency() {
    QList<Col> c;
    // The plan's key keeps its base column so that the incident notes can be written back.
    c << Col{"E.\"PlanId\"", FieldsOf(EPlan(), {Fld::PlanId}).first()} << from("B", Boats(), Fld::Description)
      << fromAll("D", Divers(), {Fld::DiverNo, Fld::FirstName, Fld::LastName})
      << renamed("D", Divers(), Fld::FullName, Fld::DiverName) << from("L", DiverLevel(), Fld::DiverLevelDesc)
      << fromAll("D", Divers(), {Fld::Dives, Fld::Staff, Fld::Active}) << from("I", Insurance(), Fld::InsureCo)
      << from("I", Insurance(), Fld::ContactNo)
      << fromAll("D", Divers(), {Fld::InsurePolNo, Fld::Emergency, Fld::FlyArrive, Fld::FlyDepart})
      << fromAll("E", EPlan(),
                 {Fld::SurfaceIntHours, Fld::SurfaceIntMins, Fld::Depth, Fld::StartPG, Fld::SafetyStopMins, Fld::IgnoreRDP,
                  Fld::AirTemp, Fld::WaterTemp, Fld::Visibility, Fld::DiveNumber, Fld::EANx, Fld::Measure})
      << fromAll("S", DiveSites(), {Fld::SiteName, Fld::Location, Fld::DepthM, Fld::DepthF, Fld::SiteNotes})
      << from("E", EPlan(), Fld::PressureGroup) << from("D", Divers(), Fld::DiverImage)
      << Col{"E.\"Incident\"", FieldAs(EPlan(), Fld::Incident, Fld::Incident, true)}
      << from("E", EPlan(), Fld::DiveTableOrgId);
    // Although Divers is the first table, the WHERE tests on E."TimeIn" drop every diver row
    // without a plan that day, since a null TimeIn fails both comparisons. Unlike the other sets
    // here, this one names EPlan and PlanId as its table and key.
    return {Qry::qryEmergency,
            "SELECT " + selectList(c) +
                " FROM \"Divers\" D"
                " LEFT JOIN \"DiverLevel\" L ON L.\"DiverLevelId\" = D.\"DiverLevelId\""
                " LEFT JOIN \"EPlan\" E ON E.\"DiverId\" = D.\"AutoDiverId\""
                " LEFT JOIN \"DiveSites\" S ON S.\"DiveSiteId\" = E.\"DiveSiteId\""
                " LEFT JOIN \"Boats\" B ON B.\"BoatId\" = E.\"Boat\""
                " LEFT JOIN \"Insurance\" I ON I.\"InsureNo\" = D.\"InsureCompany\""
                // A day runs up to, not including, the next 00:00; the screen lists active
                // divers only, so an inactive diver of the same name is no match.
                " WHERE D.\"FullName\" = :DiverName AND D.\"Active\" = 1"
                " AND E.\"TimeIn\" >= :PlanDateA AND E.\"TimeIn\" < :PlanDateB"
                " ORDER BY B.\"Description\"",
            {{Prm::DiverName, ParamType::Text},
             {Prm::PlanDateA, ParamType::DateTime},
             {Prm::PlanDateB, ParamType::DateTime}},
            fieldsOf(c),
            "EPlan",
            Fld::PlanId};
}

// The unlogged plans of active divers on one boat and day, with level, course and measure as
// texts, ordered by last and first name.
DatasetDef boatPlan() {
    QList<Col> c;
    // M's Letter takes the name Measure in place of the plan's measure key; the diver's names are
    // selected last.
    c << from("B", Boats(), Fld::Description) << renamed("D", Divers(), Fld::FullName, Fld::DiverName)
      << fromAll("E", EPlan(), {Fld::SurfaceIntHours, Fld::SurfaceIntMins, Fld::TimeIn, Fld::TimeOut, Fld::Depth})
      << renamed("M", Measurement(), Fld::Letter, Fld::Measure) << fromAll("E", EPlan(), {Fld::EANx, Fld::BottomTime})
      << from("L", DiverLevel(), Fld::DiverLevelDesc) << from("C", Courses(), Fld::CourseDesc)
      << from("D", Divers(), Fld::Active) << fromAll("E", EPlan(), {Fld::Logged, Fld::DiveTableOrgId})
      << fromAll("D", Divers(), {Fld::LastName, Fld::FirstName}); // the sheet's order
    // The inner join gives no rows for a boat without plans, and the Active and Logged tests drop
    // inactive divers and logged plans. With PlanDateA at a day's 00:00 and PlanDateB at the next,
    // a plan starting at the next 00:00 belongs to the next day.
    return {Qry::qryBoatPlan,
            "SELECT " + selectList(c) +
                " FROM \"Boats\" B"
                " INNER JOIN \"EPlan\" E ON B.\"BoatId\" = E.\"Boat\""
                " LEFT JOIN \"Divers\" D ON D.\"AutoDiverId\" = E.\"DiverId\""
                " LEFT JOIN \"DiverLevel\" L ON L.\"DiverLevelId\" = D.\"DiverLevelId\""
                " LEFT JOIN \"Courses\" C ON C.\"CourseId\" = E.\"Course\""
                " LEFT JOIN \"Measurement\" M ON E.\"Measure\" = M.\"Measurement\""
                // A day runs up to, not including, the next 00:00.
                " WHERE B.\"Description\" = :BoatDesc AND E.\"TimeIn\" >= :PlanDateA AND E.\"TimeIn\" < "
                ":PlanDateB"
                " AND D.\"Active\" = 1 AND E.\"Logged\" = 0"
                " ORDER BY D.\"LastName\", D.\"FirstName\"",
            {{Prm::BoatDesc, ParamType::Text},
             {Prm::PlanDateA, ParamType::DateTime},
             {Prm::PlanDateB, ParamType::DateTime}},
            fieldsOf(c),
            {},
            {}};
}

} // namespace

// The six print sets in one list, the diver first and the boat plan last.
QList<DatasetDef> MainPrintDatasets() {
    return {printDiver(), printDiveSite(), printEquipment(), printEPlan(), emergency(), boatPlan()};
}
