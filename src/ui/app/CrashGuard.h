#pragma once
#include "app/CrashReport.h"
#include <QObject>
#include <functional>

class QEvent;

// Catches an error that escapes an event handler: the report is built, appended to
// bugreports.txt and shown; the user continues, restarts or closes the program.
class CrashGuard {
public:
    enum class Choice { Continue, Restart, Close };
    using Presenter = std::function<Choice(const CrashInfo& info, const QString& report)>;
    using Action = std::function<void(Choice)>;

    // Without a presenter the report window is shown; without an action Restart starts the
    // program again and Restart or Close end this one.
    explicit CrashGuard(const CrashReporter& reporter, Presenter presenter = {}, Action action = {});

    // Runs one event delivery; an exception escaping it becomes a report and false is returned.
    bool deliver(QObject* receiver, QEvent* event, const std::function<bool()>& delivery);
    void Report(const CrashInfo& info);

    int reportCount() const { return m_count; }
    const QString& lastReport() const { return m_last; }
    static QString Describe(QObject* receiver, QEvent* event);

private:
    const CrashReporter& m_reporter;
    Presenter m_present;
    Action m_act;
    bool m_inReport = false;
    int m_count = 0;
    QString m_last;
};
