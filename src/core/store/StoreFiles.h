#pragma once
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
} // namespace StoreFiles
