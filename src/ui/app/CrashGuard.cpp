/*
 * Wraps each event delivery in a try block; an escaping exception becomes a CrashInfo with a
 * readable location and goes to Report. Report builds the text from the reporter and the last 50
 * trace lines, appends it and counts it. It then asks the presenter for a choice and hands that
 * choice to the action. Presenter and action can be injected. Without them, the defaults show the
 * bug report dialog and then restart or exit the application.
 */
#include "CrashGuard.h"
#include "BugReport.h"
#include "base/Trace.h"
#include <QCoreApplication>
#include <QEvent>
#include <QMetaEnum>
#include <QProcess>
#include <QWidget>
#include <exception>

CrashGuard::CrashGuard(const CrashReporter& reporter, Presenter presenter, Action action)
    : m_reporter(reporter), m_present(std::move(presenter)), m_act(std::move(action)) {
    if (!m_present) {
        m_present = [](const CrashInfo& info, const QString& report) {
            TfrmBugReport dlg(info, report);
            return dlg.ask();
        };
    }
    if (!m_act) {
        m_act = [](Choice c) {
            if (c == Choice::Continue)
                return;
            if (c == Choice::Restart)
                QProcess::startDetached(QCoreApplication::applicationFilePath(),
                                        QCoreApplication::arguments().mid(1));
            // This line is reached for both Restart and Close. After a restart has been launched
            // as a detached process, this process still ends with exit code 1.
            QCoreApplication::exit(1);
        };
    }
}

QString CrashGuard::Describe(QObject* receiver, QEvent* event) {
    QString where;
    if (receiver) {
        where = QString::fromLatin1(receiver->metaObject()->className());
        if (!receiver->objectName().isEmpty())
            where += QStringLiteral(" '") + receiver->objectName() + QLatin1Char('\'');
        // The top-level window is added only when the receiver is a widget inside another window.
        // Example: "QPushButton 'btnClose' in TfrmDebug 'frmDebug'".
        if (auto* w = qobject_cast<QWidget*>(receiver); w && w->window() && w->window() != w) {
            where += QStringLiteral(" in ") + QString::fromLatin1(w->window()->metaObject()->className());
            if (!w->window()->objectName().isEmpty())
                where += QStringLiteral(" '") + w->window()->objectName() + QLatin1Char('\'');
        }
    }
    if (event) {
        // ValueToKey gives null for event types without an enum name, such as user event numbers,
        // so the raw number is printed instead.
        const char* type = QMetaEnum::fromType<QEvent::Type>().valueToKey(event->type());
        where += QStringLiteral(", event ") +
                 (type ? QString::fromLatin1(type) : QString::number(int(event->type())));
    }
    return where;
}

bool CrashGuard::deliver(QObject* receiver, QEvent* event, const std::function<bool()>& delivery) {
    try {
        return delivery();
    } catch (const std::exception& e) {
        Report({QStringLiteral("Exception"), QString::fromLocal8Bit(e.what()), Describe(receiver, event)});
    } catch (...) {
        Report({QStringLiteral("Exception"), QStringLiteral("unknown error"), Describe(receiver, event)});
    }
    return false;
}

void CrashGuard::Report(const CrashInfo& info) {
    const QString report = m_reporter.Build(info, RecentTraceLines(50));
    m_reporter.Append(report);
    ++m_count;
    m_last = report;
    // A second error while the report is on screen is saved but not shown again.
    if (m_inReport)
        return;
    m_inReport = true;
    Choice c = Choice::Continue;
    // An exception from the presenter is swallowed and Continue stands, so m_inReport is reset in
    // every case and the action still runs.
    try {
        c = m_present(info, report);
    } catch (...) {
    }
    m_inReport = false;
    m_act(c);
}
