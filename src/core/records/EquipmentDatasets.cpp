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

    return d;
}
