#pragma once
#include "app/Schema.h"

// The tables of the table store (ZelmarTable.dat): the dive-table sets.
namespace TableStoreSchema {
const TableDef& DiveTableOrg();
const TableDef& RDPDiveMatrix();
const TableDef& SINTCredit();
const TableDef& ResidualNitrogen();
QList<const TableDef*> AllTables();
// Tables, the eight crosstab views and the indexes, in order.
QStringList CreateStatements();
} // namespace TableStoreSchema
