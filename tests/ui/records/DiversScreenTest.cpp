// The divers screen and its two dialogs driven through their controls, found by name, inside
// the main window as the program builds it.
#include "../../core/records/DiversFixture.h"
#include "app/AppContext.h"
#include "app/Main.h"
#include "app/ScreenHost.h"
#include "app/WindowRegistry.h"
#include "planning/DivePlan.h"
#include "records/DiverTexts.h"
#include "records/Divers.h"
#include "records/SaveDiver.h"
#include "records/SaveHols.h"
#include "schedule/ReportDocument.h"
#include "widgets/FileNameEdit.h"
#include "widgets/GlassButton.h"
#include "widgets/PictureBox.h"
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimeEdit>
#include "store/DeclaredNames.h"

// Both registration functions run in SetUp before createAll, so the divers screen and the dive
// plan screen are built in the same registry, and the plan screen's diver list can be checked
// after a diver is added.
void RegisterDiverWindows(WindowRegistry& r);
void RegisterDivePlanWindows(WindowRegistry& r);

namespace {

// Builds the program's main window with every registered window on top of the fixture's stores,
// gives the divers screen a fixed today and captures its print requests instead of printing.
struct DiversScreenTest : DiversFixture {
    WindowRegistry windows;
    std::unique_ptr<TfrmMain> main;
    // Members are destroyed in reverse order, so ctx, which refers to main and windows, goes
    // before either of them.
    std::unique_ptr<AppContext> ctx; // the openings hold on to it
    // Not owned: it points into the registry and is set once in SetUp.
    TfrmDivers* screen = nullptr;
    // Each report passed to the print peer, in order, so tests can count prints and read what was
    // built.
    QList<ReportDocument> printed;

    void SetUp() override {
        DiversFixture::SetUp();
        engine.reset(); // the screen brings its own
        main = std::make_unique<TfrmMain>(dm, shared, ui, [](int) { return 1; });
        main->setWindows(&windows);
        RegisterDiverWindows(windows);
        RegisterDivePlanWindows(windows);
        // Built only after main exists, because it refers to the main window and to its screen
        // host.
        ctx = std::make_unique<AppContext>(AppContext{dm, rdp, shared, ui, *main, main->host(), windows});
        // Every registered window is created here with the same context, before any test looks one
        // up by name.
        windows.createAll(*ctx);
        // If the screen is missing, the fatal assertion ends SetUp and gtest skips the test body.
        screen = windows.get<TfrmDivers>(QStringLiteral("TfrmDivers"));
        ASSERT_NE(screen, nullptr);
        // With today fixed, the ages the tests expect do not change from one run to the next.
        screen->engine().setToday([] { return QDate(2026, 5, 10); });
        // Only the print peer is filled in; the other peers keep their defaults.
        TfrmDivers::Peers peers;
        peers.print = [this](const ReportDocument& r) { printed << r; };
        screen->setPeers(peers);
        // isVisible is true only when every ancestor is shown, so the main window must be shown
        // before any visibility check.
        main->show();
    }

    // findChild searches all descendants by object name; a missing control adds a failure that
    // names it, and the null pointer is still returned.
    template <class T> T* find(QWidget* in, const char* name) {
        T* w = in->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    template <class T> T* find(const char* name) { return find<T>(screen, name); }

    // Opens the screen through the main window's button, the path a user takes.
    void openDivers() { main->findChild<GlassButton*>(QStringLiteral("btnDivers"))->click(); }
    QTableView* grid() { return find<QTableView>("grdDivers"); }
    // Reads the display text of one grid cell; column 1 holds first names and column 2 last names.
    QString gridText(int row, int col) { return grid()->model()->index(row, col).data().toString(); }
    // Walks the rows from the top and makes the first row whose first name matches current, so
    // with a duplicate name the upper row wins; no match adds a failure and leaves the selection
    // as it was.
    void selectRow(const QString& firstName) {
        for (int r = 0; r < grid()->model()->rowCount(); ++r)
            if (gridText(r, 1) == firstName) {
                grid()->setCurrentIndex(grid()->model()->index(r, 1));
                return;
            }
        ADD_FAILURE() << "no row " << firstName.toStdString();
    }
    // sendEvent delivers the focus-out at once and straight to the widget, so its leave handling
    // runs without real focus moving.
    static void leave(QWidget* w) {
        QFocusEvent out(QEvent::FocusOut);
        QApplication::sendEvent(w, &out);
    }
};

TEST_F(DiversScreenTest, ButtonAndMenuOpenTheScreenOnTheCurrentDiver) {
    auto* button = main->findChild<GlassButton*>(QStringLiteral("btnDivers"));
    ASSERT_TRUE(button->isEnabled());
    QAction* item = main->findChild<QAction*>(QStringLiteral("mnuDivers"));
    ASSERT_TRUE(item && item->isEnabled());

    struct Case {
        const char* how;
        std::function<void()> open;
        const char* current;
    };
    // Each way of opening uses a different current diver, so the second case shows that the screen
    // re-reads the current diver rather than keeping the one from the first opening.
    const Case cases[] = {
        {"button", [&] { button->click(); }, "Zoe"},
        {"menu item", [&] { item->trigger(); }, "Adam"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        const QString first = QString::fromLatin1(c.current);
        // ids maps the fixture's first names to diver ids; the empty name leaves the name for the
        // program to fill in.
        shared.setCurrentDiver(ids[first], QString());
        c.open();
        EXPECT_EQ(main->host().shownScreen(), screen);
        EXPECT_TRUE(screen->isVisible());
        EXPECT_EQ(find<QLineEdit>("edtFirstName")->text(), first);
        EXPECT_EQ(gridText(grid()->currentIndex().row(), 1), first);
        // Opening the screen turns on tracking of the current diver in the shared state.
        EXPECT_TRUE(shared.trackCurrentDiver);
        EXPECT_EQ(shared.currentDiverId, ids[first]);
        EXPECT_EQ(button->backColor(), QColor(0, 255, 255));
    }
}

// Moving to a diver whose age or stars cannot be shown leaves them empty, the reason in their
// tooltips, never the previous diver's.
TEST_F(DiversScreenTest, AgeAndStarsThatCannotBeShownAreEmptyWithTheReason) {
    openDivers();
    auto* hideStaff = find<QCheckBox>("chkHideStaff");
    // The click lands five pixels from the left edge at half height, where the tick box sits, as a
    // user would click it.
    QTest::mouseClick(hideStaff, Qt::LeftButton, {}, QPoint(5, hideStaff->height() / 2));
    ASSERT_EQ(find<QLineEdit>("edtFirstName")->text(), "Bob");
    auto* age = find<QLabel>("lblAge");
    // 46 is worked out against the fixed today, and a shown age carries no tooltip.
    EXPECT_EQ(age->text(), "46");
    EXPECT_EQ(age->toolTip(), "");
    QTest::keyClicks(find<QLineEdit>("edtSearchDivers"), "MI"); // Mia: born in 2030
    ASSERT_EQ(find<QLineEdit>("edtFirstName")->text(), "Mia");
    EXPECT_EQ(age->text(), "");
    EXPECT_EQ(age->toolTip(),
              "No age is shown for a date of birth less than a year or 100 or more years ago");

    // The stars share one parent, and that parent carries the tooltip that explains why no stars
    // are shown.
    QWidget* stars = find<QLabel>("imgStar1")->parentWidget();
    EXPECT_TRUE(find<QLabel>("imgStar5")->isVisible()); // 16 specialities
    auto* specialities = find<QLineEdit>("edtSpeciality");
    // Selecting everything first makes the typed text replace the whole value.
    specialities->selectAll();
    QTest::keyClicks(specialities, "-3");
    // The first and the last star stand for the whole row of five.
    for (const char* star : {"imgStar1", "imgStar5"})
        EXPECT_FALSE(find<QLabel>(star)->isVisible()) << star;
    EXPECT_EQ(stars->toolTip(), "A negative number of specialities shows no stars");
}

TEST_F(DiversScreenTest, SwitchesAndSearchBarFilterTheGrid) {
    openDivers();
    auto* hideDivers = find<QCheckBox>("chkHideDivers");
    auto* hideStaff = find<QCheckBox>("chkHideStaff");
    // By default inactive divers are hidden and staff are shown, which leaves two rows.
    EXPECT_TRUE(hideDivers->isChecked());
    EXPECT_FALSE(hideStaff->isChecked());
    EXPECT_EQ(grid()->model()->rowCount(), 2);

    // Ticking one switch leaves the other as it was, so the two filters add up.
    QTest::mouseClick(hideStaff, Qt::LeftButton, {}, QPoint(5, hideStaff->height() / 2));
    EXPECT_TRUE(hideStaff->isChecked());
    EXPECT_TRUE(hideDivers->isChecked());
    EXPECT_EQ(gridText(0, 2), "Arnold");
    EXPECT_EQ(gridText(1, 2), "Jones");

    auto* search = find<QLineEdit>("edtSearchDivers");
    // The search narrows the already filtered grid and also moves the current diver, both on the
    // screen and in the shared state.
    QTest::keyClicks(search, "MI"); // Mia Jones, by her first name
    ASSERT_EQ(grid()->model()->rowCount(), 1);
    EXPECT_EQ(gridText(0, 1), "Mia");
    EXPECT_EQ(find<QLineEdit>("edtFirstName")->text(), "Mia");
    EXPECT_EQ(shared.currentDiverId, ids["Mia"]);
}

TEST_F(DiversScreenTest, NewNamesAndSaveAddADiverThePlanScreenListsAtOnce) {
    openDivers();
    QTest::mouseClick(find<QPushButton>("btnNew"), Qt::LeftButton);
    // The dialog belongs to the screen and is reached through it, not through the registry.
    TfrmSaveDiver& dialog = screen->saveDiverDialog();
    ASSERT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.windowTitle(), "Add New Diver");
    // The default date of birth together with the fixed today gives the age shown at once.
    EXPECT_EQ(dialog.cmbDOB->date(), QDate(1980, 1, 1));
    EXPECT_EQ(dialog.lblAge->text(), "46");

    QTest::keyClicks(dialog.edtFirstName, "Nina");
    // A save with a required field empty is refused through the ui service, and the dialog stays
    // open for correction.
    QTest::mouseClick(dialog.saveButton(), Qt::LeftButton); // no last name yet
    EXPECT_EQ(ui.said.last(), "information: " + DiverTexts::AllFields);
    EXPECT_TRUE(dialog.isVisible());

    QTest::keyClicks(dialog.edtLastName, "Nova");
    // With both names filled, the save closes the dialog, posts the diver and moves the screen and
    // the grid onto the new row.
    QTest::mouseClick(dialog.saveButton(), Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(find<QLineEdit>("edtFirstName")->text(), "Nina");
    EXPECT_EQ(find<QLineEdit>("edtLastName")->text(), "Nova");
    EXPECT_EQ(gridText(grid()->currentIndex().row(), 2), "Nova");
    // The shared current name is the first and last name joined by a space.
    EXPECT_EQ(shared.currentDiverName, "Nina Nova");

    // A current diver that the plan screen does not find: it opens without the new-plan dialog.
    shared.setCurrentDiver(-1, QStringLiteral("nobody"));
    main->findChild<GlassButton*>(QStringLiteral("btnPlanDive"))->click();
    auto* plan = windows.get<TfrmDivePlan>(QStringLiteral("TfrmDivePlan"));
    auto* divers = plan->findChild<QComboBox*>(QStringLiteral("cmbDiver"));
    ASSERT_NE(divers, nullptr);
    // Collects every item of the plan screen's diver list, so a failure prints all of them.
    QStringList items;
    for (int i = 0; i < divers->count(); ++i)
        items << divers->itemText(i);
    EXPECT_TRUE(items.contains("Nina Nova")) << items.join(", ").toStdString();
}

TEST_F(DiversScreenTest, AgeStarsAndDepartureLabelFollowTheRow) {
    openDivers();
    struct Case {
        const char* first;
        const char* age;
        int stars;
    };
    const Case cases[] = {{"Zoe", "30", 1}, {"Adam", "29", 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first);
        selectRow(c.first);
        EXPECT_EQ(find<QLabel>("lblAge")->text(), c.age);
        // Star i must be visible exactly when i is at most the diver's count, so Zoe shows only
        // the first star and Adam the first two.
        for (int i = 1; i <= 5; ++i)
            EXPECT_EQ(find<QLabel>(QString("imgStar%1").arg(i).toLatin1())->isVisible(), i <= c.stars) << i;
        EXPECT_TRUE(find<QLabel>("lblDepart")->isVisible());
    }
    auto* speciality = find<QLineEdit>("edtSpeciality");
    speciality->selectAll();
    // Going back to a large count after the per-row checks shows the top star again.
    QTest::keyClicks(speciality, "16");
    EXPECT_TRUE(find<QLabel>("imgStar5")->isVisible());
}

TEST_F(DiversScreenTest, PictureChoiceTakesJpegOnlyAndShowsIt) {
    openDivers();
    auto* pic = find<FileNameEdit>("edtSelectPic");
    auto* img = find<PictureBox>("imgDiver");
    // The upper-case extension is still taken as a JPEG.
    const QString jpeg = folder.path() + "/Face.JPEG";
    QImage face(30, 20, QImage::Format_RGB32);
    face.fill(Qt::red);
    // The format is named explicitly so the file is written as JPEG whatever its suffix.
    ASSERT_TRUE(face.save(jpeg, "JPG"));

    // choose acts as though the user had picked this file.
    pic->choose(jpeg);
    EXPECT_TRUE(img->isVisible());
    EXPECT_EQ(img->image().size(), QSize(30, 20));
    // The stored value is the full path of the chosen file.
    EXPECT_EQ(screen->engine().divers().asString(Fld::DiverImage), jpeg);

    // A refused file keeps the diver's picture: stored, and shown.
    pic->choose(folder.path() + "/Face.png");
    EXPECT_EQ(ui.said.last(), "warning: " + DiverTexts::BadPicture);
    EXPECT_EQ(screen->engine().divers().asString(Fld::DiverImage), jpeg);
    // Browse here means the refusal leaves no pending edit on the diver.
    EXPECT_EQ(screen->engine().divers().state(), Dataset::State::Browse);
    EXPECT_EQ(img->image().size(), QSize(30, 20));
}

TEST_F(DiversScreenTest, LeavingADateBeforeArrivalMovesTheDeparture) {
    openDivers();
    auto* arriveDate = find<QDateEdit>("calArriveDate");
    auto* arriveTime = find<QTimeEdit>("calArriveTime");
    auto* departDate = find<QDateEdit>("calDepartDate");
    // The departure is set one day before the arrival.
    arriveDate->setDate(QDate(2026, 5, 10));
    arriveTime->setTime(QTime(10, 0));
    departDate->setDate(QDate(2026, 5, 9));
    // The check runs when the departure date box loses focus, not while it is being edited.
    leave(departDate);
    ASSERT_FALSE(ui.said.isEmpty());
    EXPECT_TRUE(ui.said.last().startsWith("warning: Departure date cannot be before Arrival Date"));
    // The departure moves to fourteen days after the arrival date and takes the arrival time.
    EXPECT_EQ(departDate->date(), QDate(2026, 5, 24));
    EXPECT_EQ(find<QTimeEdit>("calDepartTime")->time(), QTime(10, 0));
    const QDateTime stored = screen->engine().divers().asDateTime(Fld::FlyDepart);
    // Rebuilding from date and time alone compares the wall-clock value, whatever time spec the
    // store returns.
    EXPECT_EQ(QDateTime(stored.date(), stored.time()), QDateTime(QDate(2026, 5, 24), QTime(10, 0)));
    // The moved departure is posted, leaving the dataset in Browse.
    EXPECT_EQ(screen->engine().divers().state(), Dataset::State::Browse);
}

TEST_F(DiversScreenTest, HolidayDialogSavesAnEmptyName) {
    openDivers();
    auto* hols = find<QTableView>("grdHols");
    // The diver starts with no holidays, so the one row afterwards is the one just added.
    EXPECT_EQ(hols->model()->rowCount(), 0);
    QTest::mouseClick(find<QPushButton>("btnHoliday"), Qt::LeftButton);
    TfrmSaveHols& dialog = screen->saveHolsDialog();
    ASSERT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.windowTitle(), "Add a holiday");
    // Saving with no name typed is accepted: the dialog closes and a row with an empty name is
    // added.
    QTest::mouseClick(dialog.saveButton(), Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible());
    ASSERT_EQ(hols->model()->rowCount(), 1);
    EXPECT_EQ(hols->model()->index(0, 0).data().toString(), "");
    // The new holiday is linked to the current diver through its diver id.
    EXPECT_EQ(screen->engine().holidays().asInteger(Fld::DiverId),
              screen->engine().divers().asInteger(Fld::AutoDiverId));
}

TEST_F(DiversScreenTest, PrintBuildsTheProfileOrSaysItCannot) {
    openDivers();
    selectRow("Zoe");
    QTest::mouseClick(find<QPushButton>("btnPrint"), Qt::LeftButton);
    ASSERT_EQ(printed.size(), 1);
    // The profile's subtitle names the selected diver in full.
    EXPECT_TRUE(printed.first().subtitle.contains("Zoe Smith")) << printed.first().subtitle.toStdString();

    // Clearing the box first keeps the earlier search from being combined with the new one.
    find<QLineEdit>("edtSearchDivers")->setText(QString());
    QTest::keyClicks(find<QLineEdit>("edtSearchDivers"), "nobody");
    ASSERT_EQ(grid()->model()->rowCount(), 0);
    // With no row selected, printing reports an error and adds nothing to printed.
    QTest::mouseClick(find<QPushButton>("btnPrint"), Qt::LeftButton);
    EXPECT_EQ(printed.size(), 1);
    EXPECT_EQ(ui.said.last(), "error: " + DiverTexts::PrintFailed);
}

} // namespace

namespace {
// A screen reader names every control by the words a user sees beside it.
TEST_F(DiversScreenTest, EveryControlHasAnAccessibleName) {
    // Lists every visible input control on a window whose accessible name is blank, each as object
    // name and class name, so a failure shows which controls to fix.
    const auto unnamedIn = [](QWidget* window) {
        QStringList unnamed;
        for (QWidget* w : window->findChildren<QWidget*>()) {
            // Only shown controls of the input kinds are checked; labels, frames and other
            // containers are skipped.
            if (!w->isVisible() ||
                !(qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) ||
                  qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QAbstractButton*>(w) ||
                  qobject_cast<QAbstractItemView*>(w) || qobject_cast<QPlainTextEdit*>(w)))
                continue;
            QWidget* p = w->parentWidget();
            // Pieces inside a grid, a spin box or a combo box, such as a viewport or an inner line
            // edit, are named through their owner and are skipped.
            if (qobject_cast<QAbstractItemView*>(p) || qobject_cast<QAbstractSpinBox*>(p) ||
                qobject_cast<QComboBox*>(p))
                continue; // parts of a grid, picker or combo box
            QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
            // A control with no accessible interface counts as unnamed, the same as one whose name
            // is blank or only spaces.
            if (!a || a->text(QAccessible::Name).trimmed().isEmpty())
                unnamed << w->objectName() + "/" + w->metaObject()->className();
        }
        return unnamed;
    };
    openDivers();
    // Comparing with an empty list makes a failure print the unnamed controls.
    EXPECT_EQ(unnamedIn(screen), QStringList());
    QTest::mouseClick(find<QPushButton>("btnNew"), Qt::LeftButton);
    ASSERT_TRUE(screen->saveDiverDialog().isVisible());
    EXPECT_EQ(unnamedIn(&screen->saveDiverDialog()), QStringList());
    // Rejecting the dialog cancels the new diver it started.
    screen->saveDiverDialog().reject();
    EXPECT_EQ(screen->engine().divers().state(), Dataset::State::Browse); // the unnamed row is dropped
}
} // namespace
