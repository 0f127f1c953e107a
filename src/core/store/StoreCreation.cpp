#include "StoreCreation.h"
#include "base/AppPaths.h"
#include "data/DataError.h"
#include "store/MainSchema.h"
#include "store/StoreFiles.h"
#include "data/Connection.h"
#include "store/MainSeed.h"
#include "store/TableStoreSchema.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>

void CreateStoreFiles(const AppPaths& paths, bool demo, const StoreContent& content)
{
    for (const QString& p : {paths.mainStorePath(), paths.tableStorePath()})
        if (QFileInfo::exists(p))
            throw DataError(QStringLiteral("The store %1 exists already; nothing was changed").arg(QDir::toNativeSeparators(p)));
    auto removeBoth = [&] {
        for (const QString& p : {paths.mainStorePath(), paths.tableStorePath()})
            for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
                QFile::remove(p + suffix);
    };
    try {
        StoreFiles::CreateStore(paths.tableStorePath(), TableStoreSchema::CreateStatements() + content.tableStoreStatements);
        if (content.seedTableStore)
            StoreFiles::WithStore(paths.tableStorePath(), content.seedTableStore);
        StoreFiles::CreateStore(paths.mainStorePath(), MainSchema::CreateStatements());
        StoreFiles::WithStore(paths.mainStorePath(), [&](Connection& c) { SeedMainStore(c, demo); });
        if (demo && content.seedDemo)
            content.seedDemo(paths);
    } catch (...) {
        // Half-built stores would be refused by the next call; leave none behind.
        removeBoth();
        throw;
    }
}
