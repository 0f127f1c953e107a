/*
 * Runs StoreBackup::TakeDailyBackup on a low-priority worker thread. It catches a DataError or
 * std::exception and passes the folder or failure text back to this object's thread through a
 * queued call. There report joins the thread, writes a trace line, sets the shared message on
 * failure and emits finished.
 */
#include "DailyBackup.h"
#include "SharedState.h"
#include "base/Trace.h"
#include "data/DataError.h"
#include "store/StoreBackup.h"
#include <QThread>

QString DailyBackupFailureText(const QString& reason) {
    return QStringLiteral("The daily backup of the stores failed: ") + reason;
}

DailyBackup::DailyBackup(const AppPaths& paths, const QString& password, SharedState& shared, QObject* parent)
    : QObject(parent), m_paths(paths), m_password(password), m_shared(shared) {}

// Waits for a running backup before deleting the thread, so the worker never outlives the object.
DailyBackup::~DailyBackup() {
    if (m_worker) {
        m_worker->wait();
        delete m_worker;
    }
}

bool DailyBackup::running() const {
    return m_worker && m_worker->isRunning();
}

void DailyBackup::start(const QDate& today) {
    // m_worker is never reset, so each object runs at most one backup, and any later start does
    // nothing.
    if (m_worker)
        return;
    // Local copies are captured so that the worker thread reads no members of this object.
    const AppPaths paths = m_paths;
    const QString password = m_password;
    m_worker = QThread::create([this, paths, password, today] {
        QString folder, failure;
        try {
            folder = StoreBackup::TakeDailyBackup(paths, password, today);
        } catch (const DataError& e) {
            failure = e.message();
        } catch (const std::exception& e) {
            failure = QString::fromUtf8(e.what());
        }
        // The queued call runs report on this object's thread once the worker has handed back its
        // result.
        QMetaObject::invokeMethod(
            this, [this, folder, failure] { report(folder, failure); }, Qt::QueuedConnection);
    });
    m_worker->start(QThread::LowPriority);
}

void DailyBackup::report(const QString& folder, const QString& failure) {
    // By the time this runs the worker lambda is ending, and the wait joins the thread.
    m_worker->wait();
    if (!failure.isEmpty()) {
        AddTrace(QStringLiteral("Data -> Daily backup failed: ") + failure);
        m_shared.setMessage(DailyBackupFailureText(failure));
    } else if (!folder.isEmpty()) {
        AddTrace(QStringLiteral("Data -> Daily backup ") + folder);
    }
    emit finished(folder, failure);
}
