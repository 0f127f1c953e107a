// Datasets of the main store's reference lists.
#include "MainDataModule.h"
#include "MainSchema.h"

using namespace MainSchema;

QList<DatasetDef> MainReferenceDatasets()
{
    QList<DatasetDef> d;
    d << DatasetDef{"qryVersions", "SELECT \"Desc\", \"Version\" FROM \"Versions\"", {}, FieldsOf(Versions()), "Versions", {}};
    return d;
}
