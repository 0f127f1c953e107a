#pragma once
#include <QColor>
#include <QWidget>

// What the photo and report windows share: the window colour they take at creation.
inline void TakeWindowColour(QWidget* w)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, QColor(0x1B, 0x28, 0x59));
    p.setColor(QPalette::WindowText, QColor(0x9D, 0xB9, 0xEB));
    w->setPalette(p);
    w->setAutoFillBackground(true);
}
