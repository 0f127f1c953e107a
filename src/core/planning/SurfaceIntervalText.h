#pragma once
#include <QString>
#include <QVariant>

class TdtmRDP;

// How a plan's surface interval reads wherever it is shown as text. A dive that starts a
// sequence keeps the interval since the 1900 reference (the calculation relies on it), a number
// that means nothing to a reader: it reads "-" instead, followed by the words "new sequence"
// where there is room for them.
namespace SurfaceIntervalTexts {
inline const QString NoInterval = QStringLiteral("-");
inline const QString NewSequence = QStringLiteral("new sequence");
} // namespace SurfaceIntervalTexts

enum class IntervalRoom {
    Narrow, // a small field or column: "-" alone
    Wide    // room for the words: "- (new sequence)"
};

// The repetitive-dive window in hours of a dive-table set: its row of qryDiveTableOrg in the
// table store, opened if it is closed, read as it stands otherwise (a null id reads as 0);
// 48 when no row matches or the read fails.
int RepetitiveWindowHours(TdtmRDP& rdp, const QVariant& setId);

// Hours and minutes joined by the separator ("1:45", "1 : 45"). Empty when no interval was
// worked out (the hours are null); "-" beyond the window.
QString SurfaceIntervalText(const QVariant& hours, const QVariant& minutes, int windowHours,
                            const QString& separator, IntervalRoom room);

// One part of the interval shown in a field of its own (its hours, or its minutes); whether it
// starts a sequence is read from the hours.
QString SurfaceIntervalPartText(const QVariant& part, const QVariant& hours, int windowHours,
                                IntervalRoom room);
