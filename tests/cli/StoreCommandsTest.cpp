// zelmarctl create-stores and version-report, run as the user would run them.
#include "TestSupport.h"
#include "data/Connection.h"
#include "store/StoreFiles.h"
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The password handed to zelmarctl through the environment; run() fails the test whenever it shows
// up on either output stream.
const char kPassword[] = "Kn0wn-Test-Secret";

// Each test gets a fresh temporary folder as the application folder. Both store paths sit under
// its Data subfolder, so nothing exists there until a test runs create-stores.
struct StoreCommandsFixture : ::testing::Test {
    QTemporaryDir dir;
    QString mainStore() const { return dir.filePath("Data/Zelmar.dat"); }
    QString tableStore() const { return dir.filePath("Data/ZelmarTable.dat"); }

    void SetUp() override
    {
        // Stops the test at once if the test support's program path does not name an executable,
        // instead of letting every run fail with an unclear exit code.
        ASSERT_TRUE(QFileInfo(ZelmarCtlPath()).isExecutable()) << "ZELMARCTL names no program";
        // The child process inherits it: the one password that must never be printed.
        qputenv("ZELMAR_STORE_PASSWORD", kPassword);
    }
    // Clears the variable again so later tests in the same process do not inherit it.
    void TearDown() override { qunsetenv("ZELMAR_STORE_PASSWORD"); }

    // Prepends --app-dir with the fixture folder to every command, so zelmarctl works only inside
    // the temporary folder. Before returning the exit code it checks both captured streams for the
    // password. out and err are dereferenced, so neither may be null.
    int run(const QStringList& args, QString* out, QString* err)
    {
        const int rc = RunZelmarCtl(QStringList{"--app-dir", dir.path()} + args, out, err);
        EXPECT_FALSE(out->contains(kPassword)) << out->toStdString();
        EXPECT_FALSE(err->contains(kPassword)) << err->toStdString();
        return rc;
    }

    // Opens the store through StoreFiles::WithStore and returns the first column of the first row
    // as an int. It returns -1 when the query fails or yields no row, so a broken query fails
    // every count check in this file.
    static int count(const QString& store, const QString& sql)
    {
        int n = -1;
        StoreFiles::WithStore(store, [&](Connection& c) {
            QSqlQuery q(c.database());
            if (q.exec(sql) && q.next())
                n = q.value(0).toInt();
        });
        return n;
    }
};

// Returns the SHA-256 of the whole file, or an empty array when the file cannot be opened.
QByteArray Digest(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256) : QByteArray();
}

// create-stores must exit 0 and print both store paths in native form. It must build the main
// store with its tables, the calendar view and the single preset operator row, but no divers, and
// it must build the table store with its organisation table.
TEST_F(StoreCommandsFixture, CreateStoresMakesBothStoresWithTheirRows)
{
    QString out, err;
    ASSERT_EQ(run({"create-stores"}, &out, &err), 0) << err.toStdString();
    EXPECT_TRUE(out.contains(QDir::toNativeSeparators(mainStore()))) << out.toStdString();
    EXPECT_TRUE(out.contains(QDir::toNativeSeparators(tableStore()))) << out.toStdString();
    // sqlite_sequence is left out because SQLite creates it on its own for AUTOINCREMENT tables,
    // so only the program's own tables are counted.
    EXPECT_EQ(count(mainStore(), "SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND name <> 'sqlite_sequence'"), 22);
    EXPECT_EQ(count(mainStore(), "SELECT COUNT(*) FROM sqlite_master WHERE type = 'view' AND name = 'qryCalendar'"), 1);
    // The comparison is exact, so the leading space in the company name is part of what is
    // checked.
    EXPECT_EQ(count(mainStore(), "SELECT COUNT(*) FROM \"DiveOperators\" WHERE \"OperatorId\" = 1"
                                 " AND \"CompanyName\" = ' ZelmarSoftware Recommended'"), 1);
    EXPECT_EQ(count(mainStore(), "SELECT COUNT(*) FROM \"Divers\""), 0);
    EXPECT_EQ(count(tableStore(), "SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND name = 'DiveTableOrg'"), 1);
}

// With --demo the register is filled as well: more than three divers and at least one equipment
// row.
TEST_F(StoreCommandsFixture, DemoAddsTheRegister)
{
    QString out, err;
    ASSERT_EQ(run({"create-stores", "--demo"}, &out, &err), 0) << err.toStdString();
    EXPECT_GT(count(mainStore(), "SELECT COUNT(*) FROM \"Divers\""), 3);
    EXPECT_GT(count(mainStore(), "SELECT COUNT(*) FROM \"Equipment\""), 0);
}

TEST_F(StoreCommandsFixture, SecondCallRefusesAndChangesNothing)
{
    QString out, err;
    ASSERT_EQ(run({"create-stores"}, &out, &err), 0) << err.toStdString();
    // Digests and modification times are taken after the first run succeeds. Each refused repeat,
    // with or without --demo, must leave both files byte-identical and with the same time.
    const QByteArray mainBefore = Digest(mainStore()), tableBefore = Digest(tableStore());
    const QDateTime mainTime = QFileInfo(mainStore()).lastModified(), tableTime = QFileInfo(tableStore()).lastModified();
    for (const QStringList& args : {QStringList{"create-stores"}, QStringList{"create-stores", "--demo"}}) {
        SCOPED_TRACE(args.join(' ').toStdString());
        EXPECT_NE(run(args, &out, &err), 0);
        EXPECT_TRUE(err.contains("exists already")) << err.toStdString();
        EXPECT_TRUE(err.contains(QDir::toNativeSeparators(mainStore()))) << err.toStdString();
        EXPECT_EQ(Digest(mainStore()), mainBefore);
        EXPECT_EQ(Digest(tableStore()), tableBefore);
        EXPECT_EQ(QFileInfo(mainStore()).lastModified(), mainTime);
        EXPECT_EQ(QFileInfo(tableStore()).lastModified(), tableTime);
    }
    // Confirms that the refused --demo attempt added no divers.
    EXPECT_EQ(count(mainStore(), "SELECT COUNT(*) FROM \"Divers\""), 0);
}

// The report must come in a fixed order: four version lines, the program path, the base folder,
// then a blank line before each store's connection line with its password masked.
TEST_F(StoreCommandsFixture, VersionReportShowsVersionsPathsAndMaskedConnections)
{
    QString out, err;
    ASSERT_EQ(run({"create-stores"}, &out, &err), 0) << err.toStdString();
    ASSERT_EQ(run({"version-report"}, &out, &err), 0) << err.toStdString();
    // The pattern matches a line feed optionally followed by a carriage return.
    const QStringList lines = out.split(QRegularExpression("\n\r?"));
    ASSERT_GE(lines.size(), 10) << out.toStdString();
    const QString version = QString("%1.%2.%3.%4").arg(ZELMAR_VERSION_MAJOR).arg(ZELMAR_VERSION_MINOR)
                                .arg(ZELMAR_VERSION_PATCH).arg(ZELMAR_VERSION_TWEAK);
    EXPECT_EQ(lines.at(0), "Application = " + version);
    EXPECT_EQ(lines.at(1), "Data = 1.0");
    EXPECT_EQ(lines.at(2), "Sites = 1.0");
    EXPECT_EQ(lines.at(3), "Upgrade = 1.0");
    // mid(7) drops the 7 characters of "Path = ". Canonical forms are compared, so a relative or
    // linked spelling of the same program still matches.
    EXPECT_EQ(QFileInfo(lines.at(4).mid(7)).canonicalFilePath(),
              QFileInfo(ZelmarCtlPath()).canonicalFilePath());
    EXPECT_TRUE(lines.at(4).startsWith("Path = "));
    EXPECT_TRUE(lines.at(5).startsWith("BasePath = "));
    // mid(11) drops the 11 characters of "BasePath = ".
    EXPECT_EQ(QFileInfo(lines.at(5).mid(11)).canonicalFilePath(), QFileInfo(dir.path()).canonicalFilePath());
    EXPECT_EQ(lines.at(6), "");
    EXPECT_TRUE(lines.at(7).contains(QFileInfo(mainStore()).fileName())) << lines.at(7).toStdString();
    // The connection line must show asterisks where the password would be.
    EXPECT_TRUE(lines.at(7).contains("*******")) << lines.at(7).toStdString();
    EXPECT_EQ(lines.at(8), "");
    EXPECT_TRUE(lines.at(9).contains(QFileInfo(tableStore()).fileName())) << lines.at(9).toStdString();
    EXPECT_TRUE(lines.at(9).contains("*******")) << lines.at(9).toStdString();
}

// Line tools read the report: each line ends with a plain line feed, so a line-start search for
// a field finds it, and no carriage return is left anywhere.
TEST_F(StoreCommandsFixture, VersionReportPrintsPlainLines)
{
    QString out, err;
    ASSERT_EQ(run({"create-stores"}, &out, &err), 0) << err.toStdString();
    ASSERT_EQ(run({"version-report"}, &out, &err), 0) << err.toStdString();
    EXPECT_FALSE(out.contains('\r')) << out.toStdString();
    EXPECT_TRUE(out.endsWith('\n'));
    const QStringList lines = out.split('\n');
    ASSERT_EQ(lines.size(), 11) << out.toStdString(); // ten lines and the empty rest after the last
    // Each prefix is anchored to the line start and escaped, so its spaces and '=' match
    // literally. Each prefix must begin exactly one line.
    for (const char* start : {"Application = ", "Data = ", "Sites = ", "Upgrade = ", "Path = ", "BasePath = "})
        EXPECT_EQ(lines.filter(QRegularExpression(QStringLiteral("^") + QRegularExpression::escape(start))).size(), 1)
            << start;
    EXPECT_EQ(lines.at(1), "Data = 1.0");
}

// With no create-stores first, the report must fail, and it must not create the main store as a
// side effect.
TEST_F(StoreCommandsFixture, VersionReportWithoutStoresFails)
{
    QString out, err;
    EXPECT_NE(run({"version-report"}, &out, &err), 0);
    EXPECT_FALSE(QFileInfo::exists(mainStore()));
}

} // namespace
