#include "StoreCheck.h"
#include "data/Connection.h"
#include "data/DataError.h"
#include "store/MainSchema.h"
#include "store/TableStoreSchema.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QStorageInfo>
#include <cerrno>
#include <functional>
#include <sqlite3.h>

namespace {

// A read-only handle: the check never writes, so it cannot spoil a damaged store further or
// checkpoint another program's journal into it.
struct ReadOnlyStore {
    sqlite3* db = nullptr;
    explicit ReadOnlyStore(const QString& file) {
        sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
        if (db) {
            sqlite3_extended_result_codes(db, 1);
            sqlite3_busy_timeout(db, Connection::BusyTimeoutMs);
        }
    }
    ~ReadOnlyStore() { sqlite3_close_v2(db); }
};

struct Failure {
    int code = SQLITE_OK; // extended
    int systemError = 0;
    QString text;
};

Failure FailureOf(sqlite3* db) {
    if (!db)
        return {SQLITE_NOMEM, 0, QStringLiteral("out of memory")};
    return {sqlite3_extended_errcode(db), sqlite3_system_errno(db), QString::fromUtf8(sqlite3_errmsg(db))};
}

// Runs a query and hands each row's first two columns as text; false with the failure.
bool Rows(sqlite3* db, const char* sql, const std::function<void(const QString&, const QString&)>& row,
          Failure* failure) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK) {
        *failure = FailureOf(db);
        return false;
    }
    const auto text = [st](int i) {
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i)));
    };
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW)
        row(text(0), sqlite3_column_count(st) > 1 ? text(1) : QString());
    if (rc != SQLITE_DONE)
        *failure = FailureOf(db);
    sqlite3_finalize(st);
    return rc == SQLITE_DONE;
}

QString KindName(StoreKind kind) {
    return kind == StoreKind::Main ? QStringLiteral("main store") : QStringLiteral("table store");
}

QList<const TableDef*> Wanted(StoreKind kind) {
    return kind == StoreKind::Main ? MainSchema::AllTables() : TableStoreSchema::AllTables();
}

QString Shown(const QString& path) {
    return QDir::toNativeSeparators(path);
}

QString FolderOf(const QString& file) {
    return QFileInfo(file).absolutePath();
}

// What a failed read of a store file says about its cause. Only a store whose pages SQLite
// finds wrong is called damaged: a full disk, a read-only folder, a lock or a left journal are
// named as what they are, so that the user mends the right thing.
QString Cause(const QString& file, const Failure& f) {
    const int primary = f.code & 0xff;
    const QStorageInfo disk(FolderOf(file));
    if (primary == SQLITE_FULL || f.systemError == ENOSPC ||
        ((primary == SQLITE_IOERR || primary == SQLITE_CANTOPEN) && disk.isValid() &&
         disk.bytesAvailable() < 64 * 1024))
        return QStringLiteral("the disk is full (%1)").arg(f.text);
    if (f.code == SQLITE_READONLY_ROLLBACK) {
        const QString journal = file + QStringLiteral("-journal");
        return QStringLiteral(
                   "a journal of an unfinished write lies beside it (%1); a store with such a journal is "
                   "not opened until the journal is put back or moved away")
            .arg(Shown(journal));
    }
    if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED)
        return QStringLiteral("the store is locked by another program (waited %1 seconds)")
            .arg(Connection::BusyTimeoutMs / 1000);
    if (primary == SQLITE_READONLY || primary == SQLITE_CANTOPEN || f.systemError == EROFS ||
        f.systemError == EACCES || f.systemError == EPERM) {
        if (!QFileInfo(FolderOf(file)).isWritable())
            return QStringLiteral("the folder %1 is read-only (%2)").arg(Shown(FolderOf(file)), f.text);
        if (!QFileInfo(file).isReadable() || f.systemError == EACCES || f.systemError == EPERM)
            return QStringLiteral("no permission to use the store (%1)").arg(f.text);
        if (!QFileInfo(file).isWritable())
            return QStringLiteral("the file is read-only");
        return QStringLiteral("the store cannot be opened: %1").arg(f.text);
    }
    if (primary == SQLITE_NOTADB)
        return QStringLiteral("the file is not an SQLite store");
    if (primary == SQLITE_CORRUPT)
        return QStringLiteral("the store is damaged: %1").arg(f.text);
    if (primary == SQLITE_IOERR)
        return QStringLiteral("the store cannot be read (input/output error: %1)").arg(f.text);
    return QStringLiteral("the store cannot be read: %1").arg(f.text);
}

// Empty when every table of the kind is present, else which are missing.
QString MissingTables(const QSet<QString>& present, StoreKind kind) {
    QStringList missing;
    const auto wanted = Wanted(kind);
    for (const TableDef* t : wanted)
        if (!present.contains(t->name))
            missing << t->name;
    if (missing.isEmpty())
        return {};
    const QString list = missing.size() > 4
                             ? missing.mid(0, 4).join(QStringLiteral(", ")) + QStringLiteral(", ...")
                             : missing.join(QStringLiteral(", "));
    return QStringLiteral("not a %1: %2 of its %3 tables are missing (%4)")
        .arg(KindName(kind))
        .arg(missing.size())
        .arg(wanted.size())
        .arg(list);
}

// Empty when each table has every column declared for it, else the table and its missing columns.
// `columns` holds each present table's columns; SQLite matches names case-blind, PostgreSQL not.
QString MissingColumns(const QHash<QString, QStringList>& columns, StoreKind kind, Qt::CaseSensitivity cs) {
    QStringList lacks;
    for (const TableDef* t : Wanted(kind)) {
        const QStringList present = columns.value(t->name);
        QStringList missing;
        for (const ColumnDef& col : t->columns)
            if (!present.contains(col.name, cs))
                missing << col.name;
        if (!missing.isEmpty())
            lacks << QStringLiteral("the table %1 lacks its column%2 %3")
                         .arg(t->name, missing.size() > 1 ? QStringLiteral("s") : QString(),
                              missing.join(QStringLiteral(", ")));
    }
    if (lacks.isEmpty())
        return {};
    return QStringLiteral("not a %1 of this program: %2")
        .arg(KindName(kind), lacks.join(QStringLiteral("; ")));
}

QString Examine(const QString& file, StoreKind kind) {
    ReadOnlyStore store(file);
    Failure failure;
    if (!store.db || sqlite3_errcode(store.db) != SQLITE_OK)
        return Cause(file, FailureOf(store.db));
    QSet<QString> tables;
    if (!Rows(
            store.db, "SELECT name FROM sqlite_master WHERE type = 'table'",
            [&](const QString& name, const QString&) { tables.insert(name); }, &failure))
        return Cause(file, failure);
    if (const QString missing = MissingTables(tables, kind); !missing.isEmpty())
        return missing;
    QHash<QString, QStringList> columns;
    if (!Rows(
            store.db,
            "SELECT m.name, p.name FROM sqlite_master AS m JOIN pragma_table_info(m.name) AS p WHERE m.type "
            "= 'table'",
            [&](const QString& table, const QString& column) { columns[table] << column; }, &failure))
        return Cause(file, failure);
    if (const QString missing = MissingColumns(columns, kind, Qt::CaseInsensitive); !missing.isEmpty())
        return missing;
    QStringList findings;
    if (!Rows(
            store.db, "PRAGMA quick_check", [&](const QString& line, const QString&) { findings << line; },
            &failure))
        return Cause(file, failure);
    if (findings != QStringList{QStringLiteral("ok")})
        return QStringLiteral("the store is damaged: %1").arg(findings.value(0));
    return {};
}

} // namespace

namespace StoreCheck {

QString Problem(const QString& file, StoreKind kind, StoreUse use) {
    // A store that is used keeps its write-ahead journal beside it: a folder it cannot be
    // written in is the cause, whatever the file's own rights.
    if (use == StoreUse::Live && QFileInfo::exists(file) && !QFileInfo(FolderOf(file)).isWritable())
        return QStringLiteral("the folder %1 is read-only; the store cannot be written there")
            .arg(Shown(FolderOf(file)));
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
        // The server's own catalogue: the information schema leaves out the tables the user
        // has no privilege on, which would pass for missing tables.
        const QList<QVariantList> schema = c.select(QStringLiteral("SELECT current_schema()"));
        if (schema.isEmpty() || schema.first().value(0).isNull())
            return QStringLiteral("no privilege: the user %1 may not use the schema of the database")
                .arg(c.location().user);
        QSet<QString> tables;
        QStringList denied;
        const QList<QVariantList> rows = c.select(QStringLiteral(
            "SELECT c.relname, has_table_privilege(c.oid, 'SELECT') AND has_table_privilege(c.oid, 'INSERT') "
            "AND has_table_privilege(c.oid, 'UPDATE') AND has_table_privilege(c.oid, 'DELETE') "
            "FROM pg_catalog.pg_class c JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace "
            "WHERE n.nspname = current_schema() AND c.relkind IN ('r', 'p', 'v')"));
        QHash<QString, bool> allowed;
        for (const QVariantList& r : rows) {
            tables.insert(r.value(0).toString());
            allowed.insert(r.value(0).toString(), r.value(1).toBool());
        }
        if (const QString missing = MissingTables(tables, kind); !missing.isEmpty())
            return missing;
        const auto wanted = Wanted(kind);
        for (const TableDef* t : wanted)
            if (!allowed.value(t->name))
                denied << t->name;
        if (!denied.isEmpty())
            return QStringLiteral("no privilege: the user %1 may not read and write %2 of the %3 tables (%4)")
                .arg(c.location().user)
                .arg(denied.size())
                .arg(wanted.size())
                .arg(denied.size() > 4 ? denied.mid(0, 4).join(QStringLiteral(", ")) + QStringLiteral(", ...")
                                       : denied.join(QStringLiteral(", ")));
        QHash<QString, QStringList> columns;
        for (const QVariantList& r : c.select(QStringLiteral(
                 "SELECT c.relname, a.attname FROM pg_catalog.pg_attribute a "
                 "JOIN pg_catalog.pg_class c ON c.oid = a.attrelid "
                 "JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace "
                 "WHERE n.nspname = current_schema() AND c.relkind IN ('r', 'p') AND a.attnum > 0 "
                 "AND NOT a.attisdropped")))
            columns[r.value(0).toString()] << r.value(1).toString();
        if (const QString missing = MissingColumns(columns, kind, Qt::CaseSensitive); !missing.isEmpty())
            return missing;
        // What can still be wrong is a table that cannot be read after all, so each is read once.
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

void Require(const QString& file, StoreKind kind, StoreUse use) {
    const QString p = Problem(file, kind, use);
    if (!p.isEmpty())
        throw StoreUnusable(QDir::toNativeSeparators(file), p);
}

} // namespace StoreCheck
