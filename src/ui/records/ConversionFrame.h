#pragma once
#include <QString>

class QDialog;
class QFormLayout;
class QLineEdit;
class QPushButton;
class QWidget;

// What the two conversion dialogs share: a centred modal window in the window colour whose
// Enter key moves to the next box, two labelled boxes, two convert buttons and btnSave.
namespace ConversionFrame {

QFormLayout* SetUp(QDialog* dialog, const QString& className, const QString& caption);
QLineEdit* AddBox(QDialog* dialog, QFormLayout* form, const QString& objectName, const QString& label);
QPushButton* AddButton(QDialog* dialog, QFormLayout* form, const QString& objectName, const QString& caption,
                       const QString& hint);
QPushButton* AddSave(QDialog* dialog);
void Centre(QDialog* dialog);

} // namespace ConversionFrame
