#include "StoreLock.h"
#include "data/Connection.h"
#include "data/DataError.h"
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QThread>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

struct Held {
    int fd = -1;
    int holders = 0;
};

// The daily backup takes its hold on a worker thread.
QMutex& Guard() {
    static QMutex m;
    return m;
}
QHash<QString, Held>& Holds() {
    static QHash<QString, Held> h;
    return h;
}

QString Key(const QString& dataFolder) {
    return QDir::cleanPath(QDir(dataFolder).absolutePath());
}

QString Shown(const QString& path) {
    return QDir::toNativeSeparators(path);
}

// Not inherited by programs this one starts: a child holding the same description would keep
// the lock after its parent let it go.
int OpenLockFile(const QString& key) {
    const QString path = StoreLock::LockFilePath(key);
    const QByteArray name = QFile::encodeName(path);
    int fd = ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    int e = errno;
    if (fd < 0 && (e == EACCES || e == EROFS || e == EPERM))
        fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC); // an existing one can be locked all the same
    if (fd < 0) {
        if (e == EROFS || e == EACCES || e == EPERM)
            throw StoreUnusable(
                Shown(key), QStringLiteral("the folder is read-only; the stores in it cannot be written"));
        if (e == ENOSPC)
            throw StoreUnusable(Shown(key), QStringLiteral("the disk is full"));
        throw StoreUnusable(
            Shown(path),
            QStringLiteral("the lock file cannot be made: %1").arg(QString::fromLocal8Bit(strerror(e))));
    }
    return fd;
}

// Tried without blocking, so the wait has a limit like every other wait on the stores.
bool Take(int fd, int op, int waitMs) {
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        if (::flock(fd, op | LOCK_NB) == 0)
            return true;
        if (errno != EWOULDBLOCK && errno != EINTR)
            return false;
        if (waited.elapsed() >= waitMs)
            return false;
        QThread::msleep(50);
    }
}

QString InUse() {
    return QStringLiteral(
        "the stores are in use by another program (the program or a zelmarctl command); close it and "
        "try again");
}

} // namespace

namespace StoreLock {

QString LockFilePath(const QString& dataFolder) {
    return QDir(dataFolder).filePath(QStringLiteral(".zelmar.lock"));
}

Shared::Shared(const QString& dataFolder) {
    const QString key = Key(dataFolder);
    if (!QFileInfo(key).isDir())
        return;
    QMutexLocker lock(&Guard());
    Held& h = Holds()[key];
    if (h.holders == 0) {
        const int fd = OpenLockFile(key);
        if (!Take(fd, LOCK_SH, Connection::BusyTimeoutMs)) {
            ::close(fd);
            Holds().remove(key);
            throw StoreUnusable(Shown(key),
                                QStringLiteral("a restore of the stores is under way in another program "
                                               "(waited %1 seconds)")
                                    .arg(Connection::BusyTimeoutMs / 1000));
        }
        h.fd = fd;
    }
    ++h.holders;
    m_key = key;
}

Shared::~Shared() {
    if (m_key.isEmpty())
        return;
    QMutexLocker lock(&Guard());
    auto it = Holds().find(m_key);
    if (it == Holds().end())
        return;
    if (--it->holders == 0) {
        ::close(it->fd); // lets the lock go
        Holds().erase(it);
    }
}

Exclusive::Exclusive(const QString& dataFolder, int waitMs) : m_key(Key(dataFolder)) {
    QMutexLocker lock(&Guard());
    auto it = Holds().find(m_key);
    if (it != Holds().end()) {
        // Turning a shared lock exclusive lets it go first; a program that starts meanwhile
        // may take it shared, and then this one is refused as in use.
        if (!Take(it->fd, LOCK_EX, waitMs)) {
            if (!Take(it->fd, LOCK_SH, Connection::BusyTimeoutMs)) {
                ::close(it->fd);
                Holds().erase(it);
            }
            throw StoreUnusable(Shown(m_key), InUse());
        }
        m_turned = true;
        return;
    }
    m_fd = OpenLockFile(m_key);
    if (!Take(m_fd, LOCK_EX, waitMs)) {
        ::close(m_fd);
        m_fd = -1;
        throw StoreUnusable(Shown(m_key), InUse());
    }
}

Exclusive::~Exclusive() {
    QMutexLocker lock(&Guard());
    if (m_turned) {
        auto it = Holds().find(m_key);
        if (it != Holds().end())
            Take(it->fd, LOCK_SH, Connection::BusyTimeoutMs);
        return;
    }
    if (m_fd >= 0)
        ::close(m_fd);
}

} // namespace StoreLock
