#pragma once

class QWidget;

// Fills a screen or dialog with the program's window colour, as every screen is drawn; with
// whiteText its own captions are drawn white on it.
void PaintInWindowColour(QWidget* w, bool whiteText);
