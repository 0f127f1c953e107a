#pragma once
#include <QString>
#include <functional>

// The trace log: one line per event ("Area -> Event"). Lines go to the sink that the Debug
// window installs; before it exists they are lost, as a trace line never fails its caller.
using TraceSink = std::function<void(const QString&)>;

void AddTrace(const QString& text);
void SetTraceSink(TraceSink sink); // an empty sink drops lines again
// Also keeps the most recent lines for crash reports, whether or not a sink exists.
QStringList RecentTraceLines(int count = 50);

inline const QString& TraceSeparatorStars()
{
    static const QString s(29, QLatin1Char('*'));
    return s;
}
inline const QString& TraceSeparatorDashes()
{
    static const QString s(29, QLatin1Char('-'));
    return s;
}
