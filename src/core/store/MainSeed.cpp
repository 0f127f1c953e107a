#include "MainSeed.h"
#include "data/Connection.h"
#include "store/MainSchema.h"
#include "store/SeedRows.h"
#include <QtGlobal>

// The rows live as CSV files under data/seed, compiled into the core's resources. They carry
// their keys so that references between them (a level's organisation, a site's operator) are
// fixed; on SQLite the AUTOINCREMENT counter moves past them, so later keys never collide.

// The core is a static library: naming its resources here links them in (and registers them).
static void InitCoreResources()
{
    Q_INIT_RESOURCE(core);
}

void SeedMainStore(Connection& c, bool demo)
{
    InitCoreResources();
    TransactionGuard tx(c);
    SeedRows::InsertFolder(c, MainSchema::AllTables(), QStringLiteral(":/core/seed/main"));
    if (demo)
        SeedRows::InsertFolder(c, MainSchema::AllTables(), QStringLiteral(":/core/seed/demo"));
    tx.commit();
}
