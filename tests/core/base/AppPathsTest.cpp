/*
 * Tests AppPaths. It works out the application folder, its Data folder and the two store paths,
 * and maps companion paths written with backslashes, in either case, onto the Bin or Data folder.
 * Resolve chooses among an --app-dir option, an environment variable and the program's own folder.
 * It treats a program with an ini file in a shared folder beside its own as installed, keeping
 * that program's data under the user's data home.
 */
#include "base/AppPaths.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// AppPaths returns native separators, so every expected path goes through the same conversion.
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
        // The program folder's last component is dropped, with or without a trailing slash, and
        // the application folder ends in a separator.
        const AppPaths p = AppPaths::FromProgramFolder(QString::fromLatin1(c.program));
        EXPECT_EQ(p.applicationFolder(), sep(QString::fromLatin1(c.app)));
    }
    const AppPaths p = AppPaths::FromProgramFolder(QStringLiteral("/tools/Dive"));
    // Data sits directly under the application folder, and both stores sit in Data.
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
        // Bin and BIN both map to the one Bin folder, and DATA maps to Data, while the file name
        // keeps its own case.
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
        // The option is accepted as two arguments or with an equals sign, in any position; it is
        // removed and the rest keep their order. Without a value it is left in place and an empty
        // folder is returned.
        EXPECT_EQ(TakeAppDirOption(args), c.dir);
        EXPECT_EQ(args, c.rest);
    }
}

// Makes the files named (relative, "/" separated) below root, each with a line of text.
void MakeFiles(const QString& root, const QStringList& files) {
    for (const QString& f : files) {
        const QString path = root + QLatin1Char('/') + f;
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        // Each file gets a line of text so that none of them is empty.
        out.write("[Store]\n");
    }
}

TEST(AppPaths, UserDataFolderFollowsTheBaseDirectoryRules) {
    struct Case {
        const char* xdg;
        const char* home;
        const char* folder;
    } cases[] = {
        {"/x/data", "/home/ann", "/x/data/zelmar/"},
        {"", "/home/ann", "/home/ann/.local/share/zelmar/"},
        {"relative/data", "/home/ann", "/home/ann/.local/share/zelmar/"}, // relative: ignored
        {"/x/data/", "", "/x/data/zelmar/"},
        {"", "", ""},              // nowhere to keep data
        {"", "relative/home", ""}, // nor here
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.xdg) + " | " + c.home);
        AppPaths::Environment env;
        env.xdgDataHome = QString::fromLatin1(c.xdg);
        env.home = QString::fromLatin1(c.home);
        // Follows the XDG base-directory rule. An absolute data home gets the program's folder
        // name appended; otherwise home plus .local/share is used. Relative values are ignored,
        // and with neither an absolute data home nor an absolute home the result is empty.
        EXPECT_EQ(AppPaths::UserDataFolder(env), sep(QString::fromLatin1(c.folder)));
    }
}

// The rule at start over real folders: an application folder (Zelmar.ini beside the program),
// an installed program (share/zelmar/Zelmar.ini beside its folder) and a bare program.
TEST(AppPaths, InstalledProgramKeepsItsDataInTheUsersFolder) {
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString r = root.path();
    // The tree covers each kind of start: an ini beside the program, an installed program with its
    // ini in a shared folder, a folder with both, a bare program, and folders for the option and
    // the variable.
    MakeFiles(r, {"build/Bin/Zelmar.ini", "build/Bin/zelmar", "usr/bin/zelmar", "usr/share/zelmar/Zelmar.ini",
                  "both/bin/Zelmar.ini", "both/share/zelmar/Zelmar.ini", "bare/bin/zelmar", "given/Bin/x",
                  "given-data-only/Data/x"});
    struct Case {
        const char* name;
        const char* program; // below root
        const char* option;  // --app-dir, below root
        const char* envDir;  // ZELMAR_APP_DIR, below root
        bool perUser;
        const char* app;     // "~" is the user's data home below root
        const char* guide;   // the user guide's path
        const char* table;   // the dive-table spreadsheet's path
    } cases[] = {
        {"build tree", "build/Bin", "", "", false, "build/", "build/Bin/Guide.html", "build/Data/T.fods"},
        {"installed", "usr/bin", "", "", true, "~/zelmar/", "usr/share/zelmar/Guide.html",
         "usr/share/zelmar/data/T.fods"},
        {"Zelmar.ini beside the program wins", "both/bin", "", "", false, "both/", "both/Bin/Guide.html",
         "both/Data/T.fods"},
        {"no share folder: one folder up", "bare/bin", "", "", false, "bare/", "bare/Bin/Guide.html",
         "bare/Data/T.fods"},
        {"option over installed", "usr/bin", "given", "", false, "given/", "given/Bin/Guide.html",
         "given/Data/T.fods"},
        {"variable over installed", "usr/bin", "", "given", false, "given/", "given/Bin/Guide.html",
         "given/Data/T.fods"},
        {"data-only folder, installed companions", "usr/bin", "given-data-only", "", false, "given-data-only/",
         "usr/share/zelmar/Guide.html", "usr/share/zelmar/data/T.fods"},
        {"data-only folder, build tree", "build/Bin", "given-data-only", "", false, "given-data-only/",
         "given-data-only/Bin/Guide.html", "given-data-only/Data/T.fods"},
    };
    // Turns a case's relative path into an absolute native one, with "~" standing for the user's
    // data home under the temporary root.
    auto under = [&](const char* rel) {
        QString s = QString::fromLatin1(rel);
        if (s.startsWith(QLatin1Char('~')))
            s = QStringLiteral("home/.local/share") + s.mid(1);
        return sep(r + QLatin1Char('/') + s);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AppPaths::Environment env;
        // Home is set inside the temporary root so that an installed program's data lands there,
        // not in the real home.
        env.home = r + QStringLiteral("/home");
        if (*c.envDir)
            env.appDir = r + QLatin1Char('/') + QLatin1String(c.envDir);
        const QString option = *c.option ? r + QLatin1Char('/') + QLatin1String(c.option) : QString();
        // With an installed program, a given folder that has no Bin still takes its companions
        // from the shared folder, where Data companions come from a lower-case data folder.
        const AppPaths p = AppPaths::Resolve(option, r + QLatin1Char('/') + QLatin1String(c.program), env);
        EXPECT_EQ(p.isPerUser(), c.perUser);
        EXPECT_EQ(p.applicationFolder(), under(c.app));
        EXPECT_EQ(p.dataFolder(), under(c.app) + sep(QStringLiteral("Data/")));
        EXPECT_EQ(p.mainStorePath(), under(c.app) + sep(QStringLiteral("Data/Zelmar.dat")));
        EXPECT_EQ(p.companion(QStringLiteral("BIN\\Guide.html")), under(c.guide));
        EXPECT_EQ(p.companion(QStringLiteral("DATA\\T.fods")), under(c.table));
    }
}

TEST(AppPaths, OptionBeatsEnvironmentWhichBeatsProgramFolder) {
    // Resolve reads the real process environment here, so the variable is saved first and restored
    // at the end.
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
    // Only a non-empty earlier value is put back; a variable that was unset stays unset.
    if (!saved.isEmpty())
        qputenv("ZELMAR_APP_DIR", saved);
}
} // namespace
