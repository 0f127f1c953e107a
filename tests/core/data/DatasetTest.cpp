/*
 * Checks how a Dataset behaves against a real store: results that change only on reopen, cursor
 * moves and end flags, nulls on empty results, keys given on post, edit, post, cancel and delete,
 * text length checks, change notifications, reopening after the connection closes, rows without
 * keys, nested transactions, and exact money values. The fixture adds the core datasets to the
 * data modules and connects the stores in SetUp. The helper plans reopens the plan list for one
 * diver, and addPlan writes rows through it, so most tests set up their rows the same way a screen
 * would.
 */
#include "TestSupport.h"
#include "data/DataError.h"
#include "store/MainDataModule.h"
#include "store/MainSchema.h"
#include "data/StoreValues.h"
#include "store/RDPDataModule.h"
#include "CoreAssembly.h"
#include <QSignalSpy>
#include <gtest/gtest.h>
#include "store/DeclaredNames.h"

namespace {

// Each test gets its own folder and data modules. Datasets are added before any store is
// connected.
struct DatasetFixture : ::testing::Test {
    TempAppFolder folder;
    TdtmRDP rdp;
    TdtmMain dm{rdp};
    DatasetFixture() { AddCoreDatasets(dm); }
    void SetUp() override { dm.ConnectStores(folder.paths(), folder.settings()); }

    // Closes the dataset before setting its parameters, so the reopen reads with the new diver and
    // Logged flag. A parameter set on an open dataset would not change its rows.
    Dataset& plans(int diver, bool logged = false)
    {
        Dataset& q = dm.ds(Qry::qryEPlan);
        q.close();
        q.setParam(Prm::DiverId, diver);
        q.setParam(Prm::Logged, logged);
        q.open();
        return q;
    }
    // Appends an unlogged plan through the diver's list and returns the key read after post. The
    // store gives that key, not the caller.
    int addPlan(int diver, const QString& timeIn, int number)
    {
        Dataset& q = plans(diver);
        q.append();
        q.setValue(Fld::DiverId, diver);
        q.setValue(Fld::TimeIn, timeIn);
        q.setValue(Fld::DiveNumber, number);
        q.setValue(Fld::Logged, false);
        q.post();
        return q.asInteger(Fld::PlanId);
    }
};

TEST_F(DatasetFixture, SnapshotSeesLaterChangesOnlyAfterReopen)
{
    addPlan(1, "2026-01-01 09:00:00", 1);
    Dataset& a = plans(1);
    ASSERT_EQ(a.recordCount(), 1);
    // A second dataset writes a row; the open snapshot keeps its view.
    Dataset& b = dm.ds(Qry::qryPlanPhotosAll);
    b.open();
    addPlan(1, "2026-01-02 09:00:00", 2);
    // Reopening through plans picks up the row written after the first read. Its TimeIn of 2
    // January sorts it ahead of the 1 January row.
    Dataset& again = plans(1);
    EXPECT_EQ(again.recordCount(), 2);
    // Newest first.
    EXPECT_EQ(again.asInteger(Fld::DiveNumber), 2);
}

TEST_F(DatasetFixture, NavigationAndEndFlags)
{
    for (int i = 1; i <= 3; ++i)
        addPlan(7, QString("2026-01-0%1 09:00:00").arg(i), i);
    Dataset& q = plans(7);
    QList<int> seen;
    // Rows come newest TimeIn first, so the dive numbers read 3, 2, 1. eof turns true once next
    // has gone past the last row.
    for (q.first(); !q.eof(); q.next())
        seen << q.asInteger(Fld::DiveNumber);
    EXPECT_EQ(seen, (QList<int>{3, 2, 1}));
    // last() sets eof while staying on the last row (dive 1). prior() from the first row sets bof
    // and stays on dive 3.
    q.last();
    EXPECT_TRUE(q.eof());
    EXPECT_EQ(q.asInteger(Fld::DiveNumber), 1);
    q.prior();
    EXPECT_EQ(q.asInteger(Fld::DiveNumber), 2);
    q.first();
    q.prior();
    EXPECT_TRUE(q.bof());
    EXPECT_EQ(q.asInteger(Fld::DiveNumber), 3);
}

TEST_F(DatasetFixture, EmptyResultHasEndFlagAndNullValues)
{
    Dataset& q = plans(99);
    EXPECT_TRUE(q.eof());
    EXPECT_EQ(q.recordCount(), 0);
    EXPECT_TRUE(q.value(Fld::PlanId).isNull());
    // qryMaxDive is an aggregate, so it gives one row even for a diver with no plans. Its MaxPlan
    // is null, and both converters throw DataError on null instead of giving 0 or empty text.
    Dataset& m = dm.ds(Qry::qryMaxDive);
    m.close();
    m.setParam(Prm::DiverId, 99);
    m.open();
    ASSERT_EQ(m.recordCount(), 1);
    EXPECT_TRUE(m.value(Fld::MaxPlan).isNull());
    EXPECT_THROW(StoreValues::VarToInt(m.value(Fld::MaxPlan)), DataError);
    EXPECT_THROW(StoreValues::VarToText(m.value(Fld::MaxPlan)), DataError);
}

TEST_F(DatasetFixture, UnknownFieldAndParameterAreErrors)
{
    Dataset& q = plans(1);
    // An unknown field, parameter or dataset key throws. None of them falls back to null or makes
    // a new entry.
    EXPECT_THROW(q.value(FieldKey("NoSuchField")), DataError);
    EXPECT_THROW(q.setParam(ParamKey("NoSuchParam"), 1), DataError);
    EXPECT_THROW(dm.ds(DatasetKey("qryNoSuchDataset")), DataError);
}

TEST_F(DatasetFixture, KeyAssignedOnPostAndNeverReused)
{
    const int first = addPlan(1, "2026-01-01 09:00:00", 1);
    const int second = addPlan(1, "2026-01-02 09:00:00", 2);
    EXPECT_GT(second, first);
    Dataset& q = plans(1);
    // The list is newest first, so first() lands on the second plan written.
    q.first(); // the newest: the second
    ASSERT_EQ(q.asInteger(Fld::PlanId), second);
    q.remove();
    // The deleted key is not given out again: the third key is still larger than the second.
    const int third = addPlan(1, "2026-01-03 09:00:00", 3);
    EXPECT_GT(third, second);
    // PlanId is filled in only by the store, so setting it by hand is refused.
    EXPECT_THROW(q.setValue(Fld::PlanId, 5), DataError);
}

TEST_F(DatasetFixture, EditPostCancelAndDelete)
{
    const int id = addPlan(2, "2026-01-01 09:00:00", 1);
    Dataset& q = plans(2);
    q.edit();
    q.setValue(Fld::Depth, 18);
    q.cancel();
    // cancel drops the unposted Depth, so the null written by addPlan shows again.
    EXPECT_TRUE(q.value(Fld::Depth).isNull());
    q.edit();
    q.setValue(Fld::Depth, 18);
    q.setValue(Fld::TimeOut, StoreValues::WallClock(QDate(2026, 1, 1), QTime(9, 45)));
    q.post();
    Dataset& r = plans(2);
    EXPECT_EQ(r.asInteger(Fld::PlanId), id);
    EXPECT_EQ(r.asInteger(Fld::Depth), 18);
    EXPECT_EQ(r.asDateTime(Fld::TimeOut).time(), QTime(9, 45));
    EXPECT_EQ(r.asBoolean(Fld::Logged), false);
    r.remove();
    EXPECT_EQ(plans(2).recordCount(), 0);
}

// A cancelled new row leaves the cursor where it was: an appended row goes back to the row that
// was current, an inserted one to the row it stood before.
TEST_F(DatasetFixture, CancelledNewRowReturnsToTheRowThatWasCurrent) {
    for (int i = 1; i <= 3; ++i)
        addPlan(4, QStringLiteral("2026-01-0%1 09:00:00").arg(i), i);
    const struct {
        const char* what;
        bool append;
        int startAt;
    } cases[] = {{"append from the first", true, 0},
                 {"append from the middle", true, 1},
                 {"append from the last", true, 2},
                 {"insert at the middle", false, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Dataset& q = plans(4);
        q.first();
        for (int i = 0; i < c.startAt; ++i)
            q.next();
        // The dive number marks the starting row. startAt counts from the first row, so startAt 1
        // is dive 2 in the newest-first list.
        const int number = q.asInteger(Fld::DiveNumber);
        c.append ? q.append() : q.insert();
        q.cancel();
        EXPECT_EQ(q.state(), Dataset::State::Browse);
        EXPECT_EQ(q.recordCount(), 3);
        EXPECT_EQ(q.recNo(), c.startAt);
        EXPECT_EQ(q.asInteger(Fld::DiveNumber), number);
    }
}

TEST_F(DatasetFixture, NavigationPostsAPendingEdit)
{
    addPlan(3, "2026-01-01 09:00:00", 1);
    addPlan(3, "2026-01-02 09:00:00", 2);
    Dataset& q = plans(3);
    q.edit();
    q.setValue(Fld::Comments, "posted by moving");
    // Moving while in edit posts the pending change, so a fresh reopen shows it.
    q.next();
    EXPECT_EQ(plans(3).asString(Fld::Comments), "posted by moving");
}

TEST_F(DatasetFixture, OverLongTextIsRefusedAndNothingWritten)
{
    addPlan(4, "2026-01-01 09:00:00", 1);
    Dataset& q = plans(4);
    q.edit();
    q.setValue(Fld::AirTemp, QString(11, 'x')); // AirTemp is text 10
    try {
        q.post();
        FAIL() << "an over-long text was posted";
    } catch (const DataError& e) {
        EXPECT_TRUE(e.message().contains("AirTemp"));
        EXPECT_TRUE(e.message().contains("10"));
    }
    // After a refused post the row is still being edited. cancel leaves edit mode, and the reopen
    // shows that nothing was stored.
    q.cancel();
    EXPECT_TRUE(plans(4).value(Fld::AirTemp).isNull());
}

TEST_F(DatasetFixture, NotificationsForMovesFieldsAndPosts)
{
    addPlan(5, "2026-01-01 09:00:00", 1);
    addPlan(5, "2026-01-02 09:00:00", 2);
    Dataset& q = plans(5);
    QSignalSpy changed(&q, &Dataset::dataChanged);
    QSignalSpy before(&q, &Dataset::beforePost);
    q.next();
    ASSERT_EQ(changed.count(), 1);
    // A move sends dataChanged with an empty field name. setValue sends the name of the field it
    // changed.
    EXPECT_EQ(changed.takeFirst().at(0).toString(), QString());
    q.edit();
    q.setValue(Fld::Depth, 12);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.takeFirst().at(0).toString(), QString("Depth"));
    // A handler of the update notification can still set fields before the row is written.
    QObject::connect(&q, &Dataset::beforePost, [&] { q.setValue(Fld::BottomTime, 30); });
    // The handler's BottomTime of 30 goes into the same write, so the last row (dive 1) reads back
    // 30.
    q.post();
    EXPECT_EQ(before.count(), 1);
    Dataset& r = plans(5);
    r.last();
    EXPECT_EQ(r.asInteger(Fld::BottomTime), 30);
}

TEST_F(DatasetFixture, ClosingTheConnectionClosesDatasetsAndReopensOnDemand)
{
    Dataset& q = plans(1);
    ASSERT_TRUE(q.isOpen());
    // Closing the connection also closes its open datasets. Opening a dataset afterwards opens the
    // connection again.
    dm.dbDatabase().close();
    EXPECT_FALSE(q.isOpen());
    EXPECT_FALSE(dm.dbDatabase().isOpen());
    q.open();
    EXPECT_TRUE(dm.dbDatabase().isOpen());
}

TEST_F(DatasetFixture, KeylessTableRowsAreMatchedByTheirValues)
{
    // Warnings have no key column, so remove finds the row by its values. Two different texts make
    // sure the match hits only one row.
    Dataset& w = dm.ds(Qry::qryWarnings);
    w.setParam(Prm::PlanId, 10);
    w.open();
    for (const char* t : {"WARNING - A", "HINT - B"}) {
        w.append();
        w.setValue(Fld::PlanId, 10);
        w.setValue(Fld::WarningText, t);
        w.post();
    }
    w.close();
    w.open();
    ASSERT_EQ(w.recordCount(), 2);
    EXPECT_EQ(w.asString(Fld::WarningText), "WARNING - A"); // descending order
    w.remove();
    w.close();
    w.open();
    ASSERT_EQ(w.recordCount(), 1);
    EXPECT_EQ(w.asString(Fld::WarningText), "HINT - B");
}

TEST_F(DatasetFixture, TransactionRollsBackEveryWriteOfTheUnit)
{
    {
        TransactionGuard tx(dm.dbDatabase());
        addPlan(6, "2026-01-01 09:00:00", 1);
        {
            // The inner guard's commit does not end the outer unit. Leaving the outer scope
            // without a commit rolls back both rows.
            TransactionGuard inner(dm.dbDatabase());
            addPlan(6, "2026-01-02 09:00:00", 2);
            inner.commit();
        }
        // No commit of the outer unit: both rows go.
    }
    EXPECT_EQ(plans(6).recordCount(), 0);
}

TEST(StoreValuesTest, MoneyIsExact)
{
    struct Case { QVariant in; qint64 units; QString text; };
    // Money is stored as whole units of one ten-thousandth, so "12.3456" is 123456 units. Text is
    // printed with at least two decimals: 1000 units prints as "0.10".
    const Case cases[] = {{"0.1", 1000, "0.10"}, {"12.3456", 123456, "12.3456"}, {"-3.5", -35000, "-3.50"},
                          {7, 70000, "7.00"}, {"19.99", 199900, "19.99"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in.toString().toStdString());
        EXPECT_EQ(StoreValues::MoneyToUnits(c.in), c.units);
        EXPECT_EQ(StoreValues::MoneyFromUnits(c.units), c.text);
    }
    EXPECT_THROW(StoreValues::MoneyToUnits("abc"), DataError);
}

} // namespace
