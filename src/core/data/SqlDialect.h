#pragma once
#include "data/StoreLocation.h"
#include <QStringList>
#include <QVariant>

struct ColumnDef;
struct TableDef;

// Every place where the SQL of SQLite and PostgreSQL must differ. Datasets, views and seed rows
// are written once in SQL both accept (quoted identifiers, CAST, ||, COALESCE, LIMIT, CASE);
// what cannot be written that way is chosen here and nowhere else. Two rules for the shared SQL:
// - LIKE is case-blind on SQLite and not on PostgreSQL: searches compare UPPER() on both sides;
// - SQLite sorts NULL first in ascending order, PostgreSQL last: an order that meets NULLs says
//   NULLS FIRST (both accept it).
namespace SqlDialect {

// The Qt driver of the engine.
QString DriverName(StoreEngine engine);

// The physical type of a declared column. Keys are assigned by the store and never reused
// (AUTOINCREMENT; an identity column). Texts compare byte-wise on both engines (the binary
// collation of SQLite, "C" on PostgreSQL), so lists sort the same on either.
QString ColumnTypeSql(StoreEngine engine, const ColumnDef& column);

// The statements that start a writing unit. Both engines let one unit write at a time, so a unit
// that reads and then writes never fails half-way: SQLite takes the write lock at once
// (BEGIN IMMEDIATE); PostgreSQL takes a transaction-scoped advisory lock of the store.
QStringList BeginWriteUnit(StoreEngine engine);

// A statement that fails inside a transaction: SQLite goes on with the transaction, PostgreSQL
// refuses every later statement until the transaction goes back to a savepoint taken before
// it. The statement that (re)takes the savepoint a read can go back to, empty where the engine
// needs none; `replacing` when the transaction holds one already (it is released, so a long
// unit does not pile them up).
QString ReadSavepoint(StoreEngine engine, bool replacing);
// Back to that savepoint, after a read failed; the savepoint stays.
QString BackToReadSavepoint(StoreEngine engine);

// Statements run once a connection is open: journal and lock waits.
QStringList SessionSetup(StoreEngine engine, int busyTimeoutMs);

// An INSERT that hands back the new key: SQLite reports the last row id itself; PostgreSQL
// returns it with RETURNING. Empty key column: no key to hand back.
QString InsertReturningKey(StoreEngine engine, const QString& insertSql, const QString& keyColumn);
bool InsertReturnsRow(StoreEngine engine, const QString& keyColumn);

// A SELECT of one row that is about to be rewritten, locking it where the engine can lock rows.
QString LockedForUpdate(StoreEngine engine, const QString& selectSql);

// A query of one text column: the names of the tables and views of the store.
QString CatalogueQuery(StoreEngine engine);

// Statements that move a table's key counter past the keys it holds, after rows were written
// with their keys (seed rows, a copied register). SQLite's AUTOINCREMENT does this by itself.
QStringList KeyCounterCatchUp(StoreEngine engine, const TableDef& table);

// A value as the driver can bind it on every engine: yes/no as 0/1 (PostgreSQL will not compare
// a boolean with a whole-number column).
QVariant Bindable(const QVariant& value);

} // namespace SqlDialect
