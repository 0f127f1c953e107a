/*
 * Opens screens and modal dialogs for the main window. Each change first asks the shown screen
 * through mayLeaveShown, then traces, resets the navigation and runs the caller's steps in a fixed
 * order. embed swaps the one screen shown in the panel's layout: the screen shown before stays a
 * hidden child of the panel but leaves the layout. m_shown is a QPointer, so it reads as null once
 * that widget is deleted.
 */
#include "ScreenHost.h"
#include "app/MainNavigation.h"
#include "base/Trace.h"
#include "app/UiServices.h"
#include "widgets/ScreenLeaving.h"
#include <QLayout>
#include <QVBoxLayout>

ScreenHost::ScreenHost(MainNavigation& nav, QWidget* panMain) : m_nav(nav), m_panel(panMain) {
    // embed always works through the panel's layout(), so a zero-margin vertical layout is made
    // here when the panel has none.
    if (!m_panel->layout()) {
        auto* lay = new QVBoxLayout(m_panel);
        lay->setContentsMargins(0, 0, 0, 0);
    }
}

bool ScreenHost::mayLeaveShown() {
    // With no screen shown, or a shown screen that is not a ScreenLeaving, the cast gives null and
    // the screen may be left.
    auto* leaving = dynamic_cast<ScreenLeaving*>(m_shown.data());
    return !leaving || leaving->mayLeave();
}

bool ScreenHost::openScreen(const QString& buttonName, QWidget* screen, const QString& traceLine,
                            const Step& opening, const Step& beforeEmbed) {
    if (!mayLeaveShown())
        return false;
    // The busy object lives until the function returns, so it covers the reset, the embedding and
    // the screen's own steps.
    BusyCursor busy(m_nav.ui());
    AddTrace(traceLine);
    m_nav.ResetNavigation();
    m_nav.Highlight(buttonName);
    if (beforeEmbed)
        beforeEmbed();
    embed(screen);
    if (opening)
        opening();
    screen->repaint();
    // The repaint and the pending events are handled before returning, so the new screen is drawn
    // before the caller goes on.
    m_nav.ui().processEvents();
    return true;
}

bool ScreenHost::openModal(const QString& traceLine, const Step& opening, bool resetFirst) {
    if (resetFirst && !mayLeaveShown())
        return false;
    AddTrace(traceLine);
    if (resetFirst)
        m_nav.ResetNavigation();
    if (opening)
        opening();
    return true;
}

void ScreenHost::embed(QWidget* screen) {
    // Reopening the screen already shown skips the hide and the removal, so it is only shown
    // again.
    if (m_shown && m_shown != screen) {
        m_shown->hide();
        m_panel->layout()->removeWidget(m_shown);
    }
    if (screen->parentWidget() != m_panel) {
        // A screen is a window of its own until it is first embedded.
        screen->setParent(m_panel, Qt::Widget);
    }
    // The index check keeps a screen that is already in the layout from being added a second time.
    if (m_panel->layout()->indexOf(screen) < 0)
        m_panel->layout()->addWidget(screen);
    m_shown = screen;
    screen->show();
    m_nav.ShowScreen();
}
