#pragma once
#include "data/DataError.h"
#include <QLoggingCategory>
#include <QStringList>
#include <utility>

// Failures that a step goes on after, by design. They are not the trace log's business (its
// lines stay as they are): they go to this category, and the latest are kept for reports.
Q_DECLARE_LOGGING_CATEGORY(lcIgnoredFailure)

void NoteIgnoredFailure(const QString& step, const DataError& error);
// For a handler already catching DataError where the behaviour ignores a failure: a failed
// write is thrown on (call it only inside that handler); anything else is written to the log.
void IgnoreCaught(const QString& step, const DataError& error);
QStringList RecentIgnoredFailures(int count = 50);

// Runs a step whose failure the behaviour says to ignore. Only the data layer's error is
// caught (a programming error still reaches the crash report), and it is written to the
// diagnostic log. Never wrap a write in it: a failed write belongs to the unit of work.
// Returns whether the step ran to its end.
template <typename F> bool IgnoreDataFailure(const QString& step, F&& stepFn)
{
    try {
        std::forward<F>(stepFn)();
        return true;
    } catch (const DataError& e) {
        IgnoreCaught(step, e);
        return false;
    }
}
