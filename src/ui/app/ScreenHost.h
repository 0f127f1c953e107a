#pragma once
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

class MainNavigation;

// The common pattern of an embedded screen's opening, so every screen opens the same way:
// hourglass, the screen's first trace line, ResetNavigation, the screen's button lit, the
// screen embedded in panMain in place of the one shown before (the background photograph
// hidden, its timer stopped), the screen's own steps, a repaint and pending messages, the
// normal cursor. A shown screen that holds edits of its own (ScreenLeaving) is asked first, and
// may keep itself shown.
class ScreenHost {
public:
    ScreenHost(MainNavigation& nav, QWidget* panMain);

    using Step = std::function<void()>;
    // `opening` runs after the screen is embedded; `beforeEmbed` (optional) between the reset
    // and the embedding, for screens that must prepare their controls first. Returns false, having
    // done nothing, when the shown screen may not be left.
    bool openScreen(const QString& buttonName, QWidget* screen, const QString& traceLine, const Step& opening,
                    const Step& beforeEmbed = {});
    // A modal dialog over the shown screen (boat plan, slideshow): its trace line, optionally
    // ResetNavigation first, then the dialog's own steps. A reset leaves the shown screen: false
    // when it may not be left.
    bool openModal(const QString& traceLine, const Step& opening, bool resetFirst = false);

    // Asks the shown screen whether it may be left (true for a screen without edits of its own).
    // Every change of screen passes here before the store is closed.
    bool mayLeaveShown();

    void embed(QWidget* screen);
    QWidget* shownScreen() const { return m_shown; }
    MainNavigation& navigation() { return m_nav; }

private:
    MainNavigation& m_nav;
    QWidget* m_panel;
    QPointer<QWidget> m_shown;
};
