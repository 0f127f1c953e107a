#include "Trace.h"
#include <QStringList>
#include <deque>

namespace {
// Process-wide by nature: every part of the program writes to the one trace log.
TraceSink& sink()
{
    static TraceSink s;
    return s;
}
std::deque<QString>& recent()
{
    static std::deque<QString> r;
    return r;
}
} // namespace

void AddTrace(const QString& text)
{
    try {
        auto& r = recent();
        r.push_back(text);
        if (r.size() > 200)
            r.pop_front();
        if (sink())
            sink()(text);
    } catch (...) {
        // A trace line that cannot be written is dropped; the caller goes on.
    }
}

void SetTraceSink(TraceSink s)
{
    sink() = std::move(s);
}

QStringList RecentTraceLines(int count)
{
    QStringList out;
    const auto& r = recent();
    const int start = std::max(0, int(r.size()) - count);
    for (int i = start; i < int(r.size()); ++i)
        out << r[i];
    return out;
}
