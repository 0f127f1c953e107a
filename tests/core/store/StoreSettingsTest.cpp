#include "store/StoreSettings.h"
#include "base/AppPaths.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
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
    const QByteArray saved = qgetenv("ZELMAR_STORE_PASSWORD");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir root;
        const AppPaths p = c.installed
                               ? AppPaths::Installed(root.filePath(QStringLiteral("share")),
                                                     root.filePath(QStringLiteral("user")))
                               : AppPaths::FromApplicationFolder(root.filePath(QStringLiteral("app")));
        if (*c.local)
            WriteIni(QDir(p.applicationFolder()).filePath(QStringLiteral("Zelmar.ini")), c.local);
        if (*c.shipped)
            WriteIni(p.companion(QStringLiteral("Bin\\Zelmar.ini")), c.shipped);
        if (*c.variable)
            qputenv("ZELMAR_STORE_PASSWORD", c.variable);
        else
            qunsetenv("ZELMAR_STORE_PASSWORD");
        EXPECT_EQ(StoreSettings::Load(p).password(), QString::fromLatin1(c.expected));
    }
    if (saved.isEmpty())
        qunsetenv("ZELMAR_STORE_PASSWORD");
    else
        qputenv("ZELMAR_STORE_PASSWORD", saved);
}
} // namespace
