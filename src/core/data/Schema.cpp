#include "Schema.h"

const ColumnDef* TableDef::column(const QString& n) const
{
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
    for (const ColumnDef& c : columns)
        if (c.type == ColumnType::Key)
            return c.name;
    return {};
}

QString SqlTypeOf(const ColumnDef& c)
{
    switch (c.type) {
    case ColumnType::Key: return QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT");
    case ColumnType::Int: return QStringLiteral("INTEGER");
    case ColumnType::Text: return QStringLiteral("VARCHAR(%1)").arg(c.size);
    case ColumnType::Memo: return QStringLiteral("TEXT");
    case ColumnType::Bool: return QStringLiteral("INTEGER");
    case ColumnType::DateTime: return QStringLiteral("VARCHAR(19)");
    case ColumnType::Real: return QStringLiteral("DOUBLE PRECISION");
    case ColumnType::Money: return QStringLiteral("BIGINT");
    }
    return QStringLiteral("TEXT");
}

static QString quoted(const QString& name)
{
    return QLatin1Char('"') + name + QLatin1Char('"');
}

QString CreateTableSql(const TableDef& table)
{
    QStringList cols;
    for (const ColumnDef& c : table.columns)
        cols << QStringLiteral("  %1 %2").arg(quoted(c.name), SqlTypeOf(c));
    return QStringLiteral("CREATE TABLE %1 (\n%2\n)").arg(quoted(table.name), cols.join(QStringLiteral(",\n")));
}
