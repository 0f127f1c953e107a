/*
 * Creates the two stores of an application folder, either as files or in two server databases, and
 * fills them with their first rows. CreateStoreFiles refuses at the start when a file exists or a
 * database holds tables. It then builds, seeds and catches up the keys of the table store, then
 * the main store, and runs the demo seed last. CatchUpKeys runs after each seeding, so later
 * inserts on the server get keys above the seeded ones. Any failure runs removeBoth, which drops
 * or deletes what was made, and the error is thrown again.
 */
#include "StoreCreation.h"
#include "base/AppPaths.h"
#include "data/Connection.h"
#include "data/DataError.h"
#include "data/SqlDialect.h"
#include "store/MainSchema.h"
#include "store/MainSeed.h"
#include "store/StoreFiles.h"
#include "store/StoreSettings.h"
#include "store/TableStoreSchema.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>

static QStringList TableNames(const QList<const TableDef*>& tables)
{
    QStringList names;
    for (const TableDef* t : tables)
        names << t->name;
    return names;
}

// Seed rows carry their keys; the server's key counters are moved past them.
static void CatchUpKeys(Connection& c, const QList<const TableDef*>& tables)
{
    QStringList statements;
    for (const TableDef* t : tables)
        statements << SqlDialect::KeyCounterCatchUp(c.engine(), *t);
    // With no statements nothing is run.
    if (!statements.isEmpty())
        c.executeScript(statements);
}

void CreateStoreFiles(const AppPaths& paths, const StoreSettings& settings, bool demo, const StoreContent& content)
{
    settings.requireUsable();
    const StoreLocation mainStore = settings.mainStore(paths);
    const StoreLocation tableStore = settings.tableStore(paths);
    const QString& password = settings.password();
    const StoreEngine engine = settings.engine();
    // The main store's location decides the mode for both stores, since both come from the same
    // engine setting.
    if (!mainStore.isServer())
        for (const QString& p : {paths.mainStorePath(), paths.tableStorePath()})
            if (QFileInfo::exists(p))
                throw DataError(QStringLiteral("The store %1 exists already; nothing was changed").arg(QDir::toNativeSeparators(p)));
    // The flags say which server store this call has created, so a failure drops only tables it
    // made itself.
    bool tableMade = false, mainMade = false;
    auto removeBoth = [&] {
        // On a server only the stores marked as made are dropped; a later DataError from the drop
        // is swallowed, so the rethrown exception stays the original one.
        if (mainStore.isServer()) {
            try {
                if (tableMade)
                    StoreFiles::DropFromServer(tableStore, password, TableNames(TableStoreSchema::AllTables()));
                if (mainMade)
                    StoreFiles::DropFromServer(mainStore, password, TableNames(MainSchema::AllTables()));
            } catch (const DataError&) {
                // The first failure is the one reported.
            }
            return;
        }
        // In file mode both paths and their -wal and -shm siblings are deleted, whatever was made.
        // Neither file existed at the start, so this removes only what this call created.
        for (const QString& p : {paths.mainStorePath(), paths.tableStorePath()})
            for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
                QFile::remove(p + suffix);
    };
    if (mainStore.isServer()) {
        // Both databases are looked at before either is changed.
        for (const StoreLocation& l : {tableStore, mainStore})
            StoreFiles::WithStore(l, password, [&](Connection& c) {
                if (const QStringList present = c.storedTableNames(); !present.isEmpty())
                    throw DataError(QStringLiteral("The store %1 holds tables already (%2); nothing was changed")
                                        .arg(l.shownName(), present.mid(0, 4).join(QStringLiteral(", "))));
            });
    }
    try {
        // The table store's extra statements from the subsystems run after its own schema, in the
        // same creation.
        StoreFiles::CreateStore(tableStore, password, TableStoreSchema::CreateStatements(engine) + content.tableStoreStatements);
        tableMade = true;
        if (content.seedTableStore)
            StoreFiles::WithStore(tableStore, password, content.seedTableStore);
        // Keys are caught up after seeding, and before the main store is begun.
        StoreFiles::WithStore(tableStore, password, [](Connection& c) { CatchUpKeys(c, TableStoreSchema::AllTables()); });
        StoreFiles::CreateStore(mainStore, password, MainSchema::CreateStatements(engine));
        mainMade = true;
        StoreFiles::WithStore(mainStore, password, [&](Connection& c) {
            SeedMainStore(c, demo);
            CatchUpKeys(c, MainSchema::AllTables());
        });
        // The demo seed runs only when demo is asked for and a seedDemo is given, and only after
        // both stores hold their initial rows.
        if (demo && content.seedDemo)
            content.seedDemo(paths);
    } catch (...) {
        // Half-built stores would be refused by the next call; leave none behind.
        removeBoth();
        // The original exception, of whatever type, goes on to the caller once the stores are
        // removed.
        throw;
    }
}
