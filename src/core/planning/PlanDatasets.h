#pragma once
#include "data/Dataset.h"

// The datasets that planning reads and writes: plans, log entries and warnings in the main
// store, and the table lookups of the table store.
QList<DatasetDef> MainPlanDatasets();
QList<DatasetDef> RDPPlanningDatasets();
