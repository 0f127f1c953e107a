// Backups and restores cut short, by a failure or by the process being killed at each step: a
// restore leaves both stores as they were or both restored, and the next start says which; a
// backup leaves no half folder and the next one goes through.
#include "CoreAssembly.h"
#include "TestSupport.h"
#include "app/StoreStartup.h"
#include "base/Trace.h"
#include "data/Connection.h"
#include "data/DataError.h"
#include "store/MainDataModule.h"
#include "store/RDPDataModule.h"
#include "store/StoreBackup.h"
#include "store/StoreFiles.h"
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <csignal>
#include <gtest/gtest.h>

namespace {

// The markers of both stores: which state each holds.
QString MainMarker(const TempAppFolder& f) {
    // Reads the first value of the first row the select returns: the first name of the diver with
    // AutoDiverId 1.
    QString m;
    StoreFiles::WithStore(f.paths().mainStorePath(), [&](Connection& c) {
        m = c.select("SELECT \"FirstName\" FROM \"Divers\" WHERE \"AutoDiverId\" = 1")
                .value(0)
                .value(0)
                .toString();
    });
    return m;
}
// Reads the description of the DiveTableOrg row with the lowest id. That is the same row Mark
// updates through its MIN subquery.
QString TableMarker(const TempAppFolder& f) {
    QString m;
    StoreFiles::WithStore(f.paths().tableStorePath(), [&](Connection& c) {
        m = c.select("SELECT \"DiveTableOrgDesc\" FROM \"DiveTableOrg\" ORDER BY \"DiveTableOrgId\" LIMIT 1")
                .value(0)
                .value(0)
                .toString();
    });
    return m;
}
// Writes one marker into both stores, each in its own WithStore call. The tests mark "Backed"
// before a backup and "Later" after it, so each store's marker shows which state it holds.
void Mark(const TempAppFolder& f, const QString& marker) {
    StoreFiles::WithStore(f.paths().mainStorePath(), [&](Connection& c) {
        c.execute("UPDATE \"Divers\" SET \"FirstName\" = :M WHERE \"AutoDiverId\" = 1", {{"M", marker}});
    });
    StoreFiles::WithStore(f.paths().tableStorePath(), [&](Connection& c) {
        c.execute("UPDATE \"DiveTableOrg\" SET \"DiveTableOrgDesc\" = :M WHERE \"DiveTableOrgId\" = "
                  "(SELECT MIN(\"DiveTableOrgId\") FROM \"DiveTableOrg\")",
                  {{"M", marker}});
    });
}

// The step hook for one case: fails the operation there, or kills the process as a power cut would.
void CutAt(const QString& step, bool kill) {
    // Every other step passes through untouched; only the step named in the case acts.
    StoreBackup::SetStepHook([step, kill](const QString& now) {
        if (now != step)
            return;
        // SIGKILL cannot be caught, so no cleanup in StoreBackup runs, as with a power cut. The
        // throw, by contrast, lets StoreBackup's own error handling run.
        if (kill)
            std::raise(SIGKILL);
        throw DataError(QStringLiteral("injected failure at ") + now);
    });
}

struct RestoreCase {
    const char* name;
    const char* step;
    bool kill;
    // Decides both the marker expected afterwards and whether two *.replaced-* files must remain.
    bool restored;       // the stores hold the backup afterwards
    const char* outcome; // what the failure or the next start says
};

// Worked case: KilledWhileStaging is killed at "staged" with restored false. The next start must
// undo the restore, so both markers read "Later".
const RestoreCase kRestoreCases[] = {
    {"KilledWhileStaging", "staged", true, false, "it was undone: both stores are as they were"},
    {"KilledWhenReady", "ready", true, true, "it was finished: both stores now hold the backup"},
    {"KilledAfterKeepingMain", "kept Zelmar.dat", true, true, "it was finished"},
    {"KilledBetweenTheStores", "replaced Zelmar.dat", true, true, "it was finished"},
    {"KilledAfterKeepingTable", "kept ZelmarTable.dat", true, true, "it was finished"},
    {"FailedWhileStaging", "staged", false, false, "nothing was replaced, both stores are as they were"},
    {"FailedBetweenTheStores", "replaced Zelmar.dat", false, false, "put back, both stores are as they were"},
    {"FailedAfterKeepingTable", "kept ZelmarTable.dat", false, false,
     "put back, both stores are as they were"},
};

class RestoreCutShortTest : public ::testing::TestWithParam<RestoreCase> {
protected:
    // Clears the hook even when an assertion ends the test early, so it cannot fire in later
    // tests.
    void TearDown() override { StoreBackup::SetStepHook({}); }
};

TEST_P(RestoreCutShortTest, LeavesBothStoresAsTheyWereOrBothRestoredAndSaysWhich) {
    // With "fast", EXPECT_EXIT forks and runs the statement in the child. The parent then sees on
    // disk whatever state the killed child left.
    GTEST_FLAG_SET(death_test_style, "fast");
    const RestoreCase& c = GetParam();
    TempAppFolder folder(true, true);
    Mark(folder, "Backed");
    const QString copy = folder.path() + "/copy";
    // The backup holds "Backed"; marking "Later" afterwards makes a restore visible in the
    // markers.
    StoreBackup::Backup(folder.paths(), QString(), copy);
    Mark(folder, "Later");
    const QDateTime now(QDate(2027, 3, 1), QTime(10, 0));

    CutAt(c.step, c.kill);
    if (c.kill) {
        EXPECT_EXIT(StoreBackup::Restore(folder.paths(), copy, now), ::testing::KilledBySignal(SIGKILL), "");
    } else {
        try {
            StoreBackup::Restore(folder.paths(), copy, now);
            // Reached only if Restore returned without throwing.
            ADD_FAILURE() << "the restore went through";
        } catch (const DataError& e) {
            EXPECT_TRUE(e.message().contains(c.outcome)) << e.message().toStdString();
            EXPECT_TRUE(e.message().contains("injected failure")) << e.message().toStdString();
        }
    }
    // Cleared before the next start, so neither the recovery nor the retry below is cut short
    // again.
    StoreBackup::SetStepHook({});

    // The next start finishes or undoes a killed restore, and says so.
    RecordingUi ui;
    {
        TdtmRDP rdp;
        TdtmMain dm(rdp);
        AddCoreDatasets(dm);
        // The start must succeed in every case, whether it finishes or undoes a killed restore.
        ASSERT_TRUE(OpenStoresAtStart(dm, folder.paths(), folder.settings(), ui))
            << ui.said.join('\n').toStdString();
    }
    if (c.kill) {
        // A killed restore yields exactly one warning. A failed restore yields none, since the
        // failure already left the stores consistent.
        ASSERT_EQ(ui.said.size(), 1);
        EXPECT_TRUE(ui.said.first().startsWith("warning: A restore of the stores from "))
            << ui.said.first().toStdString();
        EXPECT_TRUE(ui.said.first().contains(c.outcome)) << ui.said.first().toStdString();
        // Drops the "warning: " prefix, nine characters long, and expects the same text after
        // "Data -> " among the last ten trace lines.
        EXPECT_TRUE(
            RecentTraceLines(10).contains("Data -> " + ui.said.first().mid(int(strlen("warning: ")))));
    } else {
        EXPECT_EQ(ui.said, QStringList());
    }
    const QString expected = c.restored ? "Backed" : "Later";
    EXPECT_EQ(MainMarker(folder), expected);
    EXPECT_EQ(TableMarker(folder), expected);
    // Whatever the outcome, no restore journal and no *.restoring staging files may remain.
    EXPECT_FALSE(QFileInfo::exists(StoreBackup::RestoreJournalPath(folder.paths())));
    EXPECT_TRUE(QDir(folder.paths().dataFolder()).entryList({"*.restoring"}).isEmpty());
    // Restored, both replaced stores are kept; as they were, none is.
    EXPECT_EQ(QDir(folder.paths().dataFolder()).entryList({"*.replaced-*"}).size(), c.restored ? 2 : 0);

    // A restore tried again goes through.
    StoreBackup::Restore(folder.paths(), copy, now.addSecs(60));
    // The retry restores even in cases where the cut restore was undone.
    EXPECT_EQ(MainMarker(folder), "Backed");
    EXPECT_EQ(TableMarker(folder), "Backed");
}

INSTANTIATE_TEST_SUITE_P(Steps, RestoreCutShortTest, ::testing::ValuesIn(kRestoreCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct BackupCase {
    const char* name;
    const char* step;
    bool kill;
    bool folderMadeBefore; // the user made the empty folder first
};

// Worked case: FailedAfterBothStores throws after both copies into a folder the user made. The
// retry must still succeed, leaving only monday under copies.
const BackupCase kBackupCases[] = {
    {"KilledAfterTheMainStore", "copied Zelmar.dat", true, false},
    {"KilledAfterBothStores", "copied ZelmarTable.dat", true, false},
    {"KilledIntoAnEmptyFolder", "copied Zelmar.dat", true, true},
    {"FailedAfterTheMainStore", "copied Zelmar.dat", false, false},
    {"FailedAfterBothStores", "copied ZelmarTable.dat", false, true},
};

class BackupCutShortTest : public ::testing::TestWithParam<BackupCase> {
protected:
    void TearDown() override { StoreBackup::SetStepHook({}); }
};

TEST_P(BackupCutShortTest, LeavesNoHalfFolderAndTheNextBackupGoesThrough) {
    GTEST_FLAG_SET(death_test_style, "fast");
    const BackupCase& c = GetParam();
    TempAppFolder folder(true, true);
    const QString copy = folder.path() + "/copies/monday";
    // Checks that a backup cut short inside a folder the user made still leaves that folder
    // without store files.
    if (c.folderMadeBefore)
        ASSERT_TRUE(QDir().mkpath(copy));
    CutAt(c.step, c.kill);
    if (c.kill)
        EXPECT_EXIT(StoreBackup::Backup(folder.paths(), QString(), copy), ::testing::KilledBySignal(SIGKILL),
                    "");
    else
        EXPECT_THROW(StoreBackup::Backup(folder.paths(), QString(), copy), DataError);
    StoreBackup::SetStepHook({});
    // After the cut, neither store file sits in the target folder.
    EXPECT_FALSE(QFileInfo::exists(copy + "/Zelmar.dat"));
    EXPECT_FALSE(QFileInfo::exists(copy + "/ZelmarTable.dat"));

    // The retry returns the two files it wrote.
    const QStringList written = StoreBackup::Backup(folder.paths(), QString(), copy);
    EXPECT_EQ(written.size(), 2);
    // The working folder of the backup cut short is gone; only the backup is there.
    EXPECT_EQ(
        QDir(folder.path() + "/copies").entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
        QStringList{"monday"});
    // The listing above includes hidden entries, so a hidden working folder left by the cut backup
    // would show there.
    EXPECT_EQ(QDir(copy).entryList(QDir::Files), (QStringList{"Zelmar.dat", "ZelmarTable.dat"}));
}

INSTANTIATE_TEST_SUITE_P(Steps, BackupCutShortTest, ::testing::ValuesIn(kBackupCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
