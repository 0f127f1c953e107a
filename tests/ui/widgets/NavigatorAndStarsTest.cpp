/*
 * Tests a record navigator widget built over an open dataset of sizes, and a star-rating widget.
 * The fixture connects stores in a temporary app folder, empties the reference lists, seeds the
 * sizes S, M, L and XL, and opens the all-sizes query. Each navigator test builds a navigator from
 * a list of button object names, then clicks buttons looked up by those names. The recording UI
 * hands out scripted answers to the delete question and records what was said and which question
 * icons were used.
 */
#include "../../core/setup/EmptyReferenceLists.h"
#include "TestSupport.h"
#include "store/MainDataModule.h"
#include "store/RDPDataModule.h"
#include "widgets/RecordNavigator.h"
#include "widgets/StarRating.h"
#include "CoreAssembly.h"
#include <QLabel>
#include <QToolButton>
#include <gtest/gtest.h>
#include "store/DeclaredNames.h"

namespace {

struct NavigatorFixture : ::testing::Test {
    TempAppFolder folder;
    TdtmRDP rdp;
    // dm takes rdp by reference, so rdp must be declared above dm to be constructed first.
    TdtmMain dm{rdp};
    // Datasets are registered at construction, before SetUp connects the stores they run against.
    NavigatorFixture() { AddCoreDatasets(dm); }
    RecordingUi ui;
    Dataset* sizes = nullptr;
    void SetUp() override {
        dm.ConnectStores(folder.paths(), folder.settings());
        EmptyReferenceLists(dm.dbDatabase());
        // The reference lists were just emptied, so the dataset holds exactly these four rows.
        dm.dbDatabase().execute("INSERT INTO \"Sizes\" (\"Size\") VALUES ('S'), ('M'), ('L'), ('XL')");
        sizes = &dm.ds(Qry::qryAllSizes);
        sizes->open();
    }
};

TEST_F(NavigatorFixture, FiveNamedButtonsMoveTheDataset) {
    // The names are taken positionally as first, previous, next, last and delete, and become the
    // tool buttons' object names.
    RecordNavigator nav(*sizes, ui,
                        {"btnFirstSize", "btnPreviousSize", "btnNextSize", "btnLastSize", "btnDeleteSize"});
    auto* last = nav.findChild<QToolButton*>("btnLastSize");
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->toolTip(), "view last record");
    // Only the moving buttons carry a tooltip; delete has none.
    EXPECT_TRUE(nav.findChild<QToolButton*>("btnDeleteSize")->toolTip().isEmpty());
    const int lastRow = sizes->recordCount() - 1;
    struct Step {
        const char* button;
        int row;
    } steps[] = {{"btnLastSize", lastRow},
                 {"btnPreviousSize", lastRow - 1},
                 {"btnFirstSize", 0},
                 {"btnPreviousSize", 0},
                 {"btnNextSize", 1}};
    // With four rows, lastRow is 3, so the steps go to 3, 2 and 0. The second Previous stays at 0
    // because it cannot go before the first row, and Next then reaches 1.
    for (const Step& s : steps) {
        SCOPED_TRACE(s.button);
        nav.findChild<QToolButton*>(s.button)->click();
        EXPECT_EQ(sizes->recNo(), s.row);
    }
}

TEST_F(NavigatorFixture, DeleteOnlyAfterOk) {
    RecordNavigator nav(*sizes, ui, {"a", "b", "c", "d", "btnDeleteSize"});
    const int count = sizes->recordCount();
    sizes->moveTo(count - 2); // "L"
    // Answers are consumed one per click: the first delete is cancelled and the second confirmed.
    ui.answers = {UiServices::Answer::Cancel, UiServices::Answer::Ok};
    nav.findChild<QToolButton*>("btnDeleteSize")->click();
    EXPECT_EQ(sizes->recordCount(), count);
    EXPECT_EQ(sizes->recNo(), count - 2);
    EXPECT_EQ(ui.said.last(), "question: Are you sure you want to delete this record ?");
    nav.findChild<QToolButton*>("btnDeleteSize")->click();
    // After L is removed, the cursor lands on the row that followed it.
    EXPECT_EQ(sizes->recordCount(), count - 1);
    EXPECT_EQ(sizes->asString(Fld::Size), "XL");
    // A delete is asked under the warning sign, not the question mark.
    EXPECT_EQ(ui.questionIcons, QList<UiServices::QuestionIcon>(2, UiServices::QuestionIcon::Warning));
}

TEST_F(NavigatorFixture, FailuresAreSilent) {
    // The first five names matter only by position, so short names are enough here.
    RecordNavigator nav(*sizes, ui, {"f", "p", "n", "l", "del"});
    sizes->close();
    nav.findChild<QToolButton*>("n")->click(); // a closed dataset cannot move
    nav.findChild<QToolButton*>("del")->click();
    // The moves on a closed dataset and the failed delete add nothing to what was said; only the
    // confirmation question appears.
    EXPECT_EQ(ui.said, QStringList({"question: Are you sure you want to delete this record ?"}));
}

// The long navigator: cancel drops the row's unposted edit and is offered only while there is one.
TEST_F(NavigatorFixture, CancelDropsTheUnpostedEdit) {
    // Three names past the first five ask for the cancel, set-bookmark and go-to-bookmark buttons.
    RecordNavigator nav(*sizes, ui,
                        {"f", "p", "n", "l", "del", "btnCancelSize", "btnSetBookmarkSize", "btnGoToBookmarkSize"});
    auto* cancel = nav.findChild<QToolButton*>("btnCancelSize");
    ASSERT_NE(cancel, nullptr);
    EXPECT_EQ(cancel->toolTip(), "cancel edit");
    EXPECT_EQ(cancel->accessibleName(), "cancel edit");
    EXPECT_FALSE(cancel->isEnabled());
    sizes->moveTo(1);
    sizes->edit();
    sizes->setValue(Fld::Size, "Medium");
    // The cancel button follows the dataset state and becomes enabled once an edit is pending.
    EXPECT_TRUE(cancel->isEnabled());
    cancel->click();
    EXPECT_EQ(sizes->state(), Dataset::State::Browse);
    EXPECT_EQ(sizes->asString(Fld::Size), "M");
    EXPECT_FALSE(cancel->isEnabled());
    // Reopening reads the row back from the store, showing the cancelled edit was never posted.
    sizes->close();
    sizes->open();
    sizes->moveTo(1);
    EXPECT_EQ(sizes->asString(Fld::Size), "M"); // nothing was written
}

// Set bookmark marks the current row; go to bookmark returns to it from anywhere, and does
// nothing once the row has gone.
TEST_F(NavigatorFixture, BookmarkReturnsToTheMarkedRow) {
    RecordNavigator nav(*sizes, ui,
                        {"f", "p", "n", "btnLastSize", "btnDeleteSize", "c", "btnSetBookmarkSize", "btnGoToBookmarkSize"});
    auto* set = nav.findChild<QToolButton*>("btnSetBookmarkSize");
    auto* go = nav.findChild<QToolButton*>("btnGoToBookmarkSize");
    ASSERT_TRUE(set && go);
    EXPECT_EQ(set->accessibleName(), "set bookmark");
    EXPECT_EQ(go->accessibleName(), "go to bookmark");
    EXPECT_FALSE(go->isEnabled()); // nothing marked yet
    sizes->moveTo(1); // "M"
    set->click();
    EXPECT_TRUE(go->isEnabled());
    nav.findChild<QToolButton*>("btnLastSize")->click();
    ASSERT_EQ(sizes->asString(Fld::Size), "XL");
    go->click();
    EXPECT_EQ(sizes->asString(Fld::Size), "M");
    // The marked row deleted: going to the mark leaves the cursor where it is.
    nav.findChild<QToolButton*>("btnDeleteSize")->click(); // answered OK
    // After the marked row is deleted, whatever row the cursor sits on becomes the reference for
    // the next check.
    const int row = sizes->recNo();
    ASSERT_NE(sizes->asString(Fld::Size), "M");
    go->click();
    EXPECT_EQ(sizes->recNo(), row);
}

// A navigator asked for the five buttons has no others.
TEST_F(NavigatorFixture, TheShortNavigatorHasFiveButtons) {
    RecordNavigator nav(*sizes, ui, {"a", "b", "c", "d", "e"});
    EXPECT_EQ(nav.findChildren<QToolButton*>().size(), 5);
    // button() returns null for a button that was not requested.
    EXPECT_EQ(nav.button(RecordNavigator::Cancel), nullptr);
}

TEST(StarRating, ShowsStarsByRatingText) {
    StarRating stars("imgStar");
    struct Case {
        const char* text;
        int shown;
    } cases[] = {{"3", 3}, {"9", 5}, {"-2", 5}, {"0", 0}, {"x", 0}, {"1", 1}, {"-1", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        stars.showRatingText(c.text);
        int visible = 0;
        for (int i = 1; i <= 5; ++i)
            visible += stars.findChild<QLabel*>(QString("imgStar%1").arg(i))->isVisibleTo(&stars);
        EXPECT_EQ(visible, c.shown);
        // stars() must agree with the number of labels actually visible.
        EXPECT_EQ(stars.stars(), c.shown);
    }
    // Stars fill from the left.
    stars.showRatingText("2");
    // star() is indexed from 0, while the label names start at 1.
    EXPECT_TRUE(stars.star(0)->isVisibleTo(&stars));
    EXPECT_FALSE(stars.star(2)->isVisibleTo(&stars));
}

} // namespace
