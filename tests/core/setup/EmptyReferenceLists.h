#pragma once
#include "data/Connection.h"

// Tests of the reference lists work on their own rows only: the installed starting lists are
// removed first, so that orders, counts and positions are those of the fixture.
inline void EmptyReferenceLists(Connection& c) {
    for (const char* table : {"DiveOperators", "DiveOrg", "DiverLevel", "Courses", "Boats", "Insurance",
                              "Countries", "Makes", "Sizes", "Photos", "WetSuitTypes", "DrySuitTypes"})
        c.execute(QStringLiteral("DELETE FROM \"%1\"").arg(QLatin1String(table)));
}
