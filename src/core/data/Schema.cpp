/*
 * Looks up a table's columns by name regardless of letter case, and builds its CREATE TABLE
 * statement. The statement double-quotes each name and takes each column's engine type from
 * SqlDialect.
 */
#include "Schema.h"
#include "data/SqlDialect.h"

const ColumnDef* TableDef::column(const QString& n) const
{
    // The pointer points into columns and stays valid only while that list is unchanged; no match
    // gives null.
    for (const ColumnDef& c : columns)
        if (c.name.compare(n, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

QStringList TableDef::columnNames() const
{
    QStringList names;
    for (const ColumnDef& c : columns)
        names << c.name;
    return names;
}

QString TableDef::keyColumn() const
{
    // The first column of Key type is the key; a table without one gives empty text.
    for (const ColumnDef& c : columns)
        if (c.type == ColumnType::Key)
            return c.name;
    return {};
}

QString SqlTypeOf(const ColumnDef& c, StoreEngine engine)
{
    return SqlDialect::ColumnTypeSql(engine, c);
}

static QString quoted(const QString& name)
{
    return QLatin1Char('"') + name + QLatin1Char('"');
}

QString CreateTableSql(const TableDef& table, StoreEngine engine)
{
    QStringList cols;
    for (const ColumnDef& c : table.columns)
        cols << QStringLiteral("  %1 %2").arg(quoted(c.name), SqlTypeOf(c, engine));
    return QStringLiteral("CREATE TABLE %1 (\n%2\n)").arg(quoted(table.name), cols.join(QStringLiteral(",\n")));
}
