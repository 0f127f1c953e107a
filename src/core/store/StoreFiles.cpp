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
    work(c);
    c.close();
}

} // namespace StoreFiles
