/*
 * SeedMainStore leaves the connection untouched and ignores demo, writing no rows.
 */
#include "MainSeed.h"
#include "Connection.h"

void SeedMainStore(Connection& c, bool demo)
{
    Q_UNUSED(c);
    Q_UNUSED(demo);
}
