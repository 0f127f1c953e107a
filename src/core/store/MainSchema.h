#pragma once
#include "data/Schema.h"
#include "store/DeclaredNames.h"

// The tables of the main store (Zelmar.dat): core records and reference lists.
namespace MainSchema {
const TableDef& Divers();
const TableDef& Holiday();
const TableDef& DiveSites();
const TableDef& Equipment();
const TableDef& EPlan();
const TableDef& EPlanPhotos();
const TableDef& Warnings();
const TableDef& Photos();
const TableDef& EmergencyInfo();
const TableDef& DiveOperators();
const TableDef& DiveOrg();
const TableDef& DiverLevel();
const TableDef& Courses();
const TableDef& Boats();
const TableDef& Insurance();
const TableDef& Countries();
const TableDef& Makes();
const TableDef& Sizes();
const TableDef& WetSuitTypes();
const TableDef& DrySuitTypes();
const TableDef& Measurement();
const TableDef& Versions();

QList<const TableDef*> AllTables();
// Tables, the saved view qryCalendar and the indexes of the hot paths, in order.
QStringList CreateStatements(StoreEngine engine = StoreEngine::Sqlite);
} // namespace MainSchema
