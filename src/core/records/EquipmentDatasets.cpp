// Datasets of the main store that read a diver's equipment sets.
#include "RecordDatasets.h"
#include "store/MainSchema.h"

using namespace MainSchema;

QList<DatasetDef> MainEquipmentDatasets() {
    QStringList cols;
    for (const ColumnDef& c : Equipment().columns)
        cols << QLatin1Char('"') + c.name + QLatin1Char('"');

    QList<DatasetDef> d;
    d << DatasetDef{Qry::qryEquipment,
                    "SELECT " + cols.join(", ") + " FROM \"Equipment\" WHERE \"DiverId\" = :DiverId",
                    {{Prm::DiverId, ParamType::Int}},
                    FieldsOf(Equipment()),
                    "Equipment",
                    Fld::EquipmentId};

    d << DatasetDef{Qry::qryDiverEquipment,
        "SELECT \"EquipmentId\", \"EquipmentName\" FROM \"Equipment\" WHERE \"DiverId\" = :DiverId",
        {{Prm::DiverId, ParamType::Int}},
        FieldsOf(Equipment(), {Fld::EquipmentId, Fld::EquipmentName}),
        {},
        {}};

    return d;
}
