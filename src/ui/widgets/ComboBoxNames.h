#pragma once

class QWidget;

// On Linux, Qt gives a combo box the text of its current item as its accessible name, so the
// words of its label (set as its accessible name) never reach a screen reader, and a field
// with nothing chosen has no name at all. Installed once (every call after the first does
// nothing, and the helpers that name fields by their labels call it), this makes every combo
// box report its accessible name when it has one, its current item as its value, and keeps its
// list, its edit box and its open action.
void InstallComboBoxNames();
// The same, for a control that is being named: a combo box that was read before (and so got
// Qt's own reader) gets the new one.
void InstallComboBoxNames(QWidget* named);
