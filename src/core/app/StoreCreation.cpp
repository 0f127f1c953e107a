#include "StoreCreation.h"
#include "AppPaths.h"
#include "DataError.h"
#include "MainSchema.h"
#include "StoreFiles.h"
#include "planning/TableStoreSchema.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>

void CreateStores(const AppPaths& paths, bool demo)
{
    Q_UNUSED(demo);
    for (const QString& p : {paths.mainStorePath(), paths.tableStorePath()})
        if (QFileInfo::exists(p))
            throw DataError(QStringLiteral("The store %1 exists already; nothing was changed").arg(QDir::toNativeSeparators(p)));
    StoreFiles::CreateStore(paths.mainStorePath(), MainSchema::CreateStatements());
    try {
        StoreFiles::CreateStore(paths.tableStorePath(), TableStoreSchema::CreateStatements());
    } catch (...) {
        QFile::remove(paths.mainStorePath());
        throw;
    }
}
