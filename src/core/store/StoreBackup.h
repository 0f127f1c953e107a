#pragma once
#include <QDate>
#include <QDateTime>
#include <QStringList>
#include <functional>

class AppPaths;

// Copies of both stores, and putting a copy back.
namespace StoreBackup {
// The file names of a backup folder: the same as the stores'.
QStringList StoreFileNames();

// Writes a consistent copy of both stores into `dir` with SQLite's online backup, safe while
// other programs use the stores, and checks each copy as a store is checked before use. The
// copies are written into a working folder beside `dir`, which takes its name only once both
// are whole: a backup cut short leaves no half folder, and its working folder is removed by the
// next backup. `dir` must be new or empty (DataError otherwise); a store that cannot be used
// throws StoreUnusable. Returns the files written.
QStringList Backup(const AppPaths& paths, const QString& password, const QString& dir);

// Puts the copies in `dir` in place of both stores, both or neither. Both copies are checked
// first; no program may be using the stores (StoreUnusable otherwise). The copies are staged
// beside the stores and the steps recorded in the restore journal (RestoreJournalPath), so
// that a restore cut short is finished or undone by FinishCutShortRestore. Each replaced store
// is kept beside it as "<name>.replaced-<yyyyMMdd-HHmmss>". Returns the kept files. A failure
// says in its message whether the stores are as they were.
QStringList Restore(const AppPaths& paths, const QString& dir, const QDateTime& now);

// The journal of a restore under way, in the data folder.
QString RestoreJournalPath(const AppPaths& paths);
// Run before the stores are used: a restore cut short (killed, or failed where it could not go
// back) is finished when every copy was staged, else undone. Returns the line that says which,
// empty when there was none; StoreUnusable when it can be neither.
QString FinishCutShortRestore(const AppPaths& paths);

// For tests: called with the name of each step of a backup or restore as it is done ("copied
// Zelmar.dat", "staged", "ready", "kept Zelmar.dat", "replaced Zelmar.dat", ...). A hook that
// throws DataError fails the operation at that step.
void SetStepHook(std::function<void(const QString&)> hook);

// The backup of the first start of a day: Data/Backup/<yyyy-MM-dd>/, unless that folder exists
// already; only the newest `keep` day folders are kept. Returns the folder written, or an empty
// text when today's backup was taken before.
QString TakeDailyBackup(const AppPaths& paths, const QString& password, const QDate& today, int keep = 7);
QString DailyBackupFolder(const AppPaths& paths);
} // namespace StoreBackup
