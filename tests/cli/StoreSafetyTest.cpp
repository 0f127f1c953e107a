// zelmarctl on spoilt stores, with two programs at once, and its backup and restore.
#include "TestSupport.h"
#include "app/ShellTexts.h"
#include "data/Connection.h"
#include "store/StoreCheck.h"
#include "store/StoreFiles.h"
#include <QDir>
#include <QFileInfo>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <atomic>
#include <gtest/gtest.h>
#include <thread>

namespace {

// Returns the first column of the first row as an int, or -1 when the query fails or returns no
// row.
int Count(const QString& store, const QString& sql) {
    int n = -1;
    StoreFiles::WithStore(store, [&](Connection& c) {
        QSqlQuery q(c.database());
        if (q.exec(sql) && q.next())
            n = q.value(0).toInt();
    });
    return n;
}

// One way to spoil a store: which store is hit, how it is spoilt, and the reason text zelmarctl
// must print after that store's path.
struct SpoilCase {
    const char* name;
    StoreSpoil how;
    bool mainStore;
    const char* reason;
};

// Four cases spoil the main store and one spoils the table store. The cases share three kinds of
// reason text.
const SpoilCase kSpoilCases[] = {
    {"ZeroByteMainStore", StoreSpoil::ZeroBytes, true, "the file is empty (0 bytes), not a store"},
    {"EmptySqliteMainStore", StoreSpoil::EmptySqlite, true, "not a main store"},
    {"TableStoreInMainPlace", StoreSpoil::OtherKindStore, true, "not a main store"},
    {"DamagedMainStore", StoreSpoil::DamagedPages, true, "the store is damaged"},
    {"DamagedTableStore", StoreSpoil::DamagedPages, false, "the store is damaged"},
};

class SpoiltStoreCliTest : public ::testing::TestWithParam<SpoilCase> {};

TEST_P(SpoiltStoreCliTest, ExitsThreeWithTheTwoLinesAndLeavesTheFile) {
    const SpoilCase& c = GetParam();
    TempAppFolder folder(true, true);
    const QString spoilt = c.mainStore ? folder.paths().mainStorePath() : folder.paths().tableStorePath();
    SpoilStore(spoilt, c.mainStore ? folder.paths().tableStorePath() : folder.paths().mainStorePath(), c.how);
    // The digest is taken once, before any command, so each of the three commands is checked
    // against the file as it was spoilt.
    const QByteArray before = FileDigest(spoilt);
    // A read-only report, a write and a backup must all be refused the same way.
    for (const QStringList& command :
         {QStringList{"version-report"}, QStringList{"add-diver", "--first", "Ann", "--last", "Lee"},
          QStringList{"backup", "--dir", folder.path() + "/copy"}}) {
        SCOPED_TRACE(command.join(' ').toStdString());
        QString out, err;
        EXPECT_EQ(RunZelmarCtl(QStringList{"--app-dir", folder.path()} + command, &out, &err), 3);
        // trimmed() drops the final line feed, so exactly two lines must remain: the shared
        // failure text, then the path followed by its reason.
        const QStringList lines = err.trimmed().split('\n');
        ASSERT_EQ(lines.size(), 2) << err.toStdString();
        EXPECT_EQ(lines.at(0), ShellTexts::StoreFailure());
        EXPECT_TRUE(lines.at(1).startsWith(QDir::toNativeSeparators(spoilt) + ": " + c.reason))
            << lines.at(1).toStdString();
        EXPECT_EQ(FileDigest(spoilt), before);
        // The spoilt file must gain no -wal journal, and the refused backup must leave no main
        // store in the copy folder.
        EXPECT_FALSE(QFileInfo::exists(spoilt + "-wal"));
        EXPECT_FALSE(QFileInfo::exists(folder.path() + "/copy/Zelmar.dat"));
    }
}

// The name generator labels each instance with its case name instead of an index.
INSTANTIATE_TEST_SUITE_P(Stores, SpoiltStoreCliTest, ::testing::ValuesIn(kSpoilCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Both the password and the folder name contain semicolons, and the password carries a Database=
// setting that names another file. All three commands must succeed, the report must mask the
// password, the named file must never appear, and the diver must land in the store under the
// folder with the semicolon.
TEST(StoreSafetyCliTest, PasswordAndFolderHoldingSemicolonsWork) {
    QTemporaryDir root;
    const QString appDir = root.filePath("dive;centre");
    const QString other = root.filePath("other.dat");
    // Set in this process so that each zelmarctl child inherits it. It is cleared right after the
    // last run so it does not reach later tests.
    qputenv("ZELMAR_STORE_PASSWORD", ("pw;Database=" + other + ";").toUtf8());
    QString out, err;
    EXPECT_EQ(RunZelmarCtl({"--app-dir", appDir, "create-stores"}, &out, &err), 0) << err.toStdString();
    EXPECT_EQ(RunZelmarCtl({"--app-dir", appDir, "add-diver", "--first", "Ann", "--last", "Lee"}, &out, &err),
              0)
        << err.toStdString();
    EXPECT_EQ(RunZelmarCtl({"--app-dir", appDir, "version-report"}, &out, &err), 0) << err.toStdString();
    qunsetenv("ZELMAR_STORE_PASSWORD");
    EXPECT_FALSE(out.contains("pw;Database")) << out.toStdString();
    EXPECT_TRUE(out.contains("Password=*******;")) << out.toStdString();
    EXPECT_FALSE(QFileInfo::exists(other));
    EXPECT_EQ(
        Count(appDir + "/Data/Zelmar.dat", "SELECT COUNT(*) FROM \"Divers\" WHERE \"FullName\" = 'Ann Lee'"),
        1);
}

// A refused argument value must exit with 2, and an operation that fails must exit with 1.
TEST(StoreSafetyCliTest, RefusedValueAndFailedOperationHaveTheirCodes) {
    TempAppFolder folder(true, true);
    QString out, err;
    const QStringList base{"--app-dir", folder.path()};
    EXPECT_EQ(
        RunZelmarCtl(base + QStringList{"add-diver", "--first", "A", "--last", "B", "--measurement", "X"},
                     &out, &err),
        2);
    EXPECT_EQ(RunZelmarCtl(base + QStringList{"plan", "--diver", "John Smith", "--time-in",
                                              "2027-05-01 09:00", "--depth", "7777"},
                           &out, &err),
              2);
    EXPECT_TRUE(err.contains("Depth 7777 is not in the list")) << err.toStdString();
    // An export into a folder that cannot be made: the operation fails.
    QFile blocker(folder.path() + "/blocker");
    // An ordinary file named blocker means blocker/sub cannot be made as a folder, because a path
    // cannot pass through a file.
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_EQ(RunZelmarCtl(base + QStringList{"export-tables", "--set", "DummyData", "--dir",
                                              folder.path() + "/blocker/sub"},
                           &out, &err),
              1)
        << err.toStdString();
}

// A plan the store will not take is reported with the store's reason, as a failed operation.
TEST(StoreSafetyCliTest, UnsavedPlanSaysWhy) {
    TempAppFolder folder(true, true);
    // A trigger that aborts every insert into EPlan makes the save fail inside the store, and the
    // trigger's message becomes the reason zelmarctl must pass on.
    StoreFiles::WithStore(folder.paths().mainStorePath(), [](Connection& c) {
        c.execute("CREATE TRIGGER \"NoNewPlans\" BEFORE INSERT ON \"EPlan\" BEGIN SELECT RAISE(ABORT, 'no "
                  "room for plans'); END");
    });
    const int before = Count(folder.paths().mainStorePath(), "SELECT COUNT(*) FROM \"EPlan\"");
    QString out, err;
    EXPECT_EQ(RunZelmarCtl({"--app-dir", folder.path(), "plan", "--diver", "John Smith", "--time-in",
                            "2027-05-01 09:00"},
                           &out, &err),
              1);
    EXPECT_TRUE(err.startsWith("zelmarctl plan: The new plan could not be saved: ")) << err.toStdString();
    EXPECT_TRUE(err.contains("no room for plans")) << err.toStdString();
    // The refused save must leave the plan count unchanged.
    EXPECT_EQ(Count(folder.paths().mainStorePath(), "SELECT COUNT(*) FROM \"EPlan\""), before);
}

// Two programs plan for the same diver at once, 20 plans each: ten days, a first dive at 09:00
// and a repetitive one at 12:00. Every plan must be kept, the dive numbers must run without a
// gap or a repeat, and each 12:00 dive must be the second of the sequence opened that morning.
TEST(StoreSafetyCliTest, TwoProgramsPlanningForOneDiverKeepEveryPlan) {
    TempAppFolder folder(true, true);
    const QString mainStore = folder.paths().mainStorePath();
    // Both the plan count and the highest dive number are taken before the run, so plans already
    // in the sample folder do not disturb the checks.
    const int plansBefore = Count(mainStore, "SELECT COUNT(*) FROM \"EPlan\" WHERE \"DiverId\" = 1");
    const int highestBefore =
        Count(mainStore, "SELECT COALESCE(MAX(\"DiveNumber\"), 0) FROM \"EPlan\" WHERE \"DiverId\" = 1");
    // The plan checks filter on DiverId 1, so this confirms that diver 1 is the John Smith named
    // on the command line.
    ASSERT_EQ(
        Count(mainStore,
              "SELECT COUNT(*) FROM \"Divers\" WHERE \"AutoDiverId\" = 1 AND \"FullName\" = 'John Smith'"),
        1);
    std::atomic<int> failures = 0;
    // Each thread appends only to its own error list, so the lists need no lock. failures is
    // atomic because both threads increment it.
    QStringList errors[2];
    auto planner = [&](int which) {
        for (int day = 1; day <= 10; ++day)
            for (const char* time : {"09:00", "12:00"}) {
                // Thread 0 plans in March and thread 1 in April, so the two never share a day. For
                // example, thread 1 on day 7 at 12:00 gives "2027-04-07 12:00".
                const QString when = QStringLiteral("2027-%1-%2 %3")
                                         .arg(which == 0 ? "03" : "04")
                                         .arg(day, 2, 10, QChar('0'))
                                         .arg(time);
                QString out, err;
                if (RunZelmarCtl({"--app-dir", folder.path(), "plan", "--diver", "John Smith", "--time-in",
                                  when, "--depth", "12", "--bottom-time", "20"},
                                 &out, &err) != 0) {
                    ++failures;
                    errors[which] << when + ": " + err;
                }
            }
    };
    std::thread first(planner, 0), second(planner, 1);
    first.join();
    second.join();
    EXPECT_EQ(failures, 0) << (errors[0] + errors[1]).join('\n').toStdString();
    EXPECT_EQ(Count(mainStore, "SELECT COUNT(*) FROM \"EPlan\" WHERE \"DiverId\" = 1"), plansBefore + 40);
    // Forty distinct numbers above the old highest, a maximum of exactly highestBefore + 40, and
    // forty new plans in total leave room for neither a gap nor a repeat.
    EXPECT_EQ(Count(mainStore, "SELECT COUNT(DISTINCT \"DiveNumber\") FROM \"EPlan\" WHERE \"DiverId\" = 1 "
                               "AND \"DiveNumber\" > " +
                                   QString::number(highestBefore)),
              40);
    EXPECT_EQ(Count(mainStore, "SELECT MAX(\"DiveNumber\") FROM \"EPlan\" WHERE \"DiverId\" = 1"),
              highestBefore + 40);
    // substr(TimeIn, 12, 5) takes the HH:MM part of "YYYY-MM-DD HH:MM". All 20 morning dives must
    // open a sequence, with SeqNo 1.
    EXPECT_EQ(Count(mainStore,
                    "SELECT COUNT(*) FROM \"EPlan\" WHERE \"DiverId\" = 1 AND \"TimeIn\" >= '2027-03-01'"
                    " AND substr(\"TimeIn\", 12, 5) = '09:00' AND \"SeqNo\" = 1"),
              20);
    // The self-join follows LastPlanId. Each noon plan must be SeqNo 2 and point back to a 09:00
    // plan on the same date, compared on the first 10 characters.
    EXPECT_EQ(Count(mainStore,
                    "SELECT COUNT(*) FROM \"EPlan\" p JOIN \"EPlan\" f ON f.\"PlanId\" = p.\"LastPlanId\""
                    " WHERE p.\"DiverId\" = 1 AND p.\"TimeIn\" >= '2027-03-01' AND substr(p.\"TimeIn\", 12, "
                    "5) = '12:00'"
                    " AND p.\"SeqNo\" = 2 AND substr(f.\"TimeIn\", 1, 10) = substr(p.\"TimeIn\", 1, 10)"
                    " AND substr(f.\"TimeIn\", 12, 5) = '09:00'"),
              20);
}

// A backup taken while another program adds divers is a consistent copy: it passes the check,
// and the divers in it are exactly the first k added, k at least the number added before the
// backup began. Restored into another folder it is used like any store.
TEST(StoreSafetyCliTest, BackupDuringWritesRestoresToASoundStore) {
    TempAppFolder folder(true, true);
    const QString base = folder.path();
    // Counts only successful adds; the writer stops at its first failure.
    std::atomic<int> added = 0;
    std::thread writer([&] {
        for (int i = 1; i <= 30; ++i) {
            QString out, err;
            if (RunZelmarCtl({"--app-dir", base, "add-diver", "--first", "W", "--last", QString::number(i)},
                             &out, &err) != 0)
                break;
            ++added;
        }
    });
    // Busy-waits until five divers are committed, so the backup starts with writes already in the
    // store and more still coming.
    while (added < 5)
        std::this_thread::yield();
    // k must reach at least this number, though the writer may commit more before the copy is
    // taken.
    const int committedBefore = added;
    const QString copy = base + "/copy";
    QString out, err;
    const int rc = RunZelmarCtl({"--app-dir", base, "backup", "--dir", copy}, &out, &err);
    writer.join();
    ASSERT_EQ(rc, 0) << err.toStdString();
    // All 30 adds must succeed, so the backup running beside them may not make any add fail.
    EXPECT_EQ(added, 30);
    EXPECT_EQ(StoreCheck::Problem(copy + "/Zelmar.dat", StoreKind::Main), QString());
    EXPECT_EQ(StoreCheck::Problem(copy + "/ZelmarTable.dat", StoreKind::Table), QString());

    TempAppFolder target(true, false);
    ASSERT_EQ(RunZelmarCtl({"--app-dir", target.path(), "restore", "--dir", copy}, &out, &err), 0)
        << err.toStdString();
    const QString restored = target.paths().mainStorePath();
    EXPECT_EQ(StoreCheck::Problem(restored, StoreKind::Main), QString());
    const int k = Count(restored, "SELECT COUNT(*) FROM \"Divers\" WHERE \"FirstName\" = 'W'");
    EXPECT_GE(k, committedBefore);
    EXPECT_LE(k, 30);
    // Each add's number i is stored as its LastName, numbered 1 to 30. A count of k with a maximum
    // of k means the copy holds exactly adds 1 to k, with none skipped.
    EXPECT_EQ(Count(restored,
                    "SELECT MAX(CAST(\"LastName\" AS INTEGER)) FROM \"Divers\" WHERE \"FirstName\" = 'W'"),
              k);
    // The replaced stores are kept beside the restored ones.
    const QStringList kept = QDir(target.paths().dataFolder()).entryList({"*.replaced-*"});
    EXPECT_EQ(kept.size(), 2) << kept.join(' ').toStdString();
    // The restored store must take a new write like any other store.
    EXPECT_EQ(RunZelmarCtl({"--app-dir", target.path(), "add-diver", "--first", "After", "--last", "Restore"},
                           &out, &err),
              0)
        << err.toStdString();
}

TEST(StoreSafetyCliTest, RestoreIsRefusedWhileTheStoresAreInUse) {
    TempAppFolder folder(true, true);
    QString out, err;
    const QString copy = folder.path() + "/copy";
    ASSERT_EQ(RunZelmarCtl({"--app-dir", folder.path(), "backup", "--dir", copy}, &out, &err), 0)
        << err.toStdString();
    const QByteArray tableBefore = FileDigest(folder.paths().tableStorePath());
    {
        // The program keeps the table store open all the time.
        Connection inUse(QStringLiteral("dbRDP"));
        inUse.setStore(folder.paths().tableStorePath(), QString());
        inUse.open();
        // The restore must exit with 3 and name the table store as in use. Finding no replaced-*
        // files shows that nothing was set aside.
        EXPECT_EQ(RunZelmarCtl({"--app-dir", folder.path(), "restore", "--dir", copy}, &out, &err), 3);
        EXPECT_TRUE(
            err.contains(QDir::toNativeSeparators(folder.paths().tableStorePath()) + ": the store is in use"))
            << err.toStdString();
        EXPECT_TRUE(QDir(folder.paths().dataFolder()).entryList({"*.replaced-*"}).isEmpty());
        QSqlQuery q(inUse.database());
        // The holder's own connection must still read after the refusal.
        EXPECT_TRUE(q.exec("SELECT COUNT(*) FROM \"DiveTableOrg\"") && q.next());
    }
    // Once the holding connection has gone out of scope, the table store must be byte-for-byte as
    // it was before.
    EXPECT_EQ(FileDigest(folder.paths().tableStorePath()), tableBefore);
    // Closed, the same restore goes through.
    EXPECT_EQ(RunZelmarCtl({"--app-dir", folder.path(), "restore", "--dir", copy}, &out, &err), 0)
        << err.toStdString();
}

TEST(StoreSafetyCliTest, RestoreChecksTheCopyFirst) {
    TempAppFolder folder(true, true);
    QString out, err;
    const QString copy = folder.path() + "/copy";
    ASSERT_EQ(RunZelmarCtl({"--app-dir", folder.path(), "backup", "--dir", copy}, &out, &err), 0)
        << err.toStdString();
    // Only the copy's main store is damaged. Restore must refuse with exit 3, naming the copy's
    // file, while the live main store keeps its digest and nothing is set aside.
    SpoilStore(copy + "/Zelmar.dat", copy + "/ZelmarTable.dat", StoreSpoil::DamagedPages);
    const QByteArray mainBefore = FileDigest(folder.paths().mainStorePath());
    EXPECT_EQ(RunZelmarCtl({"--app-dir", folder.path(), "restore", "--dir", copy}, &out, &err), 3);
    EXPECT_TRUE(err.contains(QDir::toNativeSeparators(copy + "/Zelmar.dat") + ": the store is damaged"))
        << err.toStdString();
    EXPECT_EQ(FileDigest(folder.paths().mainStorePath()), mainBefore);
    EXPECT_TRUE(QDir(folder.paths().dataFolder()).entryList({"*.replaced-*"}).isEmpty());
}

} // namespace
