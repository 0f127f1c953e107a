/*
 * Tests OpenStoresAtStart, which opens the main store and then the table store. On failure it
 * shows one error naming the first store that failed and why, and it creates nothing. Each test
 * uses a temporary app folder that holds both stores, with core datasets added to its own module
 * pair.
 */
#include "TestSupport.h"
#include "store/MainDataModule.h"
#include "app/ShellTexts.h"
#include "store/StoreSettings.h"
#include "app/StoreStartup.h"
#include "base/Trace.h"
#include "store/RDPDataModule.h"
#include "CoreAssembly.h"
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

struct StartupFixture : ::testing::Test {
    TempAppFolder folder;
    RecordingUi ui;
    TdtmRDP rdp;
    TdtmMain dm{rdp};
    // Core datasets are added in the constructor, before any store is connected in start.
    StartupFixture() { AddCoreDatasets(dm); }
    bool start() { return OpenStoresAtStart(dm, folder.paths(), folder.settings(), ui); }
};

TEST_F(StartupFixture, BothStoresOpenInOrderWithoutAMessage) {
    ASSERT_TRUE(start());
    EXPECT_TRUE(dm.dbDatabase().isOpen());
    EXPECT_TRUE(rdp.dbRDP().isOpen());
    EXPECT_TRUE(ui.said.isEmpty());
    // A successful start also leaves the module creation among the recent trace lines.
    EXPECT_TRUE(RecentTraceLines(5).contains(QStringLiteral("Data -> Data Module Creation")));
    EXPECT_EQ(dm.mainStorePath(), folder.paths().mainStorePath());
}

TEST_F(StartupFixture, MissingStoreShowsTheMessageAndCreatesNothing) {
    struct Case {
        const char* name;
        bool removeMain;
        bool removeTable;
        bool mainOpenAfter; // the main store is tried first, so it is open when only the table store fails
    } cases[] = {
        {"main store missing", true, false, false},
        {"table store missing", false, true, true},
        {"both missing", true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempAppFolder f;
        RecordingUi u;
        TdtmRDP r;
        TdtmMain m(r);
        AddCoreDatasets(m);
        if (c.removeMain)
            ASSERT_TRUE(QFile::remove(f.paths().mainStorePath()));
        if (c.removeTable)
            ASSERT_TRUE(QFile::remove(f.paths().tableStorePath()));
        EXPECT_FALSE(OpenStoresAtStart(m, f.paths(), f.settings(), u));
        // The second line names the first store that failed (the main store is tried first).
        const QString failed = c.removeMain ? f.paths().mainStorePath() : f.paths().tableStorePath();
        EXPECT_EQ(u.said, QStringList{QStringLiteral("error: ") + ShellTexts::StoreFailure() + QLatin1Char('\n') +
                                      QDir::toNativeSeparators(failed) + QStringLiteral(": the file does not exist")});
        // When only the table store is missing, the main store stays open because it was opened
        // first; the table module is never open after a failure.
        EXPECT_EQ(m.dbDatabase().isOpen(), c.mainOpenAfter);
        EXPECT_FALSE(r.dbRDP().isOpen());
        // The program never creates a store.
        EXPECT_EQ(QFile::exists(f.paths().mainStorePath()), !c.removeMain);
        EXPECT_EQ(QFile::exists(f.paths().tableStorePath()), !c.removeTable);
    }
}

TEST_F(StartupFixture, UnreadableStoreIsAFailureToo) {
    QFile main(folder.paths().mainStorePath());
    ASSERT_TRUE(main.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Text written over the file means it exists but is not an SQLite store, which gives a
    // different reason in the same message.
    main.write("this is not a store at all, just text written over it to spoil it");
    main.close();
    EXPECT_FALSE(start());
    EXPECT_EQ(ui.said, QStringList{QStringLiteral("error: ") + ShellTexts::StoreFailure() + QLatin1Char('\n') +
                                   QDir::toNativeSeparators(folder.paths().mainStorePath()) +
                                   QStringLiteral(": the file is not an SQLite store")});
}
} // namespace
