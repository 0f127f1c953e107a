#include "../../core/setup/EmptyReferenceLists.h"
#include "CoreAssembly.h"
#include "TestSupport.h"
#include "data/StoreValues.h"
#include "store/DeclaredNames.h"
#include "store/MainDataModule.h"
#include "store/MainSchema.h"
#include "store/RDPDataModule.h"
#include "widgets/DatasetGrid.h"
#include "widgets/FieldBinders.h"
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Binders and the grid model over a small diver list of our own (the divers screen declares
// the real ones) and the country look-up.
struct BoundFixture : ::testing::Test {
    TempAppFolder folder;
    TdtmRDP rdp;
    TdtmMain dm{rdp};
    BoundFixture() { AddCoreDatasets(dm); }
    Dataset* divers = nullptr;

    void SetUp() override {
        dm.ConnectStores(folder.paths(), folder.settings());
        EmptyReferenceLists(dm.dbDatabase());
        QStringList cols;
        for (const QString& c : MainSchema::Divers().columnNames())
            cols << '"' + c + '"';
        divers = &dm.add(DatasetDef{"tstDivers",
                                    "SELECT " + cols.join(',') + " FROM \"Divers\" ORDER BY \"LastName\"",
                                    {},
                                    FieldsOf(MainSchema::Divers()),
                                    "Divers",
                                    "AutoDiverId"});
        auto& c = dm.dbDatabase();
        c.execute("INSERT INTO \"Countries\" (\"CountryId\", \"Country\") VALUES (9007, 'Qmalta'), (9008, "
                  "'Qegypt')");
        c.execute(
            "INSERT INTO \"Divers\" (\"LastName\", \"Notes\", \"Staff\", \"Country\", \"FlyArrive\") VALUES"
            " ('Adams', 'likes wrecks', 1, 9007, '2026-03-01 10:30:00'), ('Brown', NULL, 0, 9008, NULL),"
            " ('Cole', 'nitrox', 0, NULL, NULL)");
        divers->open();
        dm.ds(Qry::qryCountries).open();
    }
    QString stored(const QString& lastNameWhere, const QString& column) {
        Dataset& q = *divers;
        Dataset probe(dm.dbDatabase(), q.definition());
        probe.open();
        for (probe.first(); !probe.eof(); probe.next())
            if (probe.asString(Fld::LastName) == lastNameWhere)
                return probe.asString(FieldKey(column));
        return "<none>";
    }
};

TEST_F(BoundFixture, ControlsFollowTheCurrentRow) {
    QLineEdit edit;
    QPlainTextEdit memo;
    QCheckBox check;
    QComboBox country;
    QDateTimeEdit arrive;
    new LineEditBinder(*divers, Fld::LastName, &edit);
    new MemoBinder(*divers, Fld::Notes, &memo);
    new CheckBoxBinder(*divers, Fld::Staff, &check);
    new LookupComboBinder(*divers, Fld::Country, &country, dm.ds(Qry::qryCountries), Fld::CountryId,
                          Fld::Country);
    new DateTimeBinder(*divers, Fld::FlyArrive, &arrive);
    // The look-up lists the second dataset's names in its order.
    Dataset& list = dm.ds(Qry::qryCountries);
    ASSERT_EQ(country.count(), list.recordCount());
    for (int i = 0; i < country.count(); ++i)
        EXPECT_EQ(country.itemText(i), list.valueAt(i, Fld::Country).toString());

    struct Row {
        const char* last;
        const char* notes;
        bool staff;
        const char* country;
        bool hasArrival;
    } rows[] = {{"Adams", "likes wrecks", true, "Qmalta", true},
                {"Brown", "", false, "Qegypt", false},
                {"Cole", "nitrox", false, "", false}};
    divers->first();
    for (const Row& r : rows) {
        SCOPED_TRACE(r.last);
        EXPECT_EQ(edit.text(), r.last);
        EXPECT_EQ(memo.toPlainText(), r.notes);
        EXPECT_EQ(check.isChecked(), r.staff);
        EXPECT_EQ(country.currentText(), r.country);
        EXPECT_EQ(arrive.dateTime() != arrive.minimumDateTime(), r.hasArrival);
        divers->next();
    }
    divers->first();
    EXPECT_EQ(arrive.dateTime(), QDateTime(QDate(2026, 3, 1), QTime(10, 30)));
    divers->close();
    EXPECT_EQ(edit.text(), "");
}

TEST_F(BoundFixture, TypingEditsTheRowAndMovingAwayPostsIt) {
    QLineEdit edit;
    QComboBox country;
    new LineEditBinder(*divers, Fld::LastName, &edit);
    new LookupComboBinder(*divers, Fld::Country, &country, dm.ds(Qry::qryCountries), Fld::CountryId,
                          Fld::Country);
    divers->moveTo(1); // Brown
    edit.selectAll();
    QTest::keyClicks(&edit, "Browne");
    EXPECT_EQ(divers->state(), Dataset::State::Edit);
    EXPECT_EQ(divers->asString(Fld::LastName), "Browne");
    country.setCurrentIndex(country.findText("Qmalta"));
    emit country.activated(country.currentIndex());
    divers->next(); // leaving the row posts it
    EXPECT_EQ(divers->state(), Dataset::State::Browse);
    EXPECT_EQ(stored("Browne", "Country"), "9007");
}

TEST_F(BoundFixture, ANumberFieldRefusesText) {
    struct Case {
        const char* field;
        const char* typed;
        const char* stored; // what the row holds afterwards; "" for nothing
    } cases[] = {
        {"Dives", "abc", ""},
        {"Dives", "12", "12"},
        {"Dives", "1a2", "12"},
        {"LastName", "abc", "abc"}, // a text field takes anything
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " <- " + c.typed);
        QLineEdit edit;
        new LineEditBinder(*divers, FieldKey(c.field), &edit);
        divers->moveTo(1);
        divers->edit();
        divers->setValue(FieldKey(c.field), QVariant());
        edit.clear();
        QTest::keyClicks(&edit, c.typed);
        EXPECT_EQ(edit.text(), QLatin1String(c.stored));
        EXPECT_EQ(divers->asString(FieldKey(c.field)), QLatin1String(c.stored));
        divers->cancel();
    }
}

TEST_F(BoundFixture, BeforePostWritesWhatTheControlShows) {
    QPlainTextEdit memo;
    new MemoBinder(*divers, Fld::Notes, &memo);
    divers->first();
    divers->edit();
    {
        // A change that reached the control without the user's typing (pasted by the program).
        const QSignalBlocker block(&memo);
        memo.setPlainText("changed quietly");
    }
    divers->post();
    EXPECT_EQ(stored("Adams", "Notes"), "changed quietly");
}

// Every kind of bound control takes a change that did not come from typing or a click (a
// screen reader, voice control or the program setting the value), and none writes when it
// only shows the row.
TEST_F(BoundFixture, EveryControlTakesAChangeHoweverItCame) {
    QLineEdit edit;
    QPlainTextEdit memo;
    QCheckBox check;
    QComboBox country;
    QComboBox dives; // a text combo box over a number field
    QDateTimeEdit arrive;
    new LineEditBinder(*divers, Fld::LastName, &edit);
    new MemoBinder(*divers, Fld::Notes, &memo);
    new CheckBoxBinder(*divers, Fld::Staff, &check);
    new LookupComboBinder(*divers, Fld::Country, &country, dm.ds(Qry::qryCountries), Fld::CountryId,
                          Fld::Country);
    dives.addItems({"10", "20"});
    new ComboTextBinder(*divers, Fld::Dives, &dives);
    new DateTimeBinder(*divers, Fld::FlyArrive, &arrive);

    // Moving over the rows only shows them.
    for (divers->first(); !divers->eof(); divers->next())
        EXPECT_EQ(divers->state(), Dataset::State::Browse) << divers->asString(Fld::LastName).toStdString();

    struct Case {
        const char* what;
        std::function<void()> change;
        const char* column;
        const char* stored;
    } cases[] = {
        {"memo set", [&] { memo.setPlainText("night dives"); }, "Notes", "night dives"},
        {"box toggled", [&] { check.toggle(); }, "Staff", "True"},
        {"look-up item set", [&] { country.setCurrentIndex(country.findText("Qmalta")); }, "Country", "9007"},
        {"text item set", [&] { dives.setCurrentIndex(1); }, "Dives", "20"},
        {"date set", [&] { arrive.setDateTime(QDateTime(QDate(2026, 4, 2), QTime(9, 15))); }, "FlyArrive",
         "2026-04-02 09:15:00"},
        {"text set", [&] { edit.setText("Brownlow"); }, "LastName", "Brownlow"}, // last: rows are found by it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        divers->moveTo(1); // Brown
        c.change();
        EXPECT_EQ(divers->state(), Dataset::State::Edit);
        divers->post();
        EXPECT_EQ(stored(divers->asString(Fld::LastName), c.column), c.stored);
    }
}

// A value the control cannot show as stored (a key the list leaves out, a date outside the
// picker's range, a text longer than the box takes) is kept when the row is posted without a
// change of that control.
TEST_F(BoundFixture, AValueTheControlCannotShowIsKept) {
    QLineEdit edit;
    edit.setMaxLength(3);
    QComboBox country;
    QDateTimeEdit arrive;
    arrive.setMinimumDate(QDate(2026, 6, 1));
    new LineEditBinder(*divers, Fld::LastName, &edit);
    new LookupComboBinder(*divers, Fld::Country, &country, dm.ds(Qry::qryCountries), Fld::CountryId,
                          Fld::Country);
    new DateTimeBinder(*divers, Fld::FlyArrive, &arrive);
    QPlainTextEdit memo;
    new MemoBinder(*divers, Fld::Notes, &memo);
    dm.dbDatabase().execute("DELETE FROM \"Countries\" WHERE \"CountryId\" = 9007");
    dm.ds(Qry::qryCountries).close();
    dm.ds(Qry::qryCountries).open();
    divers->first(); // Adams: country 9007, arrival 2026-03-01 10:30
    ASSERT_EQ(divers->asString(Fld::LastName), "Adams");
    EXPECT_EQ(edit.text(), "Ada");
    // The key not in the list is shown as an extra item holding it.
    EXPECT_EQ(country.currentText(), "9007");
    EXPECT_EQ(country.currentData().toString(), "9007");
    // Another change of the row posts it; the controls left alone write nothing.
    memo.moveCursor(QTextCursor::End);
    QTest::keyClicks(&memo, " and reefs");
    divers->post();
    EXPECT_EQ(stored("Adams", "Notes"), "likes wrecks and reefs");
    EXPECT_EQ(stored("Adams", "LastName"), "Adams");
    EXPECT_EQ(stored("Adams", "Country"), "9007");
    EXPECT_EQ(stored("Adams", "FlyArrive"), "2026-03-01 10:30:00");
    // The extra item goes with the row that needs it.
    divers->moveTo(1);
    EXPECT_EQ(country.currentText(), "Qegypt");
    EXPECT_EQ(country.findText("9007"), -1);
}

TEST_F(BoundFixture, GridModelShowsRowsAndFollowsTheDatasetBothWays) {
    DatasetGrid grid("grdTest", *divers, {{Fld::LastName, "Last Name"}, {Fld::Notes, "Notes"}});
    DatasetTableModel* m = grid.datasetModel();
    ASSERT_EQ(m->rowCount(), 3);
    EXPECT_EQ(m->columnCount(), 2);
    EXPECT_EQ(m->headerData(0, Qt::Horizontal).toString(), "Last Name");
    EXPECT_EQ(m->data(m->index(2, 1)).toString(), "nitrox");
    EXPECT_FALSE(m->data(m->index(1, 1)).isValid()); // null shows empty

    divers->last();
    EXPECT_EQ(grid.currentIndex().row(), 2);
    grid.setCurrentIndex(m->index(1, 0));
    EXPECT_EQ(divers->recNo(), 1);
    EXPECT_EQ(divers->asString(Fld::LastName), "Brown");

    // In-place edit writes through the dataset.
    EXPECT_TRUE(m->setData(m->index(0, 1), "edited in grid"));
    EXPECT_EQ(divers->recNo(), 0);
    divers->post();
    EXPECT_EQ(stored("Adams", "Notes"), "edited in grid");

    // Rows added and removed reach the view.
    divers->append();
    divers->setValue(Fld::LastName, "Zeller");
    divers->post();
    EXPECT_EQ(m->rowCount(), 4);
    EXPECT_EQ(grid.currentIndex().row(), 3);
    divers->close();
    EXPECT_EQ(m->rowCount(), 0);
}

TEST_F(BoundFixture, EnterMovesToTheNextCell) {
    DatasetGrid grid("grdTest", *divers, {{Fld::LastName, "Last Name"}, {Fld::Notes, "Notes"}});
    grid.setCurrentIndex(grid.datasetModel()->index(0, 0));
    QTest::keyClick(&grid, Qt::Key_Return);
    EXPECT_EQ(grid.currentIndex(), grid.datasetModel()->index(0, 1));
    QTest::keyClick(&grid, Qt::Key_Return);
    EXPECT_EQ(grid.currentIndex(), grid.datasetModel()->index(1, 0));
    EXPECT_EQ(divers->recNo(), 1);
}

TEST_F(BoundFixture, ReadOnlyGridRefusesEdits) {
    DatasetGrid grid("grdMakesLike", *divers, {{Fld::LastName, "Last Name"}}, true);
    const QModelIndex i = grid.datasetModel()->index(0, 0);
    EXPECT_FALSE(grid.datasetModel()->flags(i) & Qt::ItemIsEditable);
    EXPECT_FALSE(grid.datasetModel()->setData(i, "x"));
    EXPECT_EQ(divers->state(), Dataset::State::Browse);
}

} // namespace
