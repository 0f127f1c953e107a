#include "StoreCheck.h"
#include "data/Connection.h"
#include "data/DataError.h"
#include "store/MainSchema.h"
#include "store/TableStoreSchema.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <sqlite3.h>

namespace {

// A read-only handle: the check never writes, so it cannot spoil a damaged store further or
// checkpoint another program's journal into it.
struct ReadOnlyStore {
    sqlite3* db = nullptr;
    explicit ReadOnlyStore(const QString& file) {
        sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
        if (db)
            sqlite3_busy_timeout(db, Connection::BusyTimeoutMs);
    }
    ~ReadOnlyStore() { sqlite3_close_v2(db); }
    QString error() const {
        return db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("out of memory");
    }
};

// Runs a query of one text column; false with the driver's message on failure.
bool Rows(sqlite3* db, const char* sql, QStringList* rows, QString* error) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK) {
        *error = QString::fromUtf8(sqlite3_errmsg(db));
        return false;
    }
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW)
        *rows << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    if (rc != SQLITE_DONE)
        *error = QString::fromUtf8(sqlite3_errmsg(db));
    sqlite3_finalize(st);
    return rc == SQLITE_DONE;
}

QString KindName(StoreKind kind) {
    return kind == StoreKind::Main ? QStringLiteral("main store") : QStringLiteral("table store");
}

} // namespace

namespace StoreCheck {

// Empty when every table of the kind is present, else which are missing.
static QString MissingTables(const QStringList& tables, StoreKind kind) {
    const QSet<QString> present(tables.begin(), tables.end());
    QStringList missing;
    const auto wanted = kind == StoreKind::Main ? MainSchema::AllTables() : TableStoreSchema::AllTables();
    for (const TableDef* t : wanted)
        if (!present.contains(t->name))
            missing << t->name;
    if (!missing.isEmpty()) {
        const QString list = missing.size() > 4
                                 ? missing.mid(0, 4).join(QStringLiteral(", ")) + QStringLiteral(", ...")
                                 : missing.join(QStringLiteral(", "));
        return QStringLiteral("not a %1: %2 of its %3 tables are missing (%4)")
            .arg(KindName(kind))
            .arg(missing.size())
            .arg(wanted.size())
            .arg(list);
    }
    return {};
}

static QString Examine(const QString& file, StoreKind kind) {
    ReadOnlyStore store(file);
    if (!store.db)
        return QStringLiteral("the store cannot be opened: %1").arg(store.error());
    QStringList tables;
    QString error;
    if (!Rows(store.db, "SELECT name FROM sqlite_master WHERE type = 'table'", &tables, &error))
        return QStringLiteral("the store is damaged: %1").arg(error);
    if (const QString missing = MissingTables(tables, kind); !missing.isEmpty())
        return missing;
    QStringList findings;
    if (!Rows(store.db, "PRAGMA quick_check", &findings, &error))
        return QStringLiteral("the store is damaged: %1").arg(error);
    if (findings != QStringList{QStringLiteral("ok")})
        return QStringLiteral("the store is damaged: %1").arg(findings.value(0));
    return {};
}

QString Problem(const QString& file, StoreKind kind) {
    if (const QString p = Connection::FileProblem(file); !p.isEmpty())
        return p;
    // Opening a store that keeps a write-ahead journal makes its two side files; a refused store
    // is left as it was found, without them.
    const QString wal = file + QStringLiteral("-wal"), shm = file + QStringLiteral("-shm");
    const bool sideFilesBefore = QFile::exists(wal) || QFile::exists(shm);
    const QString problem = Examine(file, kind);
    if (!problem.isEmpty() && !sideFilesBefore && QFileInfo(wal).size() == 0) {
        QFile::remove(wal);
        QFile::remove(shm);
    }
    return problem;
}

QString ServerProblem(Connection& c, StoreKind kind) {
    try {
        if (const QString missing = MissingTables(c.storedTableNames(), kind); !missing.isEmpty())
            return missing;
        // The server keeps its own pages whole; what can still be wrong is a table this user may
        // not read, so each is read once.
        const auto wanted = kind == StoreKind::Main ? MainSchema::AllTables() : TableStoreSchema::AllTables();
        for (const TableDef* t : wanted)
            c.select(QStringLiteral("SELECT 1 FROM \"%1\" LIMIT 1").arg(t->name));
    } catch (const StoreUnusable&) {
        throw;
    } catch (const DataError& e) {
        return QStringLiteral("the store cannot be read: %1").arg(e.message());
    }
    return {};
}

void RequireOnServer(Connection& c, StoreKind kind) {
    const QString p = ServerProblem(c, kind);
    if (!p.isEmpty()) {
        c.close();
        throw StoreUnusable(c.location().shownName(), p);
    }
}

void Require(const QString& file, StoreKind kind) {
    const QString p = Problem(file, kind);
    if (!p.isEmpty())
        throw StoreUnusable(QDir::toNativeSeparators(file), p);
}

} // namespace StoreCheck
