#include "Connection.h"
#include "data/DataError.h"
#include "data/Dataset.h"
#include "data/SqlDialect.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <atomic>
#include <functional>
#include <utility>
#ifdef ZELMAR_HAVE_LIBPQ
#include <libpq-fe.h>
#endif

Connection::Connection(const QString& name, QObject* parent) : QObject(parent), m_name(name)
{
    static std::atomic<int> serial = 0;
    // Qt connection names must be unique per process; tests build many data modules.
    setObjectName(name);
    m_name = name;
    // A backup may make its connections on a worker thread while the program makes others.
    m_qtName = QStringLiteral("%1#%2").arg(name).arg(++serial);
    QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_qtName);
}

Connection::~Connection()
{
    close();
    QSqlDatabase::removeDatabase(m_qtName);
}

void Connection::setStore(const StoreLocation& where, const QString& password)
{
    const QString driver = SqlDialect::DriverName(where.engine);
    if (database().driverName() != driver) {
        // The Qt connection carries its driver: an engine change needs a new one.
        close();
        QSqlDatabase::removeDatabase(m_qtName);
        QSqlDatabase::addDatabase(driver, m_qtName);
    }
    m_where = where;
    m_password = password;
}

QString Connection::maskedConnectionText() const
{
    if (m_where.isServer())
        return QStringLiteral("Driver=QPSQL;Host=%1;Port=%2;Database=%3;User=%4;Password=*******;")
            .arg(m_where.host)
            .arg(m_where.port)
            .arg(m_where.database, m_where.user);
    return QStringLiteral("Driver=QSQLITE;Database=%1;Password=*******;").arg(QDir::toNativeSeparators(m_where.file));
}

QSqlDatabase Connection::database() const
{
    return QSqlDatabase::database(m_qtName, false);
}

bool Connection::isOpen() const
{
    return database().isOpen();
}

QString Connection::FileProblem(const QString& file)
{
    const QFileInfo fi(file);
    if (!fi.exists())
        return QStringLiteral("the file does not exist");
    if (!fi.isFile())
        return QStringLiteral("this is not a file");
    if (fi.size() == 0)
        return QStringLiteral("the file is empty (0 bytes), not a store");
    // Judged without opening the file: closing any handle on a store in a process that holds
    // SQLite connections to it drops that process's locks, and another program would then take
    // the store for unused. Whether it is an SQLite file is found by SQLite's first read.
    if (!fi.isReadable())
        return QStringLiteral("the file cannot be read (no permission)");
    if (!fi.isWritable())
        return QStringLiteral("the file is read-only");
    return {};
}

void Connection::open()
{
    openFile(false);
}

void Connection::createAndOpen()
{
    openFile(true);
}

// SQLite's primary result codes that say the store itself cannot be used.
static QString StoreFault(int code, int waitedMs)
{
    switch (code & 0xff) {
    case 5: // SQLITE_BUSY
    case 6: // SQLITE_LOCKED
        return QStringLiteral("the store is locked by another program (waited %1 seconds)").arg(waitedMs / 1000);
    case 8: // SQLITE_READONLY
        return QStringLiteral("the store cannot be written (read-only)");
    case 10: // SQLITE_IOERR
        return QStringLiteral("the store cannot be read or written (input/output error)");
    case 11: // SQLITE_CORRUPT
        return QStringLiteral("the store is damaged (database disk image is malformed)");
    case 13: // SQLITE_FULL
        return QStringLiteral("the disk is full");
    case 14: // SQLITE_CANTOPEN
        return QStringLiteral("the store cannot be opened");
    case 26: // SQLITE_NOTADB
        return QStringLiteral("the file is not an SQLite store");
    default:
        return {};
    }
}

// SQLSTATE classes of a PostgreSQL server that say the store itself cannot be used.
static QString ServerFault(const QSqlError& error)
{
    const QString state = error.nativeErrorCode();
    if (state == QLatin1String("55P03"))
        return QStringLiteral("the store is locked by another workstation (waited %1 seconds)").arg(Connection::BusyTimeoutMs / 1000);
    if (state.startsWith(QLatin1String("08")) || state.startsWith(QLatin1String("57P")))
        return QStringLiteral("the server cannot be reached: %1").arg(error.databaseText());
    if (state == QLatin1String("3D000"))
        return QStringLiteral("the database does not exist on the server");
    if (state.startsWith(QLatin1String("28")))
        return QStringLiteral("the server refused the user name or password");
    if (state == QLatin1String("25006"))
        return QStringLiteral("the store cannot be written (read-only)");
    if (state == QLatin1String("53100"))
        return QStringLiteral("the server's disk is full");
    if (state.startsWith(QLatin1String("XX")))
        return QStringLiteral("the store is damaged: %1").arg(error.databaseText());
    if (error.type() == QSqlError::ConnectionError)
        return QStringLiteral("the connection to the server failed: %1").arg(error.databaseText());
    return {};
}

bool Connection::sessionGone(const QSqlError& error) const {
    if (!m_where.isServer())
        return false;
    const QString state = error.nativeErrorCode();
    // Connection exceptions, and the server shutting down or ending this session.
    if (state.startsWith(QLatin1String("08")) || state == QLatin1String("57P01") ||
        state == QLatin1String("57P02") || state == QLatin1String("57P03"))
        return true;
    const QSqlDatabase db = database();
    if (!db.isOpen())
        return true;
#ifdef ZELMAR_HAVE_LIBPQ
    // A session that died without a word (a server killed, a network gone) gives no state at all.
    const QVariant h = db.driver() ? db.driver()->handle() : QVariant();
    if (h.isValid() && qstrcmp(h.typeName(), "PGconn*") == 0) {
        const PGconn* pg = *static_cast<PGconn* const*>(h.constData());
        return !pg || PQstatus(pg) != CONNECTION_OK;
    }
#endif
    return false;
}

void Connection::noteLost(bool duringWrite) {
    m_sessionLost = true;
    m_reopenAfterLoss = true;
    if (m_depth <= 0)
        return;
    // Whether any write of the unit had reached the server: if none had, the unit can run again
    // from its start on a new session without doing anything twice.
    const int written = m_writes - m_writesAtBegin - (duringWrite ? 1 : 0);
    if (!m_lostInUnit)
        m_lostBeforeWriting = written <= 0;
    m_lostInUnit = true;
    m_rollbackOnly = true;
    // The lost session is the cause, whatever failed first on the way to finding it.
    m_abandonedBecause = ConnectionLost::Reason;
}

void Connection::dropSession() {
    m_sessionLost = false;
    m_started = false;
    QSqlDatabase db = database();
    if (db.isOpen())
        db.close();
}

void Connection::throwLost() const {
    ConnectionLost e(m_where.shownName());
    // Inside a unit the loss is never ignored on the way up: nothing of the unit may be kept.
    if (m_depth > 0)
        e.markFailsTheUnit();
    throw e;
}

void Connection::ensureOpen() {
    if (m_sessionLost) {
        if (m_depth > 0)
            throwLost();
        dropSession();
    }
    if (!isOpen())
        open();
}

void Connection::raise(const QString& context, const QSqlError& error) {
    if (m_where.isServer()) {
        if (sessionGone(error)) {
            noteLost(m_writeFailing);
            throwLost();
        }
        const QString fault = ServerFault(error);
        if (!fault.isEmpty())
            throw StoreUnusable(m_where.shownName(), fault);
        throw DataError(QStringLiteral("%1: %2").arg(context, error.text()));
    }
    bool numeric = false;
    const int code = error.nativeErrorCode().toInt(&numeric);
    const QString fault = numeric ? StoreFault(code, m_busyTimeoutMs) : QString();
    if (!fault.isEmpty())
        throw StoreUnusable(QDir::toNativeSeparators(m_where.file), fault);
    throw DataError(QStringLiteral("%1: %2").arg(context, error.text()));
}

void Connection::runPlain(const QString& sql, const QString& context)
{
    QSqlQuery q(database());
    if (!q.exec(sql))
        raise(context, q.lastError());
}

// Runs a new session's set-up; a store that refuses it is closed again, so nothing half-set is used.
static void StartSession(QSqlDatabase db, const QStringList& statements, const std::function<void(const QString&)>& run)
{
    try {
        for (const QString& s : statements)
            run(s);
    } catch (...) {
        db.close();
        throw;
    }
}

void Connection::openServer()
{
    if (m_where.database.isEmpty())
        throw DataError(QStringLiteral("%1: no database given").arg(m_name));
    QSqlDatabase db = database();
    db.setHostName(m_where.host);
    db.setPort(m_where.port);
    db.setDatabaseName(m_where.database);
    db.setUserName(m_where.user);
    db.setPassword(m_password);
    db.setConnectOptions(QStringLiteral("connect_timeout=%1").arg(BusyTimeoutMs / 1000));
    if (!db.open()) {
        // After a lost session the user hears that the server cannot be reached, in plain words.
        if (m_reopenAfterLoss)
            throwLost();
        const QSqlError e = db.lastError();
        const QString fault = ServerFault(e);
        throw StoreUnusable(m_where.shownName(), fault.isEmpty() ? QStringLiteral("the server refused the connection: %1").arg(e.databaseText()) : fault);
    }
    StartSession(db, SqlDialect::SessionSetup(m_where.engine, BusyTimeoutMs), [this](const QString& s) { runPlain(s, m_name); });
    m_reopenAfterLoss = false;
    m_started = true;
}

void Connection::openFile(bool create)
{
    if (isOpen())
        return;
    if (m_depth > 0) {
        // The store was closed or its session lost inside a unit of work: a new session would run
        // the unit's remaining statements outside its transaction, each committed on its own.
        if (m_where.isServer()) {
            noteLost(false);
            throwLost();
        }
        DataError e(
            QStringLiteral("%1: the store was closed while a change was being made; nothing of it was kept")
                .arg(m_name));
        e.markFailsTheUnit();
        throw e;
    }
    if (m_where.isServer()) {
        openServer();
        return;
    }
    const QString& file = m_where.file;
    if (file.isEmpty())
        throw DataError(QStringLiteral("%1: no store file given").arg(m_name));
    const QString shown = QDir::toNativeSeparators(file);
    if (create) {
        if (QFileInfo::exists(file))
            throw DataError(QStringLiteral("The store %1 exists already; it is left as it is").arg(shown));
    } else if (const QString problem = FileProblem(file); !problem.isEmpty()) {
        throw StoreUnusable(shown, problem);
    }
    QSqlDatabase db = database();
    db.setDatabaseName(file);
    db.setPassword(m_password);
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(m_busyTimeoutMs));
    if (!db.open())
        raise(m_name, db.lastError());
    // Reading the catalogue first proves the file is a store and not some other file.
    StartSession(db, SqlDialect::SessionSetup(m_where.engine, BusyTimeoutMs), [this](const QString& s) { runPlain(s, m_name); });
    m_started = true;
}

void Connection::close()
{
    // A server session that died is no longer open to the driver, but its datasets are.
    if (!isOpen() && !m_started) {
        m_sessionLost = false;
        return;
    }
    m_started = false;
    emit closing();
    const QList<Dataset*> sets = m_datasets;
    for (Dataset* ds : sets)
        ds->close();
    if (m_depth > 0) {
        // The unit keeps its depth, so its guards unwind as a rollback, and the store stays
        // closed until it has ended.
        if (!m_sessionLost)
            QSqlQuery(database()).exec(QStringLiteral("ROLLBACK"));
        abandonUnit(
            QStringLiteral("%1: the store was closed while a change was being made; nothing of it was kept")
                .arg(m_name));
        m_rollbackOnly = true;
    }
    m_sessionLost = false;
    database().close();
}

void Connection::registerDataset(Dataset* ds)
{
    if (!m_datasets.contains(ds))
        m_datasets.append(ds);
}

void Connection::unregisterDataset(Dataset* ds)
{
    m_datasets.removeAll(ds);
    m_posted.removeAll(ds);
}

void Connection::setBusyTimeout(int ms)
{
    m_busyTimeoutMs = ms;
    if (isOpen())
        runPlain(QStringLiteral("PRAGMA busy_timeout = %1").arg(ms), m_name);
}

void Connection::notePosted(Dataset* ds)
{
    if (m_depth > 0 && !m_posted.contains(ds))
        m_posted.append(ds);
}

void Connection::abandonUnit(const QString& reason)
{
    if (m_depth <= 0)
        return;
    m_rollbackOnly = true;
    if (m_abandonedBecause.isEmpty())
        m_abandonedBecause = reason;
}

void Connection::beforeWrite(const QString& context)
{
    if (m_actionIn == 0) {
        m_actionIn = -1;
        const auto action = std::exchange(m_writeAction, nullptr);
        action();
    } else if (m_actionIn > 0) {
        --m_actionIn;
    }
    if (m_failWriteIn == 0) {
        m_failWriteIn = -1;
        DataError e(QStringLiteral("%1: the store refused the write").arg(context));
        e.markFailsTheUnit();
        abandonUnit(e.message());
        throw e;
    }
    if (m_failWriteIn > 0)
        --m_failWriteIn;
    ++m_writes;
    m_readSavepointCurrent = false;
}

void Connection::beforeRead()
{
    if (m_depth <= 0 || m_rollbackOnly || m_readSavepointCurrent)
        return;
    const QString take = SqlDialect::ReadSavepoint(m_where.engine, m_readSavepointTaken);
    if (take.isEmpty())
        return;
    runPlain(take, QStringLiteral("%1: cannot take a savepoint").arg(m_name));
    m_readSavepointTaken = true;
    m_readSavepointCurrent = true;
}

void Connection::raiseRead(const QString& context, const QSqlError& error)
{
    if (m_depth > 0 && m_readSavepointCurrent && !m_rollbackOnly && !sessionGone(error)) {
        QSqlQuery back(database());
        if (!back.exec(SqlDialect::BackToReadSavepoint(m_where.engine)))
            // The transaction cannot go on: whatever catches the read's failure, the unit ends.
            abandonUnit(QStringLiteral("%1: %2").arg(context, back.lastError().text()));
    }
    raise(context, error);
}

QString Connection::ToPositional(const QString& sql, QStringList* names)
{
    QString out;
    out.reserve(sql.size());
    QChar quote;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql.at(i);
        if (!quote.isNull()) {
            out += c;
            if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            quote = c;
            out += c;
            continue;
        }
        if (c == QLatin1Char(':') && i + 1 < sql.size() && (sql.at(i + 1).isLetter() || sql.at(i + 1) == QLatin1Char('_'))
            && (i == 0 || sql.at(i - 1) != QLatin1Char(':'))) {
            qsizetype j = i + 1;
            while (j < sql.size() && (sql.at(j).isLetterOrNumber() || sql.at(j) == QLatin1Char('_')))
                ++j;
            if (names)
                names->append(sql.mid(i + 1, j - i - 1));
            out += QLatin1Char('?');
            i = j - 1;
            continue;
        }
        out += c;
    }
    return out;
}

void Connection::prepareBound(QSqlQuery& q, const QString& sql, const QVariantMap& params, bool reading)
{
    QStringList names;
    const QString positional = ToPositional(sql, &names);
    if (!q.prepare(positional)) {
        if (reading)
            raiseRead(m_name, q.lastError());
        raiseWrite(m_name, q.lastError());
    }
    for (int i = 0; i < names.size(); ++i) {
        auto it = params.constFind(names.at(i));
        if (it == params.constEnd()) {
            // Parameter names are not case-sensitive.
            for (auto p = params.constBegin(); p != params.constEnd(); ++p)
                if (p.key().compare(names.at(i), Qt::CaseInsensitive) == 0)
                    it = p;
        }
        if (it == params.constEnd())
            throw DataError(QStringLiteral("Parameter '%1' not found").arg(names.at(i)));
        q.bindValue(i, SqlDialect::Bindable(it.value()));
    }
}

void Connection::execute(const QString& sql, const QVariantMap& params)
{
    ensureOpen();
    QSqlQuery q(database());
    QStringList names;
    ToPositional(sql, &names);
    bool ran = false;
    if (names.isEmpty()) {
        // Nothing to bind: run as it is (a server cannot prepare a schema change).
        beforeWrite(m_name);
        ran = q.exec(sql);
    } else {
        prepareBound(q, sql, params, false);
        beforeWrite(m_name);
        ran = q.exec();
    }
    if (!ran)
        raiseWrite(m_name, q.lastError());
}

void Connection::raiseWrite(const QString& context, const QSqlError& error)
{
    m_writeFailing = true;
    try {
        raise(context, error);
    } catch (DataError& e) {
        m_writeFailing = false;
        e.markFailsTheUnit();
        abandonUnit(e.message());
        throw;
    }
}

QList<QVariantList> Connection::select(const QString& sql, const QVariantMap& params) {
    try {
        return selectOnce(sql, params);
    } catch (const ConnectionLost&) {
        // Outside a unit of work a lost session is replaced and the read made once more.
        if (m_depth > 0)
            throw;
    }
    return selectOnce(sql, params);
}

QList<QVariantList> Connection::selectOnce(const QString& sql, const QVariantMap& params) {
    ensureOpen();
    beforeRead();
    QSqlQuery q(database());
    q.setForwardOnly(true);
    prepareBound(q, sql, params, true);
    if (!q.exec())
        raiseRead(m_name, q.lastError());
    QList<QVariantList> rows;
    while (q.next()) {
        QVariantList row;
        for (int i = 0; i < q.record().count(); ++i)
            row << q.value(i);
        rows << row;
    }
    return rows;
}

QStringList Connection::storedTableNames()
{
    QStringList names;
    for (const QVariantList& row : select(SqlDialect::CatalogueQuery(m_where.engine)))
        names << row.value(0).toString();
    return names;
}

void Connection::executeScript(const QStringList& statements)
{
    ensureOpen();
    for (const QString& s : statements) {
        if (s.trimmed().isEmpty())
            continue;
        QSqlQuery q(database());
        if (!q.exec(s))
            raise(QStringLiteral("%1: %2").arg(m_name, s), q.lastError());
    }
}

void Connection::startUnit() {
    // The write lock is taken at the start: a unit that first reads and then writes would
    // otherwise fail at its first write when another program wrote in between.
    const QStringList begin = SqlDialect::BeginWriteUnit(m_where.engine);
    runPlain(begin.first(), QStringLiteral("%1: cannot start a transaction").arg(m_name));
    try {
        for (qsizetype i = 1; i < begin.size(); ++i)
            runPlain(begin.at(i), QStringLiteral("%1: cannot start a transaction").arg(m_name));
    } catch (...) {
        if (!m_sessionLost)
            QSqlQuery(database()).exec(QStringLiteral("ROLLBACK"));
        throw;
    }
}

void Connection::beginTransaction()
{
    if (m_depth > 0) {
        ensureOpen();
        ++m_depth;
        return;
    }
    ++m_unitSerial;
    m_lostInUnit = false;
    m_lostBeforeWriting = false;
    try {
        ensureOpen();
        try {
            startUnit();
        } catch (const ConnectionLost&) {
            // The session died between units (a server restarted, a session ended by its
            // administrator): nothing of this unit has run, so it starts on a new session.
            dropSession();
            open();
            startUnit();
        }
    } catch (ConnectionLost& e) {
        m_lostInUnit = true;
        m_lostBeforeWriting = true;
        e.markFailsTheUnit();
        throw;
    }
    m_writesAtBegin = m_writes;
    m_rollbackOnly = false;
    m_readSavepointTaken = false;
    m_readSavepointCurrent = false;
    m_posted.clear();
    ++m_depth;
}

void Connection::commit()
{
    if (m_depth <= 0)
        throw DataError(QStringLiteral("%1: commit without a transaction").arg(m_name));
    if (m_depth > 1) {
        --m_depth;
        return;
    }
    // The outermost level: the depth stays 1 until the store has taken the unit, so nothing can
    // start a "new" transaction inside one that is still open.
    if (m_rollbackOnly) {
        const QString why = m_abandonedBecause;
        const bool lost = m_lostInUnit;
        endOutermost(false);
        if (lost) {
            ConnectionLost e(m_where.shownName());
            e.markFailsTheUnit();
            throw e;
        }
        DataError e(why.isEmpty() ? QStringLiteral("%1: the transaction was rolled back by an inner failure").arg(m_name) : why);
        e.markFailsTheUnit();
        throw e;
    }
    QSqlQuery q(database());
    if (!q.exec(QStringLiteral("COMMIT"))) {
        // SQLite keeps the transaction open after a failed COMMIT (a reader holding the lock
        // past the wait): it is rolled back here, or every later BEGIN would fail.
        const QSqlError e = q.lastError();
        q.finish();
        // Raised while the unit still stands, so a lost session is counted against it.
        try {
            raise(QStringLiteral("%1: commit failed").arg(m_name), e);
        } catch (DataError& failed) {
            endOutermost(false);
            failed.markFailsTheUnit();
            throw;
        }
    }
    endOutermost(true);
}

void Connection::rollback()
{
    if (m_depth <= 0)
        return;
    if (m_depth > 1) {
        --m_depth;
        m_rollbackOnly = true;
        return;
    }
    endOutermost(false);
}

void Connection::endOutermost(bool committed)
{
    if (!committed && !m_sessionLost && isOpen())
        QSqlQuery(database()).exec(QStringLiteral("ROLLBACK"));
    // A lost session is let go only now that the unit has ended; the next statement opens a new one.
    if (m_sessionLost)
        dropSession();
    m_depth = 0;
    m_rollbackOnly = false;
    m_abandonedBecause.clear();
    if (committed)
        m_posted.clear();
    // After a rollback the list stays for the caller that reloads; the next BEGIN clears it.
}
