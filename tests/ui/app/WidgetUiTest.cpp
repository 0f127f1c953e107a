// The message boxes of the desktop program's user-interface services, answered by a click.
#include "app/WidgetUi.h"
#include "app/Product.h"
#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

struct Seen {
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString title, text;
    bool shown = false;
};

// Clicks `button` of the question box as soon as it is shown, noting what it showed.
void AnswerWhenShown(Seen& seen, QMessageBox::StandardButton button) {
    QTimer::singleShot(0, [&seen, button] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(w);
            if (!box || !box->isVisible())
                continue;
            seen = {box->icon(), box->windowTitle(), box->text(), true};
            box->button(button)->click();
        }
    });
}

TEST(WidgetUi, QuestionsShowTheirIconAndReturnTheClickedButton) {
    const struct {
        UiServices::QuestionIcon kind;
        QMessageBox::Icon icon;
        QMessageBox::StandardButton click;
        UiServices::Answer answer;
    } cases[] = {
        {UiServices::QuestionIcon::Warning, QMessageBox::Warning, QMessageBox::Cancel,
         UiServices::Answer::Cancel},
        {UiServices::QuestionIcon::Warning, QMessageBox::Warning, QMessageBox::Ok, UiServices::Answer::Ok},
        {UiServices::QuestionIcon::Question, QMessageBox::Question, QMessageBox::Ok, UiServices::Answer::Ok},
    };
    WidgetUi ui;
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.icon));
        Seen seen;
        AnswerWhenShown(seen, c.click);
        EXPECT_EQ(ui.question(QStringLiteral("Are you sure you want to delete this record ?"), c.kind),
                  c.answer);
        ASSERT_TRUE(seen.shown);
        EXPECT_EQ(seen.icon, c.icon);
        EXPECT_EQ(seen.title, Product::WebAddress());
        EXPECT_EQ(seen.text, QStringLiteral("Are you sure you want to delete this record ?"));
    }
}

// A question without an icon kind keeps the question mark; Cancel is the default answer.
TEST(WidgetUi, PlainQuestionUsesTheQuestionMark) {
    WidgetUi ui;
    Seen seen;
    AnswerWhenShown(seen, QMessageBox::Cancel);
    UiServices& services = ui;
    EXPECT_EQ(services.question(QStringLiteral("Log a dive that has not ended yet?")),
              UiServices::Answer::Cancel);
    ASSERT_TRUE(seen.shown);
    EXPECT_EQ(seen.icon, QMessageBox::Question);
}

} // namespace
