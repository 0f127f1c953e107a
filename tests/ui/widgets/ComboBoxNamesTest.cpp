// Combo boxes heard by their labels' words through the accessibility interface.
#include "widgets/ComboBoxNames.h"
#include "widgets/BuddyLabel.h"
#include <QAbstractItemView>
#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// Records a failure when there is no interface but still returns it, so callers add their own
// ASSERT before using it.
QAccessibleInterface* Reader(QWidget* w) {
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
    EXPECT_NE(a, nullptr);
    return a;
}

TEST(ComboBoxNames, ALabelledComboIsHeardByTheLabelWhateverItShows) {
    // Both modes must give the label's name, whatever item is shown or typed.
    for (bool editable : {false, true}) {
        SCOPED_TRACE(editable ? "editable" : "drop-down");
        QWidget form;
        auto* combo = new QComboBox(&form);
        combo->setEditable(editable);
        combo->addItems({"Imperial", "Metric"});
        // The label's "&" mnemonic marker is left out of the name the reader hears.
        NameByLabel(new QLabel(QStringLiteral("&Measure"), &form), combo);
        combo->setCurrentIndex(1);
        QAccessibleInterface* a = Reader(combo);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->role(), QAccessible::ComboBox);
        EXPECT_EQ(a->text(QAccessible::Name), "Measure");
        EXPECT_EQ(a->text(QAccessible::Value), "Metric");
        EXPECT_EQ(a->state().editable, editable);
        // The list view is always child 0; an editable box adds its line edit as child 1.
        ASSERT_EQ(a->childCount(), editable ? 2 : 1);
        EXPECT_EQ(a->child(0)->object(), combo->view());
        EXPECT_EQ(a->indexOfChild(a->child(0)), 0);
        if (editable) {
            EXPECT_EQ(a->child(1)->object(), combo->lineEdit());
            EXPECT_EQ(a->child(1)->text(QAccessible::Name), "Measure"); // the edit box carries the name too
        }
    }
}

// Without a name of its own a combo box still reports its current item, as before.
TEST(ComboBoxNames, AnUnnamedComboReportsItsItem) {
    // With no label to name it, the name falls back to the current item's text.
    InstallComboBoxNames();
    QComboBox combo;
    combo.addItems({"Imperial", "Metric"});
    QAccessibleInterface* a = Reader(&combo);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->text(QAccessible::Name), "Imperial");
}

// The open action still opens the list.
TEST(ComboBoxNames, TheOpenActionShowsTheList) {
    InstallComboBoxNames();
    QComboBox combo;
    combo.addItems({"Imperial", "Metric"});
    combo.show();
    QAccessibleInterface* a = Reader(&combo);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(a->actionInterface(), nullptr);
    EXPECT_TRUE(a->actionInterface()->actionNames().contains(QAccessibleActionInterface::showMenuAction()));
    // The show-menu action toggles: the first call opens the list and marks it expanded, and the
    // second closes it.
    a->actionInterface()->doAction(QAccessibleActionInterface::showMenuAction());
    EXPECT_TRUE(combo.view()->isVisible());
    EXPECT_TRUE(a->state().expanded);
    a->actionInterface()->doAction(QAccessibleActionInterface::showMenuAction());
    EXPECT_FALSE(combo.view()->isVisible());
}

} // namespace
