#pragma once
#include <QLabel>

// A label that names its control: the label is the control's buddy, and the control takes the
// label's words as its accessible name too (combo boxes, lists and check boxes report something
// else unless told).
QLabel* BuddyLabel(const QString& objectName, const QString& text, QWidget* control, QWidget* parent);
// The same for a label made elsewhere: it becomes the control's buddy and names it.
void NameByLabel(QLabel* label, QWidget* control);

class QCalendarWidget;
// A month view's own parts named for screen readers: its two month buttons by what they do, and
// its day grid by the view's name.
void NameMonthViewParts(QCalendarWidget* monthView, const QString& name);
