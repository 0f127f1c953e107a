/*
 * Drives the main window against a data module connected to a temporary application folder,
 * checking its geometry and colours, its navigation buttons and menu items, how screens are
 * embedded through its host, its hot keys, help documents, background photographs and message
 * label. The fixture builds the stores in its constructor, connects them and creates the window in
 * SetUp, and gives the window a RecordingUi whose said, opened and busyCalls lists the tests read
 * back. The traced helper picks out the trace lines that one action writes by writing a mark line
 * first.
 */
#include "TestSupport.h"
#include "app/AppContext.h"
#include "app/Debug.h"
#include "app/Main.h"
#include "store/MainDataModule.h"
#include "app/MainNavigation.h"
#include "app/ScreenHost.h"
#include "app/SharedState.h"
#include "app/ShellTexts.h"
#include "base/Trace.h"
#include "app/Version.h"
#include "app/WindowRegistry.h"
#include "store/RDPDataModule.h"
#include "widgets/GlassButton.h"
#include "CoreAssembly.h"
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include "store/DeclaredNames.h"

namespace {

// Members are built in declaration order, so rdp exists before dm takes it, and the constructor
// body adds the core datasets before SetUp connects the stores.
struct MainFixture : ::testing::Test {
    TempAppFolder folder;
    TdtmRDP rdp;
    TdtmMain dm{rdp};
    MainFixture() { AddCoreDatasets(dm); }
    RecordingUi ui;
    SharedState shared;
    std::unique_ptr<TfrmMain> main;
    WindowRegistry windows;

    void SetUp() override {
        dm.ConnectStores(folder.paths(), folder.settings());
        // The window is built only after the stores are connected, and from the same dm, shared
        // state and ui that the tests inspect.
        main = std::make_unique<TfrmMain>(dm, shared, ui, [](int) { return 1; });
        main->setWindows(&windows);
    }
    // Destroys the window first, while the stores, shared state, recording UI and registry it was
    // built on still exist.
    void TearDown() override { main.reset(); }

    // A missing child is recorded as a failure that names it, and the null pointer is still
    // returned.
    template <class T> T* find(const char* name) const {
        T* w = main->findChild<T*>(QLatin1String(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    // Unlike find, this does not report a missing button, so callers assert on the result
    // themselves.
    GlassButton* button(const QString& name) const { return main->findChild<GlassButton*>(name); }
    // The lines written by `f`, in order.
    QStringList traced(const std::function<void()>& f) {
        AddTrace(QStringLiteral("-- mark --"));
        f();
        // The mark is found with lastIndexOf, so marks left by earlier calls are ignored; if the
        // mark is not among the lines read, lastIndexOf gives -1 and mid(0) returns every line
        // read.
        QStringList lines = RecentTraceLines(200);
        return lines.mid(lines.lastIndexOf(QStringLiteral("-- mark --")) + 1);
    }
    void addPhoto(const QString& path) {
        // Closing and reopening gives the append a freshly read dataset, and closing after the
        // post makes the next open read the new row back.
        Dataset& q = dm.ds(Qry::qryAllPhotos);
        q.close();
        q.open();
        q.append();
        q.setValue(Fld::Path, path);
        q.post();
        q.close();
    }
};

// What covers a top-level item of the menu bar: the widget a click at its middle reaches.
QStringList MenuItemsCovered(QMainWindow& w) {
    QStringList covered;
    QMenuBar* bar = w.menuBar();
    for (QAction* a : bar->actions()) {
        // The action's middle is in menu-bar coordinates, so it is mapped to the window before
        // childAt, which returns the topmost child there; any hit other than the bar is listed as
        // "<text> under <objectName>/<class>", or as "under nothing".
        const QPoint middle = bar->mapTo(&w, bar->actionGeometry(a).center());
        QWidget* hit = w.childAt(middle);
        if (hit != bar)
            covered << a->text() + QStringLiteral(" under ") +
                           (hit ? hit->objectName() + QLatin1Char('/') + hit->metaObject()->className()
                                : QStringLiteral("nothing"));
    }
    return covered;
}

// Controls that Tab or Shift+Tab reaches although nothing of them can be seen.
QStringList UnseenFocusTakers(QWidget& top) {
    QStringList unseen;
    // Follows the focus chain from the widget after top until it wraps back to top; hidden,
    // disabled and non-Tab controls are skipped, and the rest are listed when they are wholly
    // clipped or have zero size.
    for (QWidget* w = top.nextInFocusChain(); w && w != &top; w = w->nextInFocusChain()) {
        if (!w->isVisible() || !w->isEnabled() || !(w->focusPolicy() & Qt::TabFocus))
            continue;
        if (w->visibleRegion().isEmpty() || w->size().isEmpty())
            unseen << w->objectName() + QLatin1Char('/') + w->metaObject()->className();
    }
    return unseen;
}

TEST_F(MainFixture, NoWaitingScreenCoversTheMenuBarOrTakesTheFocus) {
    // Every registered window is created first, so the screens the buttons open already exist.
    AppContext ctx{dm, rdp, shared, ui, *main, main->host(), windows};
    RegisterWindows(windows);
    windows.createAll(ctx);
    main->show();
    QApplication::processEvents();
    // Home at start, then the plan and log screens, each opened by its button.
    for (const char* opened : {"", "btnPlanDive", "btnDiveLog", "btnHome"}) {
        SCOPED_TRACE(opened);
        // The empty name gives a first pass with no click, which checks the home state at start.
        if (*opened) {
            GlassButton* b = button(QLatin1String(opened));
            ASSERT_NE(b, nullptr);
            ASSERT_TRUE(b->isEnabled());
            b->click();
            QApplication::processEvents();
        }
        const QStringList covered = MenuItemsCovered(*main), unseen = UnseenFocusTakers(*main);
        EXPECT_TRUE(covered.isEmpty()) << covered.join(QStringLiteral(", ")).toStdString();
        EXPECT_TRUE(unseen.isEmpty()) << unseen.join(QStringLiteral(", ")).toStdString();
    }
    main->hide();
}

// Sizes and positions are exact pixels; the version must be four groups of digits joined by dots,
// and panMain starts hidden while the background timer runs every 10000 ms.
TEST_F(MainFixture, LayoutColoursAndCaption) {
    auto* client = main->centralWidget();
    EXPECT_EQ(client->size(), QSize(1004, 679));
    EXPECT_EQ(client->palette().color(QPalette::Window), QColor(0x1B, 0x28, 0x59));
    EXPECT_EQ(main->windowTitle(),
              QStringLiteral("ZelmarSoftware - Dive Management System (standard air version) - "
                             "www.zelmarsoftware.com - ") +
                  ProgramVersionText());
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d+\\.\\d+\\.\\d+\\.\\d+$"))
                    .match(ProgramVersionText())
                    .hasMatch());
    EXPECT_EQ(find<QLabel>("imgLogo")->geometry(), QRect(0, 0, 137, 138));
    EXPECT_FALSE(find<QLabel>("imgLogo")->pixmap().isNull());
    EXPECT_EQ(find<QFrame>("panMain")->geometry(), QRect(137, 1, 869, 654));
    EXPECT_EQ(find<QLabel>("imgBackground")->geometry(), QRect(137, 4, 869, 651));
    EXPECT_EQ(find<QLabel>("lblDiveTable")->geometry(), QRect(145, 657, 852, 19));
    EXPECT_EQ(find<QTimer>("timAnim")->interval(), 10000);
    EXPECT_TRUE(find<QTimer>("timAnim")->isActive());
    EXPECT_TRUE(find<QFrame>("panMain")->isHidden());
}

// The buttons stand 47 px apart from y 145, except the last step, which is 48; only btnHome is
// enabled because no opening is registered for the others, and the listed menu items stay disabled
// with them.
TEST_F(MainFixture, ElevenNavigationButtonsOnlyHomeUntilScreensArrive) {
    struct Case {
        const char* name;
        const char* caption;
        const char* hint;
        int y;
    } cases[] = {
        {"btnHome", "Home", "home screen", 145},
        {"btnDivers", "Divers", "view divers details", 192},
        {"btnDiveSites", "Dive Sites", "view dive site details", 239},
        {"btnEquipment", "Equipment", "view divers equipment", 286},
        {"btnPlanDive", "Plan a Dive", "plan a dive", 333},
        {"btnBoatPlan", "Boat Plan", "view boat plan", 380},
        {"btnDiveLog", "Dive Log", "view divers log", 427},
        {"btnTables", "Dive Tables", "view dive tables", 474},
        {"btnCalendar", "Calendar", "view dive calendar", 521},
        {"btnSetup", "Setup", "setup data", 568},
        {"btnSlideshow", "Slideshow", "slideshow of dive images", 616},
    };
    // Ties the table below to the window's own list of names, so a button added or removed fails
    // here.
    ASSERT_EQ(TfrmMain::NavigationButtonNames().size(), 11);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GlassButton* b = button(QLatin1String(c.name));
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->text(), QLatin1String(c.caption));
        EXPECT_EQ(b->toolTip(), QLatin1String(c.hint));
        EXPECT_EQ(b->geometry(), QRect(8, c.y, 121, 32));
        EXPECT_EQ(b->backColor(), QColor(0xA6, 0xCA, 0xF0));
        EXPECT_EQ(b->cornerRadius(), 8);
        EXPECT_EQ(b->cursor().shape(), Qt::PointingHandCursor);
        EXPECT_FALSE(b->icon().isNull());
        EXPECT_EQ(b->isEnabled(), QLatin1String(c.name) == QLatin1String("btnHome"));
    }
    for (const char* item : {"mnuDivers", "mnuPlanDive", "mnuDiveTables", "mnuSystemSetup", "mnuEmergency",
                             "mnuDiveSlideshow"}) {
        SCOPED_TRACE(item);
        EXPECT_FALSE(find<QAction>(item)->isEnabled());
    }
    for (const char* item : {"mnuQuit", "mnuAbout", "mnuUserGuide", "mnuEULA"}) {
        SCOPED_TRACE(item);
        EXPECT_TRUE(find<QAction>(item)->isEnabled());
        EXPECT_FALSE(find<QAction>(item)->icon().isNull());
    }
}

TEST_F(MainFixture, OpeningLightsItsButtonEmbedsTheScreenAndClosesTheMainStore) {
    // The test keeps a raw pointer; once the screen is opened, the panel holds it as a child, as
    // checked below.
    auto* screen = new QWidget;
    screen->setObjectName(QStringLiteral("frmTest"));
    int opened = 0;
    // Registering an opening is what enables btnTables and mnuDiveTables; this opening embeds the
    // screen through the host with its trace text and a callback that counts the opens.
    main->setOpening(QStringLiteral("btnTables"), [&] {
        main->host().openScreen(QStringLiteral("btnTables"), screen,
                                QStringLiteral("Main -> View Dive Tables"), [&] { ++opened; });
    });
    ASSERT_TRUE(button(QStringLiteral("btnTables"))->isEnabled());
    ASSERT_TRUE(find<QAction>("mnuDiveTables")->isEnabled()); // the menu item follows its button

    // Opening versions beforehand makes its closing on the change of screen visible, and the old
    // message likewise shows that the label is cleared.
    Dataset& versions = dm.ds(Qry::qryVersions);
    versions.open();
    shared.setMessage(QStringLiteral("old message"));
    const QStringList lines =
        traced([&] { QTest::mouseClick(button(QStringLiteral("btnTables")), Qt::LeftButton); });
    EXPECT_EQ(opened, 1);
    // The opening's own trace line comes first, followed by the close-unwanted-screens line and
    // then the Home line.
    EXPECT_EQ(lines.mid(0, 3), (QStringList{QStringLiteral("Main -> View Dive Tables"),
                                            QStringLiteral("Main -> Close unwanted screens"),
                                            QStringLiteral("Main -> Home")}));
    EXPECT_FALSE(versions.isOpen());   // every change of screen closes the main store
    EXPECT_TRUE(rdp.dbRDP().isOpen()); // the table store stays open
    EXPECT_TRUE(find<QLabel>("lblDiveTable")->text().isEmpty());
    for (const QString& n : TfrmMain::NavigationButtonNames()) {
        SCOPED_TRACE(n.toStdString());
        // Only the opened screen's button is lit aqua; every other button keeps the sky-blue back
        // colour.
        EXPECT_EQ(button(n)->backColor(),
                  n == QLatin1String("btnTables") ? QColor(0, 255, 255) : QColor(0xA6, 0xCA, 0xF0));
    }
    EXPECT_FALSE(find<QFrame>("panMain")->isHidden());
    EXPECT_TRUE(find<QLabel>("imgBackground")->isHidden());
    EXPECT_FALSE(find<QTimer>("timAnim")->isActive());
    EXPECT_EQ(screen->parentWidget(), find<QFrame>("panMain"));
    EXPECT_EQ(main->host().shownScreen(), screen);
    // The busy indicator is switched on first and off last around the opening.
    EXPECT_EQ(ui.busyCalls.first(), true);
    EXPECT_EQ(ui.busyCalls.last(), false);

    // The menu item runs the same opening, so the count reaches 2.
    find<QAction>("mnuDiveTables")->trigger();
    EXPECT_EQ(opened, 2);

    // Home: everything back to normal, the background rotating again.
    const QStringList home =
        traced([&] { QTest::mouseClick(button(QStringLiteral("btnHome")), Qt::LeftButton); });
    EXPECT_TRUE(home.contains(QStringLiteral("Main -> Home")));
    EXPECT_TRUE(home.contains(QStringLiteral("Main -> Get ZelmarSoftware Background Settings")));
    for (const QString& n : TfrmMain::NavigationButtonNames())
        EXPECT_EQ(button(n)->backColor(), QColor(0xA6, 0xCA, 0xF0)) << n.toStdString();
    EXPECT_TRUE(find<QFrame>("panMain")->isHidden());
    EXPECT_FALSE(find<QLabel>("imgBackground")->isHidden());
    EXPECT_TRUE(find<QTimer>("timAnim")->isActive());
}

TEST_F(MainFixture, SecondScreenReplacesTheFirstInThePanel) {
    auto* a = new QWidget;
    auto* b = new QWidget;
    // openScreen is called directly here, with no opening registered.
    main->host().openScreen(QStringLiteral("btnTables"), a, QStringLiteral("Main -> View Dive Tables"), {});
    main->host().openScreen(QStringLiteral("btnSetup"), b, QStringLiteral("Main -> View Settings"), {});
    EXPECT_TRUE(a->isHidden());
    EXPECT_FALSE(b->isHidden());
    // The panel's layout holds only the current screen, so the first screen is hidden and not
    // stacked beside the second.
    EXPECT_EQ(find<QFrame>("panMain")->layout()->count(), 1);
    EXPECT_EQ(button(QStringLiteral("btnSetup"))->backColor(), QColor(0, 255, 255));
    EXPECT_EQ(button(QStringLiteral("btnTables"))->backColor(), QColor(0xA6, 0xCA, 0xF0));
    // Registering an opening under a menu item's name enables that item directly.
    main->setOpening(QStringLiteral("mnuEmergency"), [] {});
    EXPECT_TRUE(find<QAction>("mnuEmergency")->isEnabled());
}

TEST_F(MainFixture, HotKeysWithShiftAloneHeld) {
    // Only TfrmDebug is registered, so createAll makes just the debug window that the hot key
    // shows.
    windows.add(QStringLiteral("TfrmDebug"), [this](AppContext&) { return new TfrmDebug(ui); });
    AppContext ctx{dm, rdp, shared, ui, *main, main->host(), windows};
    windows.createAll(ctx);
    QWidget* debug = windows.window(QStringLiteral("TfrmDebug"));
    ASSERT_NE(debug, nullptr);

    struct Case {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        bool report;
        bool debugShown;
    } cases[] = {
        {"Shift+Down: version report", Qt::Key_Down, Qt::ShiftModifier, true, false},
        {"Shift+Ctrl+Down: nothing", Qt::Key_Down, Qt::ShiftModifier | Qt::ControlModifier, false, false},
        {"Down alone: nothing", Qt::Key_Down, Qt::NoModifier, false, false},
        {"Shift+Alt+Up: nothing", Qt::Key_Up, Qt::ShiftModifier | Qt::AltModifier, false, false},
        {"Shift+Up: Debug window", Qt::Key_Up, Qt::ShiftModifier, false, true},
    };
    // Only Shift on its own counts: Shift+Down reports versions through the UI and Shift+Up shows
    // the debug window, while Shift with Ctrl or Alt, or the key alone, does nothing.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui.said.clear();
        // Clearing said and hiding the debug window before each key makes each case depend on that
        // key alone.
        debug->hide();
        QTest::keyClick(main.get(), c.key, c.mods);
        ASSERT_EQ(ui.said.size(), c.report ? 1 : 0);
        if (c.report) {
            // The report is one information line whose fields are joined by "\n\r"; it starts with
            // the program version and includes the application folder as BasePath.
            EXPECT_TRUE(ui.said.first().startsWith(QStringLiteral("information: Application = ") +
                                                   ProgramVersionText() + QStringLiteral("\n\rData = ")));
            EXPECT_TRUE(ui.said.first().contains(QStringLiteral("\n\rBasePath = ") +
                                                 folder.paths().applicationFolder()));
        }
        EXPECT_EQ(debug->isVisible(), c.debugShown);
        EXPECT_FALSE(debug->isModal());
    }
}

TEST_F(MainFixture, UserGuideAndEula) {
    // The user guide is opened without checking that its file exists.
    const QStringList lines = traced([&] { find<QAction>("mnuUserGuide")->trigger(); });
    EXPECT_EQ(lines, QStringList{QStringLiteral("Main -> Launch User Guide")});
    EXPECT_EQ(ui.opened, QStringList{folder.paths().binFolder() + QStringLiteral("ZelmarUserGuide.html")});
    EXPECT_TRUE(ui.said.isEmpty()); // the guide's absence is not reported

    const QString eula = folder.paths().binFolder() + QStringLiteral("EULA.PDF");
    ui.opened.clear();
    // The EULA's file is checked first: when it is absent, only a warning that names the path is
    // given and nothing is opened.
    find<QAction>("mnuEULA")->trigger();
    EXPECT_EQ(ui.said, QStringList{QStringLiteral("warning: Unable to open ") + eula});
    EXPECT_TRUE(ui.opened.isEmpty());

    QFile f(eula);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("%PDF-1.4\n");
    f.close();
    ui.said.clear();
    // With the file present it is opened even though openResult reports failure, and no message
    // follows.
    ui.openResult = false; // the desktop's own answer is not looked at
    find<QAction>("mnuEULA")->trigger();
    EXPECT_EQ(ui.opened, QStringList{eula});
    EXPECT_TRUE(ui.said.isEmpty());
}

TEST_F(MainFixture, BackgroundPhotographsSkipUnreadableFilesSilently) {
    // One readable JPEG and one path that does not exist are stored as the photographs.
    QImage img(40, 30, QImage::Format_RGB32);
    img.fill(Qt::red);
    const QString good = folder.path() + QStringLiteral("/a_good.jpg");
    ASSERT_TRUE(img.save(good, "JPG"));
    addPhoto(good);
    addPhoto(folder.path() + QStringLiteral("/b_missing.jpg"));
    auto* bg = find<QLabel>("imgBackground");
    EXPECT_TRUE(bg->pixmap().isNull()); // no photographs at creation
    // Home picks up the stored photographs, and the first one is readable.
    main->Home();
    ASSERT_FALSE(bg->pixmap().isNull()); // the pick gives photograph 1
    const qint64 shown = bg->pixmap().cacheKey();
    ui.said.clear();
    // Emitting timeout directly moves to the next photograph without waiting for the timer.
    QMetaObject::invokeMethod(find<QTimer>("timAnim"), "timeout"); // photograph 2 cannot be read
    // The unreadable second photograph leaves the previous pixmap in place (same cache key), while
    // the position still moves to 2.
    EXPECT_EQ(bg->pixmap().cacheKey(), shown);
    EXPECT_EQ(main->navigation().pictures().current(), 2);
    EXPECT_TRUE(ui.said.isEmpty());
}

TEST_F(MainFixture, ScreensWriteTheMessageLabelAndAChangeOfScreenClearsIt) {
    auto* lbl = find<QLabel>("lblDiveTable");
    // The shared message reaches the label at once, with no change of screen.
    shared.setMessage(QStringLiteral("Table imported"));
    EXPECT_EQ(lbl->text(), QStringLiteral("Table imported"));
    main->ResetNavigation();
    EXPECT_TRUE(lbl->text().isEmpty());
    QFont f = lbl->font();
    EXPECT_TRUE(f.bold());
    EXPECT_EQ(f.pixelSize(), 16);
}

TEST_F(MainFixture, ContextMenuCopiesFromTheFocusedControlAndEnterMovesOn) {
    auto* screen = new QWidget;
    auto* first = new QLineEdit(QStringLiteral("Blue Hole"), screen);
    first->setObjectName(QStringLiteral("edtFirst"));
    auto* second = new QLineEdit(screen);
    second->setObjectName(QStringLiteral("edtSecond"));
    auto* lay = new QVBoxLayout(screen);
    lay->addWidget(first);
    lay->addWidget(second);
    main->host().openScreen(QStringLiteral("btnSetup"), screen, QStringLiteral("Main -> View Settings"), {});
    // The window must be shown and active for focusWidget to report the line edit.
    main->show();
    QApplication::setActiveWindow(main.get());
    first->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), first);

    first->selectAll();
    QAction* copy = main->findChild<QAction*>(QStringLiteral("mnuCopy"));
    ASSERT_NE(copy, nullptr);
    // mnuCopy copies the selection of whichever control has the focus.
    copy->trigger();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("Blue Hole"));

    // Return in an edit box moves the focus on to the next control.
    QTest::keyClick(first, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), second);
    main->hide();
}
} // namespace
