/*
 * Copies the two file stores into server databases, then compares every table on both sides.
 * CopyStoresToServer checks the settings and holds the data folder's shared lock. It checks both
 * files and both databases, then calls CopyStore for the table store and after it the main store.
 * CopyStore runs the schema and copies each table with CopyTable inside one transaction, then
 * compares SumOfTable on source and target. SumOfTable reads each value through Canonical, so one
 * value gives the same text on either engine.
 */
#include "StoreCopy.h"
#include "base/AppPaths.h"
#include "data/Connection.h"
#include "data/DataError.h"
#include "data/SqlDialect.h"
#include "data/StoreValues.h"
#include "store/MainSchema.h"
#include "store/StoreCheck.h"
#include "store/StoreFiles.h"
#include "store/StoreLock.h"
#include "store/StoreSettings.h"
#include "store/TableStoreSchema.h"
#include <QCryptographicHash>
#include <QSqlError>
#include <QSqlQuery>
#include <QtEndian>

namespace {

QString Quoted(const QString& name)
{
    // Every table and column name is wrapped in double quotes, so mixed-case names such as
    // RDPDiveMatrix keep their case on the server.
    return QLatin1Char('"') + name + QLatin1Char('"');
}

QString SelectAll(const TableDef& t)
{
    QStringList cols;
    for (const ColumnDef& c : t.columns)
        cols << Quoted(c.name);
    // The columns are listed in TableDef order, so value(i) of the result matches t.columns.at(i)
    // in both CopyTable and SumOfTable.
    return QStringLiteral("SELECT %1 FROM %2").arg(cols.join(QLatin1Char(',')), Quoted(t.name));
}

// A value in a form both engines give alike: what the program makes of it, as text.
QString Canonical(const ColumnDef& c, const QVariant& raw)
{
    // Nulls are tested after the store conversion, so whatever FromStore turns into a null value
    // is written as \N.
    const QVariant v = StoreValues::FromStore(c.type, raw);
    if (v.isNull())
        return QStringLiteral("\\N");
    switch (c.type) {
    // Seventeen significant digits let any double print back to the same value, so a real that
    // crossed engines intact gives the same text.
    case ColumnType::Real: return QString::number(v.toDouble(), 'g', 17);
    case ColumnType::Bool: return v.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case ColumnType::DateTime: return StoreValues::DateTimeToStore(v.toDateTime());
    default: return v.toString();
    }
}

void CopyTable(Connection& from, Connection& to, const TableDef& t)
{
    QSqlQuery read(from.database());
    read.setForwardOnly(true);
    if (!read.exec(SelectAll(t)))
        from.raise(t.name, read.lastError());
    // One column name and one placeholder for each column, in the same order as the SELECT, so
    // bind position i takes read column i.
    QStringList cols, marks;
    for (const ColumnDef& c : t.columns) {
        cols << Quoted(c.name);
        marks << QStringLiteral("?");
    }
    // The keys go in as they are; the identity column takes given values.
    QSqlQuery write(to.database());
    // The insert is prepared once per table and run once per source row.
    if (!write.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                           .arg(Quoted(t.name), cols.join(QLatin1Char(',')), marks.join(QLatin1Char(',')))))
        to.raise(t.name, write.lastError());
    while (read.next()) {
        for (int i = 0; i < t.columns.size(); ++i) {
            // Key columns are converted as Int both ways, so a key value is turned into an integer
            // before it is bound.
            const QVariant raw = read.value(i);
            const ColumnDef& c = t.columns.at(i);
            // Values pass through the store rules, so a loose value in a file becomes the type the
            // server's column needs (or the copy stops on it).
            write.bindValue(i, raw.isNull() ? QVariant() : SqlDialect::Bindable(StoreValues::ToStore(c.type == ColumnType::Key ? ColumnType::Int : c.type, StoreValues::FromStore(c.type == ColumnType::Key ? ColumnType::Int : c.type, raw))));
        }
        // The first row the target refuses stops the copy with the target's error, raised under
        // the table's name.
        if (!write.exec())
            to.raise(t.name, write.lastError());
    }
}

QList<TableCopyCheck> CopyStore(const QString& storeName, const QString& file, const StoreLocation& target,
                                const QString& password, const QList<const TableDef*>& tables,
                                const QStringList& statements)
{
    // The source is the store file and the target is the server location; both are opened with the
    // same password.
    Connection from(QStringLiteral("dbCopySource"));
    from.setStore(file, password);
    from.open();
    Connection to(QStringLiteral("dbCopyTarget"));
    to.setStore(target, password);
    to.open();
    // CopyStoresToServer has checked this already; it is checked again just before writing. At
    // most four of the table names go into the message.
    if (const QStringList present = to.storedTableNames(); !present.isEmpty())
        throw DataError(QStringLiteral("The store %1 holds tables already (%2); nothing was copied")
                            .arg(target.shownName(), present.mid(0, 4).join(QStringLiteral(", "))));
    {
        // The schema, every table's rows and every key counter catch-up run in one unit; commit()
        // is reached only when all of them succeed.
        TransactionGuard unit(to);
        to.executeScript(statements);
        for (const TableDef* t : tables) {
            CopyTable(from, to, *t);
            // Run after each table's rows, so the counter moves past the highest key that was
            // copied in.
            to.executeScript(SqlDialect::KeyCounterCatchUp(to.engine(), *t));
        }
        unit.commit();
    }
    // The sums are taken after the commit, from both connections, so each check compares what the
    // target actually holds with the source.
    QList<TableCopyCheck> checks;
    for (const TableDef* t : tables) {
        const TableSum a = SumOfTable(from, *t);
        const TableSum b = SumOfTable(to, *t);
        checks << TableCopyCheck{storeName, t->name, a.rows, b.rows, a.checksum, b.checksum};
    }
    return checks;
}

} // namespace

// The checksum does not depend on row order, because it is a sum. Example: two rows whose hashes
// begin with the values 3 and 5 give "0000000000000008" in either order.
TableSum SumOfTable(Connection& c, const TableDef& t)
{
    // SumOfTable is also public, so it opens the connection itself when a caller has not.
    c.ensureOpen();
    QSqlQuery q(c.database());
    q.setForwardOnly(true);
    if (!q.exec(SelectAll(t)))
        c.raise(t.name, q.lastError());
    TableSum sum;
    quint64 total = 0;
    while (q.next()) {
        QStringList values;
        for (int i = 0; i < t.columns.size(); ++i)
            values << Canonical(t.columns.at(i), q.value(i));
        // The values are joined with the 0x1f character, so the boundaries between columns are
        // part of what is hashed.
        const QByteArray h = QCryptographicHash::hash(values.join(QChar(0x1f)).toUtf8(), QCryptographicHash::Sha256);
        // Only the hash's first eight bytes, read big-endian, are added. The quint64 total wraps
        // modulo 2^64, which leaves the sum independent of order.
        total += qFromBigEndian<quint64>(h.constData());
        ++sum.rows;
    }
    // Always sixteen hex digits, zero-padded; an empty table gives all zeros and rows 0.
    sum.checksum = QStringLiteral("%1").arg(total, 16, 16, QLatin1Char('0'));
    return sum;
}

QList<TableCopyCheck> CopyStoresToServer(const AppPaths& paths, const StoreSettings& settings,
                                         const QStringList& tableStoreStatements)
{
    // A bad [Store] section is reported before anything is opened or locked.
    settings.requireUsable();
    if (settings.engine() != StoreEngine::PostgreSql)
        throw DataError(QStringLiteral("Zelmar.ini names no PostgreSQL server: set [Store] Engine=postgresql with "
                                       "Host, Port, User, MainDatabase and TableDatabase"));
    // The files are read as they stand: no restore may swap them meanwhile.
    const StoreLock::Shared inUse(paths.dataFolder());
    // Both store files must pass the store check before either database is touched.
    StoreCheck::Require(paths.mainStorePath(), StoreKind::Main);
    StoreCheck::Require(paths.tableStorePath(), StoreKind::Table);
    const StoreLocation mainStore = settings.mainStore(paths), tableStore = settings.tableStore(paths);
    // Both databases must be empty before either is written.
    for (const StoreLocation& l : {tableStore, mainStore})
        StoreFiles::WithStore(l, settings.password(), [&](Connection& c) {
            if (const QStringList present = c.storedTableNames(); !present.isEmpty())
                throw DataError(QStringLiteral("The store %1 holds tables already (%2); nothing was copied")
                                    .arg(l.shownName(), present.mid(0, 4).join(QStringLiteral(", "))));
        });
    // The table store goes first, with its views appended to its schema statements. The checks
    // come back table store first, then main store.
    QList<TableCopyCheck> checks =
        CopyStore(QStringLiteral("table"), paths.tableStorePath(), tableStore, settings.password(),
                  TableStoreSchema::AllTables(),
                  TableStoreSchema::CreateStatements(StoreEngine::PostgreSql) + tableStoreStatements);
    checks << CopyStore(QStringLiteral("main"), paths.mainStorePath(), mainStore, settings.password(),
                        MainSchema::AllTables(), MainSchema::CreateStatements(StoreEngine::PostgreSql));
    return checks;
}
