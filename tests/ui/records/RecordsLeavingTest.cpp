// The divers, dive sites and equipment screens with an unsaved change when the main window shows
// another screen: offered for saving with Yes, No and Cancel, through the real main window.
#include "../app/WholeProgram.h"
#include "app/MainNavigation.h"
#include "data/Connection.h"
#include "data/Dataset.h"
#include "records/DiveSitesEngine.h"
#include "records/Sites.h"
#include "setup/SettingsRules.h"
#include "store/DeclaredNames.h"
#include "widgets/GlassButton.h"
#include <QApplication>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using Answer = UiServices::Answer;

// Runs a query and returns the first column of its first row as text, or "<no row>" when the query
// fails or returns nothing.
QString Stored(TdtmMain& dm, const QString& sql) {
    dm.dbDatabase().ensureOpen(); // leaving closes the main store
    QSqlQuery q(dm.dbDatabase().database());
    if (!q.exec(sql) || !q.next())
        return QStringLiteral("<no row>");
    return q.value(0).toString();
}

// One screen under test: the button that opens it, its object name, the box that gets edited, the
// query that reads that box's stored value, and the value seeded for it.
struct Screen {
    const char* button;
    const char* screen;
    const char* box;       // the bound box typed into
    const char* storedSql; // what the store holds for that box
    const char* before;
};

// The seed in the test below gives each of these boxes its before value.
const Screen kScreens[] = {
    {"btnDivers", "TfrmDivers", "edtEmail", "SELECT \"Email\" FROM \"Divers\" WHERE \"FirstName\" = 'Ann'",
     "ann@reef.example"},
    {"btnDiveSites", "TfrmSites", "edtLocation",
     "SELECT \"Location\" FROM \"DiveSites\" WHERE \"SiteName\" = 'Anchor Wall'", "North point"},
    {"btnEquipment", "TfrmEquipment", "edtCurrency",
     "SELECT \"Currency\" FROM \"Equipment\" WHERE \"EquipmentName\" = 'Warm water'", "EUR"},
};

struct Case {
    const char* what;
    Answer answer;
    bool stored; // the typed text reached the store
    bool left;
};

TEST(RecordsLeaving, AnUnsavedChangeIsOfferedForSavingWhenAnotherScreenOpens) {
    const Case cases[] = {
        {"Yes saves and leaves", Answer::Yes, true, true},
        {"No drops the change and leaves", Answer::No, false, true},
        {"Cancel stays on the screen", Answer::Cancel, false, false},
    };
    // Every screen is tried with every answer, nine runs, each on a fresh program so no edit or
    // answer carries over into the next run.
    for (const Screen& s : kScreens) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(s.screen) + ": " + c.what);
            WholeProgram p;
            Connection& db = p.dm.dbDatabase();
            db.execute(
                "INSERT INTO \"Divers\" (\"FirstName\", \"LastName\", \"FullName\", \"Active\", \"Staff\", "
                "\"Email\") VALUES ('Ann', 'Lee', 'Ann Lee', TRUE, FALSE, 'ann@reef.example')");
            // The ids are read back with MAX because the store assigns them.
            const int ann = Stored(p.dm, "SELECT MAX(\"AutoDiverId\") FROM \"Divers\"").toInt();
            db.execute("INSERT INTO \"Equipment\" (\"DiverId\", \"EquipmentName\", \"Currency\") VALUES (" +
                       QString::number(ann) + ", 'Warm water', 'EUR')");
            db.execute("INSERT INTO \"DiveOperators\" (\"CompanyName\") VALUES ('Coral Bay')");
            const QString op = Stored(p.dm, "SELECT MAX(\"OperatorId\") FROM \"DiveOperators\"");
            db.execute("INSERT INTO \"DiveSites\" (\"SiteName\", \"Location\", \"OperatorId\") VALUES "
                       "('Anchor Wall', 'North point', " +
                       op + ")");
            // Ann is made current so the divers and equipment screens open on her records.
            p.shared.setCurrentDiver(ann, QStringLiteral("Ann Lee"));
            p.main->show();

            p.main->findChild<GlassButton*>(QLatin1String(s.button))->click();
            QWidget* screen = p.main->host().shownScreen();
            ASSERT_NE(screen, nullptr);
            ASSERT_EQ(screen->objectName(), QLatin1String(s.screen));
            // The sites screen is filtered by the seeded operator so the seeded site is the one
            // shown.
            if (auto* sites = qobject_cast<TfrmSites*>(screen))
                sites->engine().cmbFilterSitesChange(QStringLiteral("Coral Bay"));
            auto* box = screen->findChild<QLineEdit*>(QLatin1String(s.box));
            ASSERT_NE(box, nullptr);
            ASSERT_EQ(box->text(), QLatin1String(s.before));
            box->setFocus();
            // Selecting everything makes the typed text replace the seeded value, which leaves the
            // record with an unsaved change.
            box->selectAll();
            QTest::keyClicks(box, QStringLiteral("Typed"));

            // Earlier messages are cleared so only the leaving question is counted, and the ui has
            // exactly one answer ready for it.
            p.ui.said.clear();
            p.ui.answers = {c.answer};
            p.main->findChild<GlassButton*>(QStringLiteral("btnHome"))->click();

            // The question must be asked exactly once, whatever the answer.
            EXPECT_EQ(p.ui.said.count(QStringLiteral("question: ") + SettingsRules::UnsavedChangesQuestion()),
                      1)
                << p.ui.said.join('|').toStdString();
            EXPECT_EQ(p.main->navigation().homeShown(), c.left);
            // On Cancel the typed text is still in the box.
            if (!c.left)
                EXPECT_EQ(box->text(), QStringLiteral("Typed"));
            EXPECT_EQ(Stored(p.dm, QLatin1String(s.storedSql)),
                      c.stored ? QStringLiteral("Typed") : QLatin1String(s.before));
            // The window is hidden before the program is destroyed at the end of the run.
            p.main->hide();
        }
    }
}

TEST(RecordsLeaving, LeavingWithoutAChangeAsksNothing) {
    for (const Screen& s : kScreens) {
        SCOPED_TRACE(s.screen);
        WholeProgram p;
        p.main->show();
        p.main->findChild<GlassButton*>(QLatin1String(s.button))->click();
        // Messages from the opening are cleared, so any question counted comes from leaving.
        p.ui.said.clear();
        p.main->findChild<GlassButton*>(QStringLiteral("btnHome"))->click();
        EXPECT_TRUE(p.main->navigation().homeShown());
        EXPECT_TRUE(p.ui.said.filter(QStringLiteral("question: ")).isEmpty())
            << p.ui.said.join('|').toStdString();
        p.main->hide();
    }
}

} // namespace
