/*
 * Logs the failures that steps choose to ignore and keeps the latest lines in one mutex-guarded
 * list. IgnoreCaught must run inside a catch handler, because it rethrows any error that fails the
 * unit.
 */
#include "DataFailure.h"
#include <QMutex>
#include <algorithm>
#include <deque>

// Off below warnings by default: QT_LOGGING_RULES="zelmar.ignored.info=true" shows them.
Q_LOGGING_CATEGORY(lcIgnoredFailure, "zelmar.ignored", QtWarningMsg)

namespace {
QMutex g_mutex;
std::deque<QString>& Recent()
{
    static std::deque<QString> lines;
    return lines;
}
} // namespace

void NoteIgnoredFailure(const QString& step, const DataError& error)
{
    const QString line = step + QStringLiteral(": ") + error.message();
    qCInfo(lcIgnoredFailure).noquote() << line;
    QMutexLocker lock(&g_mutex);
    auto& lines = Recent();
    lines.push_back(line);
    // Keeps only the newest 200 lines.
    while (lines.size() > 200)
        lines.pop_front();
}

QStringList RecentIgnoredFailures(int count)
{
    QMutexLocker lock(&g_mutex);
    const auto& lines = Recent();
    QStringList out;
    // For example, 200 lines and count 5 give from = 195; a count above the size starts at 0.
    const int from = std::max(0, int(lines.size()) - count);
    for (int i = from; i < int(lines.size()); ++i)
        out << lines.at(size_t(i));
    return out;
}

void IgnoreCaught(const QString& step, const DataError& error)
{
    if (error.failsTheUnit())
        throw; // the unit of work reports it
    NoteIgnoredFailure(step, error);
}
