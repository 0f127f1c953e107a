#include "AppPaths.h"
#include <QDir>
#include <QFileInfo>
#include <QStringList>

static QString withSeparator(QString path)
{
    path = QDir::cleanPath(QDir::fromNativeSeparators(path));
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    return QDir::toNativeSeparators(path);
}

AppPaths AppPaths::FromProgramFolder(const QString& programFolder)
{
    // The program's folder minus its last folder, whatever that folder is called.
    QString p = QDir::cleanPath(QDir::fromNativeSeparators(programFolder));
    const qsizetype slash = p.lastIndexOf(QLatin1Char('/'));
    p = slash <= 0 ? QStringLiteral("/") : p.left(slash);
    AppPaths a;
    a.m_app = withSeparator(p);
    return a;
}

AppPaths AppPaths::FromApplicationFolder(const QString& appFolder)
{
    AppPaths a;
    a.m_app = withSeparator(QFileInfo(appFolder).absoluteFilePath());
    return a;
}

AppPaths AppPaths::Resolve(const QString& appDirOption, const QString& programFolder)
{
    if (!appDirOption.isEmpty())
        return FromApplicationFolder(appDirOption);
    const QString env = qEnvironmentVariable("ZELMAR_APP_DIR");
    if (!env.isEmpty())
        return FromApplicationFolder(env);
    return FromProgramFolder(programFolder);
}

QString AppPaths::binFolder() const
{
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
    if (parts.isEmpty())
        return m_app;
    if (parts.first().compare(QLatin1String("bin"), Qt::CaseInsensitive) == 0)
        parts[0] = QStringLiteral("Bin");
    else if (parts.first().compare(QLatin1String("data"), Qt::CaseInsensitive) == 0)
        parts[0] = QStringLiteral("Data");
    return m_app + parts.join(QDir::separator());
}

QString TakeAppDirOption(QStringList& args)
{
    for (int i = 0; i < args.size(); ++i) {
        if (args.at(i) == QLatin1String("--app-dir") && i + 1 < args.size()) {
            const QString dir = args.at(i + 1);
            args.remove(i, 2);
            return dir;
        }
        if (args.at(i).startsWith(QLatin1String("--app-dir="))) {
            const QString dir = args.at(i).mid(10);
            args.removeAt(i);
            return dir;
        }
    }
    return {};
}
