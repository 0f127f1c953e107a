// The backup of the first start of each day: one folder a day, the last 7 kept, and a failure
// that only leaves a trace line and a message.
#include "app/DailyBackup.h"
#include "TestSupport.h"
#include "app/SharedState.h"
#include "base/Trace.h"
#include "store/StoreBackup.h"
#include "store/StoreCheck.h"
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

// Runs nine days in a row from one date. Each day writes a folder named by its ISO date, and after
// the ninth day only days 2 to 8 remain, the two oldest being removed.
TEST(DailyBackupTest, OneFolderADayAndTheLastSevenKept) {
    TempAppFolder folder;
    const QDate first(2027, 1, 28);
    for (int day = 0; day < 9; ++day) {
        SCOPED_TRACE(day);
        const QString written = StoreBackup::TakeDailyBackup(folder.paths(), QString(), first.addDays(day));
        EXPECT_EQ(QFileInfo(written).fileName(), first.addDays(day).toString(Qt::ISODate));
        // A second start on the same day takes no second backup.
        EXPECT_EQ(StoreBackup::TakeDailyBackup(folder.paths(), QString(), first.addDays(day)), QString());
    }
    // Sorting by name gives date order, because ISO dates sort correctly as text.
    const QDir root(StoreBackup::DailyBackupFolder(folder.paths()));
    QStringList expected;
    for (int day = 2; day < 9; ++day)
        expected << first.addDays(day).toString(Qt::ISODate);
    EXPECT_EQ(root.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name), expected);
    // Each kept folder holds both stores, and each passes StoreCheck for its own kind.
    for (const QString& d : expected) {
        EXPECT_EQ(StoreCheck::Problem(root.filePath(d + "/Zelmar.dat"), StoreKind::Main), QString())
            << d.toStdString();
        EXPECT_EQ(StoreCheck::Problem(root.filePath(d + "/ZelmarTable.dat"), StoreKind::Table), QString())
            << d.toStdString();
    }
}

struct RunCase {
    const char* name;
    bool spoilMain;
    bool expectFailure;
};

class DailyBackupRunTest : public ::testing::TestWithParam<RunCase> {};

TEST_P(DailyBackupRunTest, ReportsOnlyThroughTraceAndMessage) {
    const RunCase& c = GetParam();
    TempAppFolder folder;
    if (c.spoilMain)
        SpoilStore(folder.paths().mainStorePath(), folder.paths().tableStorePath(), StoreSpoil::DamagedPages);
    SharedState shared;
    DailyBackup backup(folder.paths(), QString(), shared);
    QSignalSpy done(&backup, &DailyBackup::finished);
    // start returns before the work ends; finished carries the written folder and the failure text
    // as its two arguments, and the spy waits up to a minute.
    backup.start(QDate(2027, 2, 1));
    ASSERT_TRUE(done.wait(60000));
    const QString folderWritten = done.first().at(0).toString();
    const QString failure = done.first().at(1).toString();
    if (c.expectFailure) {
        EXPECT_EQ(folderWritten, QString());
        EXPECT_TRUE(failure.contains("the store is damaged")) << failure.toStdString();
        // The failure reaches the user only as the shared message, in the form
        // DailyBackupFailureText gives it, plus one trace line.
        EXPECT_EQ(shared.message(), DailyBackupFailureText(failure));
        EXPECT_TRUE(RecentTraceLines(5).contains("Data -> Daily backup failed: " + failure));
        // A failed backup leaves no day folder that would pass for today's.
        EXPECT_FALSE(QDir(StoreBackup::DailyBackupFolder(folder.paths())).exists("2027-02-01"));
    } else {
        EXPECT_EQ(failure, QString());
        EXPECT_EQ(shared.message(), QString());
        EXPECT_TRUE(QFileInfo::exists(folderWritten + "/Zelmar.dat"));
    }
}

const RunCase kRunCases[] = {{"SoundStores", false, false}, {"DamagedMainStore", true, true}};
// The lambda names each instance after its case, so a failure reads as, for example,
// DamagedMainStore.
INSTANTIATE_TEST_SUITE_P(Backup, DailyBackupRunTest, ::testing::ValuesIn(kRunCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
