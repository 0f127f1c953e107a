#include "FieldLabel.h"
#include <QLabel>
#include <QWidget>

QLabel* FieldLabel(const QString& text, QWidget* field, QWidget* parent, const QColor& colour) {
    auto* label = new QLabel(text, parent);
    label->setStyleSheet(QStringLiteral("color: %1;").arg(colour.name()));
    label->setBuddy(field);
    NameField(field, text);
    return label;
}

void NameField(QWidget* field, const QString& accessibleName) {
    field->setAccessibleName(accessibleName);
}
