// Datasets of the main store that read a diver's equipment sets.
#include "RecordDatasets.h"
#include "store/MainSchema.h"

using namespace MainSchema;

QList<DatasetDef> MainEquipmentDatasets() {
    QStringList cols;
    for (const ColumnDef& c : Equipment().columns)
        cols << QLatin1Char('"') + c.name + QLatin1Char('"');

    QList<DatasetDef> d;
    d << DatasetDef{"qryEquipment",
                    "SELECT " + cols.join(", ") + " FROM \"Equipment\" WHERE \"DiverId\" = :DiverId",
                    {{"DiverId", ParamType::Int}},
                    FieldsOf(Equipment()),
                    "Equipment",
                    "EquipmentId"};

    d << DatasetDef{
        "qryDiverEquipment",
        "SELECT \"EquipmentId\", \"EquipmentName\" FROM \"Equipment\" WHERE \"DiverId\" = :DiverId",
        {{"DiverId", ParamType::Int}},
        FieldsOf(Equipment(), {"EquipmentId", "EquipmentName"}),
        {},
        {}};

    // The equipment screen's diver chooser loads one page of names at a time, narrowed by what
    // the user types (a case-blind "contains"), so a register of any size never fills a list.
    // An exact name comes first, so the current diver is found however many names contain it.
    d << DatasetDef{
        "qryDiverListSearch",
        "SELECT \"AutoDiverId\", \"FullName\" AS \"DiverName\" FROM \"Divers\""
        " WHERE \"Active\" = :ActiveDiver"
        " AND UPPER(COALESCE(\"FullName\", '')) LIKE '%' || UPPER(COALESCE(:Filter, '')) || '%'"
        " ORDER BY CASE WHEN \"FullName\" = :Filter THEN 0 ELSE 1 END, \"FirstName\", \"LastName\""
        " LIMIT :Rows",
        {{"ActiveDiver", ParamType::Bool}, {"Filter", ParamType::Text}, {"Rows", ParamType::Int}},
        {FieldAs(Divers(), "AutoDiverId", "AutoDiverId"), FieldAs(Divers(), "FullName", "DiverName")},
        {},
        {}};
    return d;
}
