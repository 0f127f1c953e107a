#pragma once
#include <QList>
#include <QString>
#include <QStringList>

class AppPaths;
class StoreSettings;

// One table compared after a copy: rows and a checksum of their values on each side.
struct TableCopyCheck {
    QString store; // "main" or "table"
    QString table;
    qint64 sourceRows = 0;
    qint64 targetRows = 0;
    QString sourceChecksum;
    QString targetChecksum;
    bool equal() const { return sourceRows == targetRows && sourceChecksum == targetChecksum; }
};

// Moving a register from the application folder's store files to the PostgreSQL databases the
// settings name. Both databases must exist and be empty; each store is copied in one
// transaction, keys kept and the key counters moved past them; afterwards every table's rows are
// counted and summed on both sides. `tableStoreStatements` are the views the table store needs
// besides its tables. Throws DataError (nothing of a store is kept) when a copy fails.
QList<TableCopyCheck> CopyStoresToServer(const AppPaths& paths, const StoreSettings& settings,
                                         const QStringList& tableStoreStatements);

// A checksum of a table's rows that does not depend on their order or on the engine: each row's
// values in their program form are hashed, and the hashes added up.
struct TableSum {
    qint64 rows = 0;
    QString checksum;
};
class Connection;
struct TableDef;
TableSum SumOfTable(Connection& c, const TableDef& table);
