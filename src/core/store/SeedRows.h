#pragma once
#include <QList>
#include <QStringList>

class Connection;
struct TableDef;

// Initial rows kept as CSV text: a header line naming columns of one table, then one line per
// row. An empty field is stored as null; every value goes through a bound parameter.
namespace SeedRows {
// Comma-separated values with double-quoted fields ("" inside quotes is one quote; quoted
// fields may hold commas and line breaks). Blanks are kept as they are.
QList<QStringList> ParseCsv(const QString& text);
// Inserts the rows of the CSV text into the table; returns how many. A column the table lacks,
// a row with the wrong number of fields, a value of the wrong kind or a text longer than its
// column is refused with a DataError naming the table, line and column.
int InsertCsv(Connection& c, const TableDef& table, const QString& csvText);
// Inserts every "<Table>.csv" of a folder (a resource folder as well) into the tables of the
// list; a file that names no table of the list is refused. Returns the rows inserted.
int InsertFolder(Connection& c, const QList<const TableDef*>& tables, const QString& folder);
} // namespace SeedRows
