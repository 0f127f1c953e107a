#pragma once
#include <QString>

class QMessageBox;
class QWidget;

// The disclaimer at the end of the main window's creation: warning icon, OK and Cancel.
QMessageBox* MakeDisclaimerBox(QWidget* parent, const QString& versionText);
// Shows it modally; true for OK, false for Cancel (the program then ends).
bool RunDisclaimer(QWidget* parent, const QString& versionText);
