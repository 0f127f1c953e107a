// A store is checked for the columns of its tables and for the user's right to use them, not
// only for its table names, on either engine.
#include "CoreAssembly.h"
#include "TestSupport.h"
#include "app/ShellTexts.h"
#include "app/StoreStartup.h"
#include "data/Connection.h"
#include "data/DataError.h"
#include "store/MainDataModule.h"
#include "store/RDPDataModule.h"
#include <QCoreApplication>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// mainStore picks which store loses the columns. reason is the end of the message's second line.
struct LostColumnCase {
    const char* name;
    bool mainStore;
    const char* table;
    QStringList columns;
    const char* reason;
};

// In TwoPlanColumns the message lists the columns in an order other than the one in which they
// were dropped.
const LostColumnCase kLostColumnCases[] = {
    {"OneDiverColumn",
     true,
     "Divers",
     {"Mobile"},
     "not a main store of this program: the table Divers lacks its column Mobile"},
    {"TwoPlanColumns",
     true,
     "EPlan",
     {"CompLink", "VidLink"},
     "not a main store of this program: the table EPlan lacks its columns VidLink, CompLink"},
    {"TableSetColumn",
     false,
     "DiveTableOrg",
     {"Warnings"},
     "not a table store of this program: the table DiveTableOrg lacks its column Warnings"},
};

class LostColumnTest : public ::testing::TestWithParam<LostColumnCase> {};

TEST_P(LostColumnTest, IsRefusedNamingTheTableAndColumn) {
    const LostColumnCase& c = GetParam();
    TempAppFolder folder(true, true);
    // Drops each listed column with its own ALTER TABLE in the chosen store.
    const auto drop = [&](Connection& conn) {
        for (const QString& column : c.columns)
            conn.execute(QStringLiteral("ALTER TABLE \"%1\" DROP COLUMN \"%2\"").arg(c.table, column));
    };
    if (c.mainStore)
        WithMainStore(folder, drop);
    else
        WithTableStore(folder, drop);
    RecordingUi ui;
    // Declared in the test's own scope so that, after the failed start, the test can check the
    // store was not left open.
    TdtmRDP rdp;
    TdtmMain dm(rdp);
    AddCoreDatasets(dm);
    EXPECT_FALSE(OpenStoresAtStart(dm, folder.paths(), folder.settings(), ui));
    ASSERT_EQ(ui.said.size(), 1);
    const QStringList lines = ui.said.first().split('\n');
    ASSERT_EQ(lines.size(), 2) << ui.said.first().toStdString();
    EXPECT_EQ(lines.at(0), "error: " + ShellTexts::StoreFailure());
    // Compared with endsWith, because the second line starts with the store's location.
    EXPECT_TRUE(lines.at(1).endsWith(QStringLiteral(": ") + c.reason)) << lines.at(1).toStdString();
    EXPECT_FALSE(rdp.dbRDP().isOpen());
}

INSTANTIATE_TEST_SUITE_P(Stores, LostColumnTest, ::testing::ValuesIn(kLostColumnCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A server user that may log in but has no privilege on the tables is told so, not that the
// tables are missing.
TEST(StorePrivilegeTest, AServerUserWithoutPrivilegesIsToldSo) {
    if (!TestsOnPostgreSql())
        GTEST_SKIP() << "store files have no users";
    TempAppFolder folder(true, true);
    // The process id keeps the role name apart from other runs. Dropping it first clears a role
    // left by an earlier run with the same id.
    const QString role = QStringLiteral("zt_nopriv_%1").arg(QCoreApplication::applicationPid());
    WithMainStore(folder, [&](Connection& c) {
        c.execute(QStringLiteral("DROP ROLE IF EXISTS %1").arg(role));
        c.execute(QStringLiteral("CREATE ROLE %1 LOGIN").arg(role));
    });
    QFile ini(folder.path() + "/Zelmar.ini");
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    const QString original = QString::fromUtf8(ini.readAll());
    QString text = original;
    ini.close();
    // Replaces the text from User= up to the end of its line, so the start logs in as the new
    // role.
    const qsizetype at = text.indexOf("User=");
    ASSERT_GE(at, 0);
    text.replace(at, text.indexOf('\n', at) - at, "User=" + role);
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ini.write(text.toUtf8());
    ini.close();

    RecordingUi ui;
    {
        TdtmRDP rdp;
        TdtmMain dm(rdp);
        AddCoreDatasets(dm);
        EXPECT_FALSE(OpenStoresAtStart(dm, folder.paths(), folder.settings(), ui));
    }
    ASSERT_EQ(ui.said.size(), 1);
    const QString said = ui.said.first();
    // The role has no privilege on any table, so the count it lacks must equal the total.
    EXPECT_TRUE(
        said.contains(": no privilege: the user " + role + " may not read and write 22 of the 22 tables"))
        << said.toStdString();
    EXPECT_FALSE(said.contains("missing")) << said.toStdString();
    // Back to the folder's own user, which drops the role again.
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ini.write(original.toUtf8());
    ini.close();
    // Done after the original ini is back, through the folder's own connection.
    WithMainStore(folder, [&](Connection& c) { c.execute(QStringLiteral("DROP ROLE %1").arg(role)); });
}

} // namespace
