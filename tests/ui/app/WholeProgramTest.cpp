#include "WholeProgram.h"
#include "setup/Settings.h"
#include "tables/TablesPage.h"
#include "widgets/GlassButton.h"
#include <QAbstractButton>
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
        if (w->accessibleName().trimmed().isEmpty() && !(button && !button->text().trimmed().isEmpty()))
            unnamed << (w->objectName().isEmpty() ? QLatin1String(w->metaObject()->className()) + QLatin1Char('@') + w->parentWidget()->objectName() : w->objectName());
    }
    return unnamed;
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
