#pragma once
#include <QDateTime>
#include <QString>
#include <QStringList>

// Bug reports: what happened, where, and the last trace lines, appended to "bugreports.txt"
// in the application folder. The store password never reaches a report: every secret the
// reporter is told about is masked before the text is shown, saved or sent.
struct CrashInfo {
    QString kind;  // "Exception", "Fatal signal", "Application frozen"
    QString what;  // the error's own message
    QString where; // the object or handler it escaped from
};

class CrashReporter {
public:
    CrashReporter(const QString& applicationFolder, const QString& versionText, const QString& programPath);

    void addSecret(const QString& secret); // e.g. the store password
    QString reportPath() const { return m_reportPath; }
    const QString& versionText() const { return m_version; }
    const QString& programPath() const { return m_program; }

    QString Build(const CrashInfo& info, const QStringList& traceLines,
                  const QDateTime& when = QDateTime::currentDateTime()) const;
    // Appends one report (with a separator line) to bugreports.txt; false if it cannot be written.
    bool Append(const QString& report) const;
    QString Scrub(QString text) const;

    static QString MailSubject(const CrashInfo& info);

private:
    QString m_reportPath;
    QString m_version;
    QString m_program;
    QStringList m_secrets;
};

// A fatal signal (SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL) writes a report before the program
// ends. Nothing may be allocated or formatted inside a signal handler, so the report is prepared
// ahead: RefreshFatalReport writes it into a static buffer that the handler only copies out.
void InstallFatalSignalHandlers(const CrashReporter& reporter);
void RefreshFatalReport(const CrashReporter& reporter, const QStringList& traceLines);
void UninstallFatalSignalHandlers();

// An exception that escapes everything (outside event delivery, e.g. during start-up) would end
// the program through std::terminate with nothing said: report it with its message first.
void InstallTerminateReport(const CrashReporter& reporter);
