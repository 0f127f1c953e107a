/*
 * Inserts rows into a dataset's base table through a single INSERT that is prepared once. The
 * constructor keeps the fields that have a base column and are not keys, in order; that order is
 * the order of the placeholders, of newRow's slots, and of the positions that index returns.
 * append checks the declared text sizes and then binds and runs the statement. It uses a raw
 * sqlite3_stmt when the driver exposes an SQLite handle, and the prepared QSqlQuery otherwise. The
 * destructor finalizes the raw statement.
 */
#include "TableRowAppender.h"
#include "data/Connection.h"
#include "data/DataError.h"
#include "data/StoreValues.h"
#include <QSqlDriver>
#include <QSqlError>
#include <sqlite3.h>

namespace {
// When the driver is not SQLite, the handle's type name does not match, so nullptr comes back and
// the QSqlQuery path is used.
sqlite3* SqliteHandle(const QSqlDatabase& db) {
    const QVariant h = db.driver() ? db.driver()->handle() : QVariant();
    if (h.isValid() && qstrcmp(h.typeName(), "sqlite3*") == 0)
        return *static_cast<sqlite3* const*>(h.constData());
    return nullptr;
}
} // namespace

TableRowAppender::TableRowAppender(Connection& connection, const DatasetDef& def)
    : m_name(def.name), m_conn(connection) {
    connection.ensureOpen();
    QStringList cols, marks;
    for (const FieldDef& f : def.fields) {
        // Key columns and fields without a base column are left out of the INSERT, so a row has
        // slots only for the columns it writes.
        if (f.baseColumn.isEmpty() || f.type == ColumnType::Key)
            continue;
        m_fields << f;
        cols << QLatin1Char('"') + f.baseColumn + QLatin1Char('"');
        marks << QStringLiteral("?");
    }
    const QString sql = QStringLiteral("INSERT INTO \"%1\" (%2) VALUES (%3)")
                            .arg(def.baseTable, cols.join(QLatin1Char(',')), marks.join(QLatin1Char(',')));
    if (sqlite3* db = SqliteHandle(connection.database())) {
        // A page cache large enough for a big set keeps its pages from being spilled and read back.
        sqlite3_exec(db, "PRAGMA cache_size = -65536", nullptr, nullptr, nullptr);
        const QByteArray utf8 = sql.toUtf8();
        if (sqlite3_prepare_v2(db, utf8.constData(), int(utf8.size()), &m_stmt, nullptr) != SQLITE_OK)
            throw DataError(QStringLiteral("%1: %2").arg(m_name, QString::fromUtf8(sqlite3_errmsg(db))));
        // m_query stays unprepared here; a non-null m_stmt is what makes append take the SQLite
        // path.
        return;
    }
    m_query = QSqlQuery(connection.database());
    if (!m_query.prepare(sql))
        throw DataError(QStringLiteral("%1: %2").arg(m_name, m_query.lastError().text()));
}

TableRowAppender::~TableRowAppender() {
    if (m_stmt)
        sqlite3_finalize(m_stmt);
}

int TableRowAppender::index(FieldName field) const {
    for (int i = 0; i < m_fields.size(); ++i)
        if (m_fields.at(i).nameId == field.id())
            return i;
    throw DataError(QStringLiteral("%1: Field '%2' not found").arg(m_name, field.text()));
}

void TableRowAppender::append(const QVector<QVariant>& row) {
    // Every text is checked before anything is bound, so a refused row writes nothing. The size is
    // counted in UTF-16 code units, and a size of 0 sets no limit.
    for (int i = 0; i < m_fields.size(); ++i) {
        const FieldDef& f = m_fields.at(i);
        const QVariant& v = row.at(i);
        if (f.type == ColumnType::Text && f.size > 0 && !v.isNull() && v.toString().size() > f.size)
            throw DataError(
                QStringLiteral("The text for %1 is too long: at most %2 characters are allowed (%3 given)")
                    .arg(f.name)
                    .arg(f.size)
                    .arg(v.toString().size()));
    }
    if (!m_stmt) {
        for (int i = 0; i < m_fields.size(); ++i)
            m_query.bindValue(i, row.at(i).isNull() ? QVariant()
                                                    : StoreValues::ToStore(m_fields.at(i).type, row.at(i)));
        // Through the connection, so a lost session dooms the import instead of one line.
        if (!m_query.exec())
            m_conn.raise(m_name, m_query.lastError());
        return;
    }
    // The reset lets a statement that has already been stepped run again; every parameter is bound
    // afresh below, so nothing is left over from the previous row.
    sqlite3_reset(m_stmt);
    for (int i = 0; i < m_fields.size(); ++i) {
        const QVariant& raw = row.at(i);
        // SQLite parameter numbers start at 1.
        const int p = i + 1;
        if (raw.isNull()) {
            sqlite3_bind_null(m_stmt, p);
            continue;
        }
        // Whole numbers, flags and texts go in as they are; anything else through the store rules.
        const ColumnType type = m_fields.at(i).type;
        const bool plain =
            (raw.typeId() == QMetaType::QString && (type == ColumnType::Text || type == ColumnType::Memo)) ||
            (raw.typeId() == QMetaType::Int && (type == ColumnType::Int || type == ColumnType::Real)) ||
            (raw.typeId() == QMetaType::Bool && type == ColumnType::Bool);
        const QVariant v = plain ? raw : StoreValues::ToStore(type, raw);
        switch (v.typeId()) {
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::Bool:
            // A Bool is stored as 0 or 1.
            sqlite3_bind_int64(m_stmt, p, v.toLongLong());
            break;
        case QMetaType::Double:
            sqlite3_bind_double(m_stmt, p, v.toDouble());
            break;
        default: {
            const QString text = v.toString();
            // SQLITE_TRANSIENT makes SQLite copy the text, because the QString is destroyed at the
            // end of this block. The length is given in bytes: two per code unit.
            sqlite3_bind_text16(m_stmt, p, text.utf16(), int(text.size() * sizeof(char16_t)),
                                SQLITE_TRANSIENT);
        }
        }
    }
    // The message is read before the reset, so that the next append starts from a reset statement.
    if (sqlite3_step(m_stmt) != SQLITE_DONE) {
        const QString err = QString::fromUtf8(sqlite3_errmsg(sqlite3_db_handle(m_stmt)));
        sqlite3_reset(m_stmt);
        throw DataError(QStringLiteral("%1: %2").arg(m_name, err));
    }
}
