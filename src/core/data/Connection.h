#pragma once
#include "data/StoreLocation.h"
#include <QObject>
#include <QSqlDatabase>
#include <QVariantMap>
#include <functional>

class QSqlError;

class Dataset;

// One store connection. Closing it closes every dataset on it; the first dataset opened
// afterwards opens it again with the same connection text.
class Connection : public QObject {
    Q_OBJECT
public:
    // `name` is the connection's own name (dbDatabase, dbRDP); it is also the Qt connection name.
    explicit Connection(const QString& name, QObject* parent = nullptr);
    ~Connection() override;

    const QString& name() const { return m_name; }

    // The store is given as separate values, never as one text parsed back, so no character of
    // the password, the path or a server name can change which store is opened.
    void setStore(const StoreLocation& where, const QString& password);
    void setStore(const QString& file, const QString& password) { setStore(StoreLocation::File(file), password); }
    void useStoreOf(const Connection& other) { setStore(other.m_where, other.m_password); }
    const StoreLocation& location() const { return m_where; }
    StoreEngine engine() const { return m_where.engine; }
    const QString& file() const { return m_where.file; }
    // For showing only: the driver, the file or server and database, the password as seven asterisks.
    QString maskedConnectionText() const;

    // How long a writer waits for another program's transaction before giving up.
    static constexpr int BusyTimeoutMs = 10000;
    // The wait of this connection; takes effect at once on an open connection.
    void setBusyTimeout(int ms);
    int busyTimeout() const { return m_busyTimeoutMs; }

    // Opens an existing store. A file that is missing, empty or not an SQLite file is refused
    // (StoreUnusable) before the driver sees it: the driver would turn it into an empty store.
    // A server store that cannot be reached or logged into is refused the same way.
    void open();
    // Why a file cannot be a store, judged from its directory entry alone, never by opening it
    // (missing, empty, unreadable, read-only); empty when it may be one.
    static QString FileProblem(const QString& file);
    // Opens a store file that does not exist yet, creating it (building new stores only). A
    // server database is never created here: its administrator makes it, empty.
    void createAndOpen();
    // Inside a unit of work the store is closed for good: the unit can only roll back, and
    // nothing opens the store again before the unit has ended.
    void close();
    bool isOpen() const;
    // Opens the store when it is closed. A server session found lost is replaced by a new one
    // here, but only between units: inside a unit it refuses (ConnectionLost), so no statement of
    // a unit ever runs outside the unit's own transaction.
    void ensureOpen();

    QSqlDatabase database() const;

    // A statement without result rows, with bound named parameters (":Name").
    void execute(const QString& sql, const QVariantMap& params = {});
    // Runs many statements in order, each without parameters (schema creation).
    void executeScript(const QStringList& statements);
    // The rows of a query with bound named parameters, each row its values in column order.
    QList<QVariantList> select(const QString& sql, const QVariantMap& params = {});
    // The names of the tables and views the store holds.
    QStringList storedTableNames();

    // Transactions nest: only the outermost level commits; a rollback at any level rolls back
    // the whole unit. The outermost level takes the write lock at once (BEGIN IMMEDIATE), so two
    // programs' units run one after the other instead of one failing half-way. On a server store
    // the same holds between workstations (see SqlDialect::BeginWriteUnit). The depth stays
    // until COMMIT has succeeded; a failed COMMIT rolls back, so the next unit starts cleanly.
    void beginTransaction();
    void commit();
    void rollback();
    int transactionDepth() const { return m_depth; }

    // Datasets that posted, deleted or read inside the running transaction: after a rollback
    // their rows in memory may hold what the store no longer has, so whoever rolls back reloads
    // them.
    void notePosted(Dataset* ds);
    QList<Dataset*> postedInTransaction() const { return m_posted; }

    // Every write statement (dataset writes, execute) passes here first.
    void beforeWrite(const QString& context);
    // Every read statement passes here before it is prepared, and its failure goes to
    // raiseRead: a read that fails inside a transaction leaves the transaction usable on every
    // engine, so a step that ignores the failure can go on writing in the same unit. Where the
    // engine needs it, the first read after a write takes a savepoint, which a failed read
    // goes back to (reads in a row share it). A failed write is not undone this way: it dooms
    // the unit.
    void beforeRead();
    [[noreturn]] void raiseRead(const QString& context, const QSqlError& error);
    // A write the store refused, at preparing or running: the error fails the unit and the
    // running transaction can only roll back.
    [[noreturn]] void raiseWrite(const QString& context, const QSqlError& error);
    // A write failed, or a step found that its event cannot have a result: the running
    // transaction can only roll back, whatever the steps in between catch. The outermost
    // commit then fails with this reason. Without a transaction it does nothing.
    void abandonUnit(const QString& reason);
    int writeCount() const { return m_writes; }
    // For tests: the write after `skip` more successful ones fails as a refused write would.
    void failNextWrite(int skip = 0) { m_failWriteIn = skip; }
    bool writeFailurePending() const { return m_failWriteIn >= 0; }
    // For tests: `action` runs just before the write after `skip` more successful ones (a
    // session ended from outside in the middle of a unit).
    void beforeWriteNumber(int skip, std::function<void()> action) {
        m_actionIn = skip;
        m_writeAction = std::move(action);
    }

    void registerDataset(Dataset* ds);
    void unregisterDataset(Dataset* ds);

    // Parses ":Name" placeholders outside quotes; returns the SQL with '?' and the names in order.
    static QString ToPositional(const QString& sql, QStringList* names);

    // Raises the driver's error: StoreUnusable when the store itself is at fault (locked past
    // the wait, read-only, damaged, gone), DataError otherwise.
    // A server session that is found lost raises ConnectionLost and dooms the running unit.
    [[noreturn]] void raise(const QString& context, const QSqlError& error);

    // Whether the last unit of work ended because its session with the server was lost, and
    // whether that happened before any of its writes (so the unit may be run again as a whole
    // on a new session). Both are cleared when the next unit starts.
    bool unitLostSession() const { return m_lostInUnit; }
    bool unitLostBeforeWriting() const { return m_lostInUnit && m_lostBeforeWriting; }
    // Counts the outermost units begun, so a dataset knows which unit its memory belongs to.
    quint64 unitSerial() const { return m_unitSerial; }

signals:
    void closing();

private:
    QString m_name;
    void openFile(bool create);
    void openServer();
    void runPlain(const QString& sql, const QString& context);
    void prepareBound(class QSqlQuery& q, const QString& sql, const QVariantMap& params, bool reading);
    void endOutermost(bool committed);
    void startUnit();
    QList<QVariantList> selectOnce(const QString& sql, const QVariantMap& params);
    // Whether the error says the session with the server is gone (the server ended it or
    // cannot be reached); never on a file store.
    bool sessionGone(const QSqlError& error) const;
    void noteLost(bool duringWrite);
    // Forgets a dead session without touching the datasets: their rows stay as they were read.
    void dropSession();
    [[noreturn]] void throwLost() const;

    StoreLocation m_where;
    QString m_password;
    int m_depth = 0;
    bool m_rollbackOnly = false;
    int m_busyTimeoutMs = BusyTimeoutMs;
    int m_writes = 0;
    int m_failWriteIn = -1;
    int m_actionIn = -1;
    std::function<void()> m_writeAction;
    QList<Dataset*> m_posted;
    QString m_abandonedBecause;
    bool m_readSavepointTaken = false; // in the running transaction
    bool m_readSavepointCurrent = false; // taken since the last write
    QList<Dataset*> m_datasets;
    QString m_qtName;
    bool m_started = false;         // a session was opened and not closed since
    bool m_sessionLost = false;     // the session in hand is dead and waits to be replaced
    bool m_reopenAfterLoss = false; // no session opened since one was lost
    bool m_lostInUnit = false;      // the running (or last) unit lost its session
    bool m_lostBeforeWriting = false;
    bool m_writeFailing = false; // a write's failure is being raised
    int m_writesAtBegin = 0;
    quint64 m_unitSerial = 0;
};

// RAII guard for writes that belong together. Nested guards join the outer unit.
class TransactionGuard {
public:
    explicit TransactionGuard(Connection& c) : m_c(c) { m_c.beginTransaction(); }
    ~TransactionGuard()
    {
        if (!m_done) {
            try { m_c.rollback(); } catch (...) {}
        }
    }
    void commit()
    {
        m_c.commit();
        m_done = true;
    }
    TransactionGuard(const TransactionGuard&) = delete;
    TransactionGuard& operator=(const TransactionGuard&) = delete;

private:
    Connection& m_c;
    bool m_done = false;
};
