// Datasets of the main store that read dive sites.
#include "RecordDatasets.h"
#include "store/MainSchema.h"

using namespace MainSchema;

QList<DatasetDef> MainSiteDatasets()
{
    QStringList cols;
    for (const ColumnDef& c : DiveSites().columns)
        cols << QLatin1Char('"') + c.name + QLatin1Char('"');

    QList<DatasetDef> d;
    d << DatasetDef{Qry::qryDiveSites,
                    "SELECT " + cols.join(", ") + " FROM \"DiveSites\" WHERE \"OperatorId\" = :OperatorId ORDER BY \"SiteName\"",
                    {{Prm::OperatorId, ParamType::Int}},
                    FieldsOf(DiveSites()),
                    "DiveSites",
                    Fld::DiveSiteId};

    d << DatasetDef{Qry::qrySiteList,
                    "SELECT \"DiveSiteId\", \"SiteName\", \"LocationImage1\", \"LocationImage2\" FROM \"DiveSites\""
                    " WHERE \"OperatorId\" = :OperatorId ORDER BY \"SiteName\"",
                    {{Prm::OperatorId, ParamType::Int}},
                    FieldsOf(DiveSites(), {Fld::DiveSiteId, Fld::SiteName, Fld::LocationImage1, Fld::LocationImage2}),
                    {},
                    {}};
    return d;
}
