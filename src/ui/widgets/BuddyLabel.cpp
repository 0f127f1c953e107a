#include "BuddyLabel.h"
#include "ComboBoxNames.h"
#include <QComboBox>
#include <QLineEdit>

QLabel* BuddyLabel(const QString& objectName, const QString& text, QWidget* control, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    if (!objectName.isEmpty())
        label->setObjectName(objectName);
    NameByLabel(label, control);
    return label;
}

void NameByLabel(QLabel* label, QWidget* control) {
    InstallComboBoxNames(control); // a combo box would report its current item instead of this name
    label->setBuddy(control);
    const QString words = label->text().remove(QLatin1Char('&')).trimmed();
    control->setAccessibleName(words);
    // A composite field (an edit with its browse button) is read through the part that takes focus.
    if (QWidget* proxy = control->focusProxy())
        proxy->setAccessibleName(words);
    // The edit box of an editable combo box is a control of its own for a screen reader.
    if (auto* combo = qobject_cast<QComboBox*>(control); combo && combo->lineEdit())
        combo->lineEdit()->setAccessibleName(words);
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
