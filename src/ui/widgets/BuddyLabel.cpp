#include "BuddyLabel.h"

QLabel* BuddyLabel(const QString& objectName, const QString& text, QWidget* control, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    if (!objectName.isEmpty())
        label->setObjectName(objectName);
    label->setBuddy(control);
    control->setAccessibleName(text);
    return label;
}

#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QToolButton>

void NameMonthViewParts(QCalendarWidget* monthView, const QString& name) {
    monthView->setAccessibleName(name);
    if (auto* b = monthView->findChild<QToolButton*>(QStringLiteral("qt_calendar_prevmonth")))
        b->setAccessibleName(QStringLiteral("previous month"));
    if (auto* b = monthView->findChild<QToolButton*>(QStringLiteral("qt_calendar_nextmonth")))
        b->setAccessibleName(QStringLiteral("next month"));
    if (auto* grid = monthView->findChild<QAbstractItemView*>(QStringLiteral("qt_calendar_calendarview")))
        grid->setAccessibleName(name);
}
