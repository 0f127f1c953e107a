/*
 * Gives the widget AppColours::Window as its Window role, and optionally white WindowText, with
 * auto-fill so that background is painted.
 */
#include "ScreenPalette.h"
#include "app/SharedState.h"
#include <QPalette>
#include <QWidget>

void PaintInWindowColour(QWidget* w, bool whiteText) {
    w->setAutoFillBackground(true);
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, AppColours::Window());
    if (whiteText)
        pal.setColor(QPalette::WindowText, Qt::white);
    w->setPalette(pal);
}
