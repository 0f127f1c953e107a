#pragma once
#include <QString>

// Whether the stores of a data folder are in use, and by whom: every process that uses the store
// files holds the lock file Data/.zelmar.lock shared, and a restore takes it for itself alone.
// SQLite's own locks cannot tell this: they are dropped when any handle on a store file is
// closed in the process, and a program between two screens may have its main store closed. This
// lock belongs to one open description of its own file, which nothing else in the process
// opens, so only its holder lets it go.
namespace StoreLock {
QString LockFilePath(const QString& dataFolder);

// Held shared while it lives; holders in one process share one lock. A restore under way in
// another program is waited for up to the store's wait, then StoreUnusable. A data folder that
// does not exist holds nothing (its stores are missing, which the store check says).
class Shared {
public:
    explicit Shared(const QString& dataFolder);
    ~Shared();
    Shared(const Shared&) = delete;
    Shared& operator=(const Shared&) = delete;

private:
    QString m_key;
};

// For this process alone while it lives: StoreUnusable when another program holds the stores.
// A process that holds them shared itself turns its own lock exclusive and back.
class Exclusive {
public:
    explicit Exclusive(const QString& dataFolder, int waitMs = 1000);
    ~Exclusive();
    Exclusive(const Exclusive&) = delete;
    Exclusive& operator=(const Exclusive&) = delete;

private:
    QString m_key;
    int m_fd = -1;
    bool m_turned = false; // this process's shared lock was turned exclusive
};
} // namespace StoreLock
