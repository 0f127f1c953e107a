// The viewer, import, check and export datasets of the table store.
#include "RDPDataModule.h"
#include "TableStoreSchema.h"

QList<DatasetDef> RDPTableDatasets()
{
    return {};
}
