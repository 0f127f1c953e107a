// A program holding the stores beside zelmarctl: after its daily backup, other commands neither
// take its journal away nor restore over it, and every write it makes afterwards is kept.
#include "CoreAssembly.h"
#include "TestSupport.h"
#include "app/DailyBackup.h"
#include "app/SharedState.h"
#include "data/Connection.h"
#include "store/MainDataModule.h"
#include "store/RDPDataModule.h"
#include "store/StoreBackup.h"
#include "store/StoreFiles.h"
#include <QDir>
#include <QFileInfo>
#include <QSignalSpy>
#include <csignal>
#include <gtest/gtest.h>

namespace {

int Count(const QString& store, const QString& sql) {
    int n = -1;
    StoreFiles::WithStore(store, [&](Connection& c) { n = c.select(sql).value(0).value(0).toInt(); });
    return n;
}

// This test process is the program: it opens both stores as at start, takes the day's backup on
// its worker thread, and keeps writing while zelmarctl runs beside it.
TEST(StoreInUseTest, CommandsBesideTheProgramLeaveItsWritesAndRestoreIsRefused) {
    TempAppFolder folder(true, true);
    const QString copy = folder.path() + "/copy";
    QString out, err;
    ASSERT_EQ(RunZelmarCtl({"--app-dir", folder.path(), "backup", "--dir", copy}, &out, &err), 0)
        << err.toStdString();
    const QString mainStore = folder.paths().mainStorePath();
    const QString tableStore = folder.paths().tableStorePath();
    const int diversBefore = Count(mainStore, "SELECT COUNT(*) FROM \"Divers\"");
    const int setsBefore = Count(tableStore, "SELECT COUNT(*) FROM \"DiveTableOrg\"");
    int written = 0;
    {
        TdtmRDP rdp;
        TdtmMain dm(rdp);
        AddCoreDatasets(dm);
        dm.ConnectStores(folder.paths(), folder.settings());
        const auto write = [&](const QString& who) {
            dm.dbDatabase().execute(
                "INSERT INTO \"Divers\" (\"FirstName\", \"LastName\", \"FullName\") VALUES "
                "(:F, 'Held', :F || ' Held')",
                {{"F", who}});
            rdp.dbRDP().execute(
                "INSERT INTO \"DiveTableOrg\" (\"DiveTableOrgDesc\", \"RepDiveHours\") VALUES (:D, 6)",
                {{"D", who}});
            ++written;
        };
        write("Before");
        SharedState shared;
        DailyBackup backup(folder.paths(), QString(), shared);
        QSignalSpy done(&backup, &DailyBackup::finished);
        backup.start(QDate::currentDate());
        ASSERT_TRUE(done.wait(60000));
        ASSERT_EQ(done.first().at(1).toString(), QString());
        write("AfterBackup");

        struct Beside {
            QStringList args;
            int rc;
        };
        const Beside commands[] = {
            {{"version-report"}, 0},
            {{"add-diver", "--first", "Beside", "--last", "Ctl"}, 0},
            {{"restore", "--dir", copy}, 3},
            {{"version-report"}, 0},
        };
        for (const Beside& b : commands) {
            SCOPED_TRACE(b.args.join(' ').toStdString());
            EXPECT_EQ(RunZelmarCtl(QStringList{"--app-dir", folder.path()} + b.args, &out, &err), b.rc)
                << err.toStdString();
            if (b.rc == 3)
                EXPECT_TRUE(err.contains("in use by another program")) << err.toStdString();
            // The program's journal is still there for it to write into.
            EXPECT_TRUE(QFileInfo::exists(mainStore + "-wal"));
            EXPECT_TRUE(QFileInfo::exists(tableStore + "-wal"));
            write("Writer" + QString::number(written));
        }
        EXPECT_TRUE(QDir(folder.paths().dataFolder()).entryList({"*.replaced-*"}).isEmpty());
    }
    // Both programs have ended: every write of the first is in the stores, with the second's diver.
    EXPECT_EQ(Count(mainStore, "SELECT COUNT(*) FROM \"Divers\" WHERE \"LastName\" = 'Held'"), written);
    EXPECT_EQ(Count(mainStore, "SELECT COUNT(*) FROM \"Divers\""), diversBefore + written + 1);
    EXPECT_EQ(Count(tableStore, "SELECT COUNT(*) FROM \"DiveTableOrg\""), setsBefore + written);
}

// The program between two screens has its main store closed; it still holds the stores.
TEST(StoreInUseTest, RestoreIsRefusedWhileTheProgramRunsWithItsMainStoreClosed) {
    TempAppFolder folder(true, true);
    const QString copy = folder.path() + "/copy";
    QString out, err;
    ASSERT_EQ(RunZelmarCtl({"--app-dir", folder.path(), "backup", "--dir", copy}, &out, &err), 0)
        << err.toStdString();
    TdtmRDP rdp;
    TdtmMain dm(rdp);
    AddCoreDatasets(dm);
    dm.ConnectStores(folder.paths(), folder.settings());
    dm.dbDatabase().close();
    rdp.dbRDP().close();
    EXPECT_EQ(RunZelmarCtl({"--app-dir", folder.path(), "restore", "--dir", copy}, &out, &err), 3);
    const QStringList lines = err.trimmed().split('\n');
    ASSERT_EQ(lines.size(), 2) << err.toStdString();
    EXPECT_TRUE(lines.at(1).contains("the stores are in use by another program")) << err.toStdString();
    EXPECT_TRUE(QDir(folder.paths().dataFolder()).entryList({"*.replaced-*"}).isEmpty());
}

// A restore killed between the two stores is finished by the next zelmarctl command, which
// says so on its error output and then does its own work.
TEST(StoreInUseTest, TheNextCommandFinishesARestoreCutShortAndSaysSo) {
    GTEST_FLAG_SET(death_test_style, "fast");
    TempAppFolder folder(true, true);
    const QString copy = folder.path() + "/copy";
    StoreBackup::Backup(folder.paths(), QString(), copy);
    QString out, err;
    ASSERT_EQ(RunZelmarCtl({"--app-dir", folder.path(), "add-diver", "--first", "After", "--last", "Backup"},
                           &out, &err),
              0)
        << err.toStdString();
    StoreBackup::SetStepHook([](const QString& step) {
        if (step == QLatin1String("replaced Zelmar.dat"))
            std::raise(SIGKILL);
    });
    EXPECT_EXIT(StoreBackup::Restore(folder.paths(), copy, QDateTime::currentDateTime()),
                ::testing::KilledBySignal(SIGKILL), "");
    StoreBackup::SetStepHook({});
    ASSERT_TRUE(QFileInfo::exists(StoreBackup::RestoreJournalPath(folder.paths())));

    ASSERT_EQ(RunZelmarCtl({"--app-dir", folder.path(), "version-report"}, &out, &err), 0)
        << err.toStdString();
    EXPECT_TRUE(
        err.startsWith("A restore of the stores from " + QDir::toNativeSeparators(copy) +
                       " was cut short while the stores were replaced; it was finished: both stores now "
                       "hold the backup"))
        << err.toStdString();
    EXPECT_TRUE(out.contains("Data")) << out.toStdString();
    EXPECT_FALSE(QFileInfo::exists(StoreBackup::RestoreJournalPath(folder.paths())));
    // Both stores hold the backup: the diver added after it is gone, and the table store is whole.
    EXPECT_EQ(Count(folder.paths().mainStorePath(),
                    "SELECT COUNT(*) FROM \"Divers\" WHERE \"FirstName\" = 'After'"),
              0);
    EXPECT_EQ(QDir(folder.paths().dataFolder()).entryList({"*.replaced-*"}).size(), 2);
}

} // namespace
