/*
 * Tests the disclaimer text: four paragraphs, each separated by two "\n\r" pairs, with a single
 * pair as a line break inside a paragraph. Also tests the warning box built from that text and
 * that RunDisclaimer returns true for OK and false for Cancel.
 */
#include "app/Disclaimer.h"
#include "app/ShellTexts.h"
#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

TEST(Disclaimer, FourParagraphsWithTheirLineBreaks) {
    // The pair is a line feed followed by a carriage return. Two pairs in a row end a paragraph,
    // so "A\n\r\n\rB" splits into "A" and "B".
    const QString br = QStringLiteral("\n\r");
    const QString text = ShellTexts::DisclaimerText();
    const QStringList paragraphs = text.split(br + br);
    ASSERT_EQ(paragraphs.size(), 4);
    EXPECT_EQ(
        paragraphs[0],
        QStringLiteral("Use of this application and any associated data is completely at your own risk."));
    EXPECT_EQ(
        paragraphs[1],
        QStringLiteral(
            "By clicking 'OK' you are confirming that you have read and accept the EULA, read the manual "
            "associated with this software and \n\runderstand the implications of using this software "
            "for any use. ZelmarSoftware Ltd are not specialists in their own right. You are responsible "
            "for any data used in the application."));
    EXPECT_TRUE(paragraphs[2].startsWith(
        QStringLiteral("By clicking on 'OK' you are confirming that you accept all liability")));
    EXPECT_TRUE(paragraphs[2].endsWith(
        QStringLiteral("for any previous, current or subsequent diving whether actual or implied.")));
    EXPECT_EQ(paragraphs[3],
              QStringLiteral("Use of this software confirms you accept FULL Responsibility and Liability."));
    EXPECT_FALSE(text.contains(
        QRegularExpression(QStringLiteral("\n(?!\r)")))); // every line feed is followed by a carriage return
}

TEST(Disclaimer, WarningBoxWithOkAndCancelTitledWithAddressAndVersion) {
    // The box has no parent, so the unique_ptr owns it and deletes it at the end of the test.
    std::unique_ptr<QMessageBox> box(MakeDisclaimerBox(nullptr, QStringLiteral("2.1.0.37")));
    EXPECT_EQ(box->icon(), QMessageBox::Warning);
    EXPECT_EQ(box->standardButtons(), QMessageBox::Ok | QMessageBox::Cancel);
    // The title joins the site name and "v" followed by the version that was passed in.
    EXPECT_EQ(box->windowTitle(), QStringLiteral("www.zelmarsoftware.com - v2.1.0.37"));
    // Shown with one break per line feed + carriage return pair.
    EXPECT_EQ(box->text(),
              ShellTexts::DisclaimerText().replace(QStringLiteral("\n\r"), QStringLiteral("\n")));
}

TEST(Disclaimer, OkGoesOnCancelEnds) {
    struct Case {
        QMessageBox::StandardButton press;
        bool result;
    } cases[] = {{QMessageBox::Ok, true}, {QMessageBox::Cancel, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.press));
        // The zero-delay timer fires only once RunDisclaimer's box is running its own event loop.
        // It then clicks the button for this case on whichever message box is visible. `c` is
        // captured by reference, which holds because RunDisclaimer returns before the loop moves
        // on.
        QTimer::singleShot(0, [&] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible())
                    box->button(c.press)->click();
            }
        });
        EXPECT_EQ(RunDisclaimer(nullptr, QStringLiteral("1.0.0.1")), c.result);
    }
}
} // namespace
