#include "widgets/FileNameEdit.h"
#include "widgets/TabOrder.h"
#include <QApplication>
#include <QFrame>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A screen of fixed positions, its controls made in an order unlike the one on screen.
struct PlacedScreen {
    QWidget window;
    QLineEdit* add(const char* name, int x, int y, QWidget* parent = nullptr) {
        auto* e = new QLineEdit(parent ? parent : &window);
        e->setObjectName(QLatin1String(name));
        e->setGeometry(x, y, 80, 22);
        return e;
    }
    PlacedScreen() {
        window.resize(400, 300);
        // Bottom right first, top left last.
        auto* file = new FileNameEdit(QStringLiteral("edtFile"), &window);
        file->setGeometry(210, 180, 150, 22);
        add("edtRight2", 210, 140);
        add("edtRight1", 210, 105);
        auto* frame = new QFrame(&window); // takes no focus: looked into
        frame->setGeometry(0, 190, 200, 50);
        add("edtInFrame", 10, 10, frame);
        add("edtHidden", 10, 125)->hide();
        add("edtLeft2", 10, 150);
        add("edtLeft1", 10, 110);
        add("edtTop3", 10, 50);
        add("edtTop2", 200, 10);
        add("edtTop1", 10, 14); // a few pixels lower, still the same row
    }

    // Presses Tab from the first control until the focus comes back to it.
    QStringList walk() {
        window.show();
        QApplication::setActiveWindow(&window);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        QWidget* first = window.findChild<QWidget*>(QStringLiteral("edtTop1"));
        first->setFocus();
        QApplication::processEvents();
        QStringList visited{first->objectName()};
        for (int press = 0; press < 30; ++press) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget* now = QApplication::focusWidget();
            if (!now || now == first)
                break;
            EXPECT_TRUE(now->isVisible()) << now->objectName().toStdString();
            visited << now->objectName();
        }
        return visited;
    }
};

TEST(TabOrder, RegionByRegionThenRowByRowLeftToRight) {
    PlacedScreen s;
    // The top band, then a left and a right column side by side.
    OrderTabsByPosition(&s.window, {QRect(0, 0, 400, 100), QRect(0, 100, 200, 200), QRect(200, 100, 200, 200)});
    EXPECT_EQ(s.walk(), QStringList({"edtTop1", "edtTop2", "edtTop3", "edtLeft1", "edtLeft2", "edtInFrame",
                                     "edtRight1", "edtRight2", "edtFileText", "edtFileBrowse"}));
}

TEST(TabOrder, WithoutRegionsRowsRunAcrossTheScreen) {
    PlacedScreen s;
    OrderTabsByPosition(&s.window);
    // edtRight1 (105) and edtLeft1 (110) share a row, as do edtRight2 (140) and edtLeft2 (150).
    EXPECT_EQ(s.walk(), QStringList({"edtTop1", "edtTop2", "edtTop3", "edtLeft1", "edtRight1", "edtLeft2",
                                     "edtRight2", "edtFileText", "edtFileBrowse", "edtInFrame"}));
}

} // namespace
