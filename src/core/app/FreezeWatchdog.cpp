/*
 * Watches the event loop from a thread of its own. run posts a queued call to answer once per ping
 * interval. answer stamps the time and copies the last 50 trace lines under m_traceLock, and run
 * compares that stamp with the clock. The destructor calls stop, which wakes and joins the thread,
 * so start can run again afterwards.
 */
#include "FreezeWatchdog.h"
#include "base/Trace.h"
#include <QDateTime>
#include <QMetaObject>

static qint64 nowMs() {
    return QDateTime::currentMSecsSinceEpoch();
}

FreezeWatchdog::FreezeWatchdog(const CrashReporter& reporter, int timeoutMs, int pingMs, QObject* parent)
    : QObject(parent), m_reporter(reporter), m_timeoutMs(timeoutMs), m_pingMs(pingMs) {}

FreezeWatchdog::~FreezeWatchdog() {
    stop();
}

void FreezeWatchdog::start() {
    if (m_thread.joinable())
        return;
    m_stop = false;
    // Stamps the clock before the thread runs: with m_lastAnswer still 0, the first check would
    // see a huge gap and report at once.
    answer(nowMs());
    m_thread = std::thread([this] { run(); });
}

void FreezeWatchdog::stop() {
    {
        std::lock_guard<std::mutex> lock(m_wake);
        m_stop = true;
    }
    m_cv.notify_all();
    if (m_thread.joinable())
        m_thread.join();
}

void FreezeWatchdog::answer(qint64) {
    const QStringList lines = RecentTraceLines(50);
    {
        QMutexLocker lock(&m_traceLock);
        m_trace = lines;
    }
    RefreshFatalReport(m_reporter, lines);
    m_lastAnswer.store(nowMs());
}

void FreezeWatchdog::run() {
    bool reported = false;
    qint64 answerSeenAtReport = 0;
    std::unique_lock<std::mutex> lock(m_wake);
    while (!m_stop) {
        const qint64 pingedAt = nowMs();
        QMetaObject::invokeMethod(
            this, [this, pingedAt] { answer(pingedAt); }, Qt::QueuedConnection);
        // Sleeps at most one ping interval but wakes early when stop sets m_stop. The lock is held
        // everywhere else in the loop.
        m_cv.wait_for(lock, std::chrono::milliseconds(m_pingMs), [this] { return m_stop; });
        if (m_stop)
            break;
        const qint64 last = m_lastAnswer.load();
        // A stamp different from the one seen at the report means answer ran again, so a later
        // freeze may be reported.
        if (reported && last != answerSeenAtReport)
            reported = false; // the interface answers again
        // With the defaults of 120000 ms and 1000 ms pings, about 120 unanswered pings pass before
        // one report is written.
        if (!reported && nowMs() - last >= m_timeoutMs) {
            QStringList trace;
            {
                QMutexLocker tl(&m_traceLock);
                trace = m_trace;
            }
            const CrashInfo info{
                QStringLiteral("Application frozen"),
                QStringLiteral("the user interface has not answered for %1 ms").arg(nowMs() - last),
                QStringLiteral("event loop")};
            const QString report = m_reporter.Build(info, trace);
            m_reporter.Append(report);
            reported = true;
            answerSeenAtReport = last;
            m_reports.fetch_add(1);
            emit frozenReportWritten(report);
        }
    }
}
