// The check made before a store is used, the message of a refused store, and stores opened
// from their path and password as separate values.
#include "store/StoreCheck.h"
#include "CoreAssembly.h"
#include "TestSupport.h"
#include "app/ShellTexts.h"
#include "app/StoreStartup.h"
#include "data/DataError.h"
#include "store/MainDataModule.h"
#include "store/RDPDataModule.h"
#include "store/StoreSettings.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

// This describes one spoilt-store scenario: how the file is spoilt, which of the two stores it is,
// and the opening words of the reason the check must give.
struct SpoilCase {
    const char* name;
    StoreSpoil how;
    bool mainStore; // which store is spoilt
    const char* reason;
};

// The counts 22 and 4 are the tables each kind of store declares; 22 matches the entries of
// kMainTables. An empty SQLite file, or a store of the other kind, lacks every one of them.
const SpoilCase kSpoilCases[] = {
    {"ZeroByteMainStore", StoreSpoil::ZeroBytes, true, "the file is empty (0 bytes), not a store"},
    {"EmptySqliteMainStore", StoreSpoil::EmptySqlite, true,
     "not a main store: 22 of its 22 tables are missing"},
    {"TableStoreInMainPlace", StoreSpoil::OtherKindStore, true,
     "not a main store: 22 of its 22 tables are missing"},
    {"MainStoreInTablePlace", StoreSpoil::OtherKindStore, false,
     "not a table store: 4 of its 4 tables are missing"},
    {"DamagedMainStore", StoreSpoil::DamagedPages, true, "the store is damaged"},
    {"DamagedTableStore", StoreSpoil::DamagedPages, false, "the store is damaged"},
};

class SpoiltStoreTest : public ::testing::TestWithParam<SpoilCase> {};

TEST_P(SpoiltStoreTest, IsRefusedUntouchedWithItsFileAndReason) {
    const SpoilCase& c = GetParam();
    TempAppFolder folder(true, true);
    // SpoilStore receives both paths, the one to spoil and the other store's.
    const QString spoilt = c.mainStore ? folder.paths().mainStorePath() : folder.paths().tableStorePath();
    const QString other = c.mainStore ? folder.paths().tableStorePath() : folder.paths().mainStorePath();
    SpoilStore(spoilt, other, c.how);
    // The digest and size are taken after spoiling, so the later comparisons prove that the
    // refused store was not written to.
    const QByteArray before = FileDigest(spoilt);
    const qint64 sizeBefore = QFileInfo(spoilt).size();

    // Only a prefix as long as the expected reason is compared, so the problem text may carry more
    // after it.
    EXPECT_EQ(StoreCheck::Problem(spoilt, c.mainStore ? StoreKind::Main : StoreKind::Table)
                  .left(int(strlen(c.reason))),
              QString::fromUtf8(c.reason));

    RecordingUi ui;
    TdtmRDP rdp;
    TdtmMain dm(rdp);
    AddCoreDatasets(dm);
    // Opening must fail and report through the UI exactly once.
    EXPECT_FALSE(OpenStoresAtStart(dm, folder.paths(), folder.settings(), ui));
    ASSERT_EQ(ui.said.size(), 1);
    const QStringList lines = ui.said.first().split(QLatin1Char('\n'));
    // The message has two lines: the general store failure, then the native path of the spoilt
    // file, a colon and the reason.
    ASSERT_EQ(lines.size(), 2) << ui.said.first().toStdString();
    EXPECT_EQ(lines.at(0), QStringLiteral("error: ") + ShellTexts::StoreFailure());
    EXPECT_TRUE(lines.at(1).startsWith(QDir::toNativeSeparators(spoilt) + QStringLiteral(": ") + c.reason))
        << lines.at(1).toStdString();
    EXPECT_FALSE(rdp.dbRDP().isOpen());
    // The main store is left open only when the table store is the spoilt one. This shows the main
    // store is opened before the table store is checked; the table store is never opened in any
    // case.
    EXPECT_EQ(dm.dbDatabase().isOpen(), !c.mainStore);
    // This closes the main connection that the table-store cases leave open, before the files are
    // checked.
    dm.dbDatabase().close();

    EXPECT_EQ(FileDigest(spoilt), before);
    EXPECT_EQ(QFileInfo(spoilt).size(), sizeBefore);
    // SQLite creates -wal and -shm files beside a database it opens in write-ahead-log mode, so
    // neither may appear next to the refused file.
    EXPECT_FALSE(QFileInfo::exists(spoilt + QStringLiteral("-wal")));
    EXPECT_FALSE(QFileInfo::exists(spoilt + QStringLiteral("-shm")));
}

// The generator uses each case's name as the test name's suffix, and gtest accepts only letters,
// digits and underscores there.
INSTANTIATE_TEST_SUITE_P(Stores, SpoiltStoreTest, ::testing::ValuesIn(kSpoilCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StoreCheckTest, SoundStoresPass) {
    TempAppFolder folder(true, true);
    // An empty QString is what the check returns for a store without problems.
    EXPECT_EQ(StoreCheck::Problem(folder.paths().mainStorePath(), StoreKind::Main), QString());
    EXPECT_EQ(StoreCheck::Problem(folder.paths().tableStorePath(), StoreKind::Table), QString());
    // A missing file gets its own reason instead of being created.
    EXPECT_EQ(StoreCheck::Problem(folder.path() + QStringLiteral("/Data/Nothing.dat"), StoreKind::Main),
              QStringLiteral("the file does not exist"));
}

// The values that once redirected the program or made a folder unusable.
struct OpeningCase {
    const char* name;
    const char* password; // "%OTHER%" stands for another store file's path
    const char* subfolder;
};

// Each case puts connection-string syntax, meaning semicolons and key=value pieces, into the
// password, the folder name, or both.
const OpeningCase kOpeningCases[] = {
    {"PasswordNamingAnotherFile", "pw;Database=%OTHER%;", "dive"},
    {"PasswordWithDriverPieces", ";Driver=QPSQL;Password=;", "dive"},
    {"FolderWithSemicolon", "plain-secret", "dive;centre"},
    {"FolderAndPasswordWithSemicolons", "a;b=c;Database=%OTHER%", "dive;Database=x;centre"},
};

class StoreOpeningTest : public ::testing::TestWithParam<OpeningCase> {};

TEST_P(StoreOpeningTest, OpensTheStoresOfItsFolderWhateverTheTexts) {
    const OpeningCase& c = GetParam();
    // Both the folder and the other.dat path live under this directory, which is removed when the
    // test ends.
    QTemporaryDir root;
    const QString other = root.filePath(QStringLiteral("other.dat"));
    const QString appDir = root.filePath(QString::fromUtf8(c.subfolder));
    ASSERT_TRUE(QDir().mkpath(appDir + QStringLiteral("/Data")));
    const AppPaths paths = AppPaths::FromApplicationFolder(appDir);
    CreateStores(paths, true);
    const QString password = QString::fromUtf8(c.password).replace(QStringLiteral("%OTHER%"), other);
    // The variable is set only around Load and unset right after, so the password exists only in
    // the settings object. The ASSERT then checks that it was taken verbatim.
    qputenv("ZELMAR_STORE_PASSWORD", password.toUtf8());
    const StoreSettings settings = StoreSettings::Load(paths.applicationFolder());
    qunsetenv("ZELMAR_STORE_PASSWORD");
    ASSERT_EQ(settings.password(), password);

    TdtmRDP rdp;
    TdtmMain dm(rdp);
    AddCoreDatasets(dm);
    ASSERT_NO_THROW(dm.ConnectStores(paths, settings));
    // Each connection must point at exactly this folder's store file, never at a path carried in
    // by the password or the folder name.
    EXPECT_EQ(dm.dbDatabase().file(), paths.mainStorePath());
    EXPECT_EQ(rdp.dbRDP().file(), paths.tableStorePath());
    QSqlQuery q(dm.dbDatabase().database());
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT COUNT(*) FROM \"Divers\"")) && q.next());
    EXPECT_GT(q.value(0).toInt(), 3);
    // other.dat would only come to exist if a store had been opened at that path.
    EXPECT_FALSE(QFileInfo::exists(other)) << "a password redirected the store";
    // Both masked texts must replace the password with seven asterisks, whatever characters it
    // contains.
    for (const QString& masked : {dm.maskedMainConnectionText(), dm.maskedTableConnectionText()}) {
        EXPECT_FALSE(masked.contains(password)) << masked.toStdString();
        EXPECT_TRUE(masked.contains(QStringLiteral("Password=*******;"))) << masked.toStdString();
    }
    // The folder path, semicolons included, must appear in native form in the main connection
    // text.
    EXPECT_TRUE(dm.maskedMainConnectionText().contains(QDir::toNativeSeparators(paths.mainStorePath())));
}

INSTANTIATE_TEST_SUITE_P(Stores, StoreOpeningTest, ::testing::ValuesIn(kOpeningCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
