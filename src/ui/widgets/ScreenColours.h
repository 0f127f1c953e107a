#pragma once
#include <QColor>

// The window colour every screen and dialog takes at creation, and the accent colour of titles.
namespace ScreenColours {
inline QColor Window() { return QColor(0x1B, 0x28, 0x59); }
inline QColor Accent() { return QColor(157, 185, 235); }
} // namespace ScreenColours
