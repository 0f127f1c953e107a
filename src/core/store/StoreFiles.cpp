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
    {
        // Touch the file so the connection (which never creates stores) can open it.
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly))
            throw DataError(QStringLiteral("Cannot create %1: %2").arg(QDir::toNativeSeparators(path), f.errorString()));
    }
    try {
        WithStore(path, [&](Connection& c) {
            TransactionGuard tx(c);
            c.executeScript(statements);
            tx.commit();
        });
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
    c.setConnectionText(Connection::BuildConnectionText(path, QString()));
    c.open();
    work(c);
    c.close();
}

} // namespace StoreFiles
