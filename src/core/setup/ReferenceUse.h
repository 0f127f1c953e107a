#pragma once
#include "data/Names.h"
#include <QList>
#include <QString>
#include <QVariant>

class Connection;

// Which records hold the key of a reference row (an insurer, an organisation, a make...). A row
// in use is never deleted: the records that hold it would point at nothing and drop out of
// every list and report that joins them.
namespace ReferenceUse {

struct Holder {
    QString table;
    FieldName column;
};

// The columns that hold a key of `baseTable`; empty for a table no record refers to.
QList<Holder> HoldersOf(const QString& baseTable);

// How many records hold `key` of `baseTable` (a record holding it twice counts once).
int RecordsUsing(Connection& connection, const QString& baseTable, const QVariant& key);

// The refusal: "6 records use this entry - unable to delete".
QString InUseText(int count);

} // namespace ReferenceUse
