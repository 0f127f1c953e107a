#pragma once
#include "BackgroundPictures.h"
#include <QObject>
#include <QString>

class TdtmMain;
class SharedState;
class UiServices;

// The main window's navigation, without widgets: which navigation button is lit, whether the
// home screen (background photograph) or an embedded screen is shown, and the steps that every
// change of screen goes through. The main window renders this state.
class MainNavigation : public QObject {
    Q_OBJECT
public:
    MainNavigation(TdtmMain& dm, SharedState& shared, UiServices& ui,
                   BackgroundPictures::RandomPick pick = {}, QObject* parent = nullptr);

    // Closes the main store, which closes every main-store dataset; the table store stays open.
    void CloseUnwantedScreens();
    // Every opening starts here: the main store closed, every button back to normal.
    void ResetNavigation();
    // The home screen: no panel, the background photograph rotating again.
    void Home();
    void LoadBackgroundPictures();

    // The opening of a screen: its button lit, the panel shown instead of the background.
    void Highlight(const QString& buttonName);
    void ShowScreen();

    const QString& highlighted() const { return m_highlighted; } // empty: every button normal
    bool homeShown() const { return m_home; }
    BackgroundPictures& pictures() { return m_pictures; }
    SharedState& shared() { return m_shared; }
    UiServices& ui() { return m_ui; }
    TdtmMain& dm() { return m_dm; }

signals:
    void changed();                              // highlight or home state changed
    void backgroundChanged(const QString& path); // the photograph to show (may be empty)

private:
    void setHighlighted(const QString& name);

    TdtmMain& m_dm;
    SharedState& m_shared;
    UiServices& m_ui;
    BackgroundPictures m_pictures;
    QString m_highlighted;
    bool m_home = true;
};
