/*
 * Support for the core tests: a temporary application folder whose stores use SQLite, or, when
 * ZELMAR_TEST_POSTGRESQL names a state file, two fresh databases on a PostgreSQL test cluster that
 * the folder's Zelmar.ini points to and that its destructor drops again. Other helpers open a
 * folder's stores, run the command-line tool, damage a store file in set ways, and take digests
 * and SQLite snapshots for before-and-after checks. They also validate XML with xmllint, compare
 * open datasets with a fresh read, open particular datasets and cap the size a file write may
 * reach.
 */
#include "TestSupport.h"
#include "CoreAssembly.h"
#include "data/Connection.h"
#include "data/DataError.h"
#include "data/DataModule.h"
#include "data/Dataset.h"
#include "store/MainDataModule.h"
#include "store/DeclaredNames.h"
#include "store/StoreFiles.h"
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <atomic>
#include <csignal>
#include <gtest/gtest.h>
#include <optional>
#include <sqlite3.h>
#include <sys/resource.h>

namespace {

// The test cluster named by the state file of the run: host, port, user (one a line).
struct TestServer {
    QString host;
    int port = 0;
    QString user;
};

// Without the variable there is no cluster and nullopt is returned; with it, a missing or short
// state file throws instead of falling back to SQLite.
std::optional<TestServer> TestCluster()
{
    const QString state = qEnvironmentVariable("ZELMAR_TEST_POSTGRESQL");
    if (state.isEmpty())
        return std::nullopt;
    QFile f(state);
    if (!f.open(QIODevice::ReadOnly))
        throw DataError(QStringLiteral("The PostgreSQL test cluster is not running (%1 is missing)").arg(state));
    // A trailing newline leaves an empty fourth entry, which is ignored; a port that is not a
    // number becomes 0.
    const QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    if (lines.size() < 3)
        throw DataError(QStringLiteral("%1 does not describe a test cluster").arg(state));
    return TestServer{lines.at(0), lines.at(1).toInt(), lines.at(2)};
}

// Runs statements on the cluster's maintenance database (creating and dropping databases).
void OnMaintenanceDatabase(const TestServer& server, const QStringList& statements)
{
    // Qt connection names are global, so each call takes a new one.
    static std::atomic<int> serial = 0;
    const QString name = QStringLiteral("zelmar-test-maintenance-%1").arg(++serial);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
        db.setHostName(server.host);
        db.setPort(server.port);
        db.setUserName(server.user);
        // Databases are created and dropped from the postgres database, never from within
        // themselves.
        db.setDatabaseName(QStringLiteral("postgres"));
        if (!db.open())
            throw DataError(QStringLiteral("The PostgreSQL test cluster cannot be reached: ") + db.lastError().text());
        // Statements run in order, and the first one that fails throws, so later ones do not run.
        for (const QString& sql : statements) {
            QSqlQuery q(db);
            if (!q.exec(sql))
                throw DataError(sql + QStringLiteral(": ") + q.lastError().text());
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

} // namespace

bool TestsOnPostgreSql()
{
    // Uses the same variable as TestCluster: if it is set, the tests run on PostgreSQL.
    return !qEnvironmentVariable("ZELMAR_TEST_POSTGRESQL").isEmpty();
}

QString TestEngineName()
{
    return TestsOnPostgreSql() ? QStringLiteral("postgresql") : QStringLiteral("sqlite");
}

TempAppFolder::TempAppFolder(bool createStores, bool demo)
    : m_paths(AppPaths::FromApplicationFolder(m_dir.path()))
{
    QDir(m_dir.path()).mkpath(QStringLiteral("Data"));
    QDir(m_dir.path()).mkpath(QStringLiteral("Bin"));
    if (const std::optional<TestServer> server = TestCluster()) {
        // Names made here from the process and a counter: nothing from outside reaches the SQL.
        static std::atomic<int> serial = 0;
        // The process id and a counter keep names apart across parallel test processes and
        // folders, e.g. zt_4321_1_main and zt_4321_1_table.
        const QString base = QStringLiteral("zt_%1_%2").arg(QCoreApplication::applicationPid()).arg(++serial);
        m_databases = {base + QStringLiteral("_main"), base + QStringLiteral("_table")};
        OnMaintenanceDatabase(*server, {QStringLiteral("CREATE DATABASE %1").arg(m_databases.at(0)),
                                        QStringLiteral("CREATE DATABASE %1").arg(m_databases.at(1))});
        QFile ini(QDir(m_dir.path()).filePath(QStringLiteral("Zelmar.ini")));
        if (!ini.open(QIODevice::WriteOnly))
            throw DataError(QStringLiteral("Cannot write ") + ini.fileName());
        // The ini is written before the stores are made, so CreateStores uses these databases; the
        // three-argument arg fills %3 to %5 with the user and the two database names.
        ini.write(QStringLiteral("[Store]\nEngine=postgresql\nHost=%1\nPort=%2\nUser=%3\nMainDatabase=%4\nTableDatabase=%5\n")
                      .arg(server->host)
                      .arg(server->port)
                      .arg(server->user, m_databases.at(0), m_databases.at(1))
                      .toUtf8());
    }
    if (createStores)
        CreateStores(m_paths, demo);
}

TempAppFolder::~TempAppFolder()
{
    // Only a folder that made databases has any to drop.
    if (m_databases.isEmpty())
        return;
    try {
        const std::optional<TestServer> server = TestCluster();
        if (server)
            OnMaintenanceDatabase(*server, {QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(m_databases.at(0)),
                                            QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(m_databases.at(1))});
    } catch (const DataError&) {
        // The cluster goes at the end of the run anyway.
    }
}

StoreSettings TempAppFolder::settings() const
{
    // Read anew from the folder on each call.
    return StoreSettings::Load(m_paths);
}

void WithMainStore(const TempAppFolder& folder, const std::function<void(Connection&)>& work)
{
    const StoreSettings s = folder.settings();
    // The same settings give both the store's location and its password.
    StoreFiles::WithStore(s.mainStore(folder.paths()), s.password(), work);
}

void WithTableStore(const TempAppFolder& folder, const std::function<void(Connection&)>& work)
{
    const StoreSettings s = folder.settings();
    StoreFiles::WithStore(s.tableStore(folder.paths()), s.password(), work);
}

void EmptyTables(Connection& c, const QStringList& tables)
{
    // Deletes every row but keeps each table; names are quoted, so their case is kept.
    for (const QString& t : tables)
        c.execute(QStringLiteral("DELETE FROM \"%1\"").arg(t));
}

QString ZelmarCtlPath()
{
    // The environment variable wins; the build-time path is used only when the variable is empty,
    // and without either the result is empty.
    QString tool = qEnvironmentVariable("ZELMARCTL");
#ifdef ZELMARCTL_PATH
    if (tool.isEmpty())
        tool = QStringLiteral(ZELMARCTL_PATH);
#endif
    return tool;
}

int RunZelmarCtl(const QStringList& args, QString* out, QString* err)
{
    QProcess p;
    p.start(ZelmarCtlPath(), args);
    // -1 for a tool that cannot start.
    if (!p.waitForStarted())
        return -1;
    // Waits up to two minutes; the output read afterwards is whatever was written by then.
    p.waitForFinished(120000);
    if (out)
        *out = QString::fromUtf8(p.readAllStandardOutput());
    if (err)
        *err = QString::fromUtf8(p.readAllStandardError());
    // A crash also gives -1, any other run its own exit code.
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

void SpoilStore(const QString& path, const QString& otherStore, StoreSpoil how)
{
    // An ASSERT_ that fails returns from this void function, leaving the file as far as it got.
    switch (how) {
    case StoreSpoil::ZeroBytes: {
        QFile f(path);
        // Opening with Truncate alone empties the file.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        break;
    }
    case StoreSpoil::EmptySqlite: {
        // Removed first, so sqlite3_open makes a new file rather than opening the old store.
        ASSERT_TRUE(QFile::remove(path));
        // The smallest real SQLite file: a header page and no tables.
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
        // Setting user_version writes the header page; a database opened and closed with nothing
        // written leaves an empty file.
        ASSERT_EQ(sqlite3_exec(db, "PRAGMA user_version = 1", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
        ASSERT_GT(QFileInfo(path).size(), 0);
        break;
    }
    case StoreSpoil::OtherKindStore:
        ASSERT_TRUE(QFile::remove(path));
        ASSERT_TRUE(QFile::copy(otherStore, path));
        break;
    case StoreSpoil::DamagedPages: {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        // More than 8 pages of 4096 bytes, so the overwritten range lies inside the file.
        ASSERT_GT(f.size(), 8 * 4096);
        // Pages 5 and 6 hold table rows and indexes; the header page stays whole.
        ASSERT_TRUE(f.seek(4 * 4096));
        // Two pages are overwritten in place from offset 16384; the file keeps its size.
        f.write(QByteArray(2 * 4096, char(0xA5)));
        break;
    }
    }
}

QByteArray FileDigest(const QString& path)
{
    QFile f(path);
    // An empty digest for a file that cannot be opened.
    return f.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256) : QByteArray();
}

bool ValidateWithSchema(const QString& file, const QString& schemaName, QString* messages) {
    QProcess p;
    // Output and errors come back together in messages, which must not be null.
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral("xmllint"),
            {QStringLiteral("--noout"), QStringLiteral("--schema"),
             QStringLiteral(ZELMAR_TEST_DATA_DIR "/") + schemaName, file});
    // Also reached when xmllint cannot start; sixty seconds is the limit.
    if (!p.waitForFinished(60000)) {
        *messages = QStringLiteral("xmllint did not run: ") + p.errorString();
        return false;
    }
    *messages = QString::fromUtf8(p.readAll());
    // Valid only on a normal exit with code 0.
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

QStringList StoreSnapshot(Connection& c) {
    QStringList out;
    QSqlQuery tables(c.database());
    // Reads SQLite's own catalogue, so this works only on a SQLite store; its internal sqlite_
    // tables are left out.
    tables.exec("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' ORDER BY name");
    QStringList names;
    while (tables.next())
        names << tables.value(0).toString();
    for (const QString& t : names) {
        QSqlQuery q(c.database());
        // Rows in rowid order, each as "table|value|..." with <null> for NULL, so two snapshots
        // compare line by line.
        q.exec(QString("SELECT * FROM \"%1\" ORDER BY rowid").arg(t));
        while (q.next()) {
            QStringList row{t};
            for (int i = 0; i < q.record().count(); ++i)
                row << (q.value(i).isNull() ? QString("<null>") : q.value(i).toString());
            out << row.join('|');
        }
    }
    return out;
}

QStringList DatasetsNotMatchingTheStore(DataModule& dm) {
    QStringList wrong;
    for (const QString& name : dm.datasetNames()) {
        Dataset& ds = dm.ds(DatasetKey(name));
        // Closed datasets are skipped; one not in Browse state is reported without a comparison.
        if (!ds.isOpen())
            continue;
        if (ds.state() != Dataset::State::Browse) {
            wrong << name + " is still being edited";
            continue;
        }
        // A second dataset on the same connection and definition, given the same parameter values,
        // reads what the store holds now.
        Dataset fresh(ds.connection(), ds.definition());
        for (const ParamDef& p : ds.definition().params)
            fresh.setParam(ParamKey(p.name), ds.param(ParamKey(p.name)));
        fresh.open();
        bool same = fresh.recordCount() == ds.recordCount();
        for (int r = 0; same && r < ds.recordCount(); ++r)
            for (const FieldDef& f : ds.fields()) {
                const FieldKey field(f.name);
                // Nullness is compared as well as the value; the row loop stops at the first
                // difference.
                if (ds.valueAt(r, field) != fresh.valueAt(r, field) ||
                    ds.valueAt(r, field).isNull() != fresh.valueAt(r, field).isNull())
                    same = false;
            }
        if (!same)
            wrong << name;
    }
    return wrong;
}


Dataset& OpenUnloggedPlans(DataModule& dm, int diver)
{
    // Closed first so the new parameters take effect when it opens.
    Dataset& q = dm.ds(Qry::qryEPlan);
    q.close();
    q.setParam(Prm::DiverId, diver);
    q.setParam(Prm::Logged, false);
    q.open();
    return q;
}

Dataset& OpenWarmWaterSet(TdtmMain& dm)
{
    // The equipment row is added before the query is reopened, so its results include it.
    dm.dbDatabase().execute(QStringLiteral(
        "INSERT INTO \"Equipment\" (\"EquipmentId\", \"DiverId\", \"EquipmentName\", \"BodyWeight\") "
        "VALUES (5, 1, 'Warm water', 180)"));
    Dataset& eq = dm.ds(Qry::qryEquipment);
    eq.close();
    eq.setParam(Prm::DiverId, 1);
    eq.open();
    return eq;
}

FileSizeLimit::FileSizeLimit(long long bytes) {
    // The signal a too-large write raises would end the test; the write's error is what counts.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    // Only the soft limit is saved and changed; the hard limit stays as it was.
    m_previous = limit.rlim_cur;
    limit.rlim_cur = rlim_t(bytes);
    EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
}

FileSizeLimit::~FileSizeLimit() {
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    // Puts back the soft limit the constructor saved.
    limit.rlim_cur = rlim_t(m_previous);
    setrlimit(RLIMIT_FSIZE, &limit);
}
