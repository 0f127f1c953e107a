/*
 * Tests SharedState's starting values, how FindCurrentDiver picks the current diver from a list,
 * the switch that stops diver tracking, and the message text, which signals each change.
 */
#include "app/SharedState.h"
#include "base/Trace.h"
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

TEST(SharedState, StartsAsTheMainWindowLeavesIt) {
    SharedState s;
    EXPECT_EQ(s.currentDiverId, 0);
    EXPECT_TRUE(s.currentDiverName.isEmpty());
    EXPECT_TRUE(s.trackCurrentDiver);
    EXPECT_TRUE(s.activeDiversOnly);
    EXPECT_FALSE(s.staffOnly);
    EXPECT_FALSE(s.logMode);
}

TEST(SharedState, FallbackRuleForTheCurrentDiver) {
    const QVector<DiverEntry> list{{7, QStringLiteral("Ann Reef")}, {9, QStringLiteral("Bob Wreck")}};
    struct Case {
        const char* name;
        int currentId;
        QVector<DiverEntry> list;
        int expectedIndex;
        int idAfter;
        QString nameAfter;
        bool traced;
    } cases[] = {
        {"found: selected, unchanged", 9, list, 1, 9, QStringLiteral("Bob Wreck"), false},
        {"not found: first becomes current, nothing selected", 3, list, -1, 7, QStringLiteral("Ann Reef"),
         true},
        {"no diver yet: first becomes current", 0, list, -1, 7, QStringLiteral("Ann Reef"), true},
        {"empty list: stays as it was, nothing written", 3, {}, -1, 3, QStringLiteral("Cy Cave"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SharedState s;
        s.setCurrentDiver(c.currentId,
                          c.currentId == 9 ? QStringLiteral("Bob Wreck") : QStringLiteral("Cy Cave"));
        // The marker shows whether FindCurrentDiver wrote a trace line: if it wrote none, the
        // marker is still the last line.
        AddTrace(QStringLiteral("-- marker --"));
        // A found diver gives its index and stays current. An unknown id or id 0 makes the first
        // entry current, returns -1 and traces. An empty list returns -1 and changes nothing.
        EXPECT_EQ(s.FindCurrentDiver(c.list), c.expectedIndex);
        EXPECT_EQ(s.currentDiverId, c.idAfter);
        EXPECT_EQ(s.currentDiverName, c.nameAfter);
        const QString last = RecentTraceLines(1).value(0);
        if (c.traced)
            EXPECT_EQ(last, QStringLiteral("Main -> Did not find diver, using first found Ann Reef 7"));
        else
            EXPECT_EQ(last, QStringLiteral("-- marker --"));
    }
}

TEST(SharedState, TrackingOffStopsDiverChangeHandlers) {
    SharedState s;
    {
        // While this guard lives, trackDiver refuses changes and returns false; leaving the scope
        // turns tracking back on.
        DiverTrackingOff off(s);
        EXPECT_FALSE(s.trackDiver(5, QStringLiteral("Dee Drift")));
        EXPECT_EQ(s.currentDiverId, 0);
    }
    EXPECT_TRUE(s.trackCurrentDiver);
    EXPECT_TRUE(s.trackDiver(5, QStringLiteral("Dee Drift")));
    EXPECT_EQ(s.currentDiverId, 5);
}

TEST(SharedState, MessageLabelTextIsSignalled) {
    SharedState s;
    QSignalSpy spy(&s, &SharedState::messageChanged);
    s.setMessage(QStringLiteral("Saved"));
    // Setting the same text twice signals only once, and clearing signals again, so two signals in
    // all.
    s.setMessage(QStringLiteral("Saved"));
    s.clearMessage();
    ASSERT_EQ(spy.count(), 2);
    EXPECT_EQ(spy.at(0).at(0).toString(), QStringLiteral("Saved"));
    EXPECT_TRUE(s.message().isEmpty());
}
} // namespace
