/*
 * Builds the main window: a fixed client area with a logo, a column of navigation buttons, a
 * rotating background picture, a content panel hosted by ScreenHost and a one-line message label,
 * plus menus and a clipboard context menu. MainNavigation holds the navigation state. Its changed
 * signal drives renderNavigation, and its backgroundChanged signal drives showBackground. Screens
 * are wired in later through setOpening, which enables a button and its matching menu item.
 * Opening a screen, going Home and closing each first ask the host whether the shown screen may be
 * left.
 */
#include "Main.h"
#include "About.h"
#include "Disclaimer.h"
#include "ScreenHost.h"
#include "UiResources.h"
#include "WindowRegistry.h"
#include "store/MainDataModule.h"
#include "app/MainNavigation.h"
#include "app/SharedState.h"
#include "app/ShellTexts.h"
#include "base/Trace.h"
#include "app/UiServices.h"
#include "app/Version.h"
#include "app/VersionReport.h"
#include "widgets/EnterAsTab.h"
#include "widgets/GlassButton.h"
#include "widgets/InputGuard.h"
#include <QApplication>
#include <QFileInfo>
#include <QFontMetrics>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QTimer>

namespace {
// One row of the navigation column: object name, caption, tooltip, icon base name under
// :/ui/icons, and the menu item that shares its opening, or null when there is none.
struct NavButton {
    const char* name;
    const char* caption;
    const char* hint;
    const char* icon;
    const char* menuItem; // the menu item that runs the same opening
};
// Top to bottom, one every 47 pixels from y 145 (the slideshow button sits one pixel lower).
const NavButton kButtons[] = {
    {"btnHome", "Home", "home screen", "home", nullptr},
    {"btnDivers", "Divers", "view divers details", "divers", "mnuDivers"},
    {"btnDiveSites", "Dive Sites", "view dive site details", "sites", "mnuDiveSites"},
    {"btnEquipment", "Equipment", "view divers equipment", "equipment", "mnuEquipment"},
    {"btnPlanDive", "Plan a Dive", "plan a dive", "plan", "mnuPlanDive"},
    {"btnBoatPlan", "Boat Plan", "view boat plan", "boat", "mnuBoatPlan"},
    {"btnDiveLog", "Dive Log", "view divers log", "log", "mnuDiveLog"},
    {"btnTables", "Dive Tables", "view dive tables", "tables", "mnuDiveTables"},
    {"btnCalendar", "Calendar", "view dive calendar", "calendar", "mnuDiveCalendar"},
    {"btnSetup", "Setup", "setup data", "setup", "mnuSystemSetup"},
    {"btnSlideshow", "Slideshow", "slideshow of dive images", "slideshow", "mnuDiveSlideshow"},
};
// Maps an icon base name to a resource SVG; for example "plan" becomes ":/ui/icons/plan.svg".
QIcon icon(const QString& name) {
    return QIcon(QStringLiteral(":/ui/icons/%1.svg").arg(name));
}
} // namespace

// Order matters here. The client area creates m_panMain and m_mnuContext, which ScreenHost and
// applyMenuStyle need. The menus must exist before the style walks them. ResetNavigation runs
// last, after the signal connections, so anything it emits reaches renderNavigation and
// showBackground.
TfrmMain::TfrmMain(TdtmMain& dm, SharedState& shared, UiServices& ui, BackgroundPictures::RandomPick pick,
                   QWidget* parent)
    : QMainWindow(parent), m_dm(dm), m_shared(shared), m_ui(ui) {
    EnsureUiResources();
    setObjectName(QStringLiteral("frmMain"));
    // Diver tracking is switched on with no current diver (id 0, empty name) before navigation is
    // created.
    m_shared.trackCurrentDiver = true;
    m_shared.setCurrentDiver(0, QString());
    AddTrace(QStringLiteral("Main -> Form Creation"));
    m_shared.activeDiversOnly = true;
    m_shared.staffOnly = false;

    m_nav = std::make_unique<MainNavigation>(dm, shared, ui, std::move(pick));
    buildClientArea();
    buildMenus();
    applyMenuStyle();
    m_host = std::make_unique<ScreenHost>(*m_nav, m_panMain);
    connect(m_nav.get(), &MainNavigation::changed, this, &TfrmMain::renderNavigation);
    connect(m_nav.get(), &MainNavigation::backgroundChanged, this, &TfrmMain::showBackground);
    connect(&m_shared, &SharedState::messageChanged, this, &TfrmMain::showMessage);

    // The panel stays hidden until navigation shows a screen other than home.
    m_panMain->hide();
    LoadBackgroundPictures();

    m_version = ProgramVersionText();
    setWindowTitle(ShellTexts::MainCaption(m_version));

    // Centred on the screen.
    adjustSize();
    // With no primary screen the window keeps its position. Example: an available area of 1920 by
    // 1040 centres at (960, 520). A 1004 by 700 window, whose own centre is (501, 349), moves to
    // (459, 171).
    if (const QScreen* s = QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - QRect(QPoint(), size()).center());

    ResetNavigation();
}

TfrmMain::~TfrmMain() = default;

// Returns the names in table order, top to bottom.
QStringList TfrmMain::NavigationButtonNames() {
    QStringList n;
    for (const NavButton& b : kButtons)
        n << QLatin1String(b.name);
    return n;
}

void TfrmMain::buildClientArea() {
    m_client = new QWidget(this);
    m_client->setObjectName(QStringLiteral("clientArea"));
    // The children below are placed by absolute geometry, not by a layout, so their coordinates
    // rely on this fixed size.
    m_client->setFixedSize(1004, 679);
    m_client->setAutoFillBackground(true);
    QPalette pal = m_client->palette();
    pal.setColor(QPalette::Window, AppColours::Window());
    m_client->setPalette(pal);
    QFont f(QStringLiteral("Tahoma"));
    f.setPixelSize(11);
    m_client->setFont(f);
    m_client->setFocusPolicy(Qt::StrongFocus);
    setCentralWidget(m_client);

    m_imgLogo = new QLabel(m_client);
    m_imgLogo->setObjectName(QStringLiteral("imgLogo"));
    m_imgLogo->setGeometry(0, 0, 137, 138); // up to the content panel
    m_imgLogo->setAlignment(Qt::AlignCenter);
    m_imgLogo->setPixmap(QIcon(QStringLiteral(":/ui/logo.svg")).pixmap(128, 128));

    // Example: the fourth entry, btnEquipment, lands at 145 + 3 × 47 = 286. The slideshow button,
    // eleventh, would land at 615 and is placed at 616 instead.
    int y = 145;
    for (const NavButton& b : kButtons) {
        const QString name = QLatin1String(b.name);
        GlassButton* btn =
            addNavButton(name, QLatin1String(b.caption), QLatin1String(b.hint), QLatin1String(b.icon),
                         name == QLatin1String("btnSlideshow") ? 616 : y);
        y += 47;
        // Only buttons with a menu item get an entry here; setOpening uses it to enable the
        // matching item.
        if (b.menuItem)
            m_menuOfButton.insert(name, QLatin1String(b.menuItem));
        // A screen that is not part of the program yet cannot be opened.
        btn->setEnabled(name == QLatin1String("btnHome"));
    }
    // Home is wired straight to TfrmMain::Home. A later setOpening for btnHome would replace this
    // connection.
    connect(m_buttons.value(QStringLiteral("btnHome")), &QAbstractButton::clicked, this, &TfrmMain::Home);

    m_imgBackground = new QLabel(m_client);
    m_imgBackground->setObjectName(QStringLiteral("imgBackground"));
    m_imgBackground->setGeometry(137, 4, 869, 651); // above the message line
    m_imgBackground->setAlignment(Qt::AlignCenter);

    // The panel and the background picture share the area right of the buttons; renderNavigation
    // shows exactly one of them.
    m_panMain = new QFrame(m_client);
    m_panMain->setObjectName(QStringLiteral("panMain"));
    m_panMain->setGeometry(137, 1, 869, 654);
    m_panMain->setFrameStyle(QFrame::Panel | QFrame::Raised);
    m_panMain->setLineWidth(1);

    m_lblDiveTable = new QLabel(m_client);
    m_lblDiveTable->setObjectName(QStringLiteral("lblDiveTable"));
    m_lblDiveTable->setGeometry(145, 657, 852, 19);
    QFont lf(QStringLiteral("Tahoma"));
    lf.setPixelSize(16);
    lf.setBold(true);
    m_lblDiveTable->setFont(lf);
    m_lblDiveTable->setStyleSheet(QStringLiteral("QLabel { color: yellow; }"));

    // Changes the home background every ten seconds. RenderNavigation stops the timer while a
    // screen is shown and restarts it on home.
    m_timAnim = new QTimer(this);
    m_timAnim->setObjectName(QStringLiteral("timAnim"));
    m_timAnim->setInterval(10000);
    connect(m_timAnim, &QTimer::timeout, this, &TfrmMain::nextBackground);
    m_timAnim->start();

    m_mnuContext = new QMenu(this);
    m_mnuContext->setObjectName(QStringLiteral("mnuContext"));
    // Each entry invokes a slot by name on the focused widget, so one menu serves any control that
    // has cut, copy and paste slots.
    m_mnuContext->addAction(QStringLiteral("Cut"), this, [this] { clipboardRequest("cut"); })
        ->setObjectName(QStringLiteral("mnuCut"));
    m_mnuContext->addAction(QStringLiteral("Copy"), this, [this] { clipboardRequest("copy"); })
        ->setObjectName(QStringLiteral("mnuCopy"));
    m_mnuContext->addAction(QStringLiteral("Paste"), this, [this] { clipboardRequest("paste"); })
        ->setObjectName(QStringLiteral("mnuPaste"));
    // With CustomContextMenu the client emits a local point. The point is mapped to global
    // coordinates for the popup.
    m_client->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_client, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { m_mnuContext->popup(m_client->mapToGlobal(p)); });

    // EnterAsTab watches this window, and the InputGuard is parented to the window, so the window
    // owns it.
    m_enterAsTab = new EnterAsTab(this);
    m_enterAsTab->setObjectName(QStringLiteral("JvEnterAsTab1"));
    m_enterAsTab->watch(this);
    new InputGuard(this);
}

// The message line keeps one line under the panel: a long message is drawn smaller, never cut.
void TfrmMain::showMessage(const QString& message) {
    // Each call starts again from 16 pixels, so a short message after a long one gets full size
    // back. Example: with a content width near 852, a text 1000 pixels wide at 16 shrinks one step
    // at a time until it fits or reaches 8.
    QFont f = m_lblDiveTable->font();
    int size = 16;
    f.setPixelSize(size);
    while (size > 8 && QFontMetrics(f).horizontalAdvance(message) > m_lblDiveTable->contentsRect().width())
        f.setPixelSize(--size);
    m_lblDiveTable->setFont(f);
    m_lblDiveTable->setText(message);
}

GlassButton* TfrmMain::addNavButton(const QString& name, const QString& caption, const QString& hint,
                                    const QString& iconName, int y) {
    auto* b = new GlassButton(m_client);
    b->setObjectName(name);
    b->setText(caption);
    b->setToolTip(hint);
    b->setIcon(icon(iconName));
    // All buttons share x 8 and a 121 by 32 size; only y varies. NoFocus keeps them out of
    // keyboard focus, so focus stays on the client.
    b->setGeometry(8, y, 121, 32);
    b->setBackColor(AppColours::ButtonNormal());
    b->setGlowColor(AppColours::ButtonGlow());
    b->setCornerRadius(8);
    b->setFocusPolicy(Qt::NoFocus);
    m_buttons.insert(name, b);
    return b;
}

QAction* TfrmMain::addMenuItem(QMenu* menu, const QString& name, const QString& caption,
                               const QString& iconName) {
    QAction* a = menu->addAction(icon(iconName), caption);
    a->setObjectName(name);
    // Items are recorded by object name so setOpening, runOpening and the disabling loop can find
    // them.
    m_items.insert(name, a);
    return a;
}

void TfrmMain::buildMenus() {
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("mnuMain"));
    QMenu* main = bar->addMenu(QStringLiteral("Main"));
    main->setObjectName(QStringLiteral("mnuMainMenu"));
    addMenuItem(main, QStringLiteral("mnuDivers"), QStringLiteral("Divers"), QStringLiteral("divers"));
    addMenuItem(main, QStringLiteral("mnuDiveSites"), QStringLiteral("Dive sites"), QStringLiteral("sites"));
    addMenuItem(main, QStringLiteral("mnuEquipment"), QStringLiteral("Equipment"),
                QStringLiteral("equipment"));
    addMenuItem(main, QStringLiteral("mnuPlanDive"), QStringLiteral("Plan a dive"), QStringLiteral("plan"));
    addMenuItem(main, QStringLiteral("mnuBoatPlan"), QStringLiteral("Boat plan"), QStringLiteral("boat"));
    addMenuItem(main, QStringLiteral("mnuDiveLog"), QStringLiteral("Dive log"), QStringLiteral("log"));
    addMenuItem(main, QStringLiteral("mnuDiveTables"), QStringLiteral("Dive tables"),
                QStringLiteral("tables"));
    addMenuItem(main, QStringLiteral("mnuDiveCalendar"), QStringLiteral("Dive calendar"),
                QStringLiteral("calendar"));
    main->addSeparator();
    addMenuItem(main, QStringLiteral("mnuDiveSlideshow"), QStringLiteral("Dive Slideshow"),
                QStringLiteral("slideshow"));
    main->addSeparator();
    QAction* quit =
        addMenuItem(main, QStringLiteral("mnuQuit"), QStringLiteral("Quit"), QStringLiteral("quit"));
    // Quit closes the main window, which asks the shown screen about an edit not yet saved.
    connect(quit, &QAction::triggered, this, [this] { close(); });

    QMenu* util = bar->addMenu(QStringLiteral("Utilities"));
    util->setObjectName(QStringLiteral("mnuUtilities"));
    addMenuItem(util, QStringLiteral("mnuSystemSetup"), QStringLiteral("System setup"),
                QStringLiteral("setup"));

    QMenu* help = bar->addMenu(QStringLiteral("Help"));
    help->setObjectName(QStringLiteral("mnuHelp"));
    connect(addMenuItem(help, QStringLiteral("mnuAbout"), QStringLiteral("About"), QStringLiteral("about")),
            &QAction::triggered, this, &TfrmMain::ShowAbout);
    connect(addMenuItem(help, QStringLiteral("mnuUserGuide"), QStringLiteral("User Guide"),
                        QStringLiteral("guide")),
            &QAction::triggered, this, &TfrmMain::LaunchUserGuide);
    help->addSeparator();
    addMenuItem(help, QStringLiteral("mnuEmergency"), QStringLiteral("EMERGENCY"),
                QStringLiteral("emergency"));
    help->addSeparator();
    connect(addMenuItem(help, QStringLiteral("mnuEULA"), QStringLiteral("EULA"), QStringLiteral("eula")),
            &QAction::triggered, this, &TfrmMain::OpenEula);

    // The items of screens not yet part of the program stay disabled until setOpening.
    for (const QString& n :
         {"mnuDivers", "mnuDiveSites", "mnuEquipment", "mnuPlanDive", "mnuBoatPlan", "mnuDiveLog",
          "mnuDiveTables", "mnuDiveCalendar", "mnuDiveSlideshow", "mnuSystemSetup", "mnuEmergency"}) {
        // Each listed item starts disabled. When triggered, it runs whatever opening is registered
        // under its own name, and does nothing while none is registered.
        QAction* a = m_items.value(n);
        a->setEnabled(false);
        connect(a, &QAction::triggered, this, [this, n] { runOpening(n); });
    }
}

void TfrmMain::applyMenuStyle() {
    // The menu styler: icon bar from the accent colour to black, selected and top-level items
    // in the accent colour.
    const QString accent = AppColours::Accent().name();
    // Every %1 becomes the accent colour's #rrggbb name.
    menuBar()->setStyleSheet(QStringLiteral("QMenuBar { background: %1; color: black; }"
                                            "QMenuBar::item { background: %1; padding: 3px 10px; }"
                                            "QMenuBar::item:selected { background: #000000; color: %1; }")
                                 .arg(accent));
    // The gradient paints the icon strip: accent up to 12 % of the width, fading to black by 17 %,
    // then a sharp step to white. The 34-pixel left item padding keeps text right of the strip.
    const QString menuStyle =
        QStringLiteral("QMenu { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 %1, stop:0.12 %1, "
                       "stop:0.17 #000000, stop:0.1701 #FFFFFF, stop:1 #FFFFFF);"
                       " color: black; border: 1px solid #000000; }"
                       "QMenu::item { padding: 4px 24px 4px 34px; background: transparent; }"
                       "QMenu::item:selected { background: %1; color: black; }"
                       "QMenu::item:disabled { color: #8a8a8a; }"
                       "QMenu::icon { padding-left: 6px; }"
                       "QMenu::separator { height: 1px; background: %1; margin: 3px 4px 3px 34px; }")
            .arg(accent);
    // The style goes to each QMenu under the menu bar, so it has to run after buildMenus. The
    // context menu is not under the bar and is styled separately.
    for (QMenu* m : menuBar()->findChildren<QMenu*>())
        m->setStyleSheet(menuStyle);
    m_mnuContext->setStyleSheet(menuStyle);
}

// For a button name, this enables the button and sends its click to runOpening. Its mapped menu
// item gets the same opening only if that item has none yet. A name with no button but a menu item
// only enables that item. A name matching neither is stored but enables nothing.
void TfrmMain::setOpening(const QString& name, std::function<void()> opening) {
    m_openings.insert(name, opening);
    if (GlassButton* b = m_buttons.value(name)) {
        b->setEnabled(true);
        // Earlier click connections to this window are removed first, including the direct Home
        // one, so one click never runs two handlers.
        disconnect(b, &QAbstractButton::clicked, this, nullptr);
        connect(b, &QAbstractButton::clicked, this, [this, name] { runOpening(name); });
        const QString item = m_menuOfButton.value(name);
        if (!item.isEmpty() && !m_openings.contains(item)) {
            m_items.value(item)->setEnabled(true);
            m_openings.insert(item, opening);
        }
    } else if (QAction* a = m_items.value(name)) {
        a->setEnabled(true);
    }
}

bool TfrmMain::AskDisclaimer() {
    return RunDisclaimer(this, m_version);
}

void TfrmMain::ResetNavigation() {
    m_nav->ResetNavigation();
}

void TfrmMain::CloseUnwantedScreens() {
    m_nav->CloseUnwantedScreens();
}

void TfrmMain::runOpening(const QString& name) {
    // The shown screen is asked before anything of the new one runs (a reset closes the store).
    const auto f = m_openings.value(name);
    // A name with no registered opening does nothing.
    if (f && m_host->mayLeaveShown())
        f();
}

void TfrmMain::Home() {
    if (!m_host->mayLeaveShown())
        return;
    m_nav->Home();
}

void TfrmMain::LoadBackgroundPictures() {
    m_nav->LoadBackgroundPictures();
}

// The one button navigation reports as highlighted gets the shown colour. If no name matches, all
// buttons stay normal.
void TfrmMain::renderNavigation() {
    for (auto it = m_buttons.cbegin(); it != m_buttons.cend(); ++it)
        it.value()->setBackColor(it.key() == m_nav->highlighted() ? AppColours::ButtonShown()
                                                                  : AppColours::ButtonNormal());
    const bool home = m_nav->homeShown();
    m_panMain->setVisible(!home);
    m_imgBackground->setVisible(home);
    if (home) {
        // The timer is started only when it is inactive, so returning home does not restart an
        // interval already running.
        if (!m_timAnim->isActive())
            m_timAnim->start();
    } else {
        m_timAnim->stop();
    }
}

void TfrmMain::showBackground(const QString& path) {
    // A photograph that cannot be read leaves the previous one; nothing is said.
    if (path.isEmpty())
        return;
    const QPixmap pm(path);
    if (pm.isNull())
        return;
    m_imgBackground->setPixmap(
        pm.scaled(m_imgBackground->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void TfrmMain::nextBackground() {
    // Advance moves the picture list on and returns the new path. Repaint draws the picture at
    // once rather than on a later event pass.
    showBackground(m_nav->pictures().Advance());
    m_imgBackground->repaint();
}

void TfrmMain::clipboardRequest(const char* slot) {
    // FocusWidget is null when no widget of the application has focus; then the request is
    // dropped.
    if (QWidget* w = QApplication::focusWidget())
        QMetaObject::invokeMethod(w, slot); // a control without clipboard requests ignores it
}

void TfrmMain::ShowVersionReport() {
    m_ui.information(BuildVersionReport(m_dm, QCoreApplication::applicationFilePath()));
}

void TfrmMain::ShowDebugWindow() {
    // The registry may be unset or lack the window. Either way nothing happens; otherwise the
    // window is shown and brought to the front.
    QWidget* w = m_windows ? m_windows->window(QStringLiteral("TfrmDebug")) : nullptr;
    if (!w)
        return;
    w->show();
    w->raise();
}

void TfrmMain::ShowAbout() {
    // The dialog is shown modally, and only when the registry is set and returns a TfrmAbout.
    if (auto* about = m_windows ? m_windows->get<TfrmAbout>(QStringLiteral("TfrmAbout")) : nullptr)
        about->exec();
}

void TfrmMain::LaunchUserGuide() {
    AddTrace(QStringLiteral("Main -> Launch User Guide"));
    // The guide is a companion file of the data module's paths, opened by the desktop's default
    // handler.
    m_ui.openWithDesktop(m_dm.paths().companion(QStringLiteral("BIN\\ZelmarUserGuide.html")));
}

void TfrmMain::OpenEula() {
    const QString path = m_dm.paths().companion(QStringLiteral("BIN\\EULA.PDF"));
    // The desktop's own result is not looked at; a missing document is the failure we can see.
    if (!QFileInfo::exists(path)) {
        m_ui.warning(ShellTexts::UnableToOpen() + path);
        return;
    }
    m_ui.openWithDesktop(path);
}

void TfrmMain::keyPressEvent(QKeyEvent* e) {
    // The keypad flag is masked so Shift with the number-pad arrows counts too. Any other extra
    // modifier, such as Ctrl, makes the shortcut not match.
    const Qt::KeyboardModifiers mods = e->modifiers() & ~Qt::KeypadModifier;
    if (mods == Qt::ShiftModifier && e->key() == Qt::Key_Up) {
        ShowDebugWindow();
        return;
    }
    if (mods == Qt::ShiftModifier && e->key() == Qt::Key_Down) {
        ShowVersionReport();
        return;
    }
    QMainWindow::keyPressEvent(e);
}

void TfrmMain::showEvent(QShowEvent* e) {
    QMainWindow::showEvent(e);
    // Runs only on the first show: focus goes to the client area and firstShown is emitted once,
    // after the base class has handled the event.
    if (!m_shownOnce) {
        m_shownOnce = true;
        m_client->setFocus();
        emit firstShown();
    }
}

void TfrmMain::closeEvent(QCloseEvent* e) {
    // A shown screen with an edit not yet saved may keep the program running.
    if (!m_host->mayLeaveShown()) {
        e->ignore();
        return;
    }
    // Closing the main window ends the program, even with the Debug window still open.
    QMainWindow::closeEvent(e);
    QCoreApplication::quit();
}
