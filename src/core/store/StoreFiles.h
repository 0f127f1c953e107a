#pragma once
#include "data/StoreLocation.h"
#include <QString>
#include <QStringList>
#include <functional>

class Connection;

// Building new store files. The program itself never does this: zelmarctl create-stores and
// the test fixtures do, through this one code path.
namespace StoreFiles {
// Creates an empty store file and runs the statements in one transaction. Refuses (DataError)
// when the file exists already: an existing store is never overwritten.
void CreateStore(const QString& path, const QStringList& statements);
// Opens a scratch connection on an existing store file for seeding it.
void WithStore(const QString& path, const std::function<void(Connection&)>& work);

// The same for a store at any location. A server database must exist and hold no table or view
// yet (its administrator creates it empty); one that holds any is refused, changing nothing.
void CreateStore(const StoreLocation& where, const QString& password, const QStringList& statements);
void WithStore(const StoreLocation& where, const QString& password, const std::function<void(Connection&)>& work);
// Drops the named tables (and the views on them) of a server store that a failed creation left.
void DropFromServer(const StoreLocation& where, const QString& password, const QStringList& tables);
} // namespace StoreFiles
