#pragma once
#include <QList>
#include <QRect>

class QWidget;

// Sets the Tab order of a container's controls from where they sit, so that Tab follows the
// screen from top left to bottom right and cannot go stale when a control is moved or added.
// Controls are taken region by region (a control belongs to the first region, in the
// container's coordinates, that holds its centre; those in none come after every region), and
// within a region row by row, left to right. Controls whose tops lie within half a row of each
// other share a row. A control that takes the focus by Tab is ordered as a whole; a widget
// that does not (a frame, a file-name box) is looked into.
void OrderTabsByPosition(QWidget* container, const QList<QRect>& regions = {});
