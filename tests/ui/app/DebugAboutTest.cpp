/*
 * Tests the debug and about windows. The debug window's memo shows only the trace lines added
 * while it exists, and tracing still works after the window is destroyed. The about window adds
 * its own trace line when it is built and holds a 28-line warning. Both windows close by their
 * Close button and by Escape.
 */
#include "TestSupport.h"
#include "app/About.h"
#include "app/Debug.h"
#include "app/ShellTexts.h"
#include "base/Trace.h"
#include <QPlainTextEdit>
#include <QPushButton>
#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

namespace {

TEST(DebugWindow, ReceivesTraceLinesOnlyWhileItExists) {
    // This line is added before the window exists, so the memo later holds only the two lines
    // added after it was built.
    AddTrace(QStringLiteral("Divers -> Form Creation")); // before the window: lost to the memo
    RecordingUi ui;
    // The window is held in a unique_ptr so that it can be destroyed partway through the test.
    auto debug = std::make_unique<TfrmDebug>(ui);
    EXPECT_EQ(debug->windowTitle(), QStringLiteral("Debug"));
    EXPECT_EQ(debug->size(), QSize(636, 436));
    auto* mem = debug->findChild<QPlainTextEdit*>(QStringLiteral("memDebug"));
    ASSERT_NE(mem, nullptr);
    EXPECT_EQ(mem->font().pixelSize(), 13);
    EXPECT_EQ(mem->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(debug->findChild<QPushButton*>(QStringLiteral("btnBugCatcher"))->text(),
              ShellTexts::BugCatcherCaption());

    AddTrace(QStringLiteral("Save Countries -> Form Creation"));
    AddTrace(TraceSeparatorStars());
    EXPECT_EQ(mem->toPlainText(),
              QStringLiteral("Save Countries -> Form Creation\n*****************************"));
    debug.reset();
    AddTrace(QStringLiteral("after the window")); // must not fail with the window gone
    // The trace log itself outlives the window: the newest line is still there after the memo is
    // gone.
    EXPECT_EQ(RecentTraceLines(1), QStringList{QStringLiteral("after the window")});
}

TEST(AboutWindow, WarningMemoHoldsItsTwentyEightLines) {
    // The mark makes sure the newest line checked next comes from building TfrmAbout, not from an
    // earlier test.
    AddTrace(QStringLiteral("-- mark --"));
    TfrmAbout about;
    EXPECT_EQ(RecentTraceLines(1), QStringList{QStringLiteral("About -> All about ZelmarSoftware")});
    EXPECT_EQ(about.windowTitle(), QStringLiteral("About ZelmarSoftware"));
    auto* mem = about.findChild<QPlainTextEdit*>(QStringLiteral("memWarning"));
    ASSERT_NE(mem, nullptr);
    const QStringList lines = mem->toPlainText().split(QLatin1Char('\n'));
    // Splitting on "\n" gives 28 entries. Empty entries, such as index 3, separate the paragraphs.
    ASSERT_EQ(lines.size(), 28);
    EXPECT_EQ(lines[0], QStringLiteral("Recreational diving is DANGEROUS and ANY "));
    EXPECT_TRUE(lines[3].isEmpty());
    EXPECT_EQ(lines[17], QStringLiteral("businesses or organisations associated with this"));
    EXPECT_EQ(lines[24], QStringLiteral("such risks, however small."));
    EXPECT_EQ(lines[27], QStringLiteral("and liabilities."));
    EXPECT_EQ(mem->font().pixelSize(), 16);
}
TEST(DebugAndAbout, CloseByTheirButtonAndByEscape) {
    RecordingUi ui;
    TfrmDebug debug(ui);
    TfrmAbout about;
    struct Case {
        const char* name;
        QWidget* window;
        bool byEscape;
    } cases[] = {{"Debug, button", &debug, false},
                 {"Debug, Escape", &debug, true},
                 {"About, button", &about, false},
                 {"About, Escape", &about, true}};
    // The same two window objects are shown again for their second case after being closed in the
    // first.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.window->show();
        // The window is made active and events are processed so that the Escape key press reaches
        // it.
        QApplication::setActiveWindow(c.window);
        QApplication::processEvents();
        ASSERT_TRUE(c.window->isVisible());
        auto* close = c.window->findChild<QPushButton*>(QStringLiteral("btnClose"));
        ASSERT_NE(close, nullptr);
        EXPECT_EQ(close->text(), QStringLiteral("Close"));
        EXPECT_TRUE(close->isVisible());
        if (c.byEscape)
            QTest::keyClick(c.window->focusWidget() ? c.window->focusWidget() : c.window, Qt::Key_Escape);
        else
            close->click();
        QApplication::processEvents();
        EXPECT_FALSE(c.window->isVisible());
    }
}

} // namespace
