// The equipment screen in the program's main window on the demo register, driven through its
// controls by name: the opening with the current diver, the diver choice, a new diver's first
// list, the recommendation while editing, and lists that come back after a restart.
#include "CoreAssembly.h"
#include "TestSupport.h"
#include "app/AppContext.h"
#include "app/Main.h"
#include "app/SharedState.h"
#include "app/WindowRegistry.h"
#include "data/Dataset.h"
#include "records/Equipment.h"
#include "records/EquipmentEngine.h"
#include "records/SaveEquipment.h"
#include "schedule/Reports.h"
#include "store/MainDataModule.h"
#include "store/RDPDataModule.h"
#include <QAbstractItemView>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include "records/ConvertWeight.h"
#include "records/UnitConversion.h"
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>
#include "store/DeclaredNames.h"

void RegisterEquipmentWindows(WindowRegistry& r);
void RegisterSiteWindows(WindowRegistry& r);

namespace {

// Returns the texts of all items in list order, so the tests can compare whole lists.
QStringList Items(const QComboBox* c) {
    QStringList out;
    for (int i = 0; i < c->count(); ++i)
        out << c->itemText(i);
    return out;
}

// Starts the program on a temporary folder with the demo register, the way the real start does, so
// a test can stop and start it again on the same stores.
struct EquipmentScreenTest : ::testing::Test {
    TempAppFolder folder{true, true};
    RecordingUi ui;
    SharedState shared;
    // The stores and windows are held by pointers so stop and start can rebuild them within a
    // single test.
    std::unique_ptr<TdtmRDP> rdp;
    std::unique_ptr<TdtmMain> dm;
    std::unique_ptr<TfrmMain> main;
    std::unique_ptr<WindowRegistry> windows;
    TfrmEquipment* screen = nullptr;

    // start and stop are also called mid-test to stand for a restart.
    void SetUp() override { start(); }
    void TearDown() override { stop(); }

    // The program's start on the test's stores, with the equipment windows.
    void start() {
        // rdp is made first because the main data module is built on it.
        rdp = std::make_unique<TdtmRDP>();
        dm = std::make_unique<TdtmMain>(*rdp);
        // The core datasets are added before the stores are connected.
        AddCoreDatasets(*dm);
        dm->ConnectStores(folder.paths(), StoreSettings::Load(folder.paths().applicationFolder()));
        main = std::make_unique<TfrmMain>(*dm, shared, ui);
        windows = std::make_unique<WindowRegistry>();
        RegisterEquipmentWindows(*windows);
        RegisterSiteWindows(*windows);
        // The context is a local and exists only for the duration of start.
        AppContext ctx{*dm, *rdp, shared, ui, *main, main->host(), *windows};
        windows->createAll(ctx);
        screen = windows->get<TfrmEquipment>(QStringLiteral("TfrmEquipment"));
        main->show();
    }
    // Teardown runs opposite to the build order: windows first, then the main window, then dm, and
    // rdp last, since dm was built on it.
    void stop() {
        windows.reset();
        main.reset();
        dm.reset();
        rdp.reset();
    }
    void openEquipment() { main->findChild<QAbstractButton*>(QStringLiteral("btnEquipment"))->click(); }

    template <class T> T* w(const char* name) {
        T* found = screen->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    // The save dialog is a registered window in its own right, looked up in the registry rather
    // than among the screen's children.
    TfrmSaveEquipment* dialog() {
        return windows->get<TfrmSaveEquipment>(QStringLiteral("TfrmSaveEquipment"));
    }
    QString suggested() { return w<QLabel>("lblSuggestWeight")->text(); }
    // Clears the box and types text key by key, so the box's edit handling runs as it would for a
    // user.
    void type(const char* name, const QString& text) {
        QLineEdit* e = w<QLineEdit>(name);
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Delete);
        QTest::keyClicks(e, text);
    }
    // A look-up list walked with the arrow keys, as a user would.
    void pick(const char* name, const QString& text) {
        QComboBox* c = w<QComboBox>(name);
        const int target = c->findText(text);
        // A missing item fails the test and returns only from pick; the test body goes on.
        ASSERT_GE(target, 0) << text.toStdString();
        // One arrow key moves one item, so this stops exactly on the target from either side.
        while (c->currentIndex() != target)
            QTest::keyClick(c, c->currentIndex() < target ? Qt::Key_Down : Qt::Key_Up);
    }
    // Saves a picture of the widget only when ZELMAR_SCREENSHOT_DIR is set; otherwise it does
    // nothing.
    void shoot(QWidget* widget, const char* file) {
        const QString dir = qEnvironmentVariable("ZELMAR_SCREENSHOT_DIR");
        if (!dir.isEmpty())
            EXPECT_TRUE(widget->grab().save(QDir(dir).filePath(QString::fromLatin1(file))));
    }
};

TEST_F(EquipmentScreenTest, ButtonAndMenuOpenTheCurrentDiversLists) {
    QAction* item = main->findChild<QAction*>(QStringLiteral("mnuEquipment"));
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->isEnabled());
    struct Case {
        const char* how;
        DiverEntry diver;
        const char* list;
        const char* shown;
    };
    // The second case uses a different current diver and a different unit, so it shows the screen
    // switching diver and list rather than keeping the first one.
    const Case cases[] = {
        {"button", {2, "Maria Cosmo"}, "Hire kit", "9 Lbs"}, // wetsuit 3 x 1 + 1, 130 lb: + 5
        {"menu", {1, "John Smith"}, "Own kit", "6 Kg"},      // wetsuit 5 x 1 + 2, 180 lb: + 6 = 13 lb
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        shared.setCurrentDiver(c.diver.id, c.diver.name);
        if (QString::fromLatin1(c.how) == "menu")
            item->trigger();
        else
            openEquipment();
        EXPECT_TRUE(screen->isVisible());
        EXPECT_EQ(w<QComboBox>("cmbDiver")->currentText(), c.diver.name);
        EXPECT_EQ(w<QLineEdit>("edtEquipName")->text(), c.list);
        EXPECT_EQ(suggested(), c.shown);
        // Once a diver with a list is shown, editing, saving and converting are all enabled.
        EXPECT_TRUE(w<QLineEdit>("edtBodyWeight")->isEnabled());
        EXPECT_TRUE(w<QPushButton>("btnSave")->isEnabled());
        EXPECT_TRUE(w<QPushButton>("btnConvert")->isEnabled());
        EXPECT_TRUE(shared.trackCurrentDiver);
    }
    // Neither opening may say anything through the ui service.
    EXPECT_TRUE(ui.said.isEmpty()) << ui.said.join('\n').toStdString();
}

TEST_F(EquipmentScreenTest, UntickingShowsTheInactiveDivers) {
    openEquipment();
    QComboBox* divers = w<QComboBox>("cmbDiver");
    EXPECT_EQ(Items(divers), (QStringList{"Ahmed Hassan", "Anna Lindqvist", "John Smith", "Maria Cosmo",
                                          "Sarah Jones", "Tom Baker"}));
    EXPECT_FALSE(w<QLineEdit>("edtEquipName")->isEnabled()); // nothing chosen yet
    // Unticking shows only the inactive divers, not everyone, and the choice is written to the
    // shared state.
    w<QCheckBox>("chkHideDivers")->click();
    EXPECT_EQ(Items(divers), QStringList{"Peter Walsh"});
    EXPECT_FALSE(shared.activeDiversOnly);
    w<QCheckBox>("chkHideDivers")->click();
    EXPECT_FALSE(Items(divers).contains("Peter Walsh"));
    EXPECT_TRUE(shared.activeDiversOnly);
}

TEST_F(EquipmentScreenTest, ADiverWithoutListsStartsOneWithTheDialog) {
    openEquipment();
    QComboBox* divers = w<QComboBox>("cmbDiver");
    // The diver list is editable, so typing goes into its line edit and the completer offers
    // matches.
    divers->setFocus();
    QTest::keyClicks(divers->lineEdit(), QStringLiteral("lind"));
    QAbstractItemView* popup = divers->lineEdit()->completer()->popup();
    ASSERT_TRUE(popup->isVisible());
    // Lower-case "lind" matches "Anna Lindqvist" in the middle of the name, so the completer
    // matches without regard to case and not only at the start.
    ASSERT_EQ(popup->model()->rowCount(), 1);
    EXPECT_EQ(popup->model()->index(0, 0).data().toString(), "Anna Lindqvist");
    const QModelIndex anna = popup->model()->index(0, 0);
    // Clicks the centre of the one matching row, as a user would.
    QTest::mouseClick(popup->viewport(), Qt::LeftButton, {}, popup->visualRect(anna).center());

    // Choosing a diver who has no list opens the save dialog straight away with an empty name, and
    // the screen's name box stays disabled until a list exists.
    TfrmSaveEquipment* d = dialog();
    ASSERT_TRUE(d->isVisible());
    EXPECT_EQ(d->windowTitle(), "Save New Equipment");
    EXPECT_TRUE(d->edtEquipment->text().isEmpty());
    EXPECT_FALSE(w<QLineEdit>("edtEquipName")->isEnabled());
    EXPECT_EQ(shared.currentDiverName, "Anna Lindqvist");
    shoot(main.get(), "equipment-new-list.png");
    shoot(d, "equipment-save-dialog.png");

    QTest::keyClicks(d->edtEquipment, QStringLiteral("Beach kit"));
    // The dialog's own save button, found inside the dialog.
    d->findChild<QPushButton*>(QStringLiteral("btnSave"))->click();
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(w<QLineEdit>("edtEquipName")->text(), "Beach kit");
    EXPECT_TRUE(w<QLineEdit>("edtEquipName")->isEnabled());
    Dataset& e = screen->engine().equipment();
    EXPECT_EQ(e.recordCount(), 1);
    EXPECT_EQ(e.asInteger(Fld::DiverId), 6);
}

TEST_F(EquipmentScreenTest, BodyWeightAndSuitShowTheRecommendation) {
    shared.setCurrentDiver(2, "Maria Cosmo");
    openEquipment();
    ASSERT_EQ(suggested(), "9 Lbs");
    struct Step {
        const char* what;
        std::function<void()> act;
        const char* shown;
        QString tooltip; // why nothing is recommended
    };
    // Where nothing can be recommended the label is empty and its tooltip says why.
    const Step steps[] = {
        {"body weight 200", [&] { type("edtBodyWeight", "200"); }, "14 Lbs", ""},   // 3 x 2 + 1 + 7
        {"no wetsuit", [&] { w<QCheckBox>("chkWetsuit")->click(); }, "11 Lbs", ""}, // 4 + 7
        {"drysuit without type", [&] { w<QCheckBox>("chkDrysuit")->click(); }, "",
         Ballast::NoSuitTypeReason()},
        {"neoprene drysuit", [&] { pick("cmbDrySuitType", "Neoprene 7mm"); }, "33 Lbs", ""}, // 8 x 2 + 10 + 7
        {"heavy garments", [&] { w<QCheckBox>("chkHeavy")->click(); }, "42 Lbs", ""},
        {"fresh water", [&] { w<QCheckBox>("chkFresh")->click(); }, "45 Lbs", ""},
        {"kilograms", [&] { pick("cmbWeightTypes", "Kg"); }, "20 Kg", ""}, // 20.25
        {"both suits", [&] { w<QCheckBox>("chkWetsuit")->click(); }, "", Ballast::BothSuitsReason()},
    };
    // Both text and tooltip are checked at every step, so a reason that stays behind after a
    // recommendation comes back fails the test.
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.act();
        EXPECT_EQ(suggested(), s.shown);
        EXPECT_EQ(w<QLabel>("lblSuggestWeight")->toolTip(), s.tooltip);
    }
    // The dive weight label follows the unit picked in the weight list.
    EXPECT_EQ(w<QLabel>("lblDiveWeight")->text(), "Dive Weight Kg");
    shoot(main.get(), "equipment.png");
}

TEST_F(EquipmentScreenTest, SavedListsComeBackAfterARestart) {
    shared.setCurrentDiver(2, "Maria Cosmo");
    openEquipment();
    type("edtBodyWeight", "175");
    type("edtDiveWeight", "12");
    // Nine cost boxes set to 0.10 each.
    for (const char* cost : {"edtMaskCost", "edtRegCost", "edtFinCost", "edtSnorkelCost", "edtBCDCost",
                             "edtCylCost", "edtWetsuitCost", "edtDrysuitCost", "edtCompCost"})
        type(cost, "0.10");
    type("edtCosts", "0");
    w<QPushButton>("btnSave")->click();
    // Exactly one message is said for the save.
    EXPECT_EQ(ui.said, QStringList{"information: Saved Equipment Information"});
    // The list's id is read before stop, since the report is built from it after the restart.
    const int list = screen->engine().equipment().asInteger(Fld::EquipmentId);

    // Everything except the folder, ui and shared state is rebuilt, so only what reached the
    // stores comes back.
    stop();
    start();
    shared.setCurrentDiver(2, "Maria Cosmo");
    openEquipment();
    EXPECT_EQ(w<QLineEdit>("edtBodyWeight")->text(), "175");
    EXPECT_EQ(w<QLineEdit>("edtDiveWeight")->text(), "12");
    EXPECT_EQ(w<QLineEdit>("edtMaskCost")->text(), "0.10");
    EXPECT_EQ(suggested(), "10 Lbs"); // 3 x 1 + 1 + 6
    // Nine costs of 0.10 and nothing else: exactly 0.90.
    const ReportDocument report = BuildEquipmentReport(*dm, list);
    // The cell read here is the fourth column of the last row in the report's second block.
    EXPECT_EQ(report.blocks.at(1).rows.last().at(3), "0.90 USD");
}

} // namespace

// The convert button opens the weight dialog on the body weight; its save writes the pounds
// back and the recommendation follows.
TEST_F(EquipmentScreenTest, WeightDialogWritesTheBodyWeightBack) {
    shared.setCurrentDiver(2, "Maria Cosmo");
    openEquipment();
    QPushButton* convert = w<QPushButton>("btnConvert");
    ASSERT_TRUE(convert->isEnabled());
    auto* dialog = windows->get<TfrmConvertWeight>(QStringLiteral("TfrmConvertWeight"));
    ASSERT_NE(dialog, nullptr);
    const QString before = w<QLineEdit>("edtBodyWeight")->text();
    ASSERT_FALSE(before.isEmpty());
    QString kgShown;
    // The timer is queued before the click because the click is expected to run the dialog's own
    // event loop; inside it the timer reads the kilograms, types 200 pounds and saves, which
    // closes the dialog and lets the click return.
    QTimer::singleShot(0, dialog, [&] {
        kgShown = dialog->edtKg->text();
        dialog->edtLbs->selectAll();
        QTest::keyClick(dialog->edtLbs, Qt::Key_Delete);
        QTest::keyClicks(dialog->edtLbs, QStringLiteral("200"));
        dialog->btnSave->click();
    });
    convert->click();
    // The kilograms of the body weight it was opened with were shown at once.
    EXPECT_EQ(kgShown, UnitConversion::PoundsTextToKilograms(before).value_or(QString()));
    EXPECT_EQ(w<QLineEdit>("edtBodyWeight")->text(), "200");
    // 200 pounds gives the same 14 Lbs as the body-weight step in the recommendation test.
    EXPECT_EQ(suggested(), "14 Lbs");
}
