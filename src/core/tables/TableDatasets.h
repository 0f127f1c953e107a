#pragma once
#include "data/Dataset.h"

// The table store's datasets of the viewer, import, check and export.
QList<DatasetDef> RDPTableDatasets();
