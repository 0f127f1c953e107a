#pragma once
#include "data/Dataset.h"

// The main-store datasets of the reference lists and their look-ups.
QList<DatasetDef> MainReferenceDatasets();
