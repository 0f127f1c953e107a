#pragma once
#include "data/Dataset.h"

// The main-store datasets of the calendar, the printed reports and the photo library.
QList<DatasetDef> MainScheduleDatasets();
// One day of one boat, for the calendar screen.
QList<DatasetDef> MainCalendarDayDatasets();
QList<DatasetDef> MainPrintDatasets();
QList<DatasetDef> MainPhotoDatasets();
