#pragma once
#include <QObject>
#include <QSqlDatabase>
#include <QVariantMap>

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

    // Our connection text: "Driver=QSQLITE;Database=<file>;Password=<secret>;". The password is
    // carried for drivers that use one and never appears in a masked copy.
    void setConnectionText(const QString& text);
    QString connectionText() const { return m_connectionText; }
    QString maskedConnectionText() const;
    static QString BuildConnectionText(const QString& databaseFile, const QString& password);
    static QString MaskPassword(const QString& text, const QString& password);

    // Opens the store; a missing or unreadable file is an error (stores are never created here).
    void open();
    void close();
    bool isOpen() const;
    void ensureOpen() { if (!isOpen()) open(); }

    QSqlDatabase database() const;

    // A statement without result rows, with bound named parameters (":Name").
    void execute(const QString& sql, const QVariantMap& params = {});
    // Runs many statements in order, each without parameters (schema creation).
    void executeScript(const QStringList& statements);

    // Transactions nest: only the outermost level commits; a rollback at any level rolls back
    // the whole unit.
    void beginTransaction();
    void commit();
    void rollback();
    int transactionDepth() const { return m_depth; }

    void registerDataset(Dataset* ds);
    void unregisterDataset(Dataset* ds);

    // Parses ":Name" placeholders outside quotes; returns the SQL with '?' and the names in order.
    static QString ToPositional(const QString& sql, QStringList* names);

signals:
    void closing();

private:
    QString m_name;
    QString m_connectionText;
    QString m_file;
    QString m_password;
    int m_depth = 0;
    bool m_rollbackOnly = false;
    QList<Dataset*> m_datasets;
    QString m_qtName;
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
