// Datasets of the main store's reference lists. The lists that the setup screen edits carry
// their base table and key; the look-up lists of the other screens are read-only.
#include "ReferenceDatasets.h"
#include "store/MainSchema.h"

using namespace MainSchema;

namespace {

// The recommended operator's name, with its leading blank; the setup and sites lists leave it out.
const char* const kRecommendedOperatorFilter = " WHERE \"CompanyName\" <> ' ZelmarSoftware Recommended'";

QString SelectColumns(const QStringList& columns, const QString& alias = {}) {
    QStringList parts;
    for (const QString& c : columns)
        parts << (alias.isEmpty() ? QString() : alias + QLatin1Char('.')) + QLatin1Char('"') + c +
                     QLatin1Char('"');
    return parts.join(QStringLiteral(", "));
}

QString SelectAll(const TableDef& table) {
    return SelectColumns(table.columnNames());
}

// One of the nine make lists of the equipment screen.
DatasetDef MakeList(const QString& name, const QString& type) {
    return DatasetDef{
        name,
        "SELECT \"MakeId\", \"MakeDesc\" FROM \"Makes\" WHERE \"Type\" = '" + type + "' ORDER BY \"MakeDesc\"",
        {},
        FieldsOf(Makes(), {"MakeId", "MakeDesc"}),
        {},
        {}};
}

} // namespace

QList<DatasetDef> MainReferenceDatasets() {
    QList<DatasetDef> d;
    d << DatasetDef{"qryVersions",
                    "SELECT \"Desc\", \"Version\" FROM \"Versions\"",
                    {},
                    FieldsOf(Versions()),
                    "Versions",
                    {}};

    // Operators.
    d << DatasetDef{"qryOperators",
                    "SELECT " + SelectAll(DiveOperators()) + " FROM \"DiveOperators\"" +
                        kRecommendedOperatorFilter + " ORDER BY \"CompanyName\"",
                    {},
                    FieldsOf(DiveOperators()),
                    "DiveOperators",
                    "OperatorId"};
    d << DatasetDef{"qryAllOperators",
                    QStringLiteral("SELECT \"OperatorId\", \"CompanyName\" FROM \"DiveOperators\"") +
                        kRecommendedOperatorFilter + " ORDER BY \"CompanyName\"",
                    {},
                    FieldsOf(DiveOperators(), {"OperatorId", "CompanyName"}),
                    {},
                    {}};
    d << DatasetDef{"qryPlanOperators",
                    "SELECT \"OperatorId\", \"CompanyName\" FROM \"DiveOperators\" ORDER BY \"CompanyName\"",
                    {},
                    FieldsOf(DiveOperators(), {"OperatorId", "CompanyName"}),
                    {},
                    {}};
    d << DatasetDef{"qryGetOperatorId",
                    "SELECT \"OperatorId\" FROM \"DiveOperators\" WHERE \"CompanyName\" = :CompanyName",
                    {{"CompanyName", ParamType::Text}},
                    FieldsOf(DiveOperators(), {"OperatorId"}),
                    {},
                    {}};

    // Organisations, levels and courses.
    d << DatasetDef{"qryDiveOrg",
                    "SELECT \"OrganisationId\", \"Organisation\" FROM \"DiveOrg\" ORDER BY \"Organisation\"",
                    {},
                    FieldsOf(DiveOrg(), {"OrganisationId", "Organisation"}),
                    {},
                    {}};
    d << DatasetDef{"qryOrganisations",
                    "SELECT " + SelectAll(DiveOrg()) + " FROM \"DiveOrg\" ORDER BY \"Organisation\"",
                    {},
                    FieldsOf(DiveOrg()),
                    "DiveOrg",
                    "OrganisationId"};
    d << DatasetDef{"qryCourseOrg",
                    "SELECT \"OrganisationId\", \"Organisation\" FROM \"DiveOrg\" ORDER BY \"Organisation\"",
                    {},
                    FieldsOf(DiveOrg(), {"OrganisationId", "Organisation"}),
                    {},
                    {}};
    d << DatasetDef{"qryFilterCourse",
                    "SELECT \"Organisation\" FROM \"DiveOrg\" ORDER BY \"Organisation\"",
                    {},
                    FieldsOf(DiveOrg(), {"Organisation"}),
                    {},
                    {}};
    d << DatasetDef{"qryGetOrgId",
                    "SELECT \"OrganisationId\" FROM \"DiveOrg\" WHERE \"Organisation\" = :OrgName",
                    {{"OrgName", ParamType::Text}},
                    FieldsOf(DiveOrg(), {"OrganisationId"}),
                    {},
                    {}};
    d << DatasetDef{
        "qryDiverLevel",
        "SELECT \"DiverLevelId\", \"DiverLevelDesc\" FROM \"DiverLevel\" WHERE \"DiveOrg\" = :DiveOrg"
        " ORDER BY \"DiverLevelDesc\"",
        {{"DiveOrg", ParamType::Int}},
        FieldsOf(DiverLevel(), {"DiverLevelId", "DiverLevelDesc"}),
        {},
        {}};
    // A shared short name shows the rows of every organisation that carries it.
    d << DatasetDef{
        "qryAllLevels",
        "SELECT " + SelectColumns({"DiverLevelId", "DiverLevelDesc", "DiveOrg"}, "L") +
            " FROM \"DiverLevel\" L LEFT JOIN \"DiveOrg\" O ON L.\"DiveOrg\" = O.\"OrganisationId\""
            " WHERE O.\"Organisation\" = :OrgName ORDER BY L.\"DiverLevelDesc\"",
        {{"OrgName", ParamType::Text}},
        FieldsOf(DiverLevel()),
        "DiverLevel",
        "DiverLevelId"};
    d << DatasetDef{
        "qryAllCourses",
        "SELECT " + SelectColumns({"CourseId", "CourseDesc", "OrganisationId"}, "C") +
            " FROM \"Courses\" C LEFT JOIN \"DiveOrg\" O ON C.\"OrganisationId\" = O.\"OrganisationId\""
            " WHERE O.\"Organisation\" = :OrgName ORDER BY C.\"CourseDesc\"",
        {{"OrgName", ParamType::Text}},
        FieldsOf(Courses()),
        "Courses",
        "CourseId"};
    d << DatasetDef{
        "qryCourseByOrg",
        "SELECT \"CourseId\", \"CourseDesc\" FROM \"Courses\" WHERE \"OrganisationId\" = :OrganisationId"
        " ORDER BY \"CourseDesc\"",
        {{"OrganisationId", ParamType::Int}},
        FieldsOf(Courses(), {"CourseId", "CourseDesc"}),
        {},
        {}};

    // Boats, insurers and countries.
    d << DatasetDef{
        "qryBoatList", "SELECT " + SelectAll(Boats()) + " FROM \"Boats\"", {}, FieldsOf(Boats()), "Boats",
        "BoatId"};
    d << DatasetDef{"qryInsureList",
                    "SELECT " + SelectAll(Insurance()) + " FROM \"Insurance\"",
                    {},
                    FieldsOf(Insurance()),
                    "Insurance",
                    "InsureNo"};
    d << DatasetDef{"qryCountries",
                    "SELECT \"CountryId\", \"Country\" FROM \"Countries\" ORDER BY \"Country\"",
                    {},
                    FieldsOf(Countries()),
                    {},
                    {}};
    d << DatasetDef{"qrySettingCountry",
                    "SELECT \"CountryId\", \"Country\" FROM \"Countries\" ORDER BY \"Country\"",
                    {},
                    FieldsOf(Countries()),
                    "Countries",
                    "CountryId"};

    // Equipment makes and sizes.
    d << DatasetDef{
        "qryMakes",
        "SELECT \"MakeId\", \"Type\", \"MakeDesc\" FROM \"Makes\" ORDER BY \"Type\", \"MakeDesc\"",
        {},
        FieldsOf(Makes()),
        "Makes",
        "MakeId"};
    d << DatasetDef{"qryTypes", "SELECT \"Type\" FROM \"Makes\" GROUP BY \"Type\" ORDER BY \"Type\"",
                    {},         FieldsOf(Makes(), {"Type"}),
                    {},         {}};
    d << MakeList("qryMasks", "Mask") << MakeList("qryReg", "Regulator") << MakeList("qryFins", "Fins")
      << MakeList("qrySnorkel", "Snorkel") << MakeList("qryWetsuit", "Wetsuit") << MakeList("qryBCD", "BCD")
      << MakeList("qryCylinder", "Cylinder") << MakeList("qryComputer", "Computer")
      << MakeList("qryDrysuit", "Drysuit");
    d << DatasetDef{"qrySizes", "SELECT \"SizeId\", \"Size\" FROM \"Sizes\"",
                    {},         FieldsOf(Sizes(), {"SizeId", "Size"}),
                    {},         {}};
    d << DatasetDef{"qryAllSizes",
                    "SELECT \"SizeId\", \"Size\", \"SizeDescription\" FROM \"Sizes\"",
                    {},
                    FieldsOf(Sizes()),
                    "Sizes",
                    "SizeId"};

    // Suit types and their ballast figures. The PPB parameters carry a type's key despite their names.
    d << DatasetDef{"qryWetSuitTypes",
                    "SELECT \"WetSuitTypeId\", \"WetSuitType\", \"Message\" FROM \"WetSuitTypes\" ORDER BY "
                    "\"WetSuitType\"",
                    {},
                    FieldsOf(WetSuitTypes(), {"WetSuitTypeId", "WetSuitType", "Message"}),
                    {},
                    {}};
    d << DatasetDef{"qryWetSuitPPB",
                    "SELECT \"WetSuitType\", \"WetSuitPerc\", \"WetSuitAdditional\" FROM \"WetSuitTypes\""
                    " WHERE \"WetSuitTypeId\" = :WetSuitType",
                    {{"WetSuitType", ParamType::Int}},
                    FieldsOf(WetSuitTypes(), {"WetSuitType", "WetSuitPerc", "WetSuitAdditional"}),
                    {},
                    {}};
    d << DatasetDef{"qryDrySuitTypes",
                    "SELECT \"DrySuitTypeId\", \"DrySuitType\", \"Message\" FROM \"DrySuitTypes\"",
                    {},
                    FieldsOf(DrySuitTypes(), {"DrySuitTypeId", "DrySuitType", "Message"}),
                    {},
                    {}};
    d << DatasetDef{"qryDrySuitPPB",
                    "SELECT \"DrySuitType\", \"DrySuitPerc\", \"DrySuitAdditional\" FROM \"DrySuitTypes\""
                    " WHERE \"DrySuitTypeId\" = :DrySuitType",
                    {{"DrySuitType", ParamType::Int}},
                    FieldsOf(DrySuitTypes(), {"DrySuitType", "DrySuitPerc", "DrySuitAdditional"}),
                    {},
                    {}};
    d << DatasetDef{"qryDiverMeasure",
                    "SELECT \"Single\", \"Measurement\", \"Letter\" FROM \"Measurement\"",
                    {},
                    FieldsOf(Measurement()),
                    {},
                    {}};

    // The one row of emergency instructions, edited in place (the table has no key: the row is
    // matched by its values when written).
    d << DatasetDef{"qryEmergencyInfo",
                    "SELECT \"EmergencyInfo\", \"EmergencyTel1\", \"EmergencyTel2\", \"EmergencyTel3\" FROM "
                    "\"EmergencyInfo\"",
                    {},
                    FieldsOf(EmergencyInfo()),
                    "EmergencyInfo",
                    {}};
    return d;
}
