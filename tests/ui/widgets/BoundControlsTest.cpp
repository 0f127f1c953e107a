#include "../../core/setup/EmptyReferenceLists.h"
#include "TestSupport.h"
#include "store/MainDataModule.h"
#include "store/MainSchema.h"
#include "data/StoreValues.h"
#include "store/RDPDataModule.h"
#include "widgets/DatasetGrid.h"
#include "widgets/FieldBinders.h"
#include "CoreAssembly.h"
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <gtest/gtest.h>
#include "store/DeclaredNames.h"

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
    new LookupComboBinder(*divers, Fld::Country, &country, dm.ds(Qry::qryCountries), Fld::CountryId, Fld::Country);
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
    new LookupComboBinder(*divers, Fld::Country, &country, dm.ds(Qry::qryCountries), Fld::CountryId, Fld::Country);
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
        {"Dives", "abc", ""},  {"Dives", "12", "12"}, {"Dives", "1a2", "12"},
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
