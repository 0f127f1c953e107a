#pragma once
#include <QDate>
#include <QDateTime>
#include <QStringList>

class AppPaths;

// Copies of both stores, and putting a copy back.
namespace StoreBackup {
// The file names of a backup folder: the same as the stores'.
QStringList StoreFileNames();

// Writes a consistent copy of both stores into `dir` (made when missing) with SQLite's online
// backup, safe while other programs use the stores, and checks each copy as a store is checked
// before use. Returns the files written. A folder that holds a copy already is refused
// (DataError); a store that cannot be used throws StoreUnusable.
QStringList Backup(const AppPaths& paths, const QString& password, const QString& dir);

// Puts the copies in `dir` in place of both stores. Both copies are checked first; the stores
// must not be in use by any program (StoreUnusable otherwise); each replaced store is kept
// beside it as "<name>.replaced-<yyyyMMdd-HHmmss>". Returns the kept files.
QStringList Restore(const AppPaths& paths, const QString& dir, const QDateTime& now);

// The backup of the first start of a day: Data/Backup/<yyyy-MM-dd>/, unless that folder exists
// already; only the newest `keep` day folders are kept. Returns the folder written, or an empty
// text when today's backup was taken before.
QString TakeDailyBackup(const AppPaths& paths, const QString& password, const QDate& today, int keep = 7);
QString DailyBackupFolder(const AppPaths& paths);
} // namespace StoreBackup
