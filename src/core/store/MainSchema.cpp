#include "MainSchema.h"

namespace MainSchema {

static QList<ColumnDef> textCols(const QStringList& names, int size)
{
    QList<ColumnDef> out;
    for (const QString& n : names)
        out << textCol(n, size);
    return out;
}

static QList<ColumnDef> addressCols(const QString& postcodeName)
{
    QList<ColumnDef> c = textCols({"Address1", "Address2", "Address3", "Address4"}, 50);
    c << intCol("Country");
    c << textCols({postcodeName, "Tel", "Fax", "Email", "Website"}, 50);
    return c;
}

const TableDef& Divers()
{
    static const TableDef t{"Divers", [] {
        QList<ColumnDef> c{keyCol("AutoDiverId"), textCol("DiverNo", 50), textCol("FirstName", 50),
                           textCol("LastName", 50), textCol("FullName", 100), intCol("Dives")};
        c << textCols({"Address1", "Address2", "Address3", "Address4"}, 50);
        c << intCol("Country") << textCol("PostCodeZip", 50) << textCol("Tel", 50) << textCol("Mobile", 50)
          << textCol("Email", 50) << intCol("DiverLevelId") << intCol("Specialities") << textCol("DiverImage", 255)
          << memoCol("Notes") << boolCol("EANxCert") << boolCol("Staff") << boolCol("Active")
          << intCol("InsureCompany") << textCol("InsurePolNo", 50) << textCol("Measurement", 1)
          << memoCol("Emergency") << intCol("DiveOrg") << boolCol("Verified") << textCol("VerifiedBy", 50)
          << dateCol("FlyArrive") << dateCol("FlyDepart") << boolCol("GroupLeader")
          << boolCol("AccreditationVerified") << dateCol("DOB") << intCol("DiveTableOrgId");
        return c;
    }()};
    return t;
}

const TableDef& Holiday()
{
    static const TableDef t{"Holiday", {keyCol("HolidayId"), intCol("DiverId"), textCol("HolidayName", 100)}};
    return t;
}

const TableDef& DiveSites()
{
    static const TableDef t{"DiveSites", [] {
        QList<ColumnDef> c{keyCol("DiveSiteId"), textCol("SiteName", 50), textCol("Location", 50),
                           intCol("CountryId"), textCol("ResortTown", 50), textCol("LocationImage1", 255),
                           textCol("LocationImage2", 255), memoCol("SiteNotes"), realCol("DepthM"), realCol("DepthF")};
        for (const char* n : {"Drift", "Deep", "BoatEntry", "Wreck", "Wall", "Cave", "ShoreEntry", "EANx", "Technical", "Photo"})
            c << boolCol(n);
        c << textCol("GoogleEarthLinkFile", 255) << intCol("OperatorId") << textCol("Latitude", 50)
          << textCol("Longitude", 50) << textCol("LinkFile", 255) << intCol("Rating");
        return c;
    }()};
    return t;
}

const TableDef& Equipment()
{
    static const TableDef t{"Equipment", [] {
        QList<ColumnDef> c{keyCol("EquipmentId"), intCol("DiverId"), textCol("EquipmentName", 50), textCol("WeightType", 3),
                           boolCol("MaskHire"), intCol("MaskMake"), moneyCol("MaskCost"), intCol("MaskSize"),
                           boolCol("RegHire"), intCol("RegMake"), moneyCol("RegCost"),
                           boolCol("FinsHire"), intCol("FinsMake"), moneyCol("FinsCost"), intCol("FinSize"),
                           boolCol("SnorkelHire"), intCol("SnorkelMake"), moneyCol("SnorkelCost"),
                           boolCol("BCDHire"), intCol("BCDMake"), moneyCol("BCDCost"), intCol("BCDSize"),
                           boolCol("CylinderHire"), textCol("CylinderSize", 5), moneyCol("CylinderCost"), intCol("CylinderMake"),
                           boolCol("EANx"), boolCol("Wetsuit"), boolCol("WetsuitHire"), intCol("WetsuitMake"),
                           intCol("WetsuitSize"), moneyCol("WetsuitCost"), intCol("WetsuitType"),
                           boolCol("DrySuit"), intCol("DrySuitMake"), boolCol("DrySuitHire"), intCol("DrySuitSize"),
                           moneyCol("DrySuitCost"), intCol("DrySuitType"), boolCol("HeavyUnderGarments"),
                           intCol("BodyWeight"), boolCol("SaltWater"), textCol("WeightUsed", 50),
                           boolCol("DiveComputerHire"), intCol("DiveComputerMake"), moneyCol("DiveComputerCost"),
                           textCol("DiveComputerDesc", 50), memoCol("Notes"), moneyCol("AdditionalCosts"),
                           textCol("Currency", 50)};
        c << textCols({"HireMask", "HireReg", "HireFins", "HireSnorkel", "HireBCD", "HireCylinder", "HireWetsuit",
                       "HireDrysuit", "HireComputer"}, 50);
        return c;
    }()};
    return t;
}

const TableDef& EPlan()
{
    static const TableDef t{"EPlan",
                            {keyCol("PlanId"), intCol("DiverId"), dateCol("TimeIn"), dateCol("TimeOut"),
                             intCol("DiveSiteId"), textCol("Measure", 50), textCol("EANx", 50),
                             intCol("SurfaceIntHours"), intCol("SurfaceIntMins"), textCol("StartPG", 50),
                             intCol("Depth"), intCol("BottomTime"), textCol("PressureGroup", 50),
                             intCol("SafetyStopMins"), memoCol("Comments"), intCol("GroupLeader"),
                             intCol("EquipmentName"), boolCol("IgnoreRDP"), intCol("Buddy"), intCol("Course"),
                             intCol("Course2"), intCol("Boat"), textCol("AirTemp", 10), textCol("WaterTemp", 10),
                             textCol("Visibility", 50), intCol("DiveNumber"), boolCol("Logged"),
                             textCol("VidLink", 255), textCol("CompLink", 255), textCol("RNT", 50),
                             textCol("O2PP", 50), textCol("MaxBT", 50), textCol("OTU", 50), intCol("HolidayId"),
                             intCol("OperatorId"), intCol("OrganisationId"), intCol("Ascent"), intCol("Descent"),
                             intCol("SeqNo"), intCol("LastPlanId"), intCol("DiveTableOrgId"),
                             intCol("LastDiveTableOrgId"), memoCol("Incident")}};
    return t;
}

const TableDef& EPlanPhotos()
{
    static const TableDef t{"ePlanPhotos", {keyCol("DivePhotoId"), intCol("PlanId"), textCol("Path", 255), textCol("Description", 255)}};
    return t;
}

const TableDef& Warnings()
{
    static const TableDef t{"Warnings", {intCol("PlanId"), textCol("WarningText", 50)}};
    return t;
}

const TableDef& Photos()
{
    static const TableDef t{"Photos", {keyCol("PhotoId"), textCol("Path", 255)}};
    return t;
}

const TableDef& EmergencyInfo()
{
    static const TableDef t{"EmergencyInfo", {memoCol("EmergencyInfo"), textCol("EmergencyTel1", 255),
                                              textCol("EmergencyTel2", 255), textCol("EmergencyTel3", 255)}};
    return t;
}

const TableDef& DiveOperators()
{
    static const TableDef t{"DiveOperators", [] {
        QList<ColumnDef> c{keyCol("OperatorId"), textCol("CompanyName", 50)};
        c << addressCols("PostcodeZip") << memoCol("Notes") << intCol("Rating");
        return c;
    }()};
    return t;
}

const TableDef& DiveOrg()
{
    static const TableDef t{"DiveOrg", [] {
        QList<ColumnDef> c{keyCol("OrganisationId"), textCol("Organisation", 50), textCol("Fullname", 255), intCol("Rating")};
        c << addressCols("PostcodeZip");
        return c;
    }()};
    return t;
}

const TableDef& DiverLevel()
{
    static const TableDef t{"DiverLevel", {keyCol("DiverLevelId"), textCol("DiverLevelDesc", 50), intCol("DiveOrg")}};
    return t;
}

const TableDef& Courses()
{
    static const TableDef t{"Courses", {keyCol("CourseId"), textCol("CourseDesc", 255), intCol("OrganisationId")}};
    return t;
}

const TableDef& Boats()
{
    static const TableDef t{"Boats", {keyCol("BoatId"), textCol("Description", 50), textCol("Captain", 255),
                                      textCol("SafetyList", 255), textCol("BoatPhoto", 255), textCol("Registration", 255)}};
    return t;
}

const TableDef& Insurance()
{
    static const TableDef t{"Insurance", [] {
        QList<ColumnDef> c{keyCol("InsureNo"), textCol("InsureCo", 100), textCol("ContactNo", 50)};
        c << addressCols("PostcodeZip");
        return c;
    }()};
    return t;
}

const TableDef& Countries()
{
    static const TableDef t{"Countries", {keyCol("CountryId"), textCol("Country", 255)}};
    return t;
}

const TableDef& Makes()
{
    static const TableDef t{"Makes", {keyCol("MakeId"), textCol("Type", 50), textCol("MakeDesc", 50)}};
    return t;
}

const TableDef& Sizes()
{
    static const TableDef t{"Sizes", {keyCol("SizeId"), textCol("Size", 50), textCol("SizeDescription", 255)}};
    return t;
}

const TableDef& WetSuitTypes()
{
    static const TableDef t{"WetSuitTypes", {keyCol("WetSuitTypeId"), textCol("WetSuitType", 50), textCol("Message", 255),
                                             intCol("WetSuitPerc"), intCol("WetSuitAdditional")}};
    return t;
}

const TableDef& DrySuitTypes()
{
    static const TableDef t{"DrySuitTypes", {keyCol("DrySuitTypeId"), textCol("DrySuitType", 50), textCol("Message", 255),
                                             intCol("DrySuitPerc"), intCol("DrySuitAdditional")}};
    return t;
}

const TableDef& Measurement()
{
    static const TableDef t{"Measurement", {textCol("Single", 1), textCol("Measurement", 10), textCol("Letter", 1)}};
    return t;
}

const TableDef& Versions()
{
    static const TableDef t{"Versions", {textCol("Desc", 50), textCol("Version", 50)}};
    return t;
}

QList<const TableDef*> AllTables()
{
    return {&Divers(), &Holiday(), &DiveSites(), &Equipment(), &EPlan(), &EPlanPhotos(), &Warnings(), &Photos(),
            &EmergencyInfo(), &DiveOperators(), &DiveOrg(), &DiverLevel(), &Courses(), &Boats(), &Insurance(),
            &Countries(), &Makes(), &Sizes(), &WetSuitTypes(), &DrySuitTypes(), &Measurement(), &Versions()};
}

QStringList CreateStatements(StoreEngine engine)
{
    QStringList s;
    for (const TableDef* t : AllTables())
        s << CreateTableSql(*t, engine);
    // The saved view behind the dive calendar. It returns every plan and every log entry whose
    // boat exists (the calendar picks a boat by name, so a dive without one could never be
    // shown); logging a dive keeps it on the calendar, so a day already dived still shows who
    // was on board. Diver, site, course and level are joined optionally: a plan that lacks one
    // is still listed, with that text empty.
    s << QStringLiteral(
        "CREATE VIEW \"qryCalendar\" AS SELECT B.\"Description\" AS \"BoatName\", P.\"PlanId\", P.\"TimeIn\", P.\"TimeOut\", "
        "D.\"FullName\" AS \"DiverName\", S.\"SiteName\", C.\"CourseDesc\", L.\"DiverLevelDesc\", D.\"DiverImage\", B.\"Captain\" "
        "FROM \"EPlan\" P "
        "INNER JOIN \"Boats\" B ON B.\"BoatId\" = P.\"Boat\" "
        "LEFT JOIN \"Divers\" D ON D.\"AutoDiverId\" = P.\"DiverId\" "
        "LEFT JOIN \"DiveSites\" S ON S.\"DiveSiteId\" = P.\"DiveSiteId\" "
        "LEFT JOIN \"Courses\" C ON C.\"CourseId\" = P.\"Course\" "
        "LEFT JOIN \"DiverLevel\" L ON L.\"DiverLevelId\" = D.\"DiverLevelId\"");
    // The hot paths: a diver's plans by logged state and time, warnings by plan, photos by plan.
    s << QStringLiteral("CREATE INDEX \"IX_EPlan_Diver\" ON \"EPlan\" (\"DiverId\", \"Logged\", \"TimeOut\")");
    s << QStringLiteral("CREATE INDEX \"IX_EPlan_DiverTimeIn\" ON \"EPlan\" (\"DiverId\", \"TimeIn\")");
    s << QStringLiteral("CREATE INDEX \"IX_EPlan_Boat\" ON \"EPlan\" (\"Boat\", \"TimeIn\")");
    s << QStringLiteral("CREATE INDEX \"IX_Warnings_Plan\" ON \"Warnings\" (\"PlanId\")");
    s << QStringLiteral("CREATE INDEX \"IX_ePlanPhotos_Plan\" ON \"ePlanPhotos\" (\"PlanId\")");
    s << QStringLiteral("CREATE INDEX \"IX_Divers_Name\" ON \"Divers\" (\"LastName\", \"FirstName\")");
    // The divers screen's list: active or not, staff or not, in name order.
    s << QStringLiteral("CREATE INDEX \"IX_Divers_List\" ON \"Divers\" (\"Active\", \"Staff\", \"LastName\", \"FirstName\")");
    s << QStringLiteral("CREATE INDEX \"IX_Divers_FullName\" ON \"Divers\" (\"FullName\")");
    // The diver choosers' pages: walked in name order, stopping at a page of matches, without
    // reading the table.
    s << QStringLiteral("CREATE INDEX \"IX_Divers_Chooser\" ON \"Divers\" (\"Active\", \"FirstName\", \"LastName\", \"FullName\")");
    // The dive leaders, read at every opening of the plan screen, without walking the register.
    s << QStringLiteral(
        "CREATE INDEX \"IX_Divers_Leader\" ON \"Divers\" (\"GroupLeader\", \"LastName\", \"FirstName\")");
    s << QStringLiteral("CREATE INDEX \"IX_DiveSites_Operator\" ON \"DiveSites\" (\"OperatorId\", \"SiteName\")");
    s << QStringLiteral("CREATE INDEX \"IX_Equipment_Diver\" ON \"Equipment\" (\"DiverId\")");
    s << QStringLiteral("CREATE INDEX \"IX_Holiday_Diver\" ON \"Holiday\" (\"DiverId\")");
    return s;
}

} // namespace MainSchema
