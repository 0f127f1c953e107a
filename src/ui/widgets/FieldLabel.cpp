#include "FieldLabel.h"
#include "ComboBoxNames.h"
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

QLabel* FieldLabel(const QString& text, QWidget* field, QWidget* parent, const QColor& colour) {
    auto* label = new QLabel(text, parent);
    label->setStyleSheet(QStringLiteral("color: %1;").arg(colour.name()));
    label->setBuddy(field);
    NameField(field, text);
    return label;
}

void NameField(QWidget* field, const QString& accessibleName) {
    InstallComboBoxNames(field); // a combo box would report its current item instead of this name
    field->setAccessibleName(accessibleName);
    // The edit box of an editable combo box is a control of its own for a screen reader.
    if (auto* combo = qobject_cast<QComboBox*>(field); combo && combo->lineEdit())
        combo->lineEdit()->setAccessibleName(accessibleName);
}
