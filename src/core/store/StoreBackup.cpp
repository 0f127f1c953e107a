#include "StoreBackup.h"
#include "base/AppPaths.h"
#include "data/Connection.h"
#include "data/DataError.h"
#include "store/StoreCheck.h"
#include "store/StoreLock.h"
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QSqlDriver>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <sqlite3.h>
#include <unistd.h>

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
        if (const QString p = StoreCheck::Problem(part, kind, StoreUse::Copy); !p.isEmpty())
            error = QStringLiteral("the copy failed its check: %1").arg(p);
    if (error.isEmpty() && !QFile::rename(part, target))
        error = QStringLiteral("the copy could not be given its name %1").arg(Shown(target));
    if (!error.isEmpty()) {
        QFile::remove(part);
        throw DataError(QStringLiteral("The backup of %1 failed: %2").arg(Shown(source.file()), error));
    }
}

std::function<void(const QString&)>& StepHook() {
    static std::function<void(const QString&)> hook;
    return hook;
}

void Step(const QString& name) {
    if (StepHook())
        StepHook()(name);
}

// Written to the disk before the next step relies on it. Used on copies and folders only, never
// on a store another connection of this process may hold: closing a handle on such a file would
// drop this process's locks on it.
bool Sync(const QString& path) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

// Working folders of backups: "<folder>.backup-part-<process id>", renamed to "<folder>" once
// both copies are written and checked. One whose process has ended was cut short.
const QLatin1String kWorkMark(".backup-part-");

void RemoveStaleWork(const QString& parent, const QString& forName) {
    const QDir dir(parent);
    if (!dir.exists())
        return;
    for (const QString& entry : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden)) {
        const qsizetype at = entry.lastIndexOf(kWorkMark);
        if (at < 0 || (!forName.isEmpty() && entry.left(at) != forName))
            continue;
        bool number = false;
        const qint64 pid = entry.mid(at + kWorkMark.size()).toLongLong(&number);
        if (!number || pid <= 0)
            continue;
        if (pid == qint64(::getpid()) || (::kill(pid_t(pid), 0) != 0 && errno == ESRCH))
            QDir(dir.filePath(entry)).removeRecursively();
    }
}

// The journal of a restore: which copy takes the place of which store, and whether every copy
// is staged beside its store ("ready"). Written whole or not at all.
struct Journal {
    QString from;
    bool ready = false;
    struct Swap {
        QString live, staged, keep;
    };
    QList<Swap> swaps;
};

void WriteJournal(const QString& path, const Journal& j) {
    QJsonArray swaps;
    for (const Journal::Swap& s : j.swaps)
        swaps.append(QJsonObject{{"store", s.live}, {"staged", s.staged}, {"keep", s.keep}});
    const QJsonObject o{{"restoreFrom", j.from}, {"ready", j.ready}, {"stores", swaps}};
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(QJsonDocument(o).toJson()) < 0 || !f.commit())
        throw DataError(QStringLiteral("The restore journal %1 could not be written: %2")
                            .arg(Shown(path), f.errorString()));
    Sync(QFileInfo(path).absolutePath());
}

Journal ReadJournal(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw StoreUnusable(
            Shown(path),
            QStringLiteral("the journal of a restore cut short cannot be read: %1").arg(f.errorString()));
    const QJsonObject o = QJsonDocument::fromJson(f.readAll()).object();
    Journal j;
    j.from = o.value("restoreFrom").toString();
    j.ready = o.value("ready").toBool();
    for (const QJsonValue& v : o.value("stores").toArray()) {
        const QJsonObject s = v.toObject();
        j.swaps.append(
            {s.value("store").toString(), s.value("staged").toString(), s.value("keep").toString()});
    }
    bool whole = !j.swaps.isEmpty();
    for (const Journal::Swap& s : j.swaps)
        whole = whole && !s.live.isEmpty() && !s.staged.isEmpty() && !s.keep.isEmpty();
    if (!whole)
        throw StoreUnusable(
            Shown(path),
            QStringLiteral(
                "the journal of a restore cut short is not whole; the stores are left as they are"));
    return j;
}

bool Exists(const QString& path) {
    return QFileInfo::exists(path);
}

// One store's swap carried to its end: the store kept under its new name, the copy in its place.
// Each state between two renames is recognised, so it can be carried on from any of them.
QString FinishSwap(const Journal::Swap& s) {
    if (!Exists(s.staged))
        return Exists(s.live) ? QString()
                              : QStringLiteral("neither %1 nor its staged copy %2 is there")
                                    .arg(Shown(s.live), Shown(s.staged));
    if (Exists(s.live)) {
        if (Exists(s.keep))
            return QStringLiteral("%1 and %2 are both there").arg(Shown(s.live), Shown(s.keep));
        if (!QFile::rename(s.live, s.keep))
            return QStringLiteral("%1 could not be kept as %2").arg(Shown(s.live), Shown(s.keep));
    }
    if (!QFile::rename(s.staged, s.live))
        return QStringLiteral("the copy could not be put in place of %1").arg(Shown(s.live));
    return {};
}

// One store's swap taken back: the copy leaves the store's place and the kept store, if there
// was one, returns.
bool UndoSwap(const Journal::Swap& s, bool hadStore) {
    if (Exists(s.live) && !Exists(s.staged) && (Exists(s.keep) || !hadStore) &&
        !QFile::rename(s.live, s.staged))
        return false;
    if (hadStore && !Exists(s.live) && Exists(s.keep) && !QFile::rename(s.keep, s.live))
        return false;
    return hadStore ? Exists(s.live) && !Exists(s.keep) : !Exists(s.live);
}

void RemoveStaged(const Journal& j) {
    for (const Journal::Swap& s : j.swaps)
        QFile::remove(s.staged);
}

} // namespace

namespace StoreBackup {

QStringList StoreFileNames() {
    return {QStringLiteral("Zelmar.dat"), QStringLiteral("ZelmarTable.dat")};
}

void SetStepHook(std::function<void(const QString&)> hook) {
    StepHook() = std::move(hook);
}

QString RestoreJournalPath(const AppPaths& paths) {
    return QDir(paths.dataFolder()).filePath(QStringLiteral(".zelmar-restore"));
}

QStringList Backup(const AppPaths& paths, const QString& password, const QString& dir) {
    const QList<StoreEntry> stores = Stores(paths);
    const QString target = QDir::cleanPath(QDir(dir).absolutePath());
    for (const StoreEntry& s : stores)
        if (QFileInfo::exists(QDir(target).filePath(s.name)))
            throw DataError(
                QStringLiteral("%1 holds a backup already; nothing was written").arg(Shown(target)));
    // The finished folder takes the place of the given one in one step, so that one holds
    // nothing else.
    if (QFileInfo::exists(target) &&
        (!QFileInfo(target).isDir() ||
         !QDir(target).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)))
        throw DataError(
            QStringLiteral(
                "%1 is not an empty folder; a backup goes into a new or empty folder; nothing was written")
                .arg(Shown(target)));
    if (QFileInfo::exists(RestoreJournalPath(paths)))
        throw StoreUnusable(Shown(RestoreJournalPath(paths)),
                            QStringLiteral("a restore was cut short and is not finished yet"));
    const StoreLock::Shared inUse(paths.dataFolder());
    // Both stores are checked before either is copied: a backup is of both or of none.
    for (const StoreEntry& s : stores)
        StoreCheck::Require(s.live, s.kind);
    const QString parent = QFileInfo(target).absolutePath();
    const QString name = QFileInfo(target).fileName();
    RemoveStaleWork(parent, name);
    const QString work = QDir(parent).filePath(name + kWorkMark + QString::number(::getpid()));
    if (!QDir().mkpath(work))
        throw DataError(QStringLiteral("The folder %1 cannot be made").arg(Shown(work)));
    QStringList written;
    try {
        for (const StoreEntry& s : stores) {
            Connection c(QStringLiteral("dbBackup"));
            c.setStore(s.live, password);
            c.open();
            CopyStore(c, QDir(work).filePath(s.name), s.kind);
            written << QDir(target).filePath(s.name);
            Step(QStringLiteral("copied ") + s.name);
        }
        Sync(work);
        if (QFileInfo::exists(target) && !QDir().rmdir(target))
            throw DataError(
                QStringLiteral("The folder %1 could not be replaced by the backup").arg(Shown(target)));
        if (!QDir().rename(work, target))
            throw DataError(
                QStringLiteral("The backup folder %1 could not be named %2").arg(Shown(work), Shown(target)));
        Sync(parent);
    } catch (...) {
        QDir(work).removeRecursively();
        throw;
    }
    return written;
}

QStringList Restore(const AppPaths& paths, const QString& dir, const QDateTime& now) {
    const QList<StoreEntry> stores = Stores(paths);
    const QString journalPath = RestoreJournalPath(paths);
    // Nothing is replaced unless both copies would be usable stores.
    for (const StoreEntry& s : stores)
        StoreCheck::Require(QDir(dir).filePath(s.name), s.kind, StoreUse::Copy);
    // No program may use the stores while they are swapped: each holds the lock file shared.
    const StoreLock::Exclusive alone(paths.dataFolder());
    if (QFileInfo::exists(journalPath))
        throw StoreUnusable(Shown(journalPath),
                            QStringLiteral("a restore was cut short and is not finished yet"));
    {
        // A connection opened without the lock file (a tool, an older program) is found by
        // SQLite's own lock: leaving the write-ahead journal needs every other connection gone.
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
            held.push_back(std::move(db));
        }
        // Closed before the files move: a handle on a renamed store would still write its
        // journal under the store's old name.
    }
    const QString stamp = now.toString(QStringLiteral("yyyyMMdd-HHmmss"));
    Journal j;
    j.from = QDir::cleanPath(QDir(dir).absolutePath());
    for (const StoreEntry& s : stores)
        j.swaps.append(
            {s.live, s.live + QStringLiteral(".restoring"), s.live + QStringLiteral(".replaced-") + stamp});
    const auto failed = [&](const QString& reason, const QString& outcome) {
        return DataError(
            QStringLiteral("The restore from %1 failed: %2; %3").arg(Shown(j.from), reason, outcome));
    };
    for (const Journal::Swap& s : j.swaps)
        if (Exists(s.keep))
            throw failed(QStringLiteral("%1 exists already").arg(Shown(s.keep)),
                         QStringLiteral("nothing was replaced"));
    // Staged first, beside the stores: a restore cut short before it is ready leaves the stores
    // as they were, one cut short after is carried to its end.
    WriteJournal(journalPath, j);
    try {
        for (int i = 0; i < stores.size(); ++i) {
            const Journal::Swap& s = j.swaps.at(i);
            QFile::remove(s.staged);
            QFile copy(QDir(dir).filePath(stores.at(i).name));
            if (!copy.copy(s.staged))
                throw DataError(QStringLiteral("the copy %1 could not be written beside the store: %2")
                                    .arg(Shown(copy.fileName()), copy.errorString()));
            if (const QString p = StoreCheck::Problem(s.staged, stores.at(i).kind, StoreUse::Copy);
                !p.isEmpty())
                throw DataError(
                    QStringLiteral("the copy staged as %1 failed its check: %2").arg(Shown(s.staged), p));
            if (!Sync(s.staged))
                throw DataError(QStringLiteral("the copy staged as %1 could not be written to the disk")
                                    .arg(Shown(s.staged)));
        }
        Step(QStringLiteral("staged"));
        j.ready = true;
        WriteJournal(journalPath, j);
        Step(QStringLiteral("ready"));
    } catch (const DataError& e) {
        RemoveStaged(j);
        QFile::remove(journalPath);
        throw failed(e.message(), QStringLiteral("nothing was replaced, both stores are as they were"));
    }
    QStringList kept;
    QList<bool> hadStore;
    int done = 0;
    try {
        for (int i = 0; i < stores.size(); ++i) {
            const Journal::Swap& s = j.swaps.at(i);
            hadStore << Exists(s.live);
            ++done; // from here this store may need to be put back
            if (hadStore.last()) {
                if (!QFile::rename(s.live, s.keep))
                    throw DataError(
                        QStringLiteral("%1 could not be kept as %2").arg(Shown(s.live), Shown(s.keep)));
                Step(QStringLiteral("kept ") + stores.at(i).name);
            }
            if (!QFile::rename(s.staged, s.live))
                throw DataError(
                    QStringLiteral("the copy could not be put in place of %1").arg(Shown(s.live)));
            Step(QStringLiteral("replaced ") + stores.at(i).name);
            if (Exists(s.keep))
                kept << s.keep;
        }
    } catch (const DataError& e) {
        bool undone = true;
        for (int i = done - 1; i >= 0; --i)
            undone = UndoSwap(j.swaps.at(i), hadStore.at(i)) && undone;
        if (!undone)
            throw failed(e.message(),
                         QStringLiteral("it will be finished at the next start of the program or of a "
                                        "zelmarctl command"));
        RemoveStaged(j);
        QFile::remove(journalPath);
        throw failed(
            e.message(),
            QStringLiteral("the stores replaced so far were put back, both stores are as they were"));
    }
    Sync(paths.dataFolder());
    QFile::remove(journalPath);
    Sync(paths.dataFolder());
    return kept;
}

QString FinishCutShortRestore(const AppPaths& paths) {
    const QString journalPath = RestoreJournalPath(paths);
    if (!QFileInfo::exists(journalPath))
        return {};
    const StoreLock::Exclusive alone(paths.dataFolder(), Connection::BusyTimeoutMs);
    // Another program may have finished it while this one waited.
    if (!QFileInfo::exists(journalPath))
        return {};
    const Journal j = ReadJournal(journalPath);
    QString said;
    if (!j.ready) {
        RemoveStaged(j);
        said = QStringLiteral(
                   "A restore of the stores from %1 was cut short before either store was replaced; it was "
                   "undone: both stores are as they were")
                   .arg(Shown(j.from));
    } else {
        for (const Journal::Swap& s : j.swaps)
            if (const QString problem = FinishSwap(s); !problem.isEmpty())
                throw StoreUnusable(
                    Shown(journalPath),
                    QStringLiteral("a restore of the stores from %1 was cut short and cannot be "
                                   "finished: %2")
                        .arg(Shown(j.from), problem));
        said = QStringLiteral(
                   "A restore of the stores from %1 was cut short while the stores were replaced; it was "
                   "finished: both stores now hold the backup")
                   .arg(Shown(j.from));
    }
    Sync(paths.dataFolder());
    if (!QFile::remove(journalPath))
        throw StoreUnusable(Shown(journalPath),
                            QStringLiteral("the journal of a restore cut short cannot be removed"));
    return said;
}

QString DailyBackupFolder(const AppPaths& paths) {
    return QDir(paths.dataFolder()).filePath(QStringLiteral("Backup"));
}

QString TakeDailyBackup(const AppPaths& paths, const QString& password, const QDate& today, int keep) {
    const QDir root(DailyBackupFolder(paths));
    const QString name = today.toString(Qt::ISODate);
    // Working folders of days whose backup was cut short.
    RemoveStaleWork(root.path(), QString());
    QString written;
    if (!root.exists(name)) {
        try {
            Backup(paths, password, root.filePath(name));
            written = root.filePath(name);
        } catch (const StoreUnusable&) {
            throw;
        } catch (const DataError&) {
            // Another program started today may have taken it meanwhile.
            if (!QFileInfo::exists(root.filePath(name + QLatin1Char('/') + StoreFileNames().first())))
                throw;
        }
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
