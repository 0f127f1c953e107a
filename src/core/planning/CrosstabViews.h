#pragma once
#include <QStringList>

// CREATE VIEW statements of the eight crosstab views that lay the tables out as printed.
QStringList CrosstabViewStatements();
