#include "CrosstabViews.h"

// The crosstab views are written with the table-store work; until then the store has none.
QStringList CrosstabViewStatements()
{
    return {};
}
