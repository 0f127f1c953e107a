/*
 * Builds text bug reports, masks every registered secret in them and appends them to
 * bugreports.txt. For fatal signals the report body is prepared ahead by RefreshFatalReport in one
 * of two static buffers and published through g_active. The signal handler then only opens, writes
 * and closes the file before re-raising the signal with its default action.
 * InstallFatalSignalHandlers refreshes once before installing, so a report is ready from the
 * start. A std::terminate hook reports exceptions that escape everything.
 */
#include "CrashReport.h"
#include "base/Trace.h"
#include <QDir>
#include <exception>
#include <QFile>
#include <QTextStream>
#include <atomic>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {
const QString kSeparator(60, QLatin1Char('='));
const QString kMask = QStringLiteral("*******");
} // namespace

CrashReporter::CrashReporter(const QString& applicationFolder, const QString& versionText,
                             const QString& programPath)
    : m_reportPath(QDir(applicationFolder).filePath(QStringLiteral("bugreports.txt"))),
      m_version(versionText), m_program(programPath) {}

// An empty secret is ignored, and a secret already known is not added twice.
void CrashReporter::addSecret(const QString& secret) {
    if (!secret.isEmpty() && !m_secrets.contains(secret))
        m_secrets << secret;
}

// Each secret is replaced everywhere in the text, in the order the secrets were added.
QString CrashReporter::Scrub(QString text) const {
    for (const QString& s : m_secrets)
        text.replace(s, kMask);
    return text;
}

// The lines are: title, date and time, version, program, "What happened", "Where", a blank line,
// then the trace lines indented by two spaces. For example, kind "Exception" with an empty what
// gives "What happened  : Exception", and an empty where shows "(unknown)". The whole text is
// masked and ends with a newline.
QString CrashReporter::Build(const CrashInfo& info, const QStringList& traceLines,
                             const QDateTime& when) const {
    QStringList lines;
    lines << QStringLiteral("ZelmarSoftware bug report")
          << QStringLiteral("Date/time      : ") + when.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))
          << QStringLiteral("Version        : ") + m_version
          << QStringLiteral("Program        : ") + m_program
          << QStringLiteral("What happened  : ") + info.kind +
                 (info.what.isEmpty() ? QString() : QStringLiteral(": ") + info.what)
          << QStringLiteral("Where          : ") +
                 (info.where.isEmpty() ? QStringLiteral("(unknown)") : info.where)
          << QString() << QStringLiteral("Last trace lines:");
    for (const QString& t : traceLines)
        lines << QStringLiteral("  ") + t;
    return Scrub(lines.join(QLatin1Char('\n')) + QLatin1Char('\n'));
}

// Append masks again, so a report built elsewhere is masked too. It returns false when the file
// cannot be opened or the stream reports an error.
bool CrashReporter::Append(const QString& report) const {
    QFile f(m_reportPath);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
        return false;
    QTextStream out(&f);
    out << kSeparator << '\n' << Scrub(report) << '\n';
    out.flush();
    return f.error() == QFileDevice::NoError;
}

QString CrashReporter::MailSubject(const CrashInfo& info) {
    return QStringLiteral("ZelmarSoftware bug report - ") + info.kind;
}

// ---- fatal signals -------------------------------------------------------------------------
namespace {
constexpr size_t kPathSize = 4096;
constexpr size_t kTextSize = 64 * 1024;
char g_path[kPathSize];
// Two buffers let RefreshFatalReport fill one while the handler may be reading the other.
char g_text[2][kTextSize];
size_t g_len[2];
std::atomic<int> g_active{-1}; // which buffer is complete; -1 none
std::atomic<bool> g_installed{false};
const int kSignals[] = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};
// The previous action for each signal is kept, in the order of kSignals, so that
// UninstallFatalSignalHandlers can restore it.
struct sigaction g_previous[sizeof(kSignals) / sizeof(kSignals[0])];
char g_altStack[64 * 1024];

const char* signalName(int sig) {
    switch (sig) {
    case SIGSEGV:
        return "SIGSEGV (invalid memory access)";
    case SIGABRT:
        return "SIGABRT (abort)";
    case SIGBUS:
        return "SIGBUS (bus error)";
    case SIGFPE:
        return "SIGFPE (arithmetic error)";
    case SIGILL:
        return "SIGILL (illegal instruction)";
    default:
        return "unknown signal";
    }
}

// Loops over partial writes. It gives up at the first write that returns zero or an error.
void writeAll(int fd, const char* s, size_t n) {
    while (n > 0) {
        const ssize_t w = ::write(fd, s, n);
        if (w <= 0)
            return;
        s += w;
        n -= size_t(w);
    }
}

void writeStr(int fd, const char* s) {
    writeAll(fd, s, std::strlen(s));
}

// The handler reads g_active once and opens the report file, creating it with mode 0644. It then
// writes the separator, the header and the signal name, followed by the published body if there is
// one. A note goes to stderr even when the file could not be opened.
void onFatalSignal(int sig) {
    const int active = g_active.load();
    const int fd = ::open(g_path, O_WRONLY | O_APPEND | O_CREAT, 0644);
    if (fd >= 0) {
        writeStr(fd, "============================================================\n");
        writeStr(fd, "ZelmarSoftware bug report\nWhat happened  : Fatal signal: ");
        writeStr(fd, signalName(sig));
        writeStr(fd, "\n");
        if (active >= 0)
            writeAll(fd, g_text[active], g_len[active]);
        writeStr(fd, "\n");
        ::close(fd);
    }
    writeStr(2, "ZelmarSoftware: fatal signal, report written to bugreports.txt\n");
    // Let the default action end the program (and leave a core file where enabled).
    ::signal(sig, SIG_DFL);
    ::raise(sig);
}
} // namespace

void RefreshFatalReport(const CrashReporter& reporter, const QStringList& traceLines) {
    const QByteArray path = QFile::encodeName(reporter.reportPath());
    // The buffer not currently published is filled: when 0 is active the target is 1, and when 1
    // or none (-1) is active it is 0.
    const int target = g_active.load() == 0 ? 1 : 0;
    // The header line "What happened" is written by the handler; the rest is prepared here.
    CrashInfo info{QStringLiteral("Fatal signal"), QString(),
                   QStringLiteral("(the last trace lines show what was running)")};
    QString text = reporter.Build(info, traceLines);
    // section(..., 1) keeps everything after the first newline.
    text = text.section(QLatin1Char('\n'), 1); // drop the title line, the handler writes its own
    QStringList lines = text.split(QLatin1Char('\n'));
    // The "What happened" line is removed because the handler writes that header itself, naming
    // the signal.
    lines.removeIf([](const QString& l) { return l.startsWith(QLatin1String("What happened")); });
    // The body is cut to kTextSize bytes so that it fits a buffer.
    const QByteArray body = lines.join(QLatin1Char('\n')).toUtf8().left(int(kTextSize));
    std::memcpy(g_text[target], body.constData(), size_t(body.size()));
    g_len[target] = size_t(body.size());
    // A path of kPathSize bytes or more is not copied, and the handler keeps using the previous
    // path.
    if (size_t(path.size()) < kPathSize) {
        // The path changes only when the application folder does; copy it before publishing.
        std::memcpy(g_path, path.constData(), size_t(path.size()) + 1);
    }
    // Publishing happens last, after the body and path are in place, so the handler sees only a
    // complete buffer.
    g_active.store(target);
}

// A second call only refreshes the report, because exchange finds the handlers already installed.
void InstallFatalSignalHandlers(const CrashReporter& reporter) {
    RefreshFatalReport(reporter, {});
    if (g_installed.exchange(true))
        return;
    // A stack overflow leaves no stack for the handler: give it one of its own.
    stack_t ss{};
    ss.ss_sp = g_altStack;
    ss.ss_size = sizeof(g_altStack);
    ::sigaltstack(&ss, nullptr);
    struct sigaction sa {};
    sa.sa_handler = onFatalSignal;
    sigemptyset(&sa.sa_mask);
    // SA_ONSTACK runs the handler on the alternate stack set up just above.
    sa.sa_flags = SA_ONSTACK;
    for (size_t i = 0; i < sizeof(kSignals) / sizeof(kSignals[0]); ++i)
        ::sigaction(kSignals[i], &sa, &g_previous[i]);
}

// Does nothing unless the handlers are installed. Otherwise it restores each saved action.
void UninstallFatalSignalHandlers() {
    if (!g_installed.exchange(false))
        return;
    for (size_t i = 0; i < sizeof(kSignals) / sizeof(kSignals[0]); ++i)
        ::sigaction(kSignals[i], &g_previous[i], nullptr);
}

namespace {
const CrashReporter* g_terminateReporter = nullptr;

// If an exception is current, its message is used when it derives from std::exception. Any other
// exception leaves "unknown error".
void onTerminate()
{
    QString what = QStringLiteral("unknown error");
    if (const std::exception_ptr e = std::current_exception()) {
        try {
            std::rethrow_exception(e);
        } catch (const std::exception& ex) {
            what = QString::fromLocal8Bit(ex.what());
        } catch (...) {
        }
    }
    if (g_terminateReporter) {
        const CrashInfo info{QStringLiteral("Unhandled exception"), what, QStringLiteral("outside event handling")};
        // The report carries the last 50 trace lines. Nothing is written when no reporter has been
        // installed.
        g_terminateReporter->Append(g_terminateReporter->Build(info, RecentTraceLines(50)));
    }
    UninstallFatalSignalHandlers(); // this report says it all; no second one for the abort
    std::abort();
}
} // namespace

void InstallTerminateReport(const CrashReporter& reporter)
{
    // Only the address is kept, so the reporter must stay alive for as long as terminate may be
    // called.
    g_terminateReporter = &reporter;
    std::set_terminate(onTerminate);
}
