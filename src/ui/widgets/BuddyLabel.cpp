#include "BuddyLabel.h"

QLabel* BuddyLabel(const QString& objectName, const QString& text, QWidget* control, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    if (!objectName.isEmpty())
        label->setObjectName(objectName);
    label->setBuddy(control);
    control->setAccessibleName(text);
    return label;
}
