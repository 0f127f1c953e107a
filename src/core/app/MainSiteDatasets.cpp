#include "MainDataModule.h"
#include "MainSchema.h"

// MainSiteDatasets returns an empty list, adding no dataset definitions.
QList<DatasetDef> MainSiteDatasets()
{
    return {};
}
