#include "base/AppPaths.h"
#include <QDir>
#include <gtest/gtest.h>

namespace {
QString sep(const QString& s) {
    return QDir::toNativeSeparators(s);
}

TEST(AppPaths, ProgramFolderLosesItsLastFolderWhateverItsName) {
    struct Case {
        const char* program;
        const char* app;
    } cases[] = {
        {"/opt/zelmar/Bin", "/opt/zelmar/"},
        {"/opt/zelmar/Bin/", "/opt/zelmar/"},
        {"/tools/Dive", "/tools/"}, // not named Bin: still one folder up
        {"/srv/x/bin", "/srv/x/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.program);
        const AppPaths p = AppPaths::FromProgramFolder(QString::fromLatin1(c.program));
        EXPECT_EQ(p.applicationFolder(), sep(QString::fromLatin1(c.app)));
    }
    const AppPaths p = AppPaths::FromProgramFolder(QStringLiteral("/tools/Dive"));
    EXPECT_EQ(p.dataFolder(), sep(QStringLiteral("/tools/Data/")));
    EXPECT_EQ(p.mainStorePath(), sep(QStringLiteral("/tools/Data/Zelmar.dat")));
    EXPECT_EQ(p.tableStorePath(), sep(QStringLiteral("/tools/Data/ZelmarTable.dat")));
}

TEST(AppPaths, CompanionPathsLandInTheOneBinOrDataFolder) {
    const AppPaths p = AppPaths::FromApplicationFolder(QStringLiteral("/opt/zelmar"));
    struct Case {
        const char* written;
        const char* resolved;
    } cases[] = {
        {"Bin\\NoImage.jpg", "/opt/zelmar/Bin/NoImage.jpg"},
        {"BIN\\EULA.PDF", "/opt/zelmar/Bin/EULA.PDF"},
        {"BIN\\ZelmarUserGuide.html", "/opt/zelmar/Bin/ZelmarUserGuide.html"},
        {"DATA\\CreateRDP.xls", "/opt/zelmar/Data/CreateRDP.xls"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.written);
        EXPECT_EQ(p.companion(QString::fromLatin1(c.written)), sep(QString::fromLatin1(c.resolved)));
    }
    EXPECT_EQ(p.noImagePath(), sep(QStringLiteral("/opt/zelmar/Bin/NoImage.jpg")));
}

TEST(AppPaths, AppDirOptionIsTakenOutOfTheArguments) {
    struct Case {
        QStringList args;
        QString dir;
        QStringList rest;
    } cases[] = {
        {{"--app-dir", "/a", "create-stores"}, "/a", {"create-stores"}},
        {{"version-report", "--app-dir=/b"}, "/b", {"version-report"}},
        {{"x", "--app-dir"}, "", {"x", "--app-dir"}}, // no value: left alone
        {{"x"}, "", {"x"}},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        QStringList args = c.args;
        EXPECT_EQ(TakeAppDirOption(args), c.dir);
        EXPECT_EQ(args, c.rest);
    }
}

TEST(AppPaths, OptionBeatsEnvironmentWhichBeatsProgramFolder) {
    const QByteArray saved = qgetenv("ZELMAR_APP_DIR");
    qputenv("ZELMAR_APP_DIR", "/from/env");
    EXPECT_EQ(
        AppPaths::Resolve(QStringLiteral("/from/option"), QStringLiteral("/prog/Bin")).applicationFolder(),
        sep(QStringLiteral("/from/option/")));
    EXPECT_EQ(AppPaths::Resolve(QString(), QStringLiteral("/prog/Bin")).applicationFolder(),
              sep(QStringLiteral("/from/env/")));
    qunsetenv("ZELMAR_APP_DIR");
    EXPECT_EQ(AppPaths::Resolve(QString(), QStringLiteral("/prog/Bin")).applicationFolder(),
              sep(QStringLiteral("/prog/")));
    if (!saved.isEmpty())
        qputenv("ZELMAR_APP_DIR", saved);
}
} // namespace
