/*
 * Creates the table store, then the main store, each with its schema and seed rows, and then the
 * demo plans when asked. It refuses first if either file exists. Any exception during creation
 * deletes both stores and their sidecar files and is thrown again.
 */
#include "StoreCreation.h"
#include "AppPaths.h"
#include "DataError.h"
#include "MainSchema.h"
#include "StoreFiles.h"
#include "Connection.h"
#include "MainSeed.h"
#include "tables/TableSeed.h"
#include "planning/DemoPlans.h"
#include "planning/TableStoreSchema.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>

void CreateStores(const AppPaths& paths, bool demo)
{
    // Checked before anything is written, so a refusal changes nothing and the cleanup never
    // deletes files that were there already.
    for (const QString& p : {paths.mainStorePath(), paths.tableStorePath()})
        if (QFileInfo::exists(p))
            throw DataError(QStringLiteral("The store %1 exists already; nothing was changed").arg(QDir::toNativeSeparators(p)));
    // Each store goes with its "-wal" and "-shm" files; removing a missing file does nothing.
    auto removeBoth = [&] {
        for (const QString& p : {paths.mainStorePath(), paths.tableStorePath()})
            for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
                QFile::remove(p + suffix);
    };
    try {
        // Each store is created and then reopened through WithStore to seed it.
        StoreFiles::CreateStore(paths.tableStorePath(), TableStoreSchema::CreateStatements());
        StoreFiles::WithStore(paths.tableStorePath(), [](Connection& c) { SeedTableStore(c); });
        StoreFiles::CreateStore(paths.mainStorePath(), MainSchema::CreateStatements());
        StoreFiles::WithStore(paths.mainStorePath(), [&](Connection& c) { SeedMainStore(c, demo); });
        if (demo)
            SeedDemoPlans(paths);
    } catch (...) {
        // Half-built stores would be refused by the next call; leave none behind.
        removeBoth();
        throw;
    }
}
