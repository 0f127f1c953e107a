/*
 * Reads the store password and the store location from a chain of ini files, and checks the server
 * settings before any of them reach a connection. Load takes the password from the environment
 * first, then from the first ini file that holds one. readEngine accepts only the first file that
 * names an engine. Any fault in that file is kept in m_problem instead of thrown. mainStore and
 * tableStore turn the result into two locations, and requireUsable raises the fault when a caller
 * is about to use them.
 */
#include "StoreSettings.h"
#include "base/AppPaths.h"
#include "data/DataError.h"
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>

static QString passwordIn(const QString& iniPath)
{
    // A missing file and a missing key both give an empty password, so the next source is tried.
    if (!QFileInfo::exists(iniPath))
        return {};
    QSettings file(iniPath, QSettings::IniFormat);
    return file.value(QStringLiteral("Store/StorePassword")).toString();
}

// Names that reach the server only through the driver's own quoting; anything else in them is
// refused rather than passed on.
static bool PlainName(const QString& name)
{
    // A letter or underscore, then up to 62 letters, digits, _, $ or -; 1 to 63 characters in all.
    // Example: "zelmar_table" matches; "a b" does not.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_$-]{0,62}$"));
    return plain.match(name).hasMatch();
}

static bool PlainHost(const QString& host)
{
    // Either an absolute path of a socket directory, such as /var/run/postgresql, or 1 to 253
    // characters of name, address or IPv6 characters such as db.example.org or ::1.
    static const QRegularExpression plain(QStringLiteral("^(/[A-Za-z0-9_./-]+|[A-Za-z0-9_.:-]{1,253})$"));
    return plain.match(host).hasMatch();
}

void StoreSettings::readEngine(const QString& iniPath)
{
    // Once a file has named an engine, later files are skipped, even when the engine it named was
    // refused.
    if (m_engineRead || !QFileInfo::exists(iniPath))
        return;
    QSettings file(iniPath, QSettings::IniFormat);
    const QString engine = file.value(QStringLiteral("Store/Engine")).toString().trimmed().toLower();
    if (engine.isEmpty())
        return;
    // A file whose Engine key is empty or absent does not count as having named an engine.
    m_engineRead = true;
    const QString shown = QDir::toNativeSeparators(iniPath);
    // With sqlite, m_server keeps its file default.
    if (engine == QLatin1String("sqlite"))
        return;
    if (engine != QLatin1String("postgresql")) {
        m_problem = QStringLiteral("%1: [Store] Engine=%2 is neither sqlite nor postgresql").arg(shown, engine);
        return;
    }
    m_server.engine = StoreEngine::PostgreSql;
    m_server.host = file.value(QStringLiteral("Store/Host"), QStringLiteral("localhost")).toString().trimmed();
    m_server.user = file.value(QStringLiteral("Store/User")).toString().trimmed();
    m_server.database = file.value(QStringLiteral("Store/MainDatabase"), QStringLiteral("zelmar")).toString().trimmed();
    m_tableDatabase = file.value(QStringLiteral("Store/TableDatabase"), QStringLiteral("zelmar_table")).toString().trimmed();
    bool ok = false;
    // The port is read as text and then converted, so a value like "54x2" sets ok to false and is
    // refused.
    m_server.port = file.value(QStringLiteral("Store/Port"), 5432).toString().trimmed().toInt(&ok);
    // Only the first problem found is kept, in this order: port, host, user, database names, then
    // their difference. An empty user passes.
    if (!ok || m_server.port < 1 || m_server.port > 65535)
        m_problem = QStringLiteral("%1: [Store] Port is not a port number").arg(shown);
    else if (!PlainHost(m_server.host))
        m_problem = QStringLiteral("%1: [Store] Host is not a host name").arg(shown);
    else if (!m_server.user.isEmpty() && !PlainName(m_server.user))
        m_problem = QStringLiteral("%1: [Store] User is not a plain user name").arg(shown);
    else if (!PlainName(m_server.database) || !PlainName(m_tableDatabase))
        m_problem = QStringLiteral("%1: [Store] MainDatabase and TableDatabase must be plain database names").arg(shown);
    else if (m_server.database == m_tableDatabase)
        m_problem = QStringLiteral("%1: [Store] MainDatabase and TableDatabase must differ").arg(shown);
}

StoreSettings StoreSettings::Load(const QString& applicationFolder)
{
    StoreSettings s;
    const QDir app(applicationFolder);
    const QString local = app.filePath(QStringLiteral("Zelmar.ini"));
    const QString bin = app.filePath(QStringLiteral("Bin/Zelmar.ini"));
    // Order of the password sources: the environment variable, then the ini file in the
    // application folder, then the one in its Bin folder, and later the one beside the running
    // program.
    s.m_password = qEnvironmentVariable("ZELMAR_STORE_PASSWORD");
    if (s.m_password.isEmpty())
        s.m_password = passwordIn(local);
    if (s.m_password.isEmpty())
        s.m_password = passwordIn(bin);
    // The engine is read from the same files in the same order; the first that names one wins.
    s.readEngine(local);
    s.readEngine(bin);
    // An application folder chosen with --app-dir may hold only data: the installed default
    // then comes from beside the running program.
    if (QCoreApplication::instance()) {
        const QString beside = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Zelmar.ini"));
        if (s.m_password.isEmpty())
            s.m_password = passwordIn(beside);
        s.readEngine(beside);
    }
    return s;
}

StoreSettings StoreSettings::Load(const AppPaths& paths)
{
    StoreSettings s = Load(paths.applicationFolder());
    // The shipped file comes last, so it fills only a password or engine that no earlier file
    // gave.
    const QString shipped = paths.companion(QStringLiteral("Bin\\Zelmar.ini"));
    if (s.m_password.isEmpty())
        s.m_password = passwordIn(shipped);
    s.readEngine(shipped);
    return s;
}

StoreLocation StoreSettings::mainStore(const AppPaths& paths) const
{
    // In server mode the main store is the configured server location itself.
    return m_server.isServer() ? m_server : StoreLocation::File(paths.mainStorePath());
}

StoreLocation StoreSettings::tableStore(const AppPaths& paths) const
{
    if (!m_server.isServer())
        return StoreLocation::File(paths.tableStorePath());
    // The table store is the same server location, with TableDatabase in place of MainDatabase.
    StoreLocation l = m_server;
    l.database = m_tableDatabase;
    return l;
}

void StoreSettings::requireUsable() const
{
    if (!m_problem.isEmpty())
        throw StoreUnusable(QStringLiteral("Zelmar.ini"), m_problem);
}
