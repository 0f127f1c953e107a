#pragma once
#include "app/BackgroundPictures.h"
#include <QHash>
#include <QMainWindow>
#include <functional>
#include <memory>

class QAction;
class QFrame;
class QLabel;
class QMenu;
class QTimer;
class EnterAsTab;
class GlassButton;
class MainNavigation;
class ScreenHost;
class SharedState;
class TdtmMain;
class UiServices;
class WindowRegistry;

// TfrmMain: the frame of the program. A column of navigation buttons, the menu bar, the content
// panel with one embedded screen at a time, the message label, and on the home screen the
// rotating background photograph. Screens plug in with setOpening.
class TfrmMain : public QMainWindow {
    Q_OBJECT
public:
    TfrmMain(TdtmMain& dm, SharedState& shared, UiServices& ui, BackgroundPictures::RandomPick pick = {},
             QWidget* parent = nullptr);
    ~TfrmMain() override;

    // The last step of the creation: OK goes on, Cancel ends the program (false).
    bool AskDisclaimer();

    // Enables a navigation button or menu item and runs `opening` when it is used. A button's
    // menu item runs the same opening unless the item has one of its own.
    void setOpening(const QString& buttonOrMenuName, std::function<void()> opening);
    void setWindows(WindowRegistry* windows) { m_windows = windows; }

    MainNavigation& navigation() { return *m_nav; }
    ScreenHost& host() { return *m_host; }
    SharedState& shared() { return m_shared; }
    QString versionText() const { return m_version; }

    // The main window's own operations.
    void ResetNavigation();
    void CloseUnwantedScreens();
    void Home();
    void LoadBackgroundPictures();
    void ShowVersionReport();
    void ShowDebugWindow();
    void ShowAbout();
    void LaunchUserGuide();
    void OpenEula();

    static QStringList NavigationButtonNames();

signals:
    void firstShown();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    // A button's or menu item's opening, once the shown screen agrees to be left.
    void runOpening(const QString& name);
    void buildClientArea();
    void buildMenus();
    void applyMenuStyle();
    GlassButton* addNavButton(const QString& name, const QString& caption, const QString& hint,
                              const QString& icon, int y);
    QAction* addMenuItem(QMenu* menu, const QString& name, const QString& caption, const QString& icon);
    void renderNavigation();
    void showMessage(const QString& message);
    void showBackground(const QString& path);
    void nextBackground();
    void clipboardRequest(const char* slot);

    TdtmMain& m_dm;
    SharedState& m_shared;
    UiServices& m_ui;
    std::unique_ptr<MainNavigation> m_nav;
    std::unique_ptr<ScreenHost> m_host;
    WindowRegistry* m_windows = nullptr;
    QString m_version;
    bool m_shownOnce = false;

    QWidget* m_client = nullptr;
    QLabel* m_imgLogo = nullptr;
    QFrame* m_panMain = nullptr;
    QLabel* m_imgBackground = nullptr;
    QLabel* m_lblDiveTable = nullptr;
    QTimer* m_timAnim = nullptr;
    QMenu* m_mnuContext = nullptr;
    EnterAsTab* m_enterAsTab = nullptr;
    QHash<QString, GlassButton*> m_buttons;
    QHash<QString, QAction*> m_items;
    QHash<QString, QString> m_menuOfButton;
    QHash<QString, std::function<void()>> m_openings;
};
