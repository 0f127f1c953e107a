/*
 * MainDiverDatasets returns an empty list, adding no dataset definitions.
 */
#include "MainDataModule.h"
#include "MainSchema.h"

QList<DatasetDef> MainDiverDatasets()
{
    return {};
}
