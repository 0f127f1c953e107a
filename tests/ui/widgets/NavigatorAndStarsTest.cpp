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

namespace {

struct NavigatorFixture : ::testing::Test {
    TempAppFolder folder;
    TdtmRDP rdp;
    TdtmMain dm{rdp};
    NavigatorFixture() { AddCoreDatasets(dm); }
    RecordingUi ui;
    Dataset* sizes = nullptr;
    void SetUp() override {
        dm.ConnectStores(folder.paths(), folder.settings());
        EmptyReferenceLists(dm.dbDatabase());
        dm.dbDatabase().execute("INSERT INTO \"Sizes\" (\"Size\") VALUES ('S'), ('M'), ('L'), ('XL')");
        sizes = &dm.ds("qryAllSizes");
        sizes->open();
    }
};

TEST_F(NavigatorFixture, FiveNamedButtonsMoveTheDataset) {
    RecordNavigator nav(*sizes, ui,
                        {"btnFirstSize", "btnPreviousSize", "btnNextSize", "btnLastSize", "btnDeleteSize"});
    auto* last = nav.findChild<QToolButton*>("btnLastSize");
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->toolTip(), "view last record");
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
    ui.answers = {UiServices::Answer::Cancel, UiServices::Answer::Ok};
    nav.findChild<QToolButton*>("btnDeleteSize")->click();
    EXPECT_EQ(sizes->recordCount(), count);
    EXPECT_EQ(sizes->recNo(), count - 2);
    EXPECT_EQ(ui.said.last(), "question: Are you sure you want to delete this record ?");
    nav.findChild<QToolButton*>("btnDeleteSize")->click();
    EXPECT_EQ(sizes->recordCount(), count - 1);
    EXPECT_EQ(sizes->asString("Size"), "XL");
}

TEST_F(NavigatorFixture, FailuresAreSilent) {
    RecordNavigator nav(*sizes, ui, {"f", "p", "n", "l", "del"});
    sizes->close();
    nav.findChild<QToolButton*>("n")->click(); // a closed dataset cannot move
    nav.findChild<QToolButton*>("del")->click();
    EXPECT_EQ(ui.said, QStringList({"question: Are you sure you want to delete this record ?"}));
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
        EXPECT_EQ(stars.stars(), c.shown);
    }
    // Stars fill from the left.
    stars.showRatingText("2");
    EXPECT_TRUE(stars.star(0)->isVisibleTo(&stars));
    EXPECT_FALSE(stars.star(2)->isVisibleTo(&stars));
}

} // namespace
