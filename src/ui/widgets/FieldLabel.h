#pragma once
#include <QColor>
#include <QString>

class QLabel;
class QWidget;

// The label of a field: it is the field's buddy, and it also names the field for screen readers
// where a buddy is not enough (combo boxes report their current item, check boxes without
// text report nothing).
QLabel* FieldLabel(const QString& text, QWidget* field, QWidget* parent, const QColor& colour = Qt::white);
// A field named without a label of its own (a cell of a grid of controls).
void NameField(QWidget* field, const QString& accessibleName);
