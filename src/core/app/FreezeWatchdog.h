#pragma once
#include "CrashReport.h"
#include <QMutex>
#include <QObject>
#include <QStringList>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

// Notices a user interface that stops answering. A thread of its own pings the event loop;
// each answer (run on the event loop's thread) also refreshes the prepared fatal-signal report
// and the trace lines this thread may read. When no answer has come for the timeout, one
// report is written; the next answer re-arms it.
class FreezeWatchdog : public QObject {
    Q_OBJECT
public:
    static constexpr int DefaultTimeoutMs = 120000;

    FreezeWatchdog(const CrashReporter& reporter, int timeoutMs = DefaultTimeoutMs, int pingMs = 1000,
                   QObject* parent = nullptr);
    ~FreezeWatchdog() override;

    void start();
    void stop();
    int reportsWritten() const { return m_reports.load(); }

signals:
    void frozenReportWritten(const QString& report); // emitted from the watchdog's thread

private:
    void run();
    void answer(qint64 pingedAt); // on the event loop's thread

    const CrashReporter& m_reporter;
    const int m_timeoutMs;
    const int m_pingMs;
    std::thread m_thread;
    std::mutex m_wake;
    std::condition_variable m_cv;
    bool m_stop = false;
    std::atomic<qint64> m_lastAnswer{0};
    std::atomic<int> m_reports{0};
    QMutex m_traceLock;
    QStringList m_trace;
};
