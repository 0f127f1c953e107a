// The plan and log screens as a user first meets them through the main window, on a fresh and on
// the demo register: no message the user did not cause, a dialog closed without a save changes
// nothing, an edit is offered for saving before the screen is left or the program ends, the buddy
// list holds every other diver, and the dialogs' controls are found by their names. Each program
// runs on a TempAppFolder register, so the tests run on each store engine.
#include "../app/WholeProgram.h"
#include "app/MainNavigation.h"
#include "data/Connection.h"
#include "data/Dataset.h"
#include "planning/DivePlan.h"
#include "planning/DivePlanEngine.h"
#include "planning/NewPlan.h"
#include "schedule/AttachDivePhoto.h"
#include "setup/SettingsRules.h"
#include "store/DeclaredNames.h"
#include "widgets/GlassButton.h"
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

using Answer = UiServices::Answer;

QSqlQuery Query(TdtmMain& dm, const QString& sql, const QVariantList& values = {}) {
    dm.dbDatabase().ensureOpen(); // a change of screen closes the main store
    QSqlQuery q(dm.dbDatabase().database());
    EXPECT_TRUE(q.prepare(sql)) << sql.toStdString();
    for (const QVariant& v : values)
        q.addBindValue(v);
    EXPECT_TRUE(q.exec()) << sql.toStdString();
    return q;
}

QVariant Scalar(TdtmMain& dm, const QString& sql, const QVariantList& values = {}) {
    QSqlQuery q = Query(dm, sql, values);
    return q.next() ? q.value(0) : QVariant();
}

// The first active diver (in the diver list's order) with or without rows of the given kind.
QString ActiveDiver(TdtmMain& dm, bool withRows, bool logged) {
    return Scalar(dm,
                  QStringLiteral("SELECT \"FullName\" FROM \"Divers\" d WHERE \"Active\" = ? AND %1 EXISTS "
                                 "(SELECT 1 FROM \"EPlan\" e WHERE e.\"DiverId\" = d.\"AutoDiverId\" AND "
                                 "e.\"Logged\" = ?) ORDER BY \"FirstName\", \"LastName\"")
                      .arg(withRows ? QString() : QStringLiteral("NOT")),
                  {1, logged ? 1 : 0})
        .toString();
}

int Count(TdtmMain& dm, const QString& table) {
    return Scalar(dm, QStringLiteral("SELECT COUNT(*) FROM \"%1\"").arg(table)).toInt();
}

// Does `drive` with a modal dialog of the given class when it shows; one left open is closed with
// Escape, as a user closes it.
class WhenShown {
public:
    explicit WhenShown(std::function<bool(QWidget*)> isIt, std::function<void(QWidget*)> drive = {})
        : m_isIt(std::move(isIt)), m_drive(std::move(drive)) {
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            QWidget* w = QApplication::activeModalWidget();
            if (!w || !m_isIt(w))
                return;
            ++seen;
            if (m_drive)
                m_drive(w);
            if (w->isVisible())
                QTest::keyClick(w, Qt::Key_Escape);
        });
        m_timer.start();
    }
    int seen = 0;

private:
    std::function<bool(QWidget*)> m_isIt;
    std::function<void(QWidget*)> m_drive;
    QTimer m_timer;
};

bool IsNewPlanDialog(QWidget* w) {
    return qobject_cast<TfrmNewPlan*>(w) != nullptr;
}

struct Program : WholeProgram {
    explicit Program(bool demo) : WholeProgram(demo) { main->show(); }
    ~Program() { main->hide(); }
    TfrmDivePlan* screen() { return windows.get<TfrmDivePlan>(QStringLiteral("TfrmDivePlan")); }
    void press(const char* button) {
        auto* b = main->findChild<GlassButton*>(QLatin1String(button));
        ASSERT_TRUE(b && b->isEnabled()) << button;
        b->click();
    }
    template <class T> T* find(const char* name) {
        T* w = screen()->findChild<T*>(QLatin1String(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    // The user picks a diver from the screen's diver list.
    void chooseDiver(const QString& name) {
        auto* list = find<QComboBox>("cmbDiver");
        const int i = list->findText(name);
        ASSERT_GE(i, 0) << name.toStdString();
        list->setCurrentIndex(i);
        emit list->activated(i);
    }
    QString said() const { return ui.said.join(QLatin1Char('|')); }
};

// Each opening of the plan screen, on a fresh and on the demo register, says nothing at all; so
// does choosing, in the log, a diver who has logged no dive.
TEST(DivePlanFirstTouch, TheOpeningsSayNothingOnAFreshAndOnTheDemoRegister) {
    const struct {
        const char* what;
        bool demo;
        std::vector<const char*> buttons;
    } cases[] = {
        {"fresh: Plan a Dive", false, {"btnPlanDive"}},
        {"fresh: Dive Log", false, {"btnDiveLog"}},
        {"fresh: Plan a Dive, Dive Log, Plan a Dive", false, {"btnPlanDive", "btnDiveLog", "btnPlanDive"}},
        {"demo: Plan a Dive", true, {"btnPlanDive"}},
        {"demo: Dive Log", true, {"btnDiveLog"}},
        {"demo: Dive Log, Plan a Dive, Dive Log", true, {"btnDiveLog", "btnPlanDive", "btnDiveLog"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Program p(c.demo);
        WhenShown close(IsNewPlanDialog);
        for (const char* button : c.buttons) {
            p.press(button);
            EXPECT_EQ(p.main->host().shownScreen(), p.screen());
        }
        EXPECT_TRUE(p.ui.said.isEmpty()) << p.said().toStdString();
    }
}

TEST(DivePlanFirstTouch, ALogWithoutEntriesSaysNothing) {
    Program p(true);
    const QString diver = ActiveDiver(p.dm, false, true);
    ASSERT_FALSE(diver.isEmpty()) << "the demo register has a diver who has logged no dive";
    WhenShown close(IsNewPlanDialog);
    p.press("btnDiveLog");
    p.chooseDiver(diver);
    EXPECT_EQ(close.seen, 0);
    EXPECT_EQ(p.shared.currentDiverName, diver);
    EXPECT_TRUE(p.ui.said.isEmpty()) << p.said().toStdString();
}

// A diver without plans gets the new-plan dialog at once; Escape closes it with no message and
// no new row, on the screen's opening as on a choice of diver.
TEST(DivePlanFirstTouch, EscapeOnTheNewPlanDialogLeavesNoRowAndNoMessage) {
    for (const bool byOpening : {true, false}) {
        SCOPED_TRACE(byOpening ? "the opening" : "a choice of diver");
        Program p(true);
        const QString diver = ActiveDiver(p.dm, false, false);
        ASSERT_FALSE(diver.isEmpty()) << "the demo register has a diver without plans";
        const int plans = Count(p.dm, QStringLiteral("EPlan"));
        WhenShown close(IsNewPlanDialog);
        if (byOpening) {
            const int id =
                Scalar(p.dm, QStringLiteral("SELECT \"AutoDiverId\" FROM \"Divers\" WHERE \"FullName\" = ?"),
                       {diver})
                    .toInt();
            p.shared.setCurrentDiver(id, diver);
            p.press("btnPlanDive");
        } else {
            p.press("btnPlanDive");
            p.chooseDiver(diver);
        }
        EXPECT_EQ(close.seen, 1);
        EXPECT_TRUE(p.ui.said.isEmpty()) << p.said().toStdString();
        EXPECT_EQ(Count(p.dm, QStringLiteral("EPlan")), plans);
        EXPECT_FALSE(p.screen()->engine().state().SuspendRecalculation);
        EXPECT_EQ(p.find<QComboBox>("cmbDiver")->currentText(), diver);
    }
}

// Closing the add-photo dialog stores nothing and says nothing.
TEST(DivePlanFirstTouch, ClosingTheAddPhotoDialogChangesNothing) {
    Program p(true);
    const QString diver = ActiveDiver(p.dm, true, true);
    ASSERT_FALSE(diver.isEmpty());
    p.press("btnDiveLog");
    p.chooseDiver(diver);
    p.ui.said.clear();
    const int photos = Count(p.dm, QStringLiteral("ePlanPhotos"));
    WhenShown close([](QWidget* w) { return qobject_cast<TfrmAttachDivePhoto*>(w) != nullptr; },
                    [](QWidget* w) {
                        QTest::keyClicks(w->findChild<QLineEdit*>(QStringLiteral("edtDescription")),
                                         QStringLiteral("Turtle"));
                    });
    p.find<QAbstractButton>("btnAddPhoto")->click();
    EXPECT_EQ(close.seen, 1);
    EXPECT_TRUE(p.ui.said.isEmpty()) << p.said().toStdString();
    EXPECT_EQ(Count(p.dm, QStringLiteral("ePlanPhotos")), photos);
    EXPECT_EQ(p.main->host().shownScreen(), p.screen());
}

enum class Leave { AnotherScreen, CloseTheWindow, QuitMenu };

struct LeaveCase {
    const char* what;
    Answer answer;
    Leave how;
    bool stored; // the typed comment is in the store afterwards
    bool left;   // the plan screen gave way (or the program ended)
};

// A comment typed on the plan screen is offered for saving when another screen is chosen or the
// program ends: Yes saves it, No drops it, Cancel keeps the screen with the comment.
TEST(DivePlanFirstTouch, AnUnsavedEditIsOfferedForSavingOnTheWayOut) {
    const LeaveCase cases[] = {
        {"Yes saves, then the divers open", Answer::Yes, Leave::AnotherScreen, true, true},
        {"No drops, then the divers open", Answer::No, Leave::AnotherScreen, false, true},
        {"Cancel stays", Answer::Cancel, Leave::AnotherScreen, false, false},
        {"Yes saves, then the window closes", Answer::Yes, Leave::CloseTheWindow, true, true},
        {"No drops, then the window closes", Answer::No, Leave::CloseTheWindow, false, true},
        {"Cancel keeps the window", Answer::Cancel, Leave::CloseTheWindow, false, false},
        {"Yes saves, then Quit ends the program", Answer::Yes, Leave::QuitMenu, true, true},
        {"Cancel keeps the program after Quit", Answer::Cancel, Leave::QuitMenu, false, false},
    };
    const QString typed = QStringLiteral("Strong current at the north wall");
    for (const LeaveCase& c : cases) {
        SCOPED_TRACE(c.what);
        Program p(true);
        const QString diver = ActiveDiver(p.dm, true, false);
        ASSERT_FALSE(diver.isEmpty());
        p.press("btnPlanDive");
        p.chooseDiver(diver);
        const int planId = p.screen()->engine().plan().asInteger(Fld::PlanId);
        auto* comments = p.find<QPlainTextEdit>("memComments");
        comments->setFocus();
        comments->moveCursor(QTextCursor::End);
        QTest::keyClicks(comments, typed);
        p.ui.said.clear();
        p.ui.answers = {c.answer};
        bool left = false;
        switch (c.how) {
        case Leave::AnotherScreen:
            p.press("btnDivers");
            left = p.main->host().shownScreen() != p.screen();
            break;
        case Leave::CloseTheWindow:
            left = p.main->close();
            break;
        case Leave::QuitMenu:
            p.main->findChild<QAction*>(QStringLiteral("mnuQuit"))->trigger();
            left = !p.main->isVisible();
            break;
        }

        EXPECT_EQ(p.ui.said.count(QStringLiteral("question: ") + SettingsRules::UnsavedChangesQuestion()), 1)
            << p.said().toStdString();
        EXPECT_TRUE(p.ui.said.filter(QRegularExpression(QStringLiteral("^(warning|error): "))).isEmpty())
            << p.said().toStdString();
        const QString stored =
            Scalar(p.dm, QStringLiteral("SELECT \"Comments\" FROM \"EPlan\" WHERE \"PlanId\" = ?"), {planId})
                .toString();
        EXPECT_EQ(stored.contains(typed), c.stored) << stored.toStdString();
        EXPECT_EQ(left, c.left);
        if (!c.left) {
            EXPECT_TRUE(p.main->isVisible());
            EXPECT_EQ(p.main->host().shownScreen(), p.screen());
            EXPECT_TRUE(comments->toPlainText().contains(typed));
            EXPECT_TRUE(p.screen()->engine().HasUnsavedEdit());
        }
    }
}

TEST(DivePlanFirstTouch, LeavingWithoutAnEditAsksNothing) {
    for (const bool quit : {false, true}) {
        SCOPED_TRACE(quit ? "quit" : "another screen");
        Program p(true);
        const QString diver = ActiveDiver(p.dm, true, false);
        p.press("btnPlanDive");
        p.chooseDiver(diver);
        p.ui.said.clear();
        if (quit)
            EXPECT_TRUE(p.main->close());
        else
            p.press("btnDivers");
        EXPECT_TRUE(p.ui.said.isEmpty()) << p.said().toStdString();
    }
}

// The buddy list of a plan holds every other active diver of the register.
TEST(DivePlanFirstTouch, TheBuddyListHoldsEveryOtherActiveDiver) {
    Program p(true);
    const QString diver = ActiveDiver(p.dm, true, false);
    ASSERT_FALSE(diver.isEmpty());
    QStringList others;
    QSqlQuery q =
        Query(p.dm,
              QStringLiteral("SELECT \"FullName\" FROM \"Divers\" WHERE \"Active\" = ? AND \"FullName\" <> ? "
                             "ORDER BY \"LastName\", \"FirstName\""),
              {1, diver});
    while (q.next())
        others << q.value(0).toString();
    ASSERT_GE(others.size(), 2);
    ASSERT_LE(others.size(), 100); // one page
    for (const bool byOpening : {false, true}) {
        SCOPED_TRACE(byOpening ? "reopened by the opening" : "chosen");
        if (byOpening)
            p.press("btnPlanDive");
        else {
            p.press("btnPlanDive");
            p.chooseDiver(diver);
        }
        ASSERT_EQ(p.shared.currentDiverName, diver);
        auto* buddies = p.find<QComboBox>("cmbBuddies");
        QStringList listed;
        for (int i = 0; i < buddies->count(); ++i)
            listed << buddies->itemText(i);
        EXPECT_EQ(listed, others);
    }
    EXPECT_TRUE(p.ui.said.isEmpty()) << p.said().toStdString();
}

QString ReaderName(QWidget* w) {
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
    return a ? a->text(QAccessible::Name).trimmed() : QString();
}

// Every control of the new-plan and add-photo dialogs is found by the words beside it.
TEST(DivePlanFirstTouch, TheDialogsControlsHaveNames) {
    Program p(false);
    const struct {
        const char* window;
        const char* control;
        const char* name;
    } cases[] = {
        {"TfrmAttachDivePhoto", "edtDescription", "Description"},
        {"TfrmAttachDivePhoto", "edtSelectPic", "JPEG File"},
        {"TfrmAttachDivePhoto", "btnSelectPic", "Select JPEG file"},
        {"TfrmAttachDivePhoto", "btnSave", "Save"},
        {nullptr, "edtDiveNo", "Dive Number"},
        {nullptr, "cmbMeasure", "Measure"},
        {nullptr, "edtPlanDateTime", "Date and time"},
        {nullptr, "calPlannedDate", "Planned date"},
        {nullptr, "btnSave", "Save"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.control);
        QWidget* dialog = c.window ? p.windows.window(QLatin1String(c.window))
                                   : static_cast<QWidget*>(&p.screen()->newPlanDialog());
        ASSERT_NE(dialog, nullptr);
        auto* w = dialog->findChild<QWidget*>(QLatin1String(c.control));
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(ReaderName(w), QLatin1String(c.name));
    }
}

} // namespace
