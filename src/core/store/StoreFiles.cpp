/*
 * Creates and opens stores for building and seeding, with one overload set for plain file paths
 * and one for any StoreLocation. Every function opens its own connection named dbScratch. Creation
 * refuses a store that exists or already holds tables, and runs all statements in one transaction.
 * DropFromServer removes the tables that a failed server creation left behind.
 */
#include "StoreFiles.h"
#include "data/Connection.h"
#include "data/DataError.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

namespace StoreFiles {

void CreateStore(const QString& path, const QStringList& statements)
{
    if (QFileInfo::exists(path))
        throw DataError(QStringLiteral("The store %1 exists already; it is left as it is").arg(QDir::toNativeSeparators(path)));
    // The folder holding the new file is created first, however deep the path.
    QDir().mkpath(QFileInfo(path).absolutePath());
    try {
        Connection c(QStringLiteral("dbScratch"));
        c.setStore(path, QString());
        c.createAndOpen();
        TransactionGuard tx(c);
        c.executeScript(statements);
        tx.commit();
        c.close();
    } catch (...) {
        QFile::remove(path);
        QFile::remove(path + QStringLiteral("-wal"));
        QFile::remove(path + QStringLiteral("-shm"));
        throw;
    }
}

void WithStore(const QString& path, const std::function<void(Connection&)>& work)
{
    Connection c(QStringLiteral("dbScratch"));
    c.setStore(path, QString());
    c.open();
    // close() is reached only when work returns; an exception from work goes straight to the
    // caller.
    work(c);
    c.close();
}

void CreateStore(const StoreLocation& where, const QString& password, const QStringList& statements)
{
    if (!where.isServer()) {
        // A file store ignores the password and is created without one.
        CreateStore(where.file, statements);
        return;
    }
    Connection c(QStringLiteral("dbScratch"));
    c.setStore(where, password);
    c.open();
    // The same refusal as for an existing file: at most four of the names found are shown.
    if (const QStringList present = c.storedTableNames(); !present.isEmpty())
        throw DataError(QStringLiteral("The store %1 holds tables already (%2); it is left as it is")
                            .arg(where.shownName(), present.mid(0, 4).join(QStringLiteral(", "))));
    // The server's DDL is transactional: a failure leaves the database as empty as it was.
    TransactionGuard tx(c);
    c.executeScript(statements);
    tx.commit();
    c.close();
}

void WithStore(const StoreLocation& where, const QString& password, const std::function<void(Connection&)>& work)
{
    Connection c(QStringLiteral("dbScratch"));
    c.setStore(where, password);
    c.open();
    work(c);
    c.close();
}

void DropFromServer(const StoreLocation& where, const QString& password, const QStringList& tables)
{
    Connection c(QStringLiteral("dbScratch"));
    c.setStore(where, password);
    c.open();
    QStringList drops;
    // The views go with the tables they read.
    for (const QString& name : tables)
        drops << QStringLiteral("DROP TABLE IF EXISTS \"%1\" CASCADE").arg(name);
    TransactionGuard tx(c);
    c.executeScript(drops);
    tx.commit();
}

} // namespace StoreFiles
