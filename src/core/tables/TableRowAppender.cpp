#include "TableRowAppender.h"
#include "app/Connection.h"
#include "app/DataError.h"
#include "app/StoreValues.h"
#include <QSqlError>

TableRowAppender::TableRowAppender(Connection& connection, const DatasetDef& def) : m_name(def.name)
{
    connection.ensureOpen();
    QStringList cols, marks;
    for (const FieldDef& f : def.fields) {
        if (f.baseColumn.isEmpty() || f.type == ColumnType::Key)
            continue;
        m_fields << f;
        cols << QLatin1Char('"') + f.baseColumn + QLatin1Char('"');
        marks << QStringLiteral("?");
    }
    m_query = QSqlQuery(connection.database());
    const QString sql = QStringLiteral("INSERT INTO \"%1\" (%2) VALUES (%3)")
                            .arg(def.baseTable, cols.join(QLatin1Char(',')), marks.join(QLatin1Char(',')));
    if (!m_query.prepare(sql))
        throw DataError(QStringLiteral("%1: %2").arg(m_name, m_query.lastError().text()));
}

int TableRowAppender::index(const QString& field) const
{
    for (int i = 0; i < m_fields.size(); ++i)
        if (m_fields.at(i).name.compare(field, Qt::CaseInsensitive) == 0)
            return i;
    throw DataError(QStringLiteral("%1: Field '%2' not found").arg(m_name, field));
}

void TableRowAppender::append(const QVector<QVariant>& row)
{
    for (int i = 0; i < m_fields.size(); ++i) {
        const FieldDef& f = m_fields.at(i);
        const QVariant& v = row.at(i);
        if (f.type == ColumnType::Text && f.size > 0 && !v.isNull() && v.toString().size() > f.size)
            throw DataError(QStringLiteral("The text for %1 is too long: at most %2 characters are allowed (%3 given)")
                                .arg(f.name).arg(f.size).arg(v.toString().size()));
        m_query.bindValue(i, v.isNull() ? QVariant() : StoreValues::ToStore(f.type, v));
    }
    if (!m_query.exec())
        throw DataError(QStringLiteral("%1: %2").arg(m_name, m_query.lastError().text()));
}
