#include "StoreBackup.h"
#include "base/AppPaths.h"
#include "data/Connection.h"
#include "data/DataError.h"
#include "store/StoreCheck.h"
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSqlDriver>
#include <memory>
#include <sqlite3.h>

namespace {

struct StoreEntry {
    QString live;
    QString name;
    StoreKind kind;
};

QList<StoreEntry> Stores(const AppPaths& paths) {
    return {{paths.mainStorePath(), QFileInfo(paths.mainStorePath()).fileName(), StoreKind::Main},
            {paths.tableStorePath(), QFileInfo(paths.tableStorePath()).fileName(), StoreKind::Table}};
}

QString Shown(const QString& path) {
    return QDir::toNativeSeparators(path);
}

sqlite3* Handle(const QSqlDatabase& db) {
    const QVariant h = db.driver() ? db.driver()->handle() : QVariant();
    if (h.isValid() && qstrcmp(h.typeName(), "sqlite3*") == 0)
        return *static_cast<sqlite3* const*>(h.constData());
    return nullptr;
}

struct Closer {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using Db = std::unique_ptr<sqlite3, Closer>;

Db OpenRaw(const QString& file, int flags, int busyMs) {
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(QFile::encodeName(file).constData(), &db, flags, nullptr);
    Db owned(db);
    if (rc != SQLITE_OK)
        throw DataError(QStringLiteral("%1: %2").arg(Shown(file), db ? QString::fromUtf8(sqlite3_errmsg(db))
                                                                     : QStringLiteral("out of memory")));
    sqlite3_busy_timeout(db, busyMs);
    return owned;
}

// Runs one statement and returns the first column of its first row.
QString Exec(sqlite3* db, const char* sql, int* rcOut = nullptr) {
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    QString first;
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(st);
        if (rc == SQLITE_ROW)
            first = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        while (rc == SQLITE_ROW)
            rc = sqlite3_step(st);
    }
    sqlite3_finalize(st);
    if (rcOut)
        *rcOut = rc;
    return first;
}

// Copies an open store page by page into `target` while other programs may go on writing it:
// one step reads a consistent snapshot. The copy is made a single file and checked before it
// takes its final name.
void CopyStore(Connection& source, const QString& target, StoreKind kind) {
    sqlite3* src = Handle(source.database());
    if (!src)
        throw DataError(
            QStringLiteral("%1: the store's driver gives no handle for a backup").arg(Shown(source.file())));
    const QString part = target + QStringLiteral(".part");
    QFile::remove(part);
    QString error;
    {
        Db dest = OpenRaw(part, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, Connection::BusyTimeoutMs);
        sqlite3_backup* b = sqlite3_backup_init(dest.get(), "main", src, "main");
        if (!b) {
            error = QString::fromUtf8(sqlite3_errmsg(dest.get()));
        } else {
            QElapsedTimer waited;
            waited.start();
            int rc;
            do {
                rc = sqlite3_backup_step(b, -1);
                if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED)
                    sqlite3_sleep(50);
            } while ((rc == SQLITE_OK || rc == SQLITE_BUSY || rc == SQLITE_LOCKED) &&
                     waited.elapsed() < Connection::BusyTimeoutMs);
            sqlite3_backup_finish(b);
            if (rc != SQLITE_DONE)
                error = rc == SQLITE_BUSY || rc == SQLITE_LOCKED
                            ? QStringLiteral("the store stayed locked by another program")
                            : QString::fromUtf8(sqlite3_errstr(rc));
            else
                Exec(dest.get(), "PRAGMA journal_mode=DELETE");
        }
    }
    if (error.isEmpty())
        if (const QString p = StoreCheck::Problem(part, kind); !p.isEmpty())
            error = QStringLiteral("the copy failed its check: %1").arg(p);
    if (error.isEmpty() && !QFile::rename(part, target))
        error = QStringLiteral("the copy could not be given its name %1").arg(Shown(target));
    if (!error.isEmpty()) {
        QFile::remove(part);
        throw DataError(QStringLiteral("The backup of %1 failed: %2").arg(Shown(source.file()), error));
    }
}

} // namespace

namespace StoreBackup {

QStringList StoreFileNames() {
    return {QStringLiteral("Zelmar.dat"), QStringLiteral("ZelmarTable.dat")};
}

QStringList Backup(const AppPaths& paths, const QString& password, const QString& dir) {
    const QList<StoreEntry> stores = Stores(paths);
    for (const StoreEntry& s : stores)
        if (QFileInfo::exists(QDir(dir).filePath(s.name)))
            throw DataError(QStringLiteral("%1 holds a backup already; nothing was written").arg(Shown(dir)));
    if (!QDir().mkpath(dir))
        throw DataError(QStringLiteral("The folder %1 cannot be made").arg(Shown(dir)));
    // Both stores are checked before either is copied: a backup is of both or of none.
    for (const StoreEntry& s : stores)
        StoreCheck::Require(s.live, s.kind);
    QStringList written;
    try {
        for (const StoreEntry& s : stores) {
            Connection c(QStringLiteral("dbBackup"));
            c.setStore(s.live, password);
            c.open();
            const QString target = QDir(dir).filePath(s.name);
            CopyStore(c, target, s.kind);
            written << target;
        }
    } catch (...) {
        for (const QString& f : written)
            QFile::remove(f);
        throw;
    }
    return written;
}

QStringList Restore(const AppPaths& paths, const QString& dir, const QDateTime& now) {
    const QList<StoreEntry> stores = Stores(paths);
    // Nothing is replaced unless both copies would be usable stores.
    for (const StoreEntry& s : stores)
        StoreCheck::Require(QDir(dir).filePath(s.name), s.kind);
    // Each live store is taken for this program alone: leaving the write-ahead journal needs
    // every other connection gone, so an open program makes this fail at once instead of
    // having its files swapped under it. The locks are held until the copies are in place.
    std::vector<Db> held;
    for (const StoreEntry& s : stores) {
        if (!QFileInfo::exists(s.live))
            continue;
        Db db = OpenRaw(s.live, SQLITE_OPEN_READWRITE, 0);
        int rc = SQLITE_OK;
        const QString mode = Exec(db.get(), "PRAGMA journal_mode=DELETE", &rc);
        if (rc != SQLITE_DONE || mode.compare(QLatin1String("delete"), Qt::CaseInsensitive) != 0)
            throw StoreUnusable(
                Shown(s.live),
                QStringLiteral("the store is in use by another program; close it and try again"));
        Exec(db.get(), "PRAGMA locking_mode=EXCLUSIVE");
        Exec(db.get(), "BEGIN EXCLUSIVE", &rc);
        if (rc != SQLITE_DONE)
            throw StoreUnusable(
                Shown(s.live),
                QStringLiteral("the store is in use by another program; close it and try again"));
        held.push_back(std::move(db));
    }
    const QString stamp = now.toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QStringList kept;
    for (const StoreEntry& s : stores) {
        const QString part = s.live + QStringLiteral(".part");
        QFile::remove(part);
        if (!QFile::copy(QDir(dir).filePath(s.name), part))
            throw DataError(QStringLiteral("The copy %1 could not be written beside the store")
                                .arg(Shown(QDir(dir).filePath(s.name))));
        if (QFileInfo::exists(s.live)) {
            const QString keep = s.live + QStringLiteral(".replaced-") + stamp;
            if (!QFile::rename(s.live, keep)) {
                QFile::remove(part);
                throw DataError(QStringLiteral("%1 could not be kept as %2").arg(Shown(s.live), Shown(keep)));
            }
            kept << keep;
        }
        if (!QFile::rename(part, s.live))
            throw DataError(QStringLiteral("The copy could not be put in place of %1").arg(Shown(s.live)));
    }
    return kept;
}

QString DailyBackupFolder(const AppPaths& paths) {
    return QDir(paths.dataFolder()).filePath(QStringLiteral("Backup"));
}

QString TakeDailyBackup(const AppPaths& paths, const QString& password, const QDate& today, int keep) {
    const QDir root(DailyBackupFolder(paths));
    const QString name = today.toString(Qt::ISODate);
    QString written;
    if (!root.exists(name)) {
        // Written under a working name, so that a backup cut short never passes for today's.
        const QString work = root.filePath(name + QStringLiteral(".part"));
        QDir(work).removeRecursively();
        Backup(paths, password, work);
        if (!QDir().rename(work, root.filePath(name)))
            throw DataError(
                QStringLiteral("The backup folder %1 could not be named").arg(Shown(root.filePath(name))));
        written = root.filePath(name);
    }
    // Day folders are named by their date, so the newest sort last.
    QStringList days;
    for (const QString& d : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
        if (QDate::fromString(d, Qt::ISODate).isValid())
            days << d;
    while (days.size() > keep)
        QDir(root.filePath(days.takeFirst())).removeRecursively();
    return written;
}

} // namespace StoreBackup
