/*
 * Decides where the program reads its companion files and writes its data, from an --app-dir
 * option, the environment and the program's folder, and builds paths under that choice. Resolve
 * tries a chosen folder first, then the installed layout of a share folder plus a per-user folder,
 * then the program folder's parent. Every folder kept in m_app and m_share passes through
 * withSeparator, so the path builders append names to them directly.
 */
#include "AppPaths.h"
#include <QDir>
#include <QFileInfo>
#include <QStringList>

static QString withSeparator(QString path)
{
    // cleanPath drops trailing and doubled slashes, so exactly one is added back; "/opt/z//"
    // becomes "/opt/z/", and the root stays "/".
    path = QDir::cleanPath(QDir::fromNativeSeparators(path));
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    return QDir::toNativeSeparators(path);
}

AppPaths::Environment AppPaths::Environment::FromProcess()
{
    return {qEnvironmentVariable("ZELMAR_APP_DIR"), qEnvironmentVariable("XDG_DATA_HOME"),
            qEnvironmentVariable("HOME")};
}

AppPaths AppPaths::FromProgramFolder(const QString& programFolder)
{
    // The program's folder minus its last folder, whatever that folder is called.
    QString p = QDir::cleanPath(QDir::fromNativeSeparators(programFolder));
    const qsizetype slash = p.lastIndexOf(QLatin1Char('/'));
    // "/opt/z/Bin" gives "/opt/z"; a slash only at the start ("/Bin") or no slash at all gives the
    // root.
    p = slash <= 0 ? QStringLiteral("/") : p.left(slash);
    AppPaths a;
    a.m_app = withSeparator(p);
    return a;
}

AppPaths AppPaths::FromApplicationFolder(const QString& appFolder)
{
    AppPaths a;
    // A relative folder is made absolute against the current directory.
    a.m_app = withSeparator(QFileInfo(appFolder).absoluteFilePath());
    return a;
}

AppPaths AppPaths::Installed(const QString& shareFolder, const QString& userFolder)
{
    AppPaths a;
    a.m_app = withSeparator(userFolder);
    a.m_share = withSeparator(shareFolder);
    a.m_perUser = true;
    return a;
}

QString AppPaths::InstalledShareFolder(const QString& programFolder)
{
    const QDir program(programFolder);
    // Zelmar.ini beside the program marks an application folder's Bin/, which wins over any share
    // folder found next to it.
    if (QFileInfo::exists(program.filePath(QStringLiteral("Zelmar.ini"))))
        return {};
    const QString share = program.filePath(QStringLiteral("../share/zelmar"));
    if (!QFileInfo::exists(QDir(share).filePath(QStringLiteral("Zelmar.ini"))))
        return {};
    return withSeparator(share);
}

QString AppPaths::UserDataFolder(const Environment& env)
{
    // A relative XDG_DATA_HOME is invalid and ignored, as the base-directory rules say.
    QString base = env.xdgDataHome;
    if (base.isEmpty() || QDir::isRelativePath(base)) {
        // An unset or relative HOME as well gives no user folder, and Resolve then falls back to
        // the program folder.
        if (env.home.isEmpty() || QDir::isRelativePath(env.home))
            return {};
        base = env.home + QStringLiteral("/.local/share");
    }
    return withSeparator(base + QStringLiteral("/zelmar"));
}

AppPaths AppPaths::Resolve(const QString& appDirOption, const QString& programFolder, const Environment& env)
{
    // The option wins over ZELMAR_APP_DIR; an empty option counts as not given.
    const QString chosen = !appDirOption.isEmpty() ? appDirOption : env.appDir;
    const QString share = InstalledShareFolder(programFolder);
    if (!chosen.isEmpty()) {
        AppPaths a = FromApplicationFolder(chosen);
        // A folder that holds only data takes its companion files from the installation.
        if (!share.isEmpty() && !QFileInfo(a.m_app + QStringLiteral("Bin")).isDir())
            a.m_share = share;
        return a;
    }
    if (!share.isEmpty()) {
        const QString user = UserDataFolder(env);
        // An installed program without a usable user folder falls through to the program folder's
        // parent.
        if (!user.isEmpty())
            return Installed(share, user);
    }
    return FromProgramFolder(programFolder);
}

AppPaths AppPaths::Resolve(const QString& appDirOption, const QString& programFolder)
{
    return Resolve(appDirOption, programFolder, Environment::FromProcess());
}

QString AppPaths::binFolder() const
{
    // m_share already ends with the separator, so it is returned as it is.
    if (!m_share.isEmpty())
        return m_share;
    return m_app + QStringLiteral("Bin") + QDir::separator();
}

QString AppPaths::dataFolder() const
{
    return m_app + QStringLiteral("Data") + QDir::separator();
}

QString AppPaths::mainStorePath() const
{
    return dataFolder() + QStringLiteral("Zelmar.dat");
}

QString AppPaths::tableStorePath() const
{
    return dataFolder() + QStringLiteral("ZelmarTable.dat");
}

QString AppPaths::companion(const QString& windowsStylePath) const
{
    QStringList parts = QString(windowsStylePath).replace(QLatin1Char('\\'), QLatin1Char('/')).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    // An empty path, or one made only of separators, gives the application folder itself.
    if (parts.isEmpty())
        return m_app;
    const QString first = parts.first();
    if (first.compare(QLatin1String("bin"), Qt::CaseInsensitive) == 0) {
        parts.removeFirst();
        // "Bin\NoImage.jpg" gives binFolder() followed by "NoImage.jpg"; deeper folders are joined
        // with the native separator.
        return binFolder() + parts.join(QDir::separator());
    }
    if (first.compare(QLatin1String("data"), Qt::CaseInsensitive) == 0) {
        parts.removeFirst();
        // The user's data folder holds the stores; the files shipped with them stay shared.
        const QString root = m_share.isEmpty() ? dataFolder() : m_share + QStringLiteral("data") + QDir::separator();
        return root + parts.join(QDir::separator());
    }
    // Any other first folder stays under the application folder, with its case kept.
    return m_app + parts.join(QDir::separator());
}

QString TakeAppDirOption(QStringList& args)
{
    for (int i = 0; i < args.size(); ++i) {
        // A trailing --app-dir with no value is not taken and stays in the list; only the first
        // occurrence is removed.
        if (args.at(i) == QLatin1String("--app-dir") && i + 1 < args.size()) {
            const QString dir = args.at(i + 1);
            args.remove(i, 2);
            return dir;
        }
        if (args.at(i).startsWith(QLatin1String("--app-dir="))) {
            // 10 is the length of "--app-dir="; an empty value is still removed and returns empty,
            // the same as no option.
            const QString dir = args.at(i).mid(10);
            args.removeAt(i);
            return dir;
        }
    }
    return {};
}
