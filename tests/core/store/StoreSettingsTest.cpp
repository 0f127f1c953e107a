/*
 * Tests of how StoreSettings::Load reads the Zelmar.ini files and the environment. The first test
 * covers the order in which the store password is looked up, for both an application-folder layout
 * and an installed one. The second covers which file's [Store] section decides the engine and
 * server, and which server settings are refused. Each case gets its own temporary root, writes
 * only the files it names, then calls Load on fresh AppPaths, so no case sees another's files.
 */
#include "store/StoreSettings.h"
#include "base/AppPaths.h"
#include "data/DataError.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// Creates the parent folders first, because the shipped file lives in a folder that does not exist
// yet. The file gets a [Store] section holding only StorePassword. The ASSERT_TRUE returns only
// from this helper, not from the test.
void WriteIni(const QString& path, const char* password) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray("[Store]\nStorePassword=") + password + "\n");
}

// Where the store password comes from, for both layouts: the variable, then the user's own
// Zelmar.ini, then the one shipped with the program (Bin/ of an application folder, or the
// share folder of an installed program).
TEST(StoreSettings, PasswordFromTheVariableTheLocalFileOrTheShippedOne) {
    struct Case {
        const char* name;
        bool installed;
        const char* variable;
        const char* local;   // Zelmar.ini in the application (or user's) folder
        const char* shipped; // Bin/Zelmar.ini, or the share folder's
        const char* expected;
    } cases[] = {
        {"application folder, shipped", false, "", "", "bin-pw", "bin-pw"},
        {"application folder, local wins", false, "", "local-pw", "bin-pw", "local-pw"},
        {"installed, shipped in share", true, "", "", "share-pw", "share-pw"},
        {"installed, the user's own wins", true, "", "user-pw", "share-pw", "user-pw"},
        {"variable wins over both", true, "env-pw", "user-pw", "share-pw", "env-pw"},
    };
    // Saved so the test can put the variable back. Each case sets or unsets it itself, so a value
    // from outside cannot win a case that expects a file to win.
    const QByteArray saved = qgetenv("ZELMAR_STORE_PASSWORD");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir root;
        const AppPaths p = c.installed
                               ? AppPaths::Installed(root.filePath(QStringLiteral("share")),
                                                     root.filePath(QStringLiteral("user")))
                               : AppPaths::FromApplicationFolder(root.filePath(QStringLiteral("app")));
        // An empty string in the table means "no such file"; testing the first character is
        // enough.
        if (*c.local)
            WriteIni(QDir(p.applicationFolder()).filePath(QStringLiteral("Zelmar.ini")), c.local);
        if (*c.shipped)
            WriteIni(p.companion(QStringLiteral("Bin\\Zelmar.ini")), c.shipped);
        if (*c.variable)
            qputenv("ZELMAR_STORE_PASSWORD", c.variable);
        else
            qunsetenv("ZELMAR_STORE_PASSWORD");
        // Worked case: in "variable wins over both", all three sources are set and env-pw is
        // expected.
        EXPECT_EQ(StoreSettings::Load(p).password(), QString::fromLatin1(c.expected));
    }
    // qgetenv gives an empty array both for an unset variable and for an empty one, so either ends
    // up unset.
    if (saved.isEmpty())
        qunsetenv("ZELMAR_STORE_PASSWORD");
    else
        qputenv("ZELMAR_STORE_PASSWORD", saved);
}
// Like WriteIni, but writes the given text as it is, so a case can hold any [Store] keys.
void WriteText(const QString& path, const QByteArray& text) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
}

// Where the stores live: the first Zelmar.ini that names an engine decides, the application
// folder's before the shipped one; server names that are not plain names are refused.
TEST(StoreSettings, EngineAndServerFromTheFirstFileThatNamesOne) {
    // For Sqlite cases and refused cases, the database names and port are not compared, so they
    // are left empty or zero.
    const struct {
        const char* name;
        const char* local;   // the application folder's Zelmar.ini
        const char* shipped; // Bin/Zelmar.ini
        StoreEngine engine;
        const char* mainDatabase;
        const char* tableDatabase;
        int port;
        bool refused;
    } cases[] = {
        {"nothing said: files", "", "", StoreEngine::Sqlite, "", "", 0, false},
        {"local server", "[Store]\nEngine=postgresql\nHost=db.lan\nPort=6543\nUser=desk\nMainDatabase=reg\nTableDatabase=reg_t\n",
         "", StoreEngine::PostgreSql, "reg", "reg_t", 6543, false},
        {"defaults of a server", "[Store]\nEngine=PostgreSQL\n", "", StoreEngine::PostgreSql, "zelmar", "zelmar_table", 5432, false},
        {"local files win over a shipped server", "[Store]\nEngine=sqlite\n", "[Store]\nEngine=postgresql\n",
         StoreEngine::Sqlite, "", "", 0, false},
        {"shipped server when the local file says nothing", "[Store]\nStorePassword=x\n",
         "[Store]\nEngine=postgresql\nMainDatabase=a\nTableDatabase=b\n", StoreEngine::PostgreSql, "a", "b", 5432, false},
        {"unknown engine", "[Store]\nEngine=oracle\n", "", StoreEngine::Sqlite, "", "", 0, true},
        {"database name with a quote", "[Store]\nEngine=postgresql\nMainDatabase=\"a;drop\"\n", "", StoreEngine::PostgreSql, "", "", 0, true},
        {"same database twice", "[Store]\nEngine=postgresql\nMainDatabase=a\nTableDatabase=a\n", "", StoreEngine::PostgreSql, "", "", 0, true},
        {"port out of range", "[Store]\nEngine=postgresql\nPort=70000\n", "", StoreEngine::PostgreSql, "", "", 0, true},
        {"user with a space", "[Store]\nEngine=postgresql\nUser=a b\n", "", StoreEngine::PostgreSql, "", "", 0, true},
    };
    // Worked case: "defaults of a server" names only Engine=PostgreSQL, in mixed case, and expects
    // zelmar, zelmar_table and port 5432.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir root;
        const AppPaths p = AppPaths::FromApplicationFolder(root.filePath(QStringLiteral("app")));
        if (*c.local)
            WriteText(QDir(p.applicationFolder()).filePath(QStringLiteral("Zelmar.ini")), c.local);
        if (*c.shipped)
            WriteText(p.companion(QStringLiteral("Bin\\Zelmar.ini")), c.shipped);
        const StoreSettings s = StoreSettings::Load(p);
        EXPECT_EQ(s.engine(), c.engine);
        // A non-empty problem() is what marks settings as refused. Refused settings must then
        // throw StoreUnusable from requireUsable, and their locations are not checked.
        EXPECT_EQ(!s.problem().isEmpty(), c.refused) << s.problem().toStdString();
        if (c.refused) {
            EXPECT_THROW(s.requireUsable(), StoreUnusable);
            continue;
        }
        const StoreLocation m = s.mainStore(p), t = s.tableStore(p);
        // On files, each store's location is the path AppPaths gives it, whatever the ini says.
        if (c.engine == StoreEngine::Sqlite) {
            EXPECT_EQ(m.file, p.mainStorePath());
            EXPECT_EQ(t.file, p.tableStorePath());
            continue;
        }
        EXPECT_EQ(m.database, QString::fromLatin1(c.mainDatabase));
        EXPECT_EQ(t.database, QString::fromLatin1(c.tableDatabase));
        EXPECT_EQ(m.port, c.port);
        // Both stores are expected on the same server host.
        EXPECT_EQ(t.host, m.host);
    }
}
} // namespace
