/*
 * Reads seed rows from CSV text and inserts them through one statement per table with named
 * parameters. ParseCsv splits the text into rows of fields. InsertCsv takes the first row as the
 * header, maps each name to a column of the TableDef and binds each later row. InsertFolder picks
 * the table from each file's name and passes the file's text to InsertCsv. Nothing here opens a
 * transaction. Rows inserted before a refusal stay unless the caller's transaction, like
 * SeedMainStore's TransactionGuard, is left uncommitted.
 */
#include "SeedRows.h"
#include "data/Connection.h"
#include "data/DataError.h"
#include "data/Schema.h"
#include "data/StoreValues.h"
#include <QDir>
#include <QFile>

namespace SeedRows {

QList<QStringList> ParseCsv(const QString& text)
{
    QList<QStringList> rows;
    QStringList row;
    QString field;
    bool inQuotes = false;
    // rowStarted marks a row that has any content, even an empty quoted field or a lone comma. So
    // a blank line is skipped, but a line holding only "" or a comma still yields a row.
    bool rowStarted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text.at(i);
        if (inQuotes) {
            if (ch == QLatin1Char('"')) {
                // A doubled quote inside quotes is one literal quote: "a""b" gives a"b.
                if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('"')) {
                    field += QLatin1Char('"');
                    ++i;
                } else {
                    inQuotes = false;
                }
            } else {
                field += ch;
            }
            continue;
        }
        // A quote outside quotes opens quoting even in mid-field: ab"c,d" gives the single field
        // abc,d.
        if (ch == QLatin1Char('"')) {
            inQuotes = true;
            rowStarted = true;
        } else if (ch == QLatin1Char(',')) {
            row << field;
            field.clear();
            rowStarted = true;
        } else if (ch == QLatin1Char('\n') || ch == QLatin1Char('\r')) {
            // CRLF, a lone CR and a lone LF each end exactly one row.
            if (ch == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
            if (rowStarted || !field.isEmpty()) {
                row << field;
                rows << row;
            }
            row.clear();
            field.clear();
            rowStarted = false;
        } else {
            field += ch;
            rowStarted = true;
        }
    }
    if (inQuotes)
        throw DataError(QStringLiteral("CSV text ends inside a quoted field"));
    // The last row needs no line break after it.
    if (rowStarted || !field.isEmpty()) {
        row << field;
        rows << row;
    }
    return rows;
}

int InsertCsv(Connection& c, const TableDef& table, const QString& csvText)
{
    const QList<QStringList> rows = ParseCsv(csvText);
    if (rows.isEmpty())
        return 0;
    // Header names are trimmed before lookup. Data rows are counted from 1 in messages, and those
    // counts are parsed rows, not text lines when a quoted field spans lines.
    const QStringList header = rows.first();
    QList<const ColumnDef*> columns;
    QStringList names, placeholders;
    for (int i = 0; i < header.size(); ++i) {
        const ColumnDef* col = table.column(header.at(i).trimmed());
        if (!col)
            throw DataError(QStringLiteral("Seed rows of %1: the table has no column '%2'").arg(table.name, header.at(i)));
        columns << col;
        names << QLatin1Char('"') + col->name + QLatin1Char('"');
        // Placeholders are numbered by position, starting at :p0, matching the keys bound below.
        placeholders << QStringLiteral(":p%1").arg(i);
    }
    const QString sql = QStringLiteral("INSERT INTO \"%1\" (%2) VALUES (%3)")
                            .arg(table.name, names.join(QStringLiteral(", ")), placeholders.join(QStringLiteral(", ")));
    int inserted = 0;
    for (int r = 1; r < rows.size(); ++r) {
        const QStringList& row = rows.at(r);
        const QString where = QStringLiteral("Seed rows of %1, row %2").arg(table.name).arg(r);
        if (row.size() != columns.size())
            throw DataError(QStringLiteral("%1: %2 fields where the header names %3").arg(where).arg(row.size()).arg(columns.size()));
        QVariantMap params;
        for (int i = 0; i < columns.size(); ++i) {
            const ColumnDef& col = *columns.at(i);
            const QString& text = row.at(i);
            QVariant value;
            // An empty field leaves the QVariant invalid, which binds null. The length check
            // compares characters with a Text column's size, so 51 characters in a column of 50
            // are refused.
            if (!text.isEmpty()) {
                if (col.type == ColumnType::Text && col.size > 0 && text.size() > col.size)
                    throw DataError(QStringLiteral("%1: '%2' is longer than the %3 characters of %4")
                                        .arg(where, text).arg(col.size).arg(col.name));
                try {
                    // Key columns are converted as integers.
                    value = StoreValues::ToStore(col.type == ColumnType::Key ? ColumnType::Int : col.type, text);
                } catch (const DataError& e) {
                    throw DataError(QStringLiteral("%1, column %2: %3").arg(where, col.name, e.message()));
                }
            }
            params.insert(QStringLiteral("p%1").arg(i), value);
        }
        c.execute(sql, params);
        ++inserted;
    }
    return inserted;
}

int InsertFolder(Connection& c, const QList<const TableDef*>& tables, const QString& folder)
{
    const QDir dir(folder);
    int inserted = 0;
    for (const QString& file : dir.entryList({QStringLiteral("*.csv")}, QDir::Files, QDir::Name)) {
        // chopped(4) drops the ".csv" extension. Table names are compared without regard to case,
        // and files are read in name order and decoded as UTF-8.
        const QString tableName = file.chopped(4);
        const TableDef* table = nullptr;
        for (const TableDef* t : tables)
            if (t->name.compare(tableName, Qt::CaseInsensitive) == 0)
                table = t;
        if (!table)
            throw DataError(QStringLiteral("Seed file %1 names no table of the store").arg(dir.filePath(file)));
        QFile f(dir.filePath(file));
        if (!f.open(QIODevice::ReadOnly))
            throw DataError(QStringLiteral("Cannot read the seed file %1: %2").arg(dir.filePath(file), f.errorString()));
        inserted += InsertCsv(c, *table, QString::fromUtf8(f.readAll()));
    }
    return inserted;
}

} // namespace SeedRows
