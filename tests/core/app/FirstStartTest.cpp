/*
 * Tests what happens at start before the stores are opened. CreateStoresOnFirstStart tells the
 * user where stores will go and calls the creation function it is given only for an installed,
 * per-user program whose data folder has no stores. A failure of that function is reported through
 * the UI and turns the result to false. One test plugs in the core creation and opens the result
 * with the core datasets. The last test checks AnswerWithoutDisplay, which answers version and
 * help requests before any window exists.
 */
#include "app/FirstStart.h"
#include "CoreAssembly.h"
#include "TestSupport.h"
#include "app/ProgramOptions.h"
#include "app/ShellTexts.h"
#include "data/DataError.h"
#include "store/MainDataModule.h"
#include "store/RDPDataModule.h"
#include "store/StoreSettings.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include "store/DeclaredNames.h"

namespace {

enum class Existing { None, MainOnly, Both };

// The files are left empty; these cases turn only on which files are present.
void MakeStoreFiles(const AppPaths& p, Existing e) {
    if (e == Existing::None)
        return;
    QDir().mkpath(p.dataFolder());
    QFile main(p.mainStorePath());
    ASSERT_TRUE(main.open(QIODevice::WriteOnly));
    if (e == Existing::Both) {
        QFile table(p.tableStorePath());
        ASSERT_TRUE(table.open(QIODevice::WriteOnly));
    }
}

TEST(FirstStart, OnlyAnInstalledProgramWithoutStoresCreatesThemAfterSayingWhere) {
    struct Case {
        const char* name;
        bool perUser;
        Existing existing;
        bool creates;
    } cases[] = {
        {"installed, first start", true, Existing::None, true},
        {"installed, stores there", true, Existing::Both, false},
        {"installed, one store missing: left to the connection", true, Existing::MainOnly, false},
        {"application folder without stores", false, Existing::None, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir root;
        const AppPaths p = c.perUser ? AppPaths::Installed(root.filePath(QStringLiteral("share")),
                                                           root.filePath(QStringLiteral("user/zelmar")))
                                     : AppPaths::FromApplicationFolder(root.filePath(QStringLiteral("app")));
        MakeStoreFiles(p, c.existing);
        RecordingUi ui;
        int calls = 0;
        // The creation function receives paths whose data folder matches the ones passed in.
        EXPECT_TRUE(CreateStoresOnFirstStart(p, ui, [&](const AppPaths& made) {
            ++calls;
            EXPECT_EQ(made.dataFolder(), p.dataFolder());
        }));
        // Only the first case creates, and the first-start message is then the one thing said; a
        // main store present with the table store missing is not treated as a first start.
        EXPECT_EQ(calls, c.creates ? 1 : 0);
        const QStringList expected{QStringLiteral("information: ") +
                                   ShellTexts::FirstStartMessage(QDir::toNativeSeparators(p.dataFolder()))};
        EXPECT_EQ(ui.said, c.creates ? expected : QStringList());
    }
}

TEST(FirstStart, TheCoreCreationMakesAnEmptyRegisterWithTheSampleSetThatOpens) {
    QTemporaryDir root;
    const AppPaths p = AppPaths::Installed(root.filePath(QStringLiteral("share")),
                                           root.filePath(QStringLiteral("home/.local/share/zelmar")));
    RecordingUi ui;
    // Plugs in the real creation so the result can be opened like any register.
    ASSERT_TRUE(CreateStoresOnFirstStart(p, ui, [](const AppPaths& made) { CreateStores(made, false); }));
    ASSERT_TRUE(QFileInfo::exists(p.mainStorePath()));
    ASSERT_TRUE(QFileInfo::exists(p.tableStorePath()));
    EXPECT_TRUE(p.mainStorePath().startsWith(root.path()));

    TdtmRDP rdp;
    TdtmMain dm(rdp);
    AddCoreDatasets(dm);
    dm.ConnectStores(p, StoreSettings());
    int divers = 0;
    Dataset& list = dm.ds(Qry::qryDiverList);
    // Both the active and the inactive list are read, so the zero below counts every diver in the
    // register.
    for (bool active : {true, false}) {
        list.close();
        list.setParam(Prm::ActiveDiver, active);
        list.open();
        for (list.first(); !list.eof(); list.next())
            ++divers;
    }
    EXPECT_EQ(divers, 0); // an empty register
    Dataset& sets = rdp.ds(Qry::qryDiveTableOrg);
    sets.close();
    sets.open();
    ASSERT_FALSE(sets.isEmpty());
    // The new table store already holds one dive-table set, with id 1.
    EXPECT_EQ(sets.asInteger(Fld::DiveTableOrgId), 1); // the sample set

    // A second start finds them and says nothing.
    RecordingUi again;
    int calls = 0;
    EXPECT_TRUE(CreateStoresOnFirstStart(p, again, [&](const AppPaths&) { ++calls; }));
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(again.said.isEmpty());
}

TEST(FirstStart, AFailedCreationIsReportedWithTheFolderAndEndsTheStart) {
    QTemporaryDir root;
    const AppPaths p =
        AppPaths::Installed(root.filePath(QStringLiteral("share")), root.filePath(QStringLiteral("u")));
    RecordingUi ui;
    EXPECT_FALSE(CreateStoresOnFirstStart(
        p, ui, [](const AppPaths&) { throw DataError(QStringLiteral("disk full")); }));
    const QString folder = QDir::toNativeSeparators(p.dataFolder());
    // The first-start message comes before creation is tried, so it is shown even when creation
    // fails.
    EXPECT_EQ(ui.said, (QStringList{QStringLiteral("information: ") + ShellTexts::FirstStartMessage(folder),
                                    QStringLiteral("error: ") +
                                        ShellTexts::FirstStartFailed(folder, QStringLiteral("disk full"))}));
}

TEST(ProgramOptions, VersionAndHelpAnswerOtherArgumentsStart) {
    struct Case {
        QStringList args;
        const char* startsWith; // empty: the program starts
    } cases[] = {
        {{"--version"}, "ZelmarSoftware 1."},
        {{"-v"}, "ZelmarSoftware 1."},
        {{"--app-dir", "/x", "--help"}, "usage: zelmar"},
        {{"-h"}, "usage: zelmar"},
        {{}, ""},
        {{"--app-dir", "/x"}, ""},
        {{"--", "--version"}, ""},
    };
    // Help is found even after other options, while anything after a lone double dash is not taken
    // as an option, so the program starts.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const std::optional<QString> answer = AnswerWithoutDisplay(c.args);
        // An empty expected prefix marks a normal start, where no answer is returned.
        if (!*c.startsWith) {
            EXPECT_FALSE(answer.has_value());
            continue;
        }
        ASSERT_TRUE(answer.has_value());
        EXPECT_TRUE(answer->startsWith(QLatin1String(c.startsWith))) << answer->toStdString();
    }
    // The exact version line joins the four version macros with dots and ends in a newline.
    EXPECT_EQ(*AnswerWithoutDisplay({QStringLiteral("--version")}),
              QStringLiteral("ZelmarSoftware %1.%2.%3.%4\n")
                  .arg(ZELMAR_VERSION_MAJOR)
                  .arg(ZELMAR_VERSION_MINOR)
                  .arg(ZELMAR_VERSION_PATCH)
                  .arg(ZELMAR_VERSION_TWEAK));
}
} // namespace
