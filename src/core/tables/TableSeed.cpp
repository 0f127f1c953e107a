#include "TableSeed.h"
#include "app/Connection.h"

void SeedTableStore(Connection& c)
{
    Q_UNUSED(c);
}
