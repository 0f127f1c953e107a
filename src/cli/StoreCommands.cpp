// create-stores and version-report.
#include "CliCommand.h"
#include "CliSession.h"
#include "base/AppPaths.h"
#include "CoreAssembly.h"
#include "app/VersionReport.h"
#include "store/StoreBackup.h"
#include "store/StoreCopy.h"
#include "tables/CrosstabViews.h"
#include "store/StoreSettings.h"
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>

// Registers create-stores. A stray argument is refused before CreateStores runs, so a mistyped
// call changes nothing. The settings are read only after the stores exist, and the shown names of
// the main store and the table store are printed from them.
static CliRegistrar createStores(
    QStringLiteral("create-stores"), QStringLiteral("create-stores [--demo]"), [](CliContext& c) {
        const bool demo = c.args.flag(QStringLiteral("--demo"));
        c.args.expectNoMore();
        CreateStores(c.paths, demo);
        // Both "Created" lines name the stores as these settings describe them, whatever engine
        // they use.
        const StoreSettings settings = StoreSettings::Load(c.paths);
        c.out << "Created " << settings.mainStore(c.paths).shownName() << "\n";
        c.out << "Created " << settings.tableStore(c.paths).shownName() << "\n";
        return int(ExitDone);
    });

// Registers version-report, which takes no options. Opening a CliSession gives VersionReportLines
// the main data module, and each line is printed with the program's own path.
static CliRegistrar versionReport(
    QStringLiteral("version-report"), QStringLiteral("version-report"), [](CliContext& c) {
        c.args.expectNoMore();
        CliSession s(c.paths, c.out, c.err);
        // Plain lines on a console, so that line tools (grep '^Data') read them.
        for (const QString& line : VersionReportLines(s.main, QCoreApplication::applicationFilePath()))
            c.out << line << "\n";
        return 0;
    });

// Backups copy store files; a register on a server is backed up with the server's own tools.
static void RequireStoreFiles(const CliContext& c)
{
    // Only the PostgreSQL engine is refused, and any other engine passes. Backup and restore call
    // this before FinishCutShortRestore, so a refused call touches no file at all.
    if (StoreSettings::Load(c.paths).engine() == StoreEngine::PostgreSql)
        throw CliUsageError{QStringLiteral("the stores are on a PostgreSQL server ([Store] Engine=postgresql); "
                                           "back them up on the server (pg_dump)")};
}

// A restore cut short is finished or undone before the stores are copied or replaced again.
static void FinishCutShortRestore(const CliContext& c)
{
    // Any text returned by StoreBackup::FinishCutShortRestore goes to stderr. An empty text prints
    // nothing and the command carries on.
    if (const QString said = StoreBackup::FinishCutShortRestore(c.paths); !said.isEmpty())
        c.err << said << Qt::endl;
}

// Registers backup. The steps run in order: arguments, engine check, folder checks, then finishing
// a cut-short restore, and only then the copy. Each refusal therefore comes before anything is
// written.
static CliRegistrar backupStores(
    QStringLiteral("backup"), QStringLiteral("backup --dir DIR"), [](CliContext& c) {
        const QString dir = c.args.requireValue(QStringLiteral("--dir"));
        c.args.expectNoMore();
        RequireStoreFiles(c);
        // A store file already in DIR is reported as an existing backup. This check runs before
        // the general emptiness test so that the more specific message wins.
        for (const QString& name : StoreBackup::StoreFileNames())
            if (QFileInfo::exists(QDir(dir).filePath(name)))
                throw CliUsageError{QStringLiteral("%1 holds a backup already; choose an empty folder").arg(dir)};
        // A DIR that does not exist passes. An existing one must have no entries at all, hidden
        // ones included.
        if (QFileInfo::exists(dir) && !QDir(dir).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))
            throw CliUsageError{QStringLiteral("%1 is not an empty folder; choose a new or empty folder").arg(dir)};
        FinishCutShortRestore(c);
        // Backup is given the store password from the application folder's settings. It returns
        // the paths it wrote, and each is printed with native separators.
        const QStringList written =
            StoreBackup::Backup(c.paths, StoreSettings::Load(c.paths.applicationFolder()).password(), dir);
        for (const QString& f : written)
            c.out << "Wrote " << QDir::toNativeSeparators(f) << "\n";
        return int(ExitDone);
    });

// Registers restore. Unlike backup it makes no emptiness check on DIR. The files Restore reports
// as kept are listed before the closing line.
static CliRegistrar restoreStores(
    QStringLiteral("restore"), QStringLiteral("restore --dir DIR"), [](CliContext& c) {
        const QString dir = c.args.requireValue(QStringLiteral("--dir"));
        c.args.expectNoMore();
        RequireStoreFiles(c);
        FinishCutShortRestore(c);
        const QStringList kept = StoreBackup::Restore(c.paths, dir, QDateTime::currentDateTime());
        for (const QString& f : kept)
            c.out << "Kept " << QDir::toNativeSeparators(f) << "\n";
        c.out << "Restored the stores from " << QDir::toNativeSeparators(dir) << "\n";
        return int(ExitDone);
    });

// Moving a register to a server: the folder's store files into the empty databases of [Store].
static CliRegistrar copyStores(
    QStringLiteral("copy-stores"), QStringLiteral("copy-stores --to postgresql"), [](CliContext& c) {
        // Only the value "postgresql" is accepted. Any other target is refused before any restore
        // is finished or any store is read.
        const QString to = c.args.requireValue(QStringLiteral("--to"));
        c.args.expectNoMore();
        if (to != QLatin1String("postgresql"))
            throw CliUsageError{QStringLiteral("--to postgresql is the one target, not '%1'").arg(to)};
        FinishCutShortRestore(c);
        const StoreSettings settings = StoreSettings::Load(c.paths);
        // CopyStoresToServer returns one TableCopyCheck per table, holding the row count and
        // checksum of the source and of the target. It is also given the crosstab view statements.
        const QList<TableCopyCheck> checks = CopyStoresToServer(c.paths, settings, CrosstabViewStatements());
        int differing = 0;
        for (const TableCopyCheck& t : checks) {
            // One line per table, in the form "STORE TABLE: N rows, checksum A -> M rows, checksum
            // B: equal", with "DIFFERENT" in place of "equal" when equal() is false.
            c.out << QStringLiteral("%1 %2: %3 rows, checksum %4 -> %5 rows, checksum %6: %7")
                         .arg(t.store, t.table)
                         .arg(t.sourceRows)
                         .arg(t.sourceChecksum)
                         .arg(t.targetRows)
                         .arg(t.targetChecksum, t.equal() ? QStringLiteral("equal") : QStringLiteral("DIFFERENT"))
                  << "\n";
            if (!t.equal())
                ++differing;
        }
        // The per-table lines are already on stdout. With any differing table only the count goes
        // to stderr, the "Copied" lines are skipped and the exit code is ExitFailed.
        if (differing > 0) {
            c.err << "zelmarctl copy-stores: " << differing << " tables differ after the copy" << Qt::endl;
            return int(ExitFailed);
        }
        // Reached only when every table matched. The lines name each source file and the server
        // store it went to.
        c.out << "Copied " << c.paths.mainStorePath() << " to " << settings.mainStore(c.paths).shownName() << "\n";
        c.out << "Copied " << c.paths.tableStorePath() << " to " << settings.tableStore(c.paths).shownName() << "\n";
        return int(ExitDone);
    });
