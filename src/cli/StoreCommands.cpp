// create-stores and version-report.
#include "CliCommand.h"
#include "CliSession.h"
#include "base/AppPaths.h"
#include "CoreAssembly.h"
#include "app/VersionReport.h"
#include "store/StoreBackup.h"
#include "store/StoreSettings.h"
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>

static CliRegistrar createStores(
    QStringLiteral("create-stores"), QStringLiteral("create-stores [--demo]"), [](CliContext& c) {
        const bool demo = c.args.flag(QStringLiteral("--demo"));
        c.args.expectNoMore();
        CreateStores(c.paths, demo);
        const StoreSettings settings = StoreSettings::Load(c.paths);
        c.out << "Created " << settings.mainStore(c.paths).shownName() << "\n";
        c.out << "Created " << settings.tableStore(c.paths).shownName() << "\n";
        return 0;
    });

static CliRegistrar versionReport(
    QStringLiteral("version-report"), QStringLiteral("version-report"), [](CliContext& c) {
        c.args.expectNoMore();
        CliSession s(c.paths, c.out, c.err);
        c.out << BuildVersionReport(s.main, QCoreApplication::applicationFilePath()) << "\n";
        return 0;
    });

static CliRegistrar backupStores(
    QStringLiteral("backup"), QStringLiteral("backup --dir DIR"), [](CliContext& c) {
        const QString dir = c.args.requireValue(QStringLiteral("--dir"));
        c.args.expectNoMore();
        for (const QString& name : StoreBackup::StoreFileNames())
            if (QFileInfo::exists(QDir(dir).filePath(name)))
                throw CliUsageError{QStringLiteral("%1 holds a backup already; choose an empty folder").arg(dir)};
        const QStringList written =
            StoreBackup::Backup(c.paths, StoreSettings::Load(c.paths.applicationFolder()).password(), dir);
        for (const QString& f : written)
            c.out << "Wrote " << QDir::toNativeSeparators(f) << "\n";
        return int(ExitDone);
    });

static CliRegistrar restoreStores(
    QStringLiteral("restore"), QStringLiteral("restore --dir DIR"), [](CliContext& c) {
        const QString dir = c.args.requireValue(QStringLiteral("--dir"));
        c.args.expectNoMore();
        const QStringList kept = StoreBackup::Restore(c.paths, dir, QDateTime::currentDateTime());
        for (const QString& f : kept)
            c.out << "Kept " << QDir::toNativeSeparators(f) << "\n";
        c.out << "Restored the stores from " << QDir::toNativeSeparators(dir) << "\n";
        return int(ExitDone);
    });
