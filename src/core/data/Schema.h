#pragma once
#include "data/Names.h"
#include "data/StoreLocation.h"
#include <QList>
#include <QString>
#include <QStringList>

// Column types of both stores. The physical SQL type of each engine is chosen in SqlDialect, so
// the same declarations serve SQLite and PostgreSQL.
enum class ColumnType {
    Key,      // 32-bit auto-increment key, assigned by the store, never reused
    Int,      // 32-bit whole number
    Text,     // text of at most `size` characters
    Memo,     // text of any length
    Bool,     // yes/no, stored as 0/1
    DateTime, // stored as ISO text "YYYY-MM-DD HH:MM:SS" so that SQL orders and compares it
    Real,     // double precision
    Money     // exact fixed-point, four decimals; stored as whole ten-thousandths
};

struct ColumnDef {
    QString name;
    ColumnType type = ColumnType::Text;
    int size = 0; // characters, for Text
    int nameId = -1; // the declared name's id; -1 for a column declared by its text
};

struct TableDef {
    QString name;
    QList<ColumnDef> columns;

    const ColumnDef* column(const QString& name) const;
    QStringList columnNames() const;
    QString keyColumn() const; // empty when the table has no key of its own
};

// Helpers to keep the table declarations short and readable. The text forms are transitional,
// for tables the tests declare themselves.
inline ColumnDef keyCol(const QString& n) { return {n, ColumnType::Key, 0}; }
inline ColumnDef intCol(const QString& n) { return {n, ColumnType::Int, 0}; }
inline ColumnDef textCol(const QString& n, int size) { return {n, ColumnType::Text, size}; }
inline ColumnDef memoCol(const QString& n) { return {n, ColumnType::Memo, 0}; }
inline ColumnDef boolCol(const QString& n) { return {n, ColumnType::Bool, 0}; }
inline ColumnDef dateCol(const QString& n) { return {n, ColumnType::DateTime, 0}; }
inline ColumnDef realCol(const QString& n) { return {n, ColumnType::Real, 0}; }
inline ColumnDef moneyCol(const QString& n) { return {n, ColumnType::Money, 0}; }
inline ColumnDef columnOf(FieldName n, ColumnType type, int size = 0) { return {n.text(), type, size, n.id()}; }
inline ColumnDef keyCol(FieldName n) { return columnOf(n, ColumnType::Key); }
inline ColumnDef intCol(FieldName n) { return columnOf(n, ColumnType::Int); }
inline ColumnDef textCol(FieldName n, int size) { return columnOf(n, ColumnType::Text, size); }
inline ColumnDef memoCol(FieldName n) { return columnOf(n, ColumnType::Memo); }
inline ColumnDef boolCol(FieldName n) { return columnOf(n, ColumnType::Bool); }
inline ColumnDef dateCol(FieldName n) { return columnOf(n, ColumnType::DateTime); }
inline ColumnDef realCol(FieldName n) { return columnOf(n, ColumnType::Real); }
inline ColumnDef moneyCol(FieldName n) { return columnOf(n, ColumnType::Money); }

// The CREATE TABLE statement of a table on an engine.
QString CreateTableSql(const TableDef& table, StoreEngine engine = StoreEngine::Sqlite);
QString SqlTypeOf(const ColumnDef& column, StoreEngine engine = StoreEngine::Sqlite);
