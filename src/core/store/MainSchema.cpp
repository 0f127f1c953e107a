/*
 * Declares each table of the main store as a TableDef that is built once, inside its own function,
 * on the first call. Every later call returns that same object, so the pointers AllTables hands
 * out stay valid for the rest of the program. Tables with long or repetitive column lists build
 * them in a lambda that is called at once, using the helpers textCols and addressCols.
 * CreateStatements turns AllTables into table statements for the chosen engine. It then appends
 * the same text on every engine for the calendar view and the indexes, which have to come after
 * the tables they name.
 */
#include "MainSchema.h"

namespace MainSchema {

// Makes one text column per name, all of the same size and in the order given; an empty list gives
// no columns.
static QList<ColumnDef> textCols(const QList<FieldName>& names, int size)
{
    QList<ColumnDef> out;
    for (const FieldName n : names)
        out << textCol(n, size);
    return out;
}

// The shared contact block has ten columns in all (4 + 1 + 5): four address lines, the country as
// an integer, then the caller's postcode field, phone, fax, email and website, each a text of 50.
// Divers builds its own block instead, since it has a mobile number and no fax or website.
static QList<ColumnDef> addressCols(FieldName postcodeName)
{
    QList<ColumnDef> c = textCols({Fld::Address1, Fld::Address2, Fld::Address3, Fld::Address4}, 50);
    c << intCol(Fld::Country);
    c << textCols({postcodeName, Fld::Tel, Fld::Fax, Fld::Email, Fld::Website}, 50);
    return c;
}

const TableDef& Divers()
{
    // The static local is initialised once, even if several threads make the first call together,
    // as the language guarantees, so the lambda runs only on the first call.
    static const TableDef t{"Divers", [] {
        QList<ColumnDef> c{keyCol(Fld::AutoDiverId), textCol(Fld::DiverNo, 50), textCol(Fld::FirstName, 50),
                           textCol(Fld::LastName, 50), textCol(Fld::FullName, 100), intCol(Fld::Dives)};
        c << textCols({Fld::Address1, Fld::Address2, Fld::Address3, Fld::Address4}, 50);
        // The diver's postcode uses Fld::PostCodeZip, a different identifier from the
        // Fld::PostcodeZip that the addressCols callers pass.
        c << intCol(Fld::Country) << textCol(Fld::PostCodeZip, 50) << textCol(Fld::Tel, 50) << textCol(Fld::Mobile, 50)
          << textCol(Fld::Email, 50) << intCol(Fld::DiverLevelId) << intCol(Fld::Specialities) << textCol(Fld::DiverImage, 255)
          << memoCol(Fld::Notes) << boolCol(Fld::EANxCert) << boolCol(Fld::Staff) << boolCol(Fld::Active)
          << intCol(Fld::InsureCompany) << textCol(Fld::InsurePolNo, 50) << textCol(Fld::Measurement, 1)
          << memoCol(Fld::Emergency) << intCol(Fld::DiveOrg) << boolCol(Fld::Verified) << textCol(Fld::VerifiedBy, 50)
          << dateCol(Fld::FlyArrive) << dateCol(Fld::FlyDepart) << boolCol(Fld::GroupLeader)
          << boolCol(Fld::AccreditationVerified) << dateCol(Fld::DOB) << intCol(Fld::DiveTableOrgId);
        return c;
    }()};
    return t;
}

const TableDef& Holiday()
{
    // DiverId is the column the IX_Holiday_Diver index is built on, so a diver's holidays can be
    // found without reading the whole table.
    static const TableDef t{"Holiday", {keyCol(Fld::HolidayId), intCol(Fld::DiverId), textCol(Fld::HolidayName, 100)}};
    return t;
}

const TableDef& DiveSites()
{
    static const TableDef t{"DiveSites", [] {
        // DepthM and DepthF are real columns, unlike the integer Depth of a plan.
        QList<ColumnDef> c{keyCol(Fld::DiveSiteId), textCol(Fld::SiteName, 50), textCol(Fld::Location, 50),
                           intCol(Fld::CountryId), textCol(Fld::ResortTown, 50), textCol(Fld::LocationImage1, 255),
                           textCol(Fld::LocationImage2, 255), memoCol(Fld::SiteNotes), realCol(Fld::DepthM), realCol(Fld::DepthF)};
        // Each of the ten dive-kind flags becomes one boolean column, in the order listed.
        for (const FieldName n : {Fld::Drift, Fld::Deep, Fld::BoatEntry, Fld::Wreck, Fld::Wall, Fld::Cave, Fld::ShoreEntry, Fld::EANx, Fld::Technical, Fld::Photo})
            c << boolCol(n);
        c << textCol(Fld::GoogleEarthLinkFile, 255) << intCol(Fld::OperatorId) << textCol(Fld::Latitude, 50)
          << textCol(Fld::Longitude, 50) << textCol(Fld::LinkFile, 255) << intCol(Fld::Rating);
        return c;
    }()};
    return t;
}

const TableDef& Equipment()
{
    static const TableDef t{"Equipment", [] {
        // Each item of gear repeats the same pattern: a hire flag, a make and a cost, and for some
        // a size or a type. These are all written inline in one initialiser.
        QList<ColumnDef> c{keyCol(Fld::EquipmentId), intCol(Fld::DiverId), textCol(Fld::EquipmentName, 50), textCol(Fld::WeightType, 3),
                           boolCol(Fld::MaskHire), intCol(Fld::MaskMake), moneyCol(Fld::MaskCost), intCol(Fld::MaskSize),
                           boolCol(Fld::RegHire), intCol(Fld::RegMake), moneyCol(Fld::RegCost),
                           boolCol(Fld::FinsHire), intCol(Fld::FinsMake), moneyCol(Fld::FinsCost), intCol(Fld::FinSize),
                           boolCol(Fld::SnorkelHire), intCol(Fld::SnorkelMake), moneyCol(Fld::SnorkelCost),
                           boolCol(Fld::BCDHire), intCol(Fld::BCDMake), moneyCol(Fld::BCDCost), intCol(Fld::BCDSize),
                           boolCol(Fld::CylinderHire), textCol(Fld::CylinderSize, 5), moneyCol(Fld::CylinderCost), intCol(Fld::CylinderMake),
                           boolCol(Fld::EANx), boolCol(Fld::Wetsuit), boolCol(Fld::WetsuitHire), intCol(Fld::WetsuitMake),
                           intCol(Fld::WetsuitSize), moneyCol(Fld::WetsuitCost), intCol(Fld::WetsuitType),
                           boolCol(Fld::DrySuit), intCol(Fld::DrySuitMake), boolCol(Fld::DrySuitHire), intCol(Fld::DrySuitSize),
                           moneyCol(Fld::DrySuitCost), intCol(Fld::DrySuitType), boolCol(Fld::HeavyUnderGarments),
                           intCol(Fld::BodyWeight), boolCol(Fld::SaltWater), textCol(Fld::WeightUsed, 50),
                           boolCol(Fld::DiveComputerHire), intCol(Fld::DiveComputerMake), moneyCol(Fld::DiveComputerCost),
                           textCol(Fld::DiveComputerDesc, 50), memoCol(Fld::Notes), moneyCol(Fld::AdditionalCosts),
                           textCol(Fld::Currency, 50)};
        // Nine hire-description texts of 50 characters each are added after Currency.
        c << textCols({Fld::HireMask, Fld::HireReg, Fld::HireFins, Fld::HireSnorkel, Fld::HireBCD, Fld::HireCylinder, Fld::HireWetsuit,
                       Fld::HireDrysuit, Fld::HireComputer}, 50);
        return c;
    }()};
    return t;
}

const TableDef& EPlan()
{
    // One table holds both plans and logged dives, told apart by Logged. DiverId, Boat, DiveSiteId
    // and Course hold the keys that the calendar view joins on.
    static const TableDef t{"EPlan",
                            {keyCol(Fld::PlanId), intCol(Fld::DiverId), dateCol(Fld::TimeIn), dateCol(Fld::TimeOut),
                             intCol(Fld::DiveSiteId), textCol(Fld::Measure, 50), textCol(Fld::EANx, 50),
                             intCol(Fld::SurfaceIntHours), intCol(Fld::SurfaceIntMins), textCol(Fld::StartPG, 50),
                             intCol(Fld::Depth), intCol(Fld::BottomTime), textCol(Fld::PressureGroup, 50),
                             intCol(Fld::SafetyStopMins), memoCol(Fld::Comments), intCol(Fld::GroupLeader),
                             intCol(Fld::EquipmentName), boolCol(Fld::IgnoreRDP), intCol(Fld::Buddy), intCol(Fld::Course),
                             intCol(Fld::Course2), intCol(Fld::Boat), textCol(Fld::AirTemp, 10), textCol(Fld::WaterTemp, 10),
                             textCol(Fld::Visibility, 50), intCol(Fld::DiveNumber), boolCol(Fld::Logged),
                             textCol(Fld::VidLink, 255), textCol(Fld::CompLink, 255), textCol(Fld::RNT, 50),
                             textCol(Fld::O2PP, 50), textCol(Fld::MaxBT, 50), textCol(Fld::OTU, 50), intCol(Fld::HolidayId),
                             intCol(Fld::OperatorId), intCol(Fld::OrganisationId), intCol(Fld::Ascent), intCol(Fld::Descent),
                             intCol(Fld::SeqNo), intCol(Fld::LastPlanId), intCol(Fld::DiveTableOrgId),
                             intCol(Fld::LastDiveTableOrgId), memoCol(Fld::Incident)}};
    return t;
}

const TableDef& EPlanPhotos()
{
    // The table name starts with a lower-case e. The index statement below quotes it exactly,
    // because PostgreSQL matches quoted names with their case.
    static const TableDef t{"ePlanPhotos", {keyCol(Fld::DivePhotoId), intCol(Fld::PlanId), textCol(Fld::Path, 255), textCol(Fld::Description, 255)}};
    return t;
}

const TableDef& Warnings()
{
    // There is no key column: rows are found through PlanId, which IX_Warnings_Plan indexes, and
    // one plan may have several warnings.
    static const TableDef t{"Warnings", {intCol(Fld::PlanId), textCol(Fld::WarningText, 50)}};
    return t;
}

const TableDef& Photos()
{
    static const TableDef t{"Photos", {keyCol(Fld::PhotoId), textCol(Fld::Path, 255)}};
    return t;
}

const TableDef& EmergencyInfo()
{
    // There is no key column, only one memo and three phone texts of 255.
    static const TableDef t{"EmergencyInfo", {memoCol(Fld::EmergencyInfo), textCol(Fld::EmergencyTel1, 255),
                                              textCol(Fld::EmergencyTel2, 255), textCol(Fld::EmergencyTel3, 255)}};
    return t;
}

const TableDef& DiveOperators()
{
    static const TableDef t{"DiveOperators", [] {
        // Operators, organisations and insurers all take the ten addressCols columns after their
        // own leading fields.
        QList<ColumnDef> c{keyCol(Fld::OperatorId), textCol(Fld::CompanyName, 50)};
        // Notes and Rating come after the address block here, while DiveOrg lists Rating before
        // it. The column order follows the list order.
        c << addressCols(Fld::PostcodeZip) << memoCol(Fld::Notes) << intCol(Fld::Rating);
        return c;
    }()};
    return t;
}

const TableDef& DiveOrg()
{
    static const TableDef t{"DiveOrg", [] {
        QList<ColumnDef> c{keyCol(Fld::OrganisationId), textCol(Fld::Organisation, 50), textCol(Fld::Fullname, 255), intCol(Fld::Rating)};
        c << addressCols(Fld::PostcodeZip);
        return c;
    }()};
    return t;
}

const TableDef& DiverLevel()
{
    // The calendar view reaches a level through the diver's DiverLevelId, not through the plan.
    static const TableDef t{"DiverLevel", {keyCol(Fld::DiverLevelId), textCol(Fld::DiverLevelDesc, 50), intCol(Fld::DiveOrg)}};
    return t;
}

const TableDef& Courses()
{
    static const TableDef t{"Courses", {keyCol(Fld::CourseId), textCol(Fld::CourseDesc, 255), intCol(Fld::OrganisationId)}};
    return t;
}

const TableDef& Boats()
{
    // Description is the boat's name as the calendar view shows it, as BoatName. Captain is read
    // by the view as well.
    static const TableDef t{"Boats", {keyCol(Fld::BoatId), textCol(Fld::Description, 50), textCol(Fld::Captain, 255),
                                      textCol(Fld::SafetyList, 255), textCol(Fld::BoatPhoto, 255), textCol(Fld::Registration, 255)}};
    return t;
}

const TableDef& Insurance()
{
    static const TableDef t{"Insurance", [] {
        QList<ColumnDef> c{keyCol(Fld::InsureNo), textCol(Fld::InsureCo, 100), textCol(Fld::ContactNo, 50)};
        c << addressCols(Fld::PostcodeZip);
        return c;
    }()};
    return t;
}

const TableDef& Countries()
{
    static const TableDef t{"Countries", {keyCol(Fld::CountryId), textCol(Fld::Country, 255)}};
    return t;
}

const TableDef& Makes()
{
    static const TableDef t{"Makes", {keyCol(Fld::MakeId), textCol(Fld::Type, 50), textCol(Fld::MakeDesc, 50)}};
    return t;
}

const TableDef& Sizes()
{
    static const TableDef t{"Sizes", {keyCol(Fld::SizeId), textCol(Fld::Size, 50), textCol(Fld::SizeDescription, 255)}};
    return t;
}

const TableDef& WetSuitTypes()
{
    // The wet-suit and dry-suit type tables share one shape: a key, a name, a message of 255 and
    // two integers, each under its own field names.
    static const TableDef t{"WetSuitTypes", {keyCol(Fld::WetSuitTypeId), textCol(Fld::WetSuitType, 50), textCol(Fld::Message, 255),
                                             intCol(Fld::WetSuitPerc), intCol(Fld::WetSuitAdditional)}};
    return t;
}

const TableDef& DrySuitTypes()
{
    static const TableDef t{"DrySuitTypes", {keyCol(Fld::DrySuitTypeId), textCol(Fld::DrySuitType, 50), textCol(Fld::Message, 255),
                                             intCol(Fld::DrySuitPerc), intCol(Fld::DrySuitAdditional)}};
    return t;
}

const TableDef& Measurement()
{
    // There is no key column. Single and Letter hold one character, so a seed value of two
    // characters in either is refused by InsertCsv.
    static const TableDef t{"Measurement", {textCol(Fld::Single, 1), textCol(Fld::Measurement, 10), textCol(Fld::Letter, 1)}};
    return t;
}

const TableDef& Versions()
{
    static const TableDef t{"Versions", {textCol(Fld::Desc, 50), textCol(Fld::Version, 50)}};
    return t;
}

QList<const TableDef*> AllTables()
{
    // The order of this list is the order of the table statements in CreateStatements. Seeding
    // finds tables by name, so it does not depend on this order.
    return {&Divers(), &Holiday(), &DiveSites(), &Equipment(), &EPlan(), &EPlanPhotos(), &Warnings(), &Photos(),
            &EmergencyInfo(), &DiveOperators(), &DiveOrg(), &DiverLevel(), &Courses(), &Boats(), &Insurance(),
            &Countries(), &Makes(), &Sizes(), &WetSuitTypes(), &DrySuitTypes(), &Measurement(), &Versions()};
}

QStringList CreateStatements(StoreEngine engine)
{
    QStringList s;
    // The table statements come first, because the view and every index name tables and columns
    // that must already exist.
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
    // With DiverId leading and TimeIn next, a diver's plans can be read in order of start time,
    // whether logged or not.
    s << QStringLiteral("CREATE INDEX \"IX_EPlan_DiverTimeIn\" ON \"EPlan\" (\"DiverId\", \"TimeIn\")");
    // With Boat leading, one boat's plans can be found and read in order of TimeIn; Boat is also
    // the column the calendar view joins boats on.
    s << QStringLiteral("CREATE INDEX \"IX_EPlan_Boat\" ON \"EPlan\" (\"Boat\", \"TimeIn\")");
    s << QStringLiteral("CREATE INDEX \"IX_Warnings_Plan\" ON \"Warnings\" (\"PlanId\")");
    s << QStringLiteral("CREATE INDEX \"IX_ePlanPhotos_Plan\" ON \"ePlanPhotos\" (\"PlanId\")");
    // The index orders by surname, then first name.
    s << QStringLiteral("CREATE INDEX \"IX_Divers_Name\" ON \"Divers\" (\"LastName\", \"FirstName\")");
    // The divers screen's list: active or not, staff or not, in name order.
    s << QStringLiteral("CREATE INDEX \"IX_Divers_List\" ON \"Divers\" (\"Active\", \"Staff\", \"LastName\", \"FirstName\")");
    // FullName has its own index, for lookups on the whole name.
    s << QStringLiteral("CREATE INDEX \"IX_Divers_FullName\" ON \"Divers\" (\"FullName\")");
    // The diver choosers' pages: walked in name order, stopping at a page of matches, without
    // reading the table.
    s << QStringLiteral("CREATE INDEX \"IX_Divers_Chooser\" ON \"Divers\" (\"Active\", \"FirstName\", \"LastName\", \"FullName\")");
    // The dive leaders, read at every opening of the plan screen, without walking the register.
    s << QStringLiteral(
        "CREATE INDEX \"IX_Divers_Leader\" ON \"Divers\" (\"GroupLeader\", \"LastName\", \"FirstName\")");
    // An operator's sites can be read in name order.
    s << QStringLiteral("CREATE INDEX \"IX_DiveSites_Operator\" ON \"DiveSites\" (\"OperatorId\", \"SiteName\")");
    // Equipment and holidays are each looked up by diver.
    s << QStringLiteral("CREATE INDEX \"IX_Equipment_Diver\" ON \"Equipment\" (\"DiverId\")");
    s << QStringLiteral("CREATE INDEX \"IX_Holiday_Diver\" ON \"Holiday\" (\"DiverId\")");
    // Index names must be distinct within the store, so a new index needs a name not used above.
    return s;
}

} // namespace MainSchema
