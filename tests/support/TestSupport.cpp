#include "TestSupport.h"
#include "data/Connection.h"
#include "CoreAssembly.h"
#include <QDir>
#include <QProcess>
#include <gtest/gtest.h>

TempAppFolder::TempAppFolder(bool createStores, bool demo)
    : m_paths(AppPaths::FromApplicationFolder(m_dir.path()))
{
    QDir(m_dir.path()).mkpath(QStringLiteral("Data"));
    QDir(m_dir.path()).mkpath(QStringLiteral("Bin"));
    if (createStores)
        CreateStores(m_paths, demo);
}

void EmptyTables(Connection& c, const QStringList& tables)
{
    for (const QString& t : tables)
        c.execute(QStringLiteral("DELETE FROM \"%1\"").arg(t));
}

QString ZelmarCtlPath()
{
    QString tool = qEnvironmentVariable("ZELMARCTL");
#ifdef ZELMARCTL_PATH
    if (tool.isEmpty())
        tool = QStringLiteral(ZELMARCTL_PATH);
#endif
    return tool;
}

int RunZelmarCtl(const QStringList& args, QString* out, QString* err)
{
    QProcess p;
    p.start(ZelmarCtlPath(), args);
    if (!p.waitForStarted())
        return -1;
    p.waitForFinished(120000);
    if (out)
        *out = QString::fromUtf8(p.readAllStandardOutput());
    if (err)
        *err = QString::fromUtf8(p.readAllStandardError());
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}
