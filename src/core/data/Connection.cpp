#include "Connection.h"
#include "data/DataError.h"
#include "data/Dataset.h"
#include <QDir>
#include <atomic>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>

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

void Connection::setStore(const QString& file, const QString& password)
{
    m_file = file;
    m_password = password;
}

QString Connection::maskedConnectionText() const
{
    return QStringLiteral("Driver=QSQLITE;Database=%1;Password=*******;").arg(QDir::toNativeSeparators(m_file));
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
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("the file cannot be read: %1").arg(f.errorString());
    if (f.read(16) != QByteArray("SQLite format 3", 16))
        return QStringLiteral("the file is not an SQLite store");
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

void Connection::raise(const QString& context, const QSqlError& error) const
{
    bool numeric = false;
    const int code = error.nativeErrorCode().toInt(&numeric);
    const QString fault = numeric ? StoreFault(code, m_busyTimeoutMs) : QString();
    if (!fault.isEmpty())
        throw StoreUnusable(QDir::toNativeSeparators(m_file), fault);
    throw DataError(QStringLiteral("%1: %2").arg(context, error.text()));
}

void Connection::runPlain(const QString& sql, const QString& context)
{
    QSqlQuery q(database());
    if (!q.exec(sql))
        raise(context, q.lastError());
}

void Connection::openFile(bool create)
{
    if (isOpen())
        return;
    if (m_file.isEmpty())
        throw DataError(QStringLiteral("%1: no store file given").arg(m_name));
    const QString shown = QDir::toNativeSeparators(m_file);
    if (create) {
        if (QFileInfo::exists(m_file))
            throw DataError(QStringLiteral("The store %1 exists already; it is left as it is").arg(shown));
    } else if (const QString problem = FileProblem(m_file); !problem.isEmpty()) {
        throw StoreUnusable(shown, problem);
    }
    QSqlDatabase db = database();
    db.setDatabaseName(m_file);
    db.setPassword(m_password);
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(m_busyTimeoutMs));
    if (!db.open())
        raise(m_name, db.lastError());
    try {
        // Reading the catalogue proves the file is a store and not some other file.
        runPlain(QStringLiteral("SELECT COUNT(*) FROM sqlite_master"), m_name);
        runPlain(QStringLiteral("PRAGMA journal_mode=WAL"), m_name);
        runPlain(QStringLiteral("PRAGMA synchronous=NORMAL"), m_name);
        runPlain(QStringLiteral("PRAGMA foreign_keys=OFF"), m_name);
    } catch (...) {
        db.close();
        throw;
    }
}

void Connection::close()
{
    if (!isOpen())
        return;
    emit closing();
    const QList<Dataset*> sets = m_datasets;
    for (Dataset* ds : sets)
        ds->close();
    if (m_depth > 0) {
        QSqlQuery(database()).exec(QStringLiteral("ROLLBACK"));
        m_depth = 0;
        m_rollbackOnly = false;
        m_posted.clear();
    }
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

void Connection::execute(const QString& sql, const QVariantMap& params)
{
    ensureOpen();
    QStringList names;
    const QString positional = ToPositional(sql, &names);
    QSqlQuery q(database());
    if (!q.prepare(positional))
        raise(m_name, q.lastError());
    beforeWrite(m_name);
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
        q.bindValue(i, it.value());
    }
    if (!q.exec()) {
        try {
            raise(m_name, q.lastError());
        } catch (DataError& e) {
            e.markFailsTheUnit();
            abandonUnit(e.message());
            throw;
        }
    }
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

void Connection::beginTransaction()
{
    ensureOpen();
    if (m_depth == 0) {
        // The write lock is taken at the start: a unit that first reads and then writes would
        // otherwise fail at its first write when another program wrote in between.
        runPlain(QStringLiteral("BEGIN IMMEDIATE"), QStringLiteral("%1: cannot start a transaction").arg(m_name));
        m_rollbackOnly = false;
        m_posted.clear();
    }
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
        endOutermost(false);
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
        endOutermost(false);
        try {
            raise(QStringLiteral("%1: commit failed").arg(m_name), e);
        } catch (DataError& failed) {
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
    if (!committed)
        QSqlQuery(database()).exec(QStringLiteral("ROLLBACK"));
    m_depth = 0;
    m_rollbackOnly = false;
    m_abandonedBecause.clear();
    if (committed)
        m_posted.clear();
    // After a rollback the list stays for the caller that reloads; the next BEGIN clears it.
}
