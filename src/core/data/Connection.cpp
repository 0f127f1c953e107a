#include "Connection.h"
#include "data/DataError.h"
#include "data/Dataset.h"
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>

Connection::Connection(const QString& name, QObject* parent) : QObject(parent), m_name(name)
{
    static int serial = 0;
    // Qt connection names must be unique per process; tests build many data modules.
    setObjectName(name);
    m_name = name;
    QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("%1#%2").arg(name).arg(++serial));
    m_qtName = QStringLiteral("%1#%2").arg(name).arg(serial);
}

Connection::~Connection()
{
    close();
    QSqlDatabase::removeDatabase(m_qtName);
}

QString Connection::BuildConnectionText(const QString& databaseFile, const QString& password)
{
    return QStringLiteral("Driver=QSQLITE;Database=%1;Password=%2;").arg(databaseFile, password);
}

QString Connection::MaskPassword(const QString& text, const QString& password)
{
    if (password.isEmpty())
        return text;
    QString masked = text;
    masked.replace(password, QStringLiteral("*******"));
    return masked;
}

void Connection::setConnectionText(const QString& text)
{
    m_connectionText = text;
    m_file.clear();
    m_password.clear();
    for (const QString& part : text.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const qsizetype eq = part.indexOf(QLatin1Char('='));
        if (eq < 0)
            continue;
        const QString key = part.left(eq).trimmed();
        const QString value = part.mid(eq + 1);
        if (key.compare(QLatin1String("Database"), Qt::CaseInsensitive) == 0)
            m_file = value;
        else if (key.compare(QLatin1String("Password"), Qt::CaseInsensitive) == 0)
            m_password = value;
    }
}

QString Connection::maskedConnectionText() const
{
    return MaskPassword(m_connectionText, m_password);
}

QSqlDatabase Connection::database() const
{
    return QSqlDatabase::database(m_qtName, false);
}

bool Connection::isOpen() const
{
    return database().isOpen();
}

void Connection::open()
{
    if (isOpen())
        return;
    if (m_file.isEmpty())
        throw DataError(QStringLiteral("%1: no store file given").arg(m_name));
    const QFileInfo fi(m_file);
    if (!fi.exists() || !fi.isFile())
        throw DataError(QStringLiteral("%1: store file not found: %2").arg(m_name, m_file));
    QSqlDatabase db = database();
    db.setDatabaseName(m_file);
    if (!db.open())
        throw DataError(QStringLiteral("%1: %2").arg(m_name, db.lastError().text()));
    // Reading the catalogue proves the file is a store and not some other file.
    QSqlQuery probe(db);
    if (!probe.exec(QStringLiteral("SELECT COUNT(*) FROM sqlite_master"))) {
        const QString err = probe.lastError().text();
        db.close();
        throw DataError(QStringLiteral("%1: the store file cannot be read: %2").arg(m_name, err));
    }
    probe.exec(QStringLiteral("PRAGMA journal_mode=WAL"));
    probe.exec(QStringLiteral("PRAGMA synchronous=NORMAL"));
    probe.exec(QStringLiteral("PRAGMA foreign_keys=OFF"));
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
        database().rollback();
        m_depth = 0;
        m_rollbackOnly = false;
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
        throw DataError(QStringLiteral("%1: %2").arg(m_name, q.lastError().text()));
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
    if (!q.exec())
        throw DataError(QStringLiteral("%1: %2").arg(m_name, q.lastError().text()));
}

void Connection::executeScript(const QStringList& statements)
{
    ensureOpen();
    for (const QString& s : statements) {
        if (s.trimmed().isEmpty())
            continue;
        QSqlQuery q(database());
        if (!q.exec(s))
            throw DataError(QStringLiteral("%1: %2\n%3").arg(m_name, q.lastError().text(), s));
    }
}

void Connection::beginTransaction()
{
    ensureOpen();
    if (m_depth == 0) {
        if (!database().transaction())
            throw DataError(QStringLiteral("%1: cannot start a transaction: %2").arg(m_name, database().lastError().text()));
        m_rollbackOnly = false;
    }
    ++m_depth;
}

void Connection::commit()
{
    if (m_depth <= 0)
        throw DataError(QStringLiteral("%1: commit without a transaction").arg(m_name));
    if (--m_depth > 0)
        return;
    if (m_rollbackOnly) {
        database().rollback();
        m_rollbackOnly = false;
        throw DataError(QStringLiteral("%1: the transaction was rolled back by an inner failure").arg(m_name));
    }
    if (!database().commit())
        throw DataError(QStringLiteral("%1: commit failed: %2").arg(m_name, database().lastError().text()));
}

void Connection::rollback()
{
    if (m_depth <= 0)
        return;
    if (--m_depth > 0) {
        m_rollbackOnly = true;
        return;
    }
    m_rollbackOnly = false;
    database().rollback();
}
