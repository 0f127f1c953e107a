#include "StoreSettings.h"
#include "base/AppPaths.h"
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>

static QString passwordIn(const QString& iniPath)
{
    if (!QFileInfo::exists(iniPath))
        return {};
    QSettings file(iniPath, QSettings::IniFormat);
    return file.value(QStringLiteral("Store/StorePassword")).toString();
}

StoreSettings StoreSettings::Load(const QString& applicationFolder)
{
    StoreSettings s;
    const QDir app(applicationFolder);
    s.m_password = qEnvironmentVariable("ZELMAR_STORE_PASSWORD");
    if (s.m_password.isEmpty())
        s.m_password = passwordIn(app.filePath(QStringLiteral("Zelmar.ini")));
    if (s.m_password.isEmpty())
        s.m_password = passwordIn(app.filePath(QStringLiteral("Bin/Zelmar.ini")));
    // An application folder chosen with --app-dir may hold only data: the installed default
    // then comes from beside the running program.
    if (s.m_password.isEmpty() && QCoreApplication::instance())
        s.m_password = passwordIn(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Zelmar.ini")));
    return s;
}

StoreSettings StoreSettings::Load(const AppPaths& paths)
{
    StoreSettings s = Load(paths.applicationFolder());
    if (s.m_password.isEmpty())
        s.m_password = passwordIn(paths.companion(QStringLiteral("Bin\\Zelmar.ini")));
    return s;
}
