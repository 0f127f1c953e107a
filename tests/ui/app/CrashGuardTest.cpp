/*
 * Tests that CrashGuard, when it wraps the delivery of an event, catches what a handler throws,
 * passes a CrashInfo to its show callback and the chosen action to its act callback, and writes a
 * report through CrashReporter with registered secrets masked. The program then goes on running.
 * The fixture records every CrashInfo shown and answers Continue each time, so `acted` shows what
 * the guard did with that answer. A separate test drives TfrmBugReport directly: its three closing
 * buttons, copy to the clipboard, save to a file and the mail link.
 */
#include "app/CrashGuard.h"
#include "TestSupport.h"
#include "app/BugReport.h"
#include "app/Debug.h"
#include "app/ShellTexts.h"
#include "base/Trace.h"
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QMouseEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QUrlQuery>
#include <gtest/gtest.h>

namespace {

const QString kPassword = QStringLiteral("Tr0ub4dorPw");

QString readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

struct GuardFixture : ::testing::Test {
    QTemporaryDir dir;
    // Members are initialised in declaration order, so `dir` already exists when the reporter
    // takes its path, and `reporter` exists before `guard` is given a reference to it.
    CrashReporter reporter{dir.path(), QStringLiteral("1.0.0.1"), QStringLiteral("zelmar")};
    QList<CrashInfo> shown;
    QList<CrashGuard::Choice> acted;
    CrashGuard guard{reporter,
                     [this](const CrashInfo& i, const QString&) {
                         shown << i;
                         return CrashGuard::Choice::Continue;
                     },
                     [this](CrashGuard::Choice c) { acted << c; }};
    // The secret is registered before any trace line holding it is added, so the report written
    // later can mask it.
    void SetUp() override { reporter.addSecret(kPassword); }

    // A click delivered the way the application object delivers it: through the guard.
    void clickThroughGuard(QPushButton* b) {
        // Both press and release go through deliver(), because a QPushButton emits clicked on
        // release and that is where the handler throws. The release carries NoButton as its
        // held-buttons state, since no button is down after it.
        const QPointF pos(b->rect().center());
        QMouseEvent press(QEvent::MouseButtonPress, pos, b->mapToGlobal(pos), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QMouseEvent release(QEvent::MouseButtonRelease, pos, b->mapToGlobal(pos), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        guard.deliver(b, &press, [&] { return QApplication::sendEvent(b, &press); });
        guard.deliver(b, &release, [&] { return QApplication::sendEvent(b, &release); });
    }
};

TEST_F(GuardFixture, BugCatcherErrorReachesTheReportAndBugreportsTxt) {
    RecordingUi ui;
    TfrmDebug debug(ui);
    auto* btn = debug.findChild<QPushButton*>(QStringLiteral("btnBugCatcher"));
    ASSERT_NE(btn, nullptr);
    // This trace line carries the registered password, so the report's trace section shows whether
    // masking took place.
    AddTrace(QStringLiteral("Data -> opened with Password=") + kPassword);
    AddTrace(QStringLiteral("Main -> just before the test"));
    clickThroughGuard(btn);

    // The error text reaches the RecordingUi, and nothing else is said to the user along the way.
    EXPECT_EQ(ui.said, QStringList{QStringLiteral("error: ") + ShellTexts::BugCatcherMessage()});
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown.first().kind, QStringLiteral("Exception"));
    EXPECT_TRUE(shown.first().what.contains(QStringLiteral("Invalid pointer operation")));
    EXPECT_TRUE(shown.first().where.contains(QStringLiteral("btnBugCatcher")));
    EXPECT_EQ(acted, QList<CrashGuard::Choice>{CrashGuard::Choice::Continue});

    const QString file = readAll(reporter.reportPath());
    EXPECT_TRUE(file.contains(QStringLiteral("Invalid pointer operation")));
    // Trace lines appear in the report indented by two spaces.
    EXPECT_TRUE(file.contains(QStringLiteral("  Main -> just before the test")));
    EXPECT_TRUE(file.contains(QStringLiteral("Password=*******")));
    EXPECT_FALSE(file.contains(kPassword));
    EXPECT_FALSE(guard.lastReport().contains(kPassword));

    // The program goes on: the button still works and a second error makes a second report.
    clickThroughGuard(btn);
    EXPECT_EQ(guard.reportCount(), 2);
    // The report file keeps every report: after two errors it holds two headers, not just the last
    // one.
    EXPECT_EQ(readAll(reporter.reportPath()).count(QStringLiteral("ZelmarSoftware bug report")), 2);
}

TEST_F(GuardFixture, NonStandardErrorsAreReportedToo) {
    QObject target;
    target.setObjectName(QStringLiteral("dtmMain"));
    QEvent e(QEvent::Timer);
    // A thrown int is not a standard exception. deliver() still catches it, returns false and
    // reports "unknown error". The place is built from the class, the object name and the event
    // type.
    EXPECT_FALSE(guard.deliver(&target, &e, []() -> bool { throw 42; }));
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown.first().what, QStringLiteral("unknown error"));
    EXPECT_EQ(shown.first().where, QStringLiteral("QObject 'dtmMain', event Timer"));
    // A delivery that does not fail passes its result through.
    EXPECT_TRUE(guard.deliver(&target, &e, [] { return true; }));
    EXPECT_EQ(guard.reportCount(), 1);
}

TEST(BugReportWindow, SaveCopyMailAndTheThreeWaysOut) {
    const CrashInfo info{QStringLiteral("Exception"), QStringLiteral("boom & bust"), QStringLiteral("btnX")};
    const QString report =
        QStringLiteral("ZelmarSoftware bug report\nWhat happened  : Exception: boom & bust\n");
    struct Case {
        const char* button;
        CrashGuard::Choice choice;
    } cases[] = {{"btnContinue", CrashGuard::Choice::Continue},
                 {"btnRestart", CrashGuard::Choice::Restart},
                 {"btnCloseApp", CrashGuard::Choice::Close}};
    // Each case builds a fresh dialog, because the closing button hides the one it was clicked on.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        TfrmBugReport dlg(info, report);
        for (const char* b : {"btnSaveReport", "btnCopyReport", "btnMailReport"})
            EXPECT_NE(dlg.findChild<QPushButton*>(QLatin1String(b)), nullptr) << b;
        dlg.show();
        dlg.findChild<QPushButton*>(QLatin1String(c.button))->click();
        EXPECT_EQ(dlg.choice(), c.choice);
        EXPECT_FALSE(dlg.isVisible());
    }

    TfrmBugReport dlg(info, report);
    dlg.findChild<QPushButton*>(QStringLiteral("btnCopyReport"))->click();
    EXPECT_EQ(QApplication::clipboard()->text(), report);

    QTemporaryDir dir;
    const QString saved = dir.filePath(QStringLiteral("r.txt"));
    dlg.saveTo(saved);
    EXPECT_EQ(readAll(saved), report);

    // The "&" in the report checks the encoding: the body, fully decoded, must equal the report,
    // so the ampersand must not split the query.
    const QUrl mail = dlg.mailLink();
    EXPECT_EQ(mail.scheme(), QStringLiteral("mailto"));
    EXPECT_EQ(mail.path(), ShellTexts::SupportMailAddress());
    const QUrlQuery q(mail);
    EXPECT_EQ(q.queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded),
              QStringLiteral("ZelmarSoftware bug report - Exception"));
    EXPECT_EQ(q.queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded), report);
}
} // namespace
