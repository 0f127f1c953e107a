#pragma once
#include "app/SharedState.h"
#include <QString>
#include <QVector>

class TdtmMain;

// One page of a diver chooser: the divers of the active or the inactive list whose name
// contains the given text (any case), an exact name first, then by first and last name. Every
// screen that lets the user pick a diver from a register of any size reads its names here.
namespace DiverPage {

// How many names a chooser loads at a time.
inline constexpr int Rows = 100;

// A row that cannot be read is skipped with the given trace line (none when it is empty).
QVector<DiverEntry> Find(TdtmMain& dm, bool activeDivers, const QString& text, const QString& skippedRowTrace,
                         int rows = Rows);

// The same page for a buddy of the given diver: every diver of the list but that one (by key),
// by last and first name.
QVector<DiverEntry> FindBuddy(TdtmMain& dm, bool activeDivers, int diverId, const QString& text,
                              const QString& skippedRowTrace, int rows = Rows);

} // namespace DiverPage
