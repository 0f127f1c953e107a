#pragma once
#include "store/DeclaredNames.h"
#include <QList>
#include <QStringList>

// CREATE VIEW statements of the eight crosstab views that lay the tables out as printed.
// The matrix views carry an extra "RowKind" column (0 bottom times, 1 safety-stop marks) so
// that a query can order the two rows of one depth.
QStringList CrosstabViewStatements();

// The letter columns "A".."Z", or "Z".."A" for the surface-interval layout: the declared
// letter fields, so that a view's readers and its SQL name the same columns.
QList<FieldName> CrosstabLetterNames(bool descending = false);
// The same columns as text.
QStringList CrosstabLetterColumns(bool descending = false);
