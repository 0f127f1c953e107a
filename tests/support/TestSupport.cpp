#include "TestSupport.h"
#include "data/DataModule.h"
#include "data/Dataset.h"
#include <QSqlQuery>
#include <QSqlRecord>
#include "data/Connection.h"
#include "CoreAssembly.h"
#include <QDir>
#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <sqlite3.h>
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

void SpoilStore(const QString& path, const QString& otherStore, StoreSpoil how)
{
    switch (how) {
    case StoreSpoil::ZeroBytes: {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        break;
    }
    case StoreSpoil::EmptySqlite: {
        ASSERT_TRUE(QFile::remove(path));
        // The smallest real SQLite file: a header page and no tables.
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, "PRAGMA user_version = 1", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
        ASSERT_GT(QFileInfo(path).size(), 0);
        break;
    }
    case StoreSpoil::OtherKindStore:
        ASSERT_TRUE(QFile::remove(path));
        ASSERT_TRUE(QFile::copy(otherStore, path));
        break;
    case StoreSpoil::DamagedPages: {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_GT(f.size(), 8 * 4096);
        // Pages 5 and 6 hold table rows and indexes; the header page stays whole.
        ASSERT_TRUE(f.seek(4 * 4096));
        f.write(QByteArray(2 * 4096, char(0xA5)));
        break;
    }
    }
}

QByteArray FileDigest(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256) : QByteArray();
}

bool ValidateWithSchema(const QString& file, const QString& schemaName, QString* messages) {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral("xmllint"),
            {QStringLiteral("--noout"), QStringLiteral("--schema"),
             QStringLiteral(ZELMAR_TEST_DATA_DIR "/") + schemaName, file});
    if (!p.waitForFinished(60000)) {
        *messages = QStringLiteral("xmllint did not run: ") + p.errorString();
        return false;
    }
    *messages = QString::fromUtf8(p.readAll());
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

QStringList StoreSnapshot(Connection& c) {
    QStringList out;
    QSqlQuery tables(c.database());
    tables.exec("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' ORDER BY name");
    QStringList names;
    while (tables.next())
        names << tables.value(0).toString();
    for (const QString& t : names) {
        QSqlQuery q(c.database());
        q.exec(QString("SELECT * FROM \"%1\" ORDER BY rowid").arg(t));
        while (q.next()) {
            QStringList row{t};
            for (int i = 0; i < q.record().count(); ++i)
                row << (q.value(i).isNull() ? QString("<null>") : q.value(i).toString());
            out << row.join('|');
        }
    }
    return out;
}

QStringList DatasetsNotMatchingTheStore(DataModule& dm) {
    QStringList wrong;
    for (const QString& name : dm.datasetNames()) {
        Dataset& ds = dm.ds(name);
        if (!ds.isOpen())
            continue;
        if (ds.state() != Dataset::State::Browse) {
            wrong << name + " is still being edited";
            continue;
        }
        Dataset fresh(ds.connection(), ds.definition());
        for (const ParamDef& p : ds.definition().params)
            fresh.setParam(p.name, ds.param(p.name));
        fresh.open();
        bool same = fresh.recordCount() == ds.recordCount();
        for (int r = 0; same && r < ds.recordCount(); ++r)
            for (const FieldDef& f : ds.fields())
                if (ds.valueAt(r, f.name) != fresh.valueAt(r, f.name) ||
                    ds.valueAt(r, f.name).isNull() != fresh.valueAt(r, f.name).isNull())
                    same = false;
        if (!same)
            wrong << name;
    }
    return wrong;
}

