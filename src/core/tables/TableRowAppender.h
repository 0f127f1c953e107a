#pragma once
#include "data/Dataset.h"
#include <QSqlQuery>
#include <QVector>

class Connection;

struct sqlite3;
struct sqlite3_stmt;

// Appends rows to the base table of an append-only dataset (qryNewRDP, qryNewSINT, qryNewRNT)
// with one prepared statement, so that an import of many thousand lines does not prepare a
// statement per row. It applies the dataset's own rules: declared text sizes and store values.
// On an SQLite store the statement runs on the driver's own handle, because binding through
// Qt SQL costs more than the insert itself; other drivers go through QSqlQuery. Either way
// the rows join the connection's open transaction.
class TableRowAppender {
public:
    TableRowAppender(Connection& connection, const DatasetDef& def);
    ~TableRowAppender();
    TableRowAppender(const TableRowAppender&) = delete;
    TableRowAppender& operator=(const TableRowAppender&) = delete;

    int index(FieldName field) const; // a field the dataset does not write is an error
    QVector<QVariant> newRow() const { return QVector<QVariant>(m_fields.size()); }
    // Writes the row; null values are written as NULL. Throws DataError when refused.
    void append(const QVector<QVariant>& row);

private:
    QString m_name;
    Connection& m_conn;
    QList<FieldDef> m_fields;
    QSqlQuery m_query;
    sqlite3_stmt* m_stmt = nullptr;
};
