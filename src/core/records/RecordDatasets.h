#pragma once
#include "data/Dataset.h"

// The main-store datasets of the records: divers with their holidays, dive sites, equipment.
QList<DatasetDef> MainDiverDatasets();
QList<DatasetDef> MainSiteDatasets();
QList<DatasetDef> MainEquipmentDatasets();
