#pragma once
#include "data/Dataset.h"

// The main-store datasets of the log export: the diver and the diver's logged dives.
QList<DatasetDef> MainLogbookDatasets();
