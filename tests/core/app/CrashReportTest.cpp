/*
 * Exercises CrashReporter and its companions. Build formats a report from a CrashInfo and trace
 * lines. Append writes text to the report file in the reporter's folder, masking every registered
 * secret. The fatal-signal and terminate hooks write a report when the process dies, and
 * FreezeWatchdog writes one when the event loop stops answering. Tests that end a process fork
 * first, so the death happens in the child and the parent reads the file afterwards.
 */
#include "app/CrashReport.h"
#include "app/FreezeWatchdog.h"
#include "base/Trace.h"
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>
#include <stdexcept>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Registered with the reporter in SetUp; each test then checks that it never appears in text
// written out.
const QString kSecret = QStringLiteral("S3cretStorePw");

QString readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wterminate" // ending in std::terminate is the point
// Because the function is noexcept, a throw here goes straight to std::terminate, which is the
// path the terminate report hooks.
void escapeEverything() noexcept
{
    throw std::runtime_error("no such table: Photos");
}
#pragma GCC diagnostic pop

struct CrashFixture : ::testing::Test {
    QTemporaryDir dir;
    CrashReporter reporter{dir.path(), QStringLiteral("1.2.3.4"), QStringLiteral("/opt/zelmar/Bin/zelmar")};
    void SetUp() override { reporter.addSecret(kSecret); }
};

TEST_F(CrashFixture, ReportSaysWhatWhereAndTheLastTraceLines) {
    const CrashInfo info{QStringLiteral("Exception"), QStringLiteral("List index out of bounds (3)"),
                         QStringLiteral("QPushButton 'btnSave' in TfrmDivers")};
    // The trace lines come after the labelled fields, in the order given, each indented by two
    // spaces.
    const QString r =
        reporter.Build(info, {QStringLiteral("Main -> View Divers"), QStringLiteral("Divers -> Save")},
                       QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5)));
    EXPECT_TRUE(r.contains(QStringLiteral("What happened  : Exception: List index out of bounds (3)")));
    EXPECT_TRUE(r.contains(QStringLiteral("Where          : QPushButton 'btnSave' in TfrmDivers")));
    EXPECT_TRUE(r.contains(QStringLiteral("Version        : 1.2.3.4")));
    EXPECT_TRUE(r.contains(QStringLiteral("2026-01-02 03:04:05")));
    EXPECT_LT(r.indexOf(QStringLiteral("  Main -> View Divers")),
              r.indexOf(QStringLiteral("  Divers -> Save")));
}

TEST_F(CrashFixture, PasswordNeverReachesReportOrFile) {
    const CrashInfo info{QStringLiteral("Exception"),
                         QStringLiteral("cannot open Password=") + kSecret + QLatin1Char(';'), QString()};
    const QString r = reporter.Build(info, {QStringLiteral("Data -> connecting with ") + kSecret});
    EXPECT_FALSE(r.contains(kSecret));
    EXPECT_TRUE(r.contains(QStringLiteral("Password=*******;")));
    // Even a text given to Append unmasked is masked on the way to the file.
    ASSERT_TRUE(reporter.Append(QStringLiteral("raw ") + kSecret));
    ASSERT_TRUE(reporter.Append(r));
    const QString file = readAll(reporter.reportPath());
    EXPECT_FALSE(file.contains(kSecret));
    EXPECT_EQ(file.count(QStringLiteral("ZelmarSoftware bug report")), 1);
    EXPECT_TRUE(file.contains(QStringLiteral("raw *******")));
    EXPECT_TRUE(reporter.reportPath().endsWith(QStringLiteral("/bugreports.txt")));
}

TEST_F(CrashFixture, FatalSignalWritesThePreparedReportBeforeTheProgramEnds) {
    InstallFatalSignalHandlers(reporter);
    // The report is prepared before any crash and refreshed with the latest trace lines, so the
    // secret in them must already be masked here.
    RefreshFatalReport(
        reporter, {QStringLiteral("Main -> Plan a Dive"), QStringLiteral("Data -> password ") + kSecret});
    // The crash happens in a forked child so the test process survives; the child inherits the
    // installed handlers and the prepared report.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::raise(SIGSEGV);
        _exit(0); // not reached: the handler re-raises with the default action
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Removed in the parent before any ASSERT can return early, so the handlers never outlive this
    // test.
    UninstallFatalSignalHandlers();
    // The child must have died by SIGSEGV itself, not by exiting, which shows the handler
    // re-raised with the default action.
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGSEGV);
    const QString file = readAll(reporter.reportPath());
    EXPECT_TRUE(file.contains(QStringLiteral("What happened  : Fatal signal: SIGSEGV")));
    EXPECT_TRUE(file.contains(QStringLiteral("  Main -> Plan a Dive")));
    EXPECT_TRUE(file.contains(QStringLiteral("Version        : 1.2.3.4")));
    EXPECT_FALSE(file.contains(kSecret));
}

TEST_F(CrashFixture, ExceptionEscapingEverythingIsReportedWithItsMessage)
{
    InstallFatalSignalHandlers(reporter);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Installed only in the child, so the parent's terminate handling is left as it was.
        InstallTerminateReport(reporter);
        AddTrace(QStringLiteral("Main -> Form Creation"));
        escapeEverything(); // gtest would catch a throw from the test body itself
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    UninstallFatalSignalHandlers();
    ASSERT_TRUE(WIFSIGNALED(status));
    // std::terminate ends in abort, hence SIGABRT; the report carries the exception's own message.
    EXPECT_EQ(WTERMSIG(status), SIGABRT);
    const QString file = readAll(reporter.reportPath());
    EXPECT_TRUE(file.contains(QStringLiteral("What happened  : Unhandled exception: no such table: Photos")));
    EXPECT_TRUE(file.contains(QStringLiteral("  Main -> Form Creation")));
    EXPECT_EQ(file.count(QStringLiteral("ZelmarSoftware bug report")), 1);
}

TEST_F(CrashFixture, FrozenInterfaceWritesOneReportThenRearms) {
    AddTrace(QStringLiteral("Main -> before the freeze"));
    // The 900 ms sleep below is three times the 300 given here: long enough for one report, and
    // the count shows no second one follows.
    FreezeWatchdog watchdog(reporter, 300, 50);
    watchdog.start();
    // One pass of the event loop gives the watchdog an answer before the freeze begins.
    QCoreApplication::processEvents(); // the first answer
    QThread::msleep(900);              // the event loop does not answer
    EXPECT_EQ(watchdog.reportsWritten(), 1);
    const QString file = readAll(reporter.reportPath());
    EXPECT_TRUE(file.contains(QStringLiteral("What happened  : Application frozen")));
    EXPECT_TRUE(file.contains(QStringLiteral("  Main -> before the freeze")));

    // Answering again re-arms it: while the loop runs, nothing more is written.
    QElapsedTimer t;
    t.start();
    // Keeping the loop answering for 600 ms re-arms the watchdog without writing anything.
    while (t.elapsed() < 600) {
        QCoreApplication::processEvents();
        QThread::msleep(10);
    }
    EXPECT_EQ(watchdog.reportsWritten(), 1);
    QThread::msleep(900);
    watchdog.stop();
    // A second freeze after re-arming gives the second report; stop comes first so the count can
    // no longer change.
    EXPECT_EQ(watchdog.reportsWritten(), 2);
}
} // namespace
