// A setup page's unsaved change when the main window shows another screen: offered for saving
// with Yes, No and Cancel, driven through the real main window and its buttons.
#include "../app/WholeProgram.h"
#include "app/MainNavigation.h"
#include "data/Connection.h"
#include "data/Dataset.h"
#include "setup/Settings.h"
#include "setup/SettingsRules.h"
#include "widgets/GlassButton.h"
#include <QApplication>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>
#include "store/DeclaredNames.h"

namespace {

using Answer = UiServices::Answer;

// One way of leaving a setup page with a pending edit of an operator's name, and what must follow
// from the answer given to the question.
struct LeavingCase {
    const char* what;
    Answer answer;
    const char* typed; // replaces the company name; empty: the name is rubbed out
    const char* leaveBy;
    const char* stored;  // the company name in the store afterwards
    bool left;           // whether the other screen was shown
    const char* warning; // what a refused save says; nullptr: nothing
};

// Reads the name with plain SQL on the store's connection, so it sees what was written rather than
// the page's pending edit. A failed query or a missing row gives "<no row>".
QString StoredName(TdtmMain& dm, int id) {
    dm.dbDatabase().ensureOpen(); // leaving closes the main store
    QSqlQuery q(dm.dbDatabase().database());
    q.prepare(QStringLiteral("SELECT \"CompanyName\" FROM \"DiveOperators\" WHERE \"OperatorId\" = ?"));
    q.addBindValue(id);
    if (!q.exec() || !q.next())
        return QStringLiteral("<no row>");
    return q.value(0).toString();
}

TEST(SettingsLeaving, AnUnsavedRowIsOfferedForSavingWhenAnotherScreenOpens) {
    const LeavingCase cases[] = {
        {"Yes posts the change", Answer::Yes, "Reef Divers Ltd", "btnHome", "Reef Divers Ltd", true, nullptr},
        {"Yes posts it before another screen", Answer::Yes, "Reef Divers Ltd", "btnDiveSites",
         "Reef Divers Ltd", true, nullptr},
        {"No drops the change", Answer::No, "Reef Divers Ltd", "btnHome", "Blue Reef", true, nullptr},
        {"Cancel stays on the page", Answer::Cancel, "Reef Divers Ltd", "btnHome", "Blue Reef", false,
         nullptr},
        {"a refused save stays on the page", Answer::Yes, "", "btnDiveSites", "Blue Reef", false,
         "Please enter a name before saving"},
    };
    for (const LeavingCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a fresh whole program, so one case's answer cannot carry over into
        // the next.
        WholeProgram p;
        p.dm.dbDatabase().execute(QStringLiteral(
            "INSERT INTO \"DiveOperators\" (\"CompanyName\", \"Rating\") VALUES ('Blue Reef', 3)"));
        QSqlQuery idQuery(p.dm.dbDatabase().database());
        // The largest id is taken to be the row just inserted.
        ASSERT_TRUE(idQuery.exec(QStringLiteral("SELECT MAX(\"OperatorId\") FROM \"DiveOperators\"")) &&
                    idQuery.next());
        const int id = idQuery.value(0).toInt();
        p.main->show();

        auto* settings = p.windows.get<TfrmSettings>(QStringLiteral("TfrmSettings"));
        ASSERT_NE(settings, nullptr);
        p.main->findChild<GlassButton*>(QStringLiteral("btnSetup"))->click();
        ASSERT_EQ(p.main->host().shownScreen(), settings);
        Dataset& ops = p.dm.ds(Qry::qryOperators);
        // The operators dataset is walked to the new row so the page edits that row; the empty
        // loop only moves the cursor.
        for (ops.first(); !ops.eof() && ops.asInteger(Fld::OperatorId) != id; ops.next()) {
        }
        ASSERT_FALSE(ops.eof());
        // Another page is on show when the main window's button is clicked.
        auto* pages = settings->findChild<QTabWidget*>(QStringLiteral("pgcAllSettings"));
        auto* company = settings->findChild<QLineEdit*>(QStringLiteral("edtCompany"));
        ASSERT_TRUE(pages && company);
        ASSERT_EQ(company->text(), QStringLiteral("Blue Reef"));
        // With the text selected, typing replaces it and Backspace empties the box.
        company->selectAll();
        if (*c.typed)
            QTest::keyClicks(company, QLatin1String(c.typed));
        else
            QTest::keyClick(company, Qt::Key_Backspace);
        // The edit is pending in the dataset and not yet stored.
        ASSERT_TRUE(ops.modified());
        pages->setCurrentWidget(settings->findChild<QWidget*>(QStringLiteral("tabCountries")));

        p.ui.said.clear();
        // A single queued answer for the one question that leaving should ask.
        p.ui.answers = {c.answer};
        p.main->findChild<GlassButton*>(QLatin1String(c.leaveBy))->click();

        EXPECT_EQ(p.ui.said.count(QStringLiteral("question: ") + SettingsRules::UnsavedChangesQuestion()), 1)
            << p.ui.said.join('|').toStdString();
        // When no warning is expected, the probe is the bare "warning: " prefix, which no real
        // warning equals.
        EXPECT_EQ(p.ui.said.contains(QStringLiteral("warning: ") + QLatin1String(c.warning ? c.warning : "")),
                  c.warning != nullptr)
            << p.ui.said.join('|').toStdString();
        // Either another screen in the host or the home view counts as having left.
        EXPECT_EQ(p.main->host().shownScreen() != settings || p.main->navigation().homeShown(), c.left);
        if (!c.left) {
            // Still on the page that holds the change, the typed text in its box, not stored.
            EXPECT_FALSE(p.main->navigation().homeShown());
            EXPECT_EQ(p.main->navigation().highlighted(), QStringLiteral("btnSetup"));
            // Staying brings the operators tab, which holds the change, back to the front.
            EXPECT_EQ(pages->currentWidget()->objectName(), QStringLiteral("tabOperators"));
            EXPECT_EQ(company->text(), QLatin1String(c.typed));
            EXPECT_TRUE(ops.modified());
        }
        EXPECT_EQ(StoredName(p.dm, id), QLatin1String(c.stored));
        // Hidden before the whole program is destroyed at the end of the iteration.
        p.main->hide();
    }
}

TEST(SettingsLeaving, LeavingWithoutAChangeAsksNothing) {
    // No edit is made, so going home must ask no question.
    WholeProgram p;
    p.main->show();
    p.main->findChild<GlassButton*>(QStringLiteral("btnSetup"))->click();
    p.ui.said.clear();
    p.main->findChild<GlassButton*>(QStringLiteral("btnHome"))->click();
    EXPECT_TRUE(p.main->navigation().homeShown());
    EXPECT_TRUE(p.ui.said.filter(QStringLiteral("question: ")).isEmpty())
        << p.ui.said.join('|').toStdString();
    p.main->hide();
}

} // namespace
