// Datasets of the main store's reference lists. The lists that the setup screen edits carry
// their base table and key; the look-up lists of the other screens are read-only.
#include "ReferenceDatasets.h"
#include "store/MainSchema.h"

using namespace MainSchema;

namespace {

// The recommended operator's name, with its leading blank; the setup and sites lists leave it out.
const char* const kRecommendedOperatorFilter = " WHERE \"CompanyName\" <> ' ZelmarSoftware Recommended'";

// Builds a comma-separated list of double-quoted column names, each prefixed with the alias and a
// dot when an alias is given. For example, {CourseId, CourseDesc} with alias C gives C."CourseId",
// C."CourseDesc". An empty list gives an empty string.
QString SelectColumns(const QStringList& columns, const QString& alias = {}) {
    QStringList parts;
    for (const QString& c : columns)
        parts << (alias.isEmpty() ? QString() : alias + QLatin1Char('.')) + QLatin1Char('"') + c +
                     QLatin1Char('"');
    return parts.join(QStringLiteral(", "));
}

// Converts field names to their text in the same order, so SelectColumns can quote and alias them.
QStringList TextsOf(const QList<FieldName>& names) {
    QStringList out;
    for (const FieldName n : names)
        out << n.text();
    return out;
}

// Selects every column of the table definition, unaliased, in columnNames order, so the SELECT
// follows the schema as columns are added.
QString SelectAll(const TableDef& table) {
    return SelectColumns(table.columnNames());
}

// One of the nine make lists of the equipment screen.
DatasetDef MakeList(DatasetName name, const QString& type) {
    // The type is written into the SQL text as a quoted literal, so each make list is a fixed
    // query with no parameters. Like the other look-up lists, it names no base table or key.
    return DatasetDef{
        name,
        "SELECT \"MakeId\", \"MakeDesc\" FROM \"Makes\" WHERE \"Type\" = '" + type + "' ORDER BY \"MakeDesc\"",
        {},
        FieldsOf(Makes(), {Fld::MakeId, Fld::MakeDesc}),
        {},
        {}};
}

} // namespace

// Each definition lists its name, SQL, parameters, fields, base table and key field, in that
// order. ListEditing checks rows still in use only when both base table and key are set, and uses
// the key for bookmarks. Versions names a base table but no key, so its bookmarks fall back to row
// positions and its deletes skip the use check.
QList<DatasetDef> MainReferenceDatasets() {
    QList<DatasetDef> d;
    d << DatasetDef{Qry::qryVersions,
                    "SELECT \"Desc\", \"Version\" FROM \"Versions\"",
                    {},
                    FieldsOf(Versions()),
                    "Versions",
                    {}};

    // Operators.
    d << DatasetDef{Qry::qryOperators,
                    "SELECT " + SelectAll(DiveOperators()) + " FROM \"DiveOperators\"" +
                        kRecommendedOperatorFilter + " ORDER BY \"CompanyName\"",
                    {},
                    FieldsOf(DiveOperators()),
                    "DiveOperators",
                    Fld::OperatorId};
    // Same filter as the operators list, but only the id and name columns and no base table or
    // key: a pick list, not an edited one.
    d << DatasetDef{Qry::qryAllOperators,
                    QStringLiteral("SELECT \"OperatorId\", \"CompanyName\" FROM \"DiveOperators\"") +
                        kRecommendedOperatorFilter + " ORDER BY \"CompanyName\"",
                    {},
                    FieldsOf(DiveOperators(), {Fld::OperatorId, Fld::CompanyName}),
                    {},
                    {}};
    // Unlike the two lists above it has no filter, so the recommended operator is included here.
    d << DatasetDef{Qry::qryPlanOperators,
                    "SELECT \"OperatorId\", \"CompanyName\" FROM \"DiveOperators\" ORDER BY \"CompanyName\"",
                    {},
                    FieldsOf(DiveOperators(), {Fld::OperatorId, Fld::CompanyName}),
                    {},
                    {}};
    // Matches the exact company name. Duplicate names return one row each.
    d << DatasetDef{Qry::qryGetOperatorId,
                    "SELECT \"OperatorId\" FROM \"DiveOperators\" WHERE \"CompanyName\" = :CompanyName",
                    {{Prm::CompanyName, ParamType::Text}},
                    FieldsOf(DiveOperators(), {Fld::OperatorId}),
                    {},
                    {}};

    // Organisations, levels and courses.
    d << DatasetDef{Qry::qryDiveOrg,
                    "SELECT \"OrganisationId\", \"Organisation\" FROM \"DiveOrg\" ORDER BY \"Organisation\"",
                    {},
                    FieldsOf(DiveOrg(), {Fld::OrganisationId, Fld::Organisation}),
                    {},
                    {}};
    // The editable organisation list. It carries base table DiveOrg and key OrganisationId, so
    // deletes check whether courses or levels still use the row.
    d << DatasetDef{Qry::qryOrganisations,
                    "SELECT " + SelectAll(DiveOrg()) + " FROM \"DiveOrg\" ORDER BY \"Organisation\"",
                    {},
                    FieldsOf(DiveOrg()),
                    "DiveOrg",
                    Fld::OrganisationId};
    // The same query and fields as qryDiveOrg, under its own name.
    d << DatasetDef{Qry::qryCourseOrg,
                    "SELECT \"OrganisationId\", \"Organisation\" FROM \"DiveOrg\" ORDER BY \"Organisation\"",
                    {},
                    FieldsOf(DiveOrg(), {Fld::OrganisationId, Fld::Organisation}),
                    {},
                    {}};
    // Organisation names only, in name order.
    d << DatasetDef{Qry::qryFilterCourse,
                    "SELECT \"Organisation\" FROM \"DiveOrg\" ORDER BY \"Organisation\"",
                    {},
                    FieldsOf(DiveOrg(), {Fld::Organisation}),
                    {},
                    {}};
    // Looks up an organisation's key from its exact name, bound as text.
    d << DatasetDef{Qry::qryGetOrgId,
                    "SELECT \"OrganisationId\" FROM \"DiveOrg\" WHERE \"Organisation\" = :OrgName",
                    {{Prm::OrgName, ParamType::Text}},
                    FieldsOf(DiveOrg(), {Fld::OrganisationId}),
                    {},
                    {}};
    // The level look-up for one organisation, selected by its integer key rather than by name.
    d << DatasetDef{Qry::qryDiverLevel,
        "SELECT \"DiverLevelId\", \"DiverLevelDesc\" FROM \"DiverLevel\" WHERE \"DiveOrg\" = :DiveOrg"
        " ORDER BY \"DiverLevelDesc\"",
        {{Prm::DiveOrg, ParamType::Int}},
        FieldsOf(DiverLevel(), {Fld::DiverLevelId, Fld::DiverLevelDesc}),
        {},
        {}};
    // A shared short name shows the rows of every organisation that carries it.
    d << DatasetDef{Qry::qryAllLevels,
        "SELECT " + SelectColumns(TextsOf({Fld::DiverLevelId, Fld::DiverLevelDesc, Fld::DiveOrg}), "L") +
            " FROM \"DiverLevel\" L LEFT JOIN \"DiveOrg\" O ON L.\"DiveOrg\" = O.\"OrganisationId\""
            " WHERE O.\"Organisation\" = :OrgName ORDER BY L.\"DiverLevelDesc\"",
        {{Prm::OrgName, ParamType::Text}},
        FieldsOf(DiverLevel()),
        "DiverLevel",
        Fld::DiverLevelId};
    // The WHERE test on the joined organisation name drops any course whose organisation row is
    // missing, so this list keeps only courses that match the chosen name. Courses is the base
    // table and CourseId the key.
    d << DatasetDef{Qry::qryAllCourses,
        "SELECT " + SelectColumns(TextsOf({Fld::CourseId, Fld::CourseDesc, Fld::OrganisationId}), "C") +
            " FROM \"Courses\" C LEFT JOIN \"DiveOrg\" O ON C.\"OrganisationId\" = O.\"OrganisationId\""
            " WHERE O.\"Organisation\" = :OrgName ORDER BY C.\"CourseDesc\"",
        {{Prm::OrgName, ParamType::Text}},
        FieldsOf(Courses()),
        "Courses",
        Fld::CourseId};
    // Courses of one organisation, selected by its integer key, in description order.
    d << DatasetDef{Qry::qryCourseByOrg,
        "SELECT \"CourseId\", \"CourseDesc\" FROM \"Courses\" WHERE \"OrganisationId\" = :OrganisationId"
        " ORDER BY \"CourseDesc\"",
        {{Prm::OrganisationId, ParamType::Int}},
        FieldsOf(Courses(), {Fld::CourseId, Fld::CourseDesc}),
        {},
        {}};

    // Boats, insurers and countries.
    d << DatasetDef{Qry::qryBoatList, "SELECT " + SelectAll(Boats()) + " FROM \"Boats\"", {}, FieldsOf(Boats()), "Boats",
        Fld::BoatId};
    // The editable insurer list, keyed by InsureNo, in the store's own row order.
    d << DatasetDef{Qry::qryInsureList,
                    "SELECT " + SelectAll(Insurance()) + " FROM \"Insurance\"",
                    {},
                    FieldsOf(Insurance()),
                    "Insurance",
                    Fld::InsureNo};
    // A country look-up with no base table. qrySettingCountry below runs the same query but names
    // a base table and key, so it can be edited.
    d << DatasetDef{Qry::qryCountries,
                    "SELECT \"CountryId\", \"Country\" FROM \"Countries\" ORDER BY \"Country\"",
                    {},
                    FieldsOf(Countries()),
                    {},
                    {}};
    d << DatasetDef{Qry::qrySettingCountry,
                    "SELECT \"CountryId\", \"Country\" FROM \"Countries\" ORDER BY \"Country\"",
                    {},
                    FieldsOf(Countries()),
                    "Countries",
                    Fld::CountryId};

    // Equipment makes and sizes.
    d << DatasetDef{Qry::qryMakes,
        "SELECT \"MakeId\", \"Type\", \"MakeDesc\" FROM \"Makes\" ORDER BY \"Type\", \"MakeDesc\"",
        {},
        FieldsOf(Makes()),
        "Makes",
        Fld::MakeId};
    // GROUP BY gives each equipment type once, in type order.
    d << DatasetDef{Qry::qryTypes, "SELECT \"Type\" FROM \"Makes\" GROUP BY \"Type\" ORDER BY \"Type\"",
                    {},         FieldsOf(Makes(), {Fld::Type}),
                    {},         {}};
    // Each word must equal the Type values stored in Makes exactly, or that make list comes back
    // empty.
    d << MakeList(Qry::qryMasks, "Mask") << MakeList(Qry::qryReg, "Regulator") << MakeList(Qry::qryFins, "Fins")
      << MakeList(Qry::qrySnorkel, "Snorkel") << MakeList(Qry::qryWetsuit, "Wetsuit") << MakeList(Qry::qryBCD, "BCD")
      << MakeList(Qry::qryCylinder, "Cylinder") << MakeList(Qry::qryComputer, "Computer")
      << MakeList(Qry::qryDrysuit, "Drysuit");
    // Sizes as a look-up, without the description column and with no ORDER BY.
    d << DatasetDef{Qry::qrySizes, "SELECT \"SizeId\", \"Size\" FROM \"Sizes\"",
                    {},         FieldsOf(Sizes(), {Fld::SizeId, Fld::Size}),
                    {},         {}};
    // The editable size list, with all three columns and SizeId as its key.
    d << DatasetDef{Qry::qryAllSizes,
                    "SELECT \"SizeId\", \"Size\", \"SizeDescription\" FROM \"Sizes\"",
                    {},
                    FieldsOf(Sizes()),
                    "Sizes",
                    Fld::SizeId};

    // Suit types and their ballast figures. The PPB parameters carry a type's key despite their names.
    d << DatasetDef{Qry::qryWetSuitTypes,
                    "SELECT \"WetSuitTypeId\", \"WetSuitType\", \"Message\" FROM \"WetSuitTypes\" ORDER BY "
                    "\"WetSuitType\"",
                    {},
                    FieldsOf(WetSuitTypes(), {Fld::WetSuitTypeId, Fld::WetSuitType, Fld::Message}),
                    {},
                    {}};
    // Returns the ballast percentage and extra weight for one wet suit type, chosen by its integer
    // key.
    d << DatasetDef{Qry::qryWetSuitPPB,
                    "SELECT \"WetSuitType\", \"WetSuitPerc\", \"WetSuitAdditional\" FROM \"WetSuitTypes\""
                    " WHERE \"WetSuitTypeId\" = :WetSuitType",
                    {{Prm::WetSuitType, ParamType::Int}},
                    FieldsOf(WetSuitTypes(), {Fld::WetSuitType, Fld::WetSuitPerc, Fld::WetSuitAdditional}),
                    {},
                    {}};
    // Unlike the wet suit list, this has no ORDER BY, so types come in the store's row order.
    d << DatasetDef{Qry::qryDrySuitTypes,
                    "SELECT \"DrySuitTypeId\", \"DrySuitType\", \"Message\" FROM \"DrySuitTypes\"",
                    {},
                    FieldsOf(DrySuitTypes(), {Fld::DrySuitTypeId, Fld::DrySuitType, Fld::Message}),
                    {},
                    {}};
    // The dry suit counterpart of qryWetSuitPPB, with the type key bound as an integer.
    d << DatasetDef{Qry::qryDrySuitPPB,
                    "SELECT \"DrySuitType\", \"DrySuitPerc\", \"DrySuitAdditional\" FROM \"DrySuitTypes\""
                    " WHERE \"DrySuitTypeId\" = :DrySuitType",
                    {{Prm::DrySuitType, ParamType::Int}},
                    FieldsOf(DrySuitTypes(), {Fld::DrySuitType, Fld::DrySuitPerc, Fld::DrySuitAdditional}),
                    {},
                    {}};
    // Every measurement row, with no parameter, base table or key.
    d << DatasetDef{Qry::qryDiverMeasure,
                    "SELECT \"Single\", \"Measurement\", \"Letter\" FROM \"Measurement\"",
                    {},
                    FieldsOf(Measurement()),
                    {},
                    {}};

    // The one row of emergency instructions, edited in place (the table has no key: the row is
    // matched by its values when written).
    d << DatasetDef{Qry::qryEmergencyInfo,
                    "SELECT \"EmergencyInfo\", \"EmergencyTel1\", \"EmergencyTel2\", \"EmergencyTel3\" FROM "
                    "\"EmergencyInfo\"",
                    {},
                    FieldsOf(EmergencyInfo()),
                    "EmergencyInfo",
                    {}};
    return d;
}
