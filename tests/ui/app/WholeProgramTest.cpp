#include "WholeProgram.h"
#include "setup/Settings.h"
#include "tables/TablesPage.h"
#include "widgets/GlassButton.h"
#include <QAbstractButton>
#include <QAccessible>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QComboBox>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <gtest/gtest.h>

namespace {

int CountNamed(const QString& name) {
    int n = 0;
    for (QWidget* w : QApplication::allWidgets())
        n += w->objectName() == name ? 1 : 0;
    return n;
}

// Every window of the program: the main window and what the registry made.
QList<QWidget*> Windows(const WholeProgram& p) {
    QList<QWidget*> all{p.main.get()};
    for (const QString& name : p.windows.created())
        all << p.windows.window(name);
    return all;
}

// The widgets that are the window `name`: by class, or named after it (the dialogs that share
// one class are told apart by their names).
int CountWindow(const QString& name) {
    int n = 0;
    for (QWidget* w : QApplication::allWidgets())
        n += QLatin1String(w->metaObject()->className()) == name || w->objectName() == name ||
                     w->objectName() == name.mid(1)
                 ? 1
                 : 0;
    return n;
}

TEST(WholeProgram, EveryWindowIsMadeOnce) {
    WholeProgram p;
    const QStringList created = p.windows.created();
    ASSERT_FALSE(created.isEmpty());
    for (const QString& name : WindowRegistry::CreationOrder()) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_LE(created.count(name), 1);
        EXPECT_EQ(CountWindow(name), 1);
    }
    QSet<QWidget*> distinct;
    for (QWidget* w : Windows(p)) {
        ASSERT_NE(w, nullptr);
        distinct.insert(w);
        if (!w->objectName().isEmpty())
            EXPECT_EQ(CountNamed(w->objectName()), 1) << w->objectName().toStdString();
    }
    EXPECT_EQ(distinct.size(), created.size() + 1);
}

// Every page of every tabbed or stacked control exists once in the whole program.
TEST(WholeProgram, EveryPageIsMadeOnce) {
    WholeProgram p;
    int pages = 0;
    for (QWidget* window : Windows(p)) {
        for (QTabWidget* tabs : window->findChildren<QTabWidget*>()) {
            for (int i = 0; i < tabs->count(); ++i) {
                const QString name = tabs->widget(i)->objectName();
                SCOPED_TRACE((tabs->objectName() + QLatin1Char('/') + name).toStdString());
                ASSERT_FALSE(name.isEmpty());
                EXPECT_EQ(CountNamed(name), 1);
                ++pages;
            }
        }
    }
    EXPECT_GE(pages, 12); // at least the setup screen's pages
}

// The setup screen's " Tables " page holds one set of dive-table tools, and that one is reset by
// the screen's opening.
TEST(WholeProgram, TablesPageIsMadeOnceAndResetByTheOpening) {
    WholeProgram p;
    auto* settings = p.windows.get<TfrmSettings>(QStringLiteral("TfrmSettings"));
    ASSERT_NE(settings, nullptr);
    auto* tab = settings->findChild<QWidget*>(QStringLiteral("tabTables"));
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(tab->findChildren<TablesPage*>().size(), 1);
    int pagesInProgram = 0;
    for (QWidget* w : QApplication::allWidgets())
        pagesInProgram += qobject_cast<TablesPage*>(w) ? 1 : 0;
    EXPECT_EQ(pagesInProgram, 1);
    for (const char* name : {"btnImport", "btnExport", "btnRename", "btnDelete", "cmbExport"})
        EXPECT_EQ(tab->findChildren<QWidget*>(QLatin1String(name)).size(), 1) << name;
    EXPECT_EQ(CountNamed(QStringLiteral("btnImport")), 1);

    auto* exportList = tab->findChild<QComboBox*>(QStringLiteral("cmbExport"));
    ASSERT_NE(exportList, nullptr);
    EXPECT_EQ(exportList->count(), 0); // filled by the opening, not before
    p.main->show();
    auto* setup = p.main->findChild<GlassButton*>(QStringLiteral("btnSetup"));
    ASSERT_TRUE(setup && setup->isEnabled());
    setup->click();
    EXPECT_EQ(p.main->host().shownScreen(), settings);
    EXPECT_EQ(exportList->count(), 1);
    EXPECT_EQ(exportList->itemText(0), QStringLiteral("DummyData"));
}

// The name a screen reader hears, read through the platform's accessibility interface.
QString ReaderName(QWidget* w) {
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
    return a ? a->text(QAccessible::Name).trimmed() : QString();
}

// The words a screen reader finds a control by: its own name, or a button's caption.
QStringList Unnamed(QWidget* screen) {
    QStringList unnamed;
    for (QWidget* w : screen->findChildren<QWidget*>()) {
        const bool control = qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) ||
                             qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QPlainTextEdit*>(w) ||
                             qobject_cast<QAbstractButton*>(w) || qobject_cast<QAbstractItemView*>(w);
        // Parts of a composite control (a combo box's edit, a spin box's edit) are named with it.
        const bool part = qobject_cast<QComboBox*>(w->parentWidget()) ||
                          qobject_cast<QAbstractSpinBox*>(w->parentWidget()) ||
                          qobject_cast<QAbstractItemView*>(w->parentWidget()) ||
                          w->objectName().startsWith(QLatin1String("qt_"));
        if (!control || part || !w->isVisibleTo(screen))
            continue;
        auto* button = qobject_cast<QAbstractButton*>(w);
        bool nameless = w->accessibleName().trimmed().isEmpty() && !(button && !button->text().trimmed().isEmpty());
        // A combo box is read through the accessibility interface: one that reports its current
        // item rather than its label's words cannot be found by those words.
        if (auto* combo = qobject_cast<QComboBox*>(w); combo && !nameless)
            nameless = ReaderName(w) != w->accessibleName().trimmed();
        if (nameless)
            unnamed << (w->objectName().isEmpty() ? QLatin1String(w->metaObject()->className()) + QLatin1Char('@') + w->parentWidget()->objectName() : w->objectName());
    }
    return unnamed;
}

// Each combo box of the plan screen is heard by its label's words, whatever item it shows.
TEST(WholeProgram, ComboBoxesAreHeardByTheirLabels) {
    WholeProgram p;
    p.main->show();
    auto* button = p.main->findChild<GlassButton*>(QStringLiteral("btnPlanDive"));
    ASSERT_TRUE(button && button->isEnabled());
    button->click();
    QWidget* screen = p.main->host().shownScreen();
    ASSERT_NE(screen, nullptr);
    const struct {
        const char* combo;
        const char* words;
    } fields[] = {{"cmbDiver", "Diver"}, {"cmbMeasure", "Measure"}, {"cmbTables", "Dive Table"}, {"cmbHoliday", "Holiday"}};
    for (const auto& f : fields) {
        SCOPED_TRACE(f.combo);
        auto* combo = screen->findChild<QComboBox*>(QLatin1String(f.combo));
        ASSERT_NE(combo, nullptr);
        if (combo->count() > 0)
            combo->setCurrentIndex(combo->count() - 1);
        EXPECT_EQ(ReaderName(combo), QLatin1String(f.words));
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(combo);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->role(), QAccessible::ComboBox);
        EXPECT_EQ(a->text(QAccessible::Value), combo->currentText()); // the item stays its value
        ASSERT_GE(a->childCount(), 1);
        EXPECT_EQ(a->child(0)->object(), combo->view()); // its list is still reachable
    }
}

TEST(WholeProgram, PlanScreenAndSetupPagesNameEveryControl) {
    WholeProgram p;
    p.main->show();
    for (const char* opening : {"btnPlanDive", "btnSetup"}) {
        SCOPED_TRACE(opening);
        auto* button = p.main->findChild<GlassButton*>(QLatin1String(opening));
        ASSERT_TRUE(button && button->isEnabled());
        button->click();
        QWidget* screen = p.main->host().shownScreen();
        ASSERT_NE(screen, nullptr);
        auto* tabs = screen->findChild<QTabWidget*>();
        for (int i = 0; i < (tabs ? tabs->count() : 1); ++i) {
            if (tabs)
                tabs->setCurrentIndex(i);
            QApplication::processEvents();
            EXPECT_EQ(Unnamed(screen).join(QLatin1Char(' ')).toStdString(), "") << (tabs ? tabs->tabText(i).toStdString() : "");
        }
    }
}

} // namespace
