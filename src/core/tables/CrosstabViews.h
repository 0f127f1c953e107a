#pragma once
#include <QStringList>

// CREATE VIEW statements of the eight crosstab views that lay the tables out as printed.
// The matrix views carry an extra "RowKind" column (0 bottom times, 1 safety-stop marks) so
// that a query can order the two rows of one depth.
QStringList CrosstabViewStatements();

// "A".."Z", or "Z".."A" for the surface-interval layout.
QStringList CrosstabLetterColumns(bool descending = false);
