// Save without a change, on every screen that has a Save, over every row of the demo register:
// the stored rows stay as they were, column by column. Keys that a list does not offer at that
// moment are kept, and values set the way an accessibility client sets them reach the record.
#include "WholeProgram.h"
#include "CoreAssembly.h"
#include "TestSupport.h"
#include "app/AppContext.h"
#include "app/Main.h"
#include "app/ScreenHost.h"
#include "app/SharedState.h"
#include "app/WindowRegistry.h"
#include "data/Connection.h"
#include "data/Dataset.h"
#include "records/Divers.h"
#include "records/DiversEngine.h"
#include "records/Equipment.h"
#include "records/EquipmentEngine.h"
#include "records/Sites.h"
#include "setup/Settings.h"
#include "setup/SettingsListPage.h"
#include "setup/SettingsLists.h"
#include "store/DeclaredNames.h"
#include "store/MainDataModule.h"
#include "store/MainSchema.h"
#include "store/RDPDataModule.h"
#include "widgets/NamingDialog.h"
#include <QAbstractButton>
#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableView>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The program with every window, shown, on a register holding the demo rows.
struct DemoProgram : WholeProgram {
    // Shows the main window on construction, so the buttons the tests press are visible and take
    // clicks.
    DemoProgram() : WholeProgram(true) { main->show(); }
    // Looks for a button of that name anywhere under the main window; a failed assertion ends only
    // this call, so the test goes on with that step skipped.
    void press(const char* button) {
        auto* b = main->findChild<QAbstractButton*>(QString::fromLatin1(button));
        ASSERT_NE(b, nullptr) << button;
        b->click();
    }
    // A missing child is recorded as a failure that names it, and the null pointer is still
    // returned.
    template <class T> T* find(QWidget* in, const QString& name) {
        T* w = in->findChild<T*>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }
    // One column of the stored rows, read with plain SQL.
    QVariant stored(const QString& table, const QString& column, const QString& keyColumn, int key) {
        // Table and column names are quoted into the text while the key is bound; a missing row
        // gives the text "<no row>", which keeps it apart from a stored NULL.
        dm.dbDatabase().ensureOpen();
        QSqlQuery q(dm.dbDatabase().database());
        q.prepare(QStringLiteral("SELECT \"%1\" FROM \"%2\" WHERE \"%3\" = ?").arg(column, table, keyColumn));
        q.addBindValue(key);
        EXPECT_TRUE(q.exec());
        return q.next() ? q.value(0) : QVariant(QStringLiteral("<no row>"));
    }
    // The condition is pasted into the SQL as written, so callers quote their own values.
    QVariant storedWhere(const QString& table, const QString& column, const QString& where) {
        dm.dbDatabase().ensureOpen();
        QSqlQuery q(dm.dbDatabase().database());
        EXPECT_TRUE(q.exec(QStringLiteral("SELECT \"%1\" FROM \"%2\" WHERE %3").arg(column, table, where)));
        return q.next() ? q.value(0) : QVariant(QStringLiteral("<no row>"));
    }
    void exec(const QString& sql) { dm.dbDatabase().execute(sql); }
};

// Every row of every table of the register, one line per row, each column named.
QStringList StoredRows(Connection& c) {
    // Each table selects all its columns, quoted, sorted by all of them, so two snapshots of the
    // same rows come out in the same order; each row becomes a line such as "Table: A=1, B=NULL".
    c.ensureOpen();
    QStringList out;
    for (const TableDef* t : MainSchema::AllTables()) {
        QStringList cols;
        for (const ColumnDef& col : t->columns)
            cols << QLatin1Char('"') + col.name + QLatin1Char('"');
        QSqlQuery q(c.database());
        EXPECT_TRUE(q.exec(QStringLiteral("SELECT %1 FROM \"%2\" ORDER BY %1").arg(cols.join(','), t->name)))
            << t->name.toStdString();
        QStringList rows;
        while (q.next()) {
            QStringList row;
            for (int i = 0; i < t->columns.size(); ++i)
                row << t->columns.at(i).name + QLatin1Char('=') +
                           (q.value(i).isNull() ? QStringLiteral("NULL") : q.value(i).toString());
            rows << t->name + QStringLiteral(": ") + row.join(QStringLiteral(", "));
        }
        out << rows;
    }
    return out;
}

// The rows that differ, both ways, for a readable failure.
QString Changes(const QStringList& before, const QStringList& after) {
    // Lines present only before are marked "- " and lines present only after are marked "+ ";
    // equal snapshots give an empty string.
    QStringList lines;
    for (const QString& r : before)
        if (!after.contains(r))
            lines << QStringLiteral("- ") + r;
    for (const QString& r : after)
        if (!before.contains(r))
            lines << QStringLiteral("+ ") + r;
    return lines.join('\n');
}

struct SaveWalk {
    // The name shown in the trace of a failing walk.
    const char* screen;
    // Shows each row of the screen's records in turn (through whatever filters it has) and
    // calls `each` on it with a name for the row; `save` then presses the screen's Save.
    std::function<void(DemoProgram&, const std::function<void(const QString&)>& each)> walk;
    std::function<void(DemoProgram&)> save;
    int minimumRows; // the demo register holds at least this many rows for the screen
};

// Walks the current rows of a dataset, naming each by its key field.
void EachRow(Dataset& ds, const FieldKey& key, const QString& where,
             const std::function<void(const QString&)>& each) {
    // The count is taken once, and after each call it must be unchanged, since a save that added
    // or dropped rows would shift the positions still to visit; rows are named like "active#12".
    const int n = ds.recordCount();
    for (int i = 0; i < n; ++i) {
        ds.moveTo(i);
        each(where + QLatin1Char('#') + ds.asString(key));
        ASSERT_EQ(ds.recordCount(), n) << "the save changed the list";
    }
}

// Each helper fetches the registry's instance of a screen by its class name, the same instance the
// main window's buttons show.
TfrmDivers* DiversScreen(DemoProgram& p) {
    return p.windows.get<TfrmDivers>(QStringLiteral("TfrmDivers"));
}
TfrmSites* SitesScreen(DemoProgram& p) {
    return p.windows.get<TfrmSites>(QStringLiteral("TfrmSites"));
}
TfrmEquipment* EquipmentScreen(DemoProgram& p) {
    return p.windows.get<TfrmEquipment>(QStringLiteral("TfrmEquipment"));
}
TfrmSettings* SetupScreen(DemoProgram& p) {
    return p.windows.get<TfrmSettings>(QStringLiteral("TfrmSettings"));
}

// The ids of the demo divers, active and inactive.
QList<std::pair<int, QString>> AllDivers(DemoProgram& p) {
    // Read straight from the table, so divers that the screens filter out are included.
    QList<std::pair<int, QString>> out;
    p.dm.dbDatabase().ensureOpen();
    QSqlQuery q(p.dm.dbDatabase().database());
    EXPECT_TRUE(q.exec("SELECT \"AutoDiverId\", \"FullName\" FROM \"Divers\" ORDER BY \"AutoDiverId\""));
    while (q.next())
        out << std::make_pair(q.value(0).toInt(), q.value(1).toString());
    return out;
}

void WalkSettingsList(DemoProgram& p, SettingsList list, const std::function<void(const QString&)>& each) {
    p.press("btnSetup");
    // page(list) gives the setup page for one list, and its dataset is the one walked; rows are
    // named by the dataset's first field.
    SettingsListPage* page = SetupScreen(p)->page(list);
    ASSERT_NE(page, nullptr);
    Dataset& ds = page->dataset();
    const QString where = TextsOf(list).dataset.text();
    // The levels and courses pages show one organisation at a time.
    QComboBox* filter = page->findChild<QComboBox*>(QStringLiteral("cmbLevelFilter"));
    // The filter is looked up under either name; a page with neither is walked once.
    if (!filter)
        filter = page->findChild<QComboBox*>(QStringLiteral("cmbCourseFilter"));
    if (!filter) {
        EachRow(ds, FieldKey(ds.definition().fields.first().name), where, each);
        return;
    }
    for (int f = 0; f < filter->count(); ++f) {
        // setCurrentIndex alone does not emit textActivated, which Qt sends only for a user's
        // choice, so the signal is emitted by hand to make the page refilter as it would after a
        // user's pick.
        filter->setCurrentIndex(f);
        emit filter->textActivated(filter->itemText(f));
        EachRow(ds, FieldKey(ds.definition().fields.first().name), where + '/' + filter->itemText(f), each);
    }
}

// Turns one settings list into a walk: the rows are visited through the setup page, and saving
// clicks that page's own Save button.
SaveWalk SettingsWalk(const char* name, SettingsList list, int minimumRows) {
    return {name,
            [list](DemoProgram& p, const std::function<void(const QString&)>& each) {
                WalkSettingsList(p, list, each);
            },
            [list](DemoProgram& p) { SetupScreen(p)->page(list)->saveButton()->click(); }, minimumRows};
}

// Each walk names the screen, how to visit its rows, how to save, and the fewest rows the demo
// register must give.
const SaveWalk Walks[] = {
    {"divers",
     [](DemoProgram& p, const std::function<void(const QString&)>& each) {
         p.press("btnDivers");
         TfrmDivers* s = DiversScreen(p);
         QCheckBox* active = p.find<QCheckBox>(s, "chkHideDivers");
         QCheckBox* staff = p.find<QCheckBox>(s, "chkHideStaff");
         // Customers active and inactive, then the staff.
         for (int list = 0; list < 3; ++list) {
             // A box is clicked only when it is out of the wanted state: staff is ticked only on
             // the third pass, and the active-only box is ticked on the first pass, unticked on
             // the second and left alone for the staff.
             if (staff->isChecked() != (list == 2))
                 staff->click();
             if (list < 2 && active->isChecked() != (list == 0))
                 active->click();
             EachRow(s->engine().divers(), Fld::AutoDiverId,
                     QStringList{"active", "inactive", "staff"}.at(list), each);
         }
     },
     [](DemoProgram& p) { p.find<QPushButton>(DiversScreen(p), "btnSave")->click(); }, 7},
    {"sites",
     [](DemoProgram& p, const std::function<void(const QString&)>& each) {
         p.press("btnDiveSites");
         QComboBox* filter = p.find<QComboBox>(SitesScreen(p), "cmbFilterSites");
         // Every entry of the site filter is chosen in turn, and the rows of the shared site
         // dataset are walked under it.
         for (int f = 0; f < filter->count(); ++f) {
             filter->setCurrentIndex(f);
             EachRow(p.dm.ds(Qry::qryDiveSites), Fld::DiveSiteId, filter->itemText(f), each);
         }
     },
     [](DemoProgram& p) { p.find<QPushButton>(SitesScreen(p), "btnSave")->click(); }, 5},
    {"equipment",
     [](DemoProgram& p, const std::function<void(const QString&)>& each) {
         for (const auto& [id, name] : AllDivers(p)) {
             // Going home before choosing the diver makes the equipment screen open again for that
             // diver.
             p.press("btnHome");
             p.shared.setCurrentDiver(id, name);
             p.press("btnEquipment");
             TfrmEquipment* s = EquipmentScreen(p);
             // A disabled Save means the diver has no equipment list, so that diver adds no rows.
             if (!p.find<QPushButton>(s, "btnSave")->isEnabled())
                 continue; // no list for this diver
             EachRow(s->engine().equipment(), Fld::EquipmentId, name, each);
         }
     },
     [](DemoProgram& p) { p.find<QPushButton>(EquipmentScreen(p), "btnSave")->click(); }, 4},
    SettingsWalk("operators", SettingsList::Operators, 2),
    SettingsWalk("organisations", SettingsList::Organisations, 1),
    SettingsWalk("levels", SettingsList::Levels, 1),
    SettingsWalk("makes", SettingsList::Equipment, 1),
    SettingsWalk("sizes", SettingsList::Sizes, 1),
    SettingsWalk("courses", SettingsList::Courses, 1),
    SettingsWalk("insurance", SettingsList::Insurance, 1),
    SettingsWalk("countries", SettingsList::Countries, 1),
    SettingsWalk("boats", SettingsList::Boats, 2),
    {"emergency setup",
     [](DemoProgram& p, const std::function<void(const QString&)>& each) {
         p.press("btnSetup");
         // The emergency page has a single record, so the walk gives it one name.
         each(QStringLiteral("the emergency page"));
     },
     [](DemoProgram& p) {
         QWidget* tab = p.find<QWidget>(SetupScreen(p), "tabEmergency");
         p.find<QPushButton>(tab, "btnSave")->click();
     },
     1},
};

TEST(UnchangedSave, LeavesEveryStoredRowAsItWas) {
    for (const SaveWalk& w : Walks) {
        SCOPED_TRACE(w.screen);
        // A fresh program for each screen keeps the saves of one walk out of the next.
        DemoProgram p;
        int rows = 0;
        w.walk(p, [&](const QString& row) {
            SCOPED_TRACE(row.toStdString());
            // The whole store is read before and after each save, so a change in any table fails,
            // not only one in the row on screen.
            const QStringList before = StoredRows(p.dm.dbDatabase());
            w.save(p);
            EXPECT_EQ(Changes(before, StoredRows(p.dm.dbDatabase())), QString());
            ++rows;
        });
        // Fails a walk that visits fewer rows than the demo register holds for that screen.
        EXPECT_GE(rows, w.minimumRows);
        // Every message the UI was asked to show during the walk is checked for an error or
        // warning prefix.
        for (const QString& s : p.ui.said)
            EXPECT_FALSE(s.startsWith("error: ") || s.startsWith("warning: ")) << s.toStdString();
    }
}

// A stored key that the list on screen does not offer at that moment.
struct KeptKey {
    const char* what;
    const char* arrange; // SQL run first
    // Shows the row and presses the button under test.
    std::function<void(DemoProgram&)> showAndSave;
    const char* table;
    const char* column;
    const char* keyColumn;
    // A key of -1 stands for the lowest site id with operator 1, looked up when the case runs.
    int key;
};

// Shows the first of the recommended sites and presses a button that posts the row.
void OnFirstRecommendedSite(DemoProgram& p, const char* button) {
    // The filter's first entry is taken as the recommended list, and its first row is shown before
    // the button is clicked.
    p.press("btnDiveSites");
    QComboBox* filter = p.find<QComboBox>(SitesScreen(p), "cmbFilterSites");
    filter->setCurrentIndex(0); // the recommended list
    Dataset& sites = p.dm.ds(Qry::qryDiveSites);
    ASSERT_GT(sites.recordCount(), 0);
    sites.moveTo(0);
    p.find<QPushButton>(SitesScreen(p), QString::fromLatin1(button))->click();
}

TEST(UnchangedSave, KeysTheListDoesNotOfferAreKept) {
    // Each case leaves a stored key that the screen's list will not offer, then shows the row and
    // saves; that key and every other stored row must stay as they were.
    const KeptKey cases[] = {
        {"a recommended site's operator, which the operator list leaves out (Save)", nullptr,
         [](DemoProgram& p) { OnFirstRecommendedSite(p, "btnSave"); }, "DiveSites", "OperatorId",
         "DiveSiteId", -1},
        {"a recommended site's operator (Open Linked File)", nullptr,
         [](DemoProgram& p) { OnFirstRecommendedSite(p, "btnLinkFile"); }, "DiveSites", "OperatorId",
         "DiveSiteId", -1},
        {"the verifier of an inactive diver after the active-only box was unticked",
         "UPDATE \"Divers\" SET \"VerifiedBy\" = '3' WHERE \"AutoDiverId\" = 7",
         [](DemoProgram& p) {
             // Unticking chkHideDivers, going home and opening the screen again makes the screen
             // rebuild its lists after the change.
             p.press("btnDivers");
             p.find<QCheckBox>(DiversScreen(p), "chkHideDivers")->click(); // the inactive divers
             p.press("btnHome");
             p.press("btnDivers"); // the verifiers are now the inactive staff
             Dataset& divers = DiversScreen(p)->engine().divers();
             // The empty loop steps through the dataset until diver 7 or the end, and the
             // assertion catches the end.
             for (divers.first(); !divers.eof() && divers.asInteger(Fld::AutoDiverId) != 7; divers.next()) {
             }
             ASSERT_EQ(divers.asInteger(Fld::AutoDiverId), 7);
             p.find<QPushButton>(DiversScreen(p), "btnSave")->click();
         },
         "Divers", "VerifiedBy", "AutoDiverId", 7},
        {"a mask make whose type was changed in setup",
         "UPDATE \"Makes\" SET \"Type\" = 'Fins' WHERE \"MakeId\" = (SELECT \"MaskMake\" FROM \"Equipment\" "
         "WHERE \"EquipmentId\" = 1)",
         [](DemoProgram& p) {
             // The case's SQL changed the make's type, so the row still exists but the mask makes
             // the screen offers leave it out.
             p.shared.setCurrentDiver(1, QStringLiteral("John Smith"));
             p.press("btnEquipment");
             ASSERT_EQ(EquipmentScreen(p)->engine().equipment().asInteger(Fld::EquipmentId), 1);
             p.find<QPushButton>(EquipmentScreen(p), "btnSave")->click();
         },
         "Equipment", "MaskMake", "EquipmentId", 1},
    };
    for (const KeptKey& c : cases) {
        SCOPED_TRACE(c.what);
        DemoProgram p;
        int key = c.key;
        // Resolved after the program is built, since the lowest id is read from the demo register.
        if (key < 0) { // the first recommended site
            p.dm.dbDatabase().ensureOpen();
            QSqlQuery q(p.dm.dbDatabase().database());
            ASSERT_TRUE(q.exec("SELECT MIN(\"DiveSiteId\") FROM \"DiveSites\" WHERE \"OperatorId\" = 1"));
            ASSERT_TRUE(q.next());
            key = q.value(0).toInt();
        }
        if (c.arrange)
            p.exec(QString::fromLatin1(c.arrange));
        const QVariant before = p.stored(c.table, c.column, c.keyColumn, key);
        // A stored NULL would let a lost key pass unnoticed, so the column must hold a value
        // before the save.
        ASSERT_FALSE(before.isNull());
        p.ui.said.clear();
        const QStringList rows = StoredRows(p.dm.dbDatabase());
        c.showAndSave(p);
        EXPECT_EQ(p.stored(c.table, c.column, c.keyColumn, key).toString(), before.toString());
        EXPECT_EQ(Changes(rows, StoredRows(p.dm.dbDatabase())), QString());
    }
}

// The text of an edit box replaced the way a screen reader or voice control does it.
void SetThroughAccessibility(QWidget* w, const QString& text) {
    // Replaces the whole text, from 0 to the current character count, through the editable-text
    // interface rather than key presses.
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(a->editableTextInterface(), nullptr) << w->objectName().toStdString();
    ASSERT_NE(a->textInterface(), nullptr);
    a->editableTextInterface()->replaceText(0, a->textInterface()->characterCount(), text);
}

// Uses the toggle action, which changes the box without any mouse click.
void ToggleThroughAccessibility(QWidget* w) {
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(a->actionInterface(), nullptr);
    ASSERT_TRUE(a->actionInterface()->actionNames().contains(QAccessibleActionInterface::toggleAction()));
    a->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
}

struct AccessibleEdit {
    const char* control;
    std::function<QWidget*(DemoProgram&)> show; // shows the row and hands back the screen
    std::function<void(DemoProgram&, QWidget*)> change;
    const char* table;
    const char* column;
    const char* where; // the row, as an SQL condition
    // A null expected value only requires the column to differ from its value before the change.
    const char* expected;
    // The operators page names its own save button, so the default can be overridden per case.
    const char* saveButton = "btnSave";
};

QWidget* ShowDiver(DemoProgram& p, int id) {
    // The diver is chosen through the shared state, with an empty name, before the screen opens;
    // the expectation checks that the screen landed on that diver.
    p.shared.setCurrentDiver(id, QString());
    p.press("btnDivers");
    EXPECT_EQ(DiversScreen(p)->engine().divers().asInteger(Fld::AutoDiverId), id);
    return DiversScreen(p);
}

TEST(UnchangedSave, ChangesThroughTheAccessibilityInterfaceAreSaved) {
    // text and toggle build a case's change step from a control name and, for text, the value to
    // write.
    auto text = [](const char* name, const char* value) {
        return [name, value](DemoProgram& p, QWidget* screen) {
            SetThroughAccessibility(p.find<QWidget>(screen, QString::fromLatin1(name)),
                                    QString::fromLatin1(value));
        };
    };
    auto toggle = [](const char* name) {
        return [name](DemoProgram& p, QWidget* screen) {
            ToggleThroughAccessibility(p.find<QWidget>(screen, QString::fromLatin1(name)));
        };
    };
    const AccessibleEdit cases[] = {
        {"edtLastName", [](DemoProgram& p) { return ShowDiver(p, 2); }, text("edtLastName", "Cosmopoulos"),
         "Divers", "LastName", "\"AutoDiverId\" = 2", "Cosmopoulos"},
        {"memNotes", [](DemoProgram& p) { return ShowDiver(p, 1); },
         text("memNotes", "Afternoon dives only."), "Divers", "Notes", "\"AutoDiverId\" = 1",
         "Afternoon dives only."},
        {"chkEANx", [](DemoProgram& p) { return ShowDiver(p, 2); }, toggle("chkEANx"), "Divers", "EANxCert",
         "\"AutoDiverId\" = 2", nullptr},
        {"edtEquipName",
         [](DemoProgram& p) -> QWidget* {
             p.shared.setCurrentDiver(1, QStringLiteral("John Smith"));
             p.press("btnEquipment");
             return EquipmentScreen(p);
         },
         text("edtEquipName", "Own kit 2027"), "Equipment", "EquipmentName", "\"EquipmentId\" = 1",
         "Own kit 2027"},
        {"edtLocation",
         [](DemoProgram& p) -> QWidget* {
             p.press("btnDiveSites");
             QComboBox* filter = p.find<QComboBox>(SitesScreen(p), "cmbFilterSites");
             filter->setCurrentIndex(filter->findText("Coral Reef Divers"));
             Dataset& sites = p.dm.ds(Qry::qryDiveSites);
             // The empty loop moves to site 11 or to the end, and the expectation below catches
             // the end.
             for (sites.first(); !sites.eof() && sites.asInteger(Fld::DiveSiteId) != 11; sites.next()) {
             }
             EXPECT_EQ(sites.asInteger(Fld::DiveSiteId), 11);
             return SitesScreen(p);
         },
         text("edtLocation", "Dahab lighthouse bay"), "DiveSites", "Location", "\"DiveSiteId\" = 11",
         "Dahab lighthouse bay"},
        {"edtCompany",
         [](DemoProgram& p) -> QWidget* {
             p.press("btnSetup");
             SettingsListPage* page = SetupScreen(p)->page(SettingsList::Operators);
             Dataset& ops = page->dataset();
             for (ops.first(); !ops.eof() && ops.asInteger(Fld::OperatorId) != 2; ops.next()) {
             }
             EXPECT_EQ(ops.asInteger(Fld::OperatorId), 2);
             return page;
         },
         text("edtCompany", "Coral Reef Divers Dahab"), "DiveOperators", "CompanyName", "\"OperatorId\" = 2",
         "Coral Reef Divers Dahab", "btnSaveOperator"},
        // The new-operator dialog refuses a row without a name before it is posted.
        {"edtCompanyName",
         [](DemoProgram& p) -> QWidget* {
             // The dialog adds a new row, so the row is found by its new name, and before reads
             // "<no row>".
             p.press("btnSetup");
             SetupScreen(p)->page(SettingsList::Operators)->newButton()->click();
             return SetupScreen(p)->dialog(SettingsList::Operators);
         },
         text("edtCompanyName", "Red Sea Explorers"), "DiveOperators", "CompanyName",
         "\"CompanyName\" = 'Red Sea Explorers'", "Red Sea Explorers"},
    };
    // Each case shows a row, changes one control through accessibility, presses the save button
    // and reads the column back with plain SQL.
    for (const AccessibleEdit& c : cases) {
        SCOPED_TRACE(c.control);
        DemoProgram p;
        QWidget* screen = c.show(p);
        ASSERT_NE(screen, nullptr);
        const QString before = p.storedWhere(c.table, c.column, c.where).toString();
        c.change(p, screen);
        // The save button is looked up inside whatever show returned: the screen, the settings
        // page or the dialog.
        p.find<QPushButton>(screen, QString::fromLatin1(c.saveButton))->click();
        const QString after = p.storedWhere(c.table, c.column, c.where).toString();
        if (c.expected)
            EXPECT_EQ(after, QString::fromLatin1(c.expected));
        else
            EXPECT_NE(after, before); // a toggle stores the other value
        for (const QString& s : p.ui.said)
            EXPECT_FALSE(s.startsWith("error: ") || s.startsWith("warning: ")) << s.toStdString();
    }
}

// The filter boxes switch their lists when toggled through the accessibility interface, which
// toggles without a click.
TEST(UnchangedSave, FilterBoxesFollowAnAccessibleToggle) {
    struct Case {
        const char* screen;
        const char* button;
        std::function<QWidget*(DemoProgram&)> window;
        std::function<QStringList(DemoProgram&)> listed;
    } cases[] = {
        {"divers", "btnDivers", [](DemoProgram& p) -> QWidget* { return DiversScreen(p); },
         [](DemoProgram& p) {
             QStringList names;
             Dataset& d = DiversScreen(p)->engine().divers();
             for (int r = 0; r < d.recordCount(); ++r)
                 names << d.valueAt(r, Fld::FullName).toString();
             return names;
         }},
        {"equipment", "btnEquipment", [](DemoProgram& p) -> QWidget* { return EquipmentScreen(p); },
         [](DemoProgram& p) {
             QStringList names;
             QComboBox* c = p.find<QComboBox>(EquipmentScreen(p), "cmbDiver");
             for (int i = 0; i < c->count(); ++i)
                 names << c->itemText(i);
             return names;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        DemoProgram p;
        p.press(c.button);
        // Both screens name their box chkHideDivers, and it starts ticked, with only active divers
        // listed.
        QCheckBox* box = p.find<QCheckBox>(c.window(p), "chkHideDivers");
        ASSERT_TRUE(box->isChecked());
        EXPECT_FALSE(c.listed(p).contains("Peter Walsh"));
        // After the accessible untick, the list switches to Peter Walsh alone and the shared
        // active-only flag is cleared, even though no click took place.
        ToggleThroughAccessibility(box);
        EXPECT_FALSE(box->isChecked());
        EXPECT_EQ(c.listed(p), QStringList{"Peter Walsh"});
        EXPECT_FALSE(p.shared.activeDiversOnly);
        // Ticking it again brings back the active list.
        ToggleThroughAccessibility(box);
        EXPECT_TRUE(c.listed(p).contains("John Smith"));
        EXPECT_FALSE(c.listed(p).contains("Peter Walsh"));
    }
}

} // namespace
