#pragma once
#include "data/Schema.h"
#include "store/DeclaredNames.h"

// The tables of the table store (ZelmarTable.dat): the dive-table sets.
namespace TableStoreSchema {
const TableDef& DiveTableOrg();
const TableDef& RDPDiveMatrix();
const TableDef& SINTCredit();
const TableDef& ResidualNitrogen();
QList<const TableDef*> AllTables();
// Tables and indexes, in order. The views that lay the tables out as printed belong to the
// tables subsystem and are added by whoever creates the store.
QStringList CreateStatements(StoreEngine engine = StoreEngine::Sqlite);
} // namespace TableStoreSchema
