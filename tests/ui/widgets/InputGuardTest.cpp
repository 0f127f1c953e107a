/*
 * Checks two input filters on a real window. With InputGuard alive, the mouse wheel changes a
 * list, spin box or date box only when it has the focus, and never moves the focus there.
 * EnterAsTab, once it watches the window, lets Tab leave a memo without typing a tab, makes Return
 * press a focused button, and makes Return move on from a one-line field. The Screen lays out its
 * controls in creation order, and that sets the focus chain the Tab and Return checks expect.
 */
#include "widgets/EnterAsTab.h"
#include "widgets/GlassButton.h"
#include "widgets/InputGuard.h"
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <functional>
#include <gtest/gtest.h>

namespace {

// One notch of the wheel over the middle of `w`, delivered as the window system would.
// One notch of the wheel over the middle of `w`.
void WheelNotch(QWidget* w, int direction) {
    // Aims at the middle so the event lands on the control itself and not on a border.
    const QPointF at(w->width() / 2.0, w->height() / 2.0);
    // An angle delta of 120 is one standard notch; -1 turns downward.
    QWheelEvent e(at, w->mapToGlobal(at), QPoint(), QPoint(0, 120 * direction), Qt::NoButton, Qt::NoModifier,
                  Qt::NoScrollPhase, false);
    QApplication::sendEvent(w, &e);
}

// Qt's default tab order is creation order, so first is followed by depth, and notes by after.
struct Screen {
    QWidget window;
    QLineEdit* first = new QLineEdit(&window);
    QComboBox* depth = new QComboBox(&window);
    QSpinBox* rating = new QSpinBox(&window);
    QDoubleSpinBox* weight = new QDoubleSpinBox(&window);
    QDateEdit* date = new QDateEdit(QDate(2026, 7, 24), &window);
    QPlainTextEdit* notes = new QPlainTextEdit(&window);
    QLineEdit* after = new QLineEdit(&window);
    GlassButton* glass = new GlassButton(&window);
    QPushButton* push = new QPushButton(QStringLiteral("Save"), &window);
    Screen() {
        auto* lay = new QVBoxLayout(&window);
        for (QWidget* w : std::initializer_list<QWidget*>{first, depth, rating, weight, date, notes, after, glass, push})
            lay->addWidget(w);
        depth->addItems({"6", "12", "18", "24"});
        depth->setCurrentIndex(1);
        rating->setRange(0, 5);
        rating->setValue(2);
        weight->setValue(4.5);
    }
};

struct InputGuardTest : ::testing::Test {
    InputGuard guard;
    Screen s;
    // The window has to be active before setFocus takes hold; processEvents applies the focus
    // change before the assert.
    void SetUp() override {
        s.window.show();
        QApplication::setActiveWindow(&s.window);
        s.first->setFocus();
        QApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), s.first);
    }
};

TEST_F(InputGuardTest, ListsAndNumberBoxesTakeTheWheelOnlyWithTheFocus) {
    struct Case {
        const char* name;
        QWidget* control;
        std::function<QString()> value;
    } cases[] = {
        {"depth list", s.depth, [this] { return s.depth->currentText(); }},
        {"whole number", s.rating, [this] { return QString::number(s.rating->value()); }},
        {"decimal number", s.weight, [this] { return QString::number(s.weight->value()); }},
        {"date", s.date, [this] { return s.date->date().toString(Qt::ISODate); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts with the focus back on first, so the first notch goes to a box without
        // the focus.
        s.first->setFocus();
        QApplication::processEvents();
        const QString before = c.value();
        WheelNotch(c.control, -1);
        EXPECT_EQ(c.value(), before) << "a notch over a box without the focus changed it";
        EXPECT_EQ(QApplication::focusWidget(), s.first) << "the wheel took the focus";
        // With the focus the same notch does change it.
        c.control->setFocus();
        QApplication::processEvents();
        ASSERT_TRUE(c.control->hasFocus());
        WheelNotch(c.control, -1);
        EXPECT_NE(c.value(), before);
    }
}

TEST_F(InputGuardTest, TabLeavesAMemoAndReturnPressesAFocusedButton) {
    EnterAsTab enter;
    enter.watch(&s.window);
    s.notes->setPlainText(QStringLiteral("Reef"));
    s.notes->setFocus();
    QApplication::processEvents();
    // Tab must leave the memo's text unchanged and move the focus on, where a plain memo would
    // insert a tab.
    QTest::keyClick(s.notes, Qt::Key_Tab);
    EXPECT_EQ(s.notes->toPlainText(), QStringLiteral("Reef"));
    EXPECT_EQ(QApplication::focusWidget(), s.after);
    QTest::keyClick(s.after, Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), s.notes);

    struct Case {
        const char* name;
        QAbstractButton* button;
    } cases[] = {{"glass button", s.glass}, {"push button", s.push}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // StrongFocus lets the button take the focus so the key goes to it.
        c.button->setFocusPolicy(Qt::StrongFocus);
        c.button->setFocus();
        QApplication::processEvents();
        ASSERT_TRUE(c.button->hasFocus());
        QSignalSpy clicked(c.button, &QAbstractButton::clicked);
        QTest::keyClick(c.button, Qt::Key_Return);
        EXPECT_EQ(clicked.count(), 1);
        // Return in a one-line field still moves on, as Tab does.
        s.first->setFocus();
        QTest::keyClick(s.first, Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), s.depth);
        EXPECT_EQ(clicked.count(), 1);
    }
}

} // namespace
