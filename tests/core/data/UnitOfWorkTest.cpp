#include "TestSupport.h"
#include "CoreAssembly.h"
#include "app/UnitOfWork.h"
#include "data/DataError.h"
#include "data/DataFailure.h"
#include "store/MainDataModule.h"
#include "store/RDPDataModule.h"
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>
#include "store/DeclaredNames.h"

namespace {

struct UnitFixture : ::testing::Test {
    TempAppFolder folder;
    TdtmRDP rdp;
    TdtmMain dm{rdp};
    RecordingUi ui;
    UnitFixture() { AddCoreDatasets(dm); }
    void SetUp() override { dm.ConnectStores(folder.paths(), folder.settings()); }

    Connection& conn() { return dm.dbDatabase(); }
    Dataset& plans(int diver) { return OpenUnloggedPlans(dm, diver); }
    int addPlan(int diver, int number)
    {
        Dataset& q = plans(diver);
        q.append();
        q.setValue(Fld::DiverId, diver);
        q.setValue(Fld::TimeIn, QString("2026-01-0%1 09:00:00").arg(number));
        q.setValue(Fld::DiveNumber, number);
        q.setValue(Fld::Logged, false);
        q.post();
        return q.asInteger(Fld::PlanId);
    }
    // What the store holds, read past every dataset.
    QList<int> storedNumbers(int diver)
    {
        QSqlQuery q(conn().database());
        q.prepare(R"(SELECT "DiveNumber" FROM "EPlan" WHERE "DiverId" = ? ORDER BY "DiveNumber")");
        q.addBindValue(diver);
        EXPECT_TRUE(q.exec()) << q.lastError().text().toStdString();
        QList<int> out;
        while (q.next())
            out << q.value(0).toInt();
        return out;
    }
    static QList<int> shownNumbers(Dataset& q)
    {
        QList<int> out;
        for (int i = 0; i < q.recordCount(); ++i)
            out << q.valueAt(i, Fld::DiveNumber).toInt();
        std::sort(out.begin(), out.end());
        return out;
    }
};

TEST_F(UnitFixture, FailedPostLeavesMemoryAsTheStoreHoldsIt)
{
    addPlan(3, 1);
    Dataset& q = plans(3);
    // An edit whose write is refused: the row in memory keeps the stored value, the buffer
    // keeps what was typed so it can be posted again.
    q.edit();
    q.setValue(Fld::DiveNumber, 40);
    conn().failNextWrite();
    EXPECT_THROW(q.post(), DataError);
    EXPECT_EQ(q.state(), Dataset::State::Edit);
    EXPECT_EQ(q.asInteger(Fld::DiveNumber), 40);
    q.cancel();
    EXPECT_EQ(q.asInteger(Fld::DiveNumber), 1);
    EXPECT_EQ(storedNumbers(3), (QList<int>{1}));

    // A refused insert gets no key and leaves no row once cancelled.
    q.append();
    q.setValue(Fld::DiverId, 3);
    q.setValue(Fld::DiveNumber, 2);
    conn().failNextWrite();
    EXPECT_THROW(q.post(), DataError);
    EXPECT_TRUE(q.value(Fld::PlanId).isNull());
    q.cancel();
    EXPECT_EQ(shownNumbers(q), storedNumbers(3));
    // The connection is not left inside a transaction by either failure.
    EXPECT_EQ(conn().transactionDepth(), 0);
    q.edit();
    q.setValue(Fld::DiveNumber, 5);
    q.post();
    EXPECT_EQ(storedNumbers(3), (QList<int>{5}));
}

TEST_F(UnitFixture, FailedDeleteKeepsTheRow)
{
    addPlan(4, 1);
    addPlan(4, 2);
    Dataset& q = plans(4);
    conn().failNextWrite();
    EXPECT_THROW(q.remove(), DataError);
    EXPECT_EQ(q.recordCount(), 2);
    EXPECT_EQ(storedNumbers(4), (QList<int>{1, 2}));
}

TEST_F(UnitFixture, FailureInsideAUnitRollsBackReloadsAndReportsOnce)
{
    addPlan(5, 1);
    UnitOfWork unit(conn(), ui);
    QString markedWith;
    unit.afterFailure = [&](const QString& why) { markedWith = why; };
    Dataset& q = plans(5);
    // Two posts succeed, the third write fails: the first two must go as well, and the dataset
    // must not keep showing them.
    const bool done = unit.run(
        [&] {
            q.edit();
            q.setValue(Fld::DiveNumber, 10);
            q.post();
            q.append();
            q.setValue(Fld::DiverId, 5);
            q.setValue(Fld::DiveNumber, 11);
            q.setValue(Fld::Logged, false);
            q.post();
            unit.information("Saved");
            conn().failNextWrite();
            q.edit();
            q.setValue(Fld::DiveNumber, 12);
            q.post();
        },
        "Unable to save");
    EXPECT_FALSE(done);
    EXPECT_EQ(storedNumbers(5), (QList<int>{1}));
    EXPECT_EQ(shownNumbers(q), (QList<int>{1}));
    EXPECT_EQ(ui.said, (QStringList{"error: Unable to save\n" + q.name() + ": the store refused the write"}));
    EXPECT_FALSE(unit.lastFailure().isEmpty());
    EXPECT_EQ(markedWith, unit.lastFailure());
    EXPECT_EQ(conn().transactionDepth(), 0);

    // The next unit works, and what it said reaches the user after the commit.
    ui.said.clear();
    EXPECT_TRUE(unit.run([&] {
        q.edit();
        q.setValue(Fld::DiveNumber, 7);
        q.post();
        unit.information("Saved");
    }));
    EXPECT_EQ(storedNumbers(5), (QList<int>{7}));
    EXPECT_EQ(ui.said, (QStringList{"information: Saved"}));
    EXPECT_TRUE(unit.lastFailure().isEmpty());
}

TEST_F(UnitFixture, OnlyTheDataLayersErrorIsCaught)
{
    UnitOfWork unit(conn(), ui);
    // A programming error is not a store failure: it leaves the unit (rolled back) for the
    // crash report, and nothing is reported as if the store had refused.
    EXPECT_THROW(unit.run([&] {
        addPlan(8, 1);
        throw std::logic_error("bug");
    }),
                 std::logic_error);
    EXPECT_TRUE(ui.said.isEmpty());
    EXPECT_EQ(storedNumbers(8), QList<int>{});
    EXPECT_EQ(conn().transactionDepth(), 0);

    // The same split for steps whose failure is ignored on purpose; the ignored one is logged.
    EXPECT_FALSE(IgnoreDataFailure("Lookup step", [] { throw DataError("no such row"); }));
    ASSERT_FALSE(RecentIgnoredFailures(1).isEmpty());
    EXPECT_EQ(RecentIgnoredFailures(1).last(), QString("Lookup step: no such row"));
    EXPECT_THROW(IgnoreDataFailure("Lookup step", [] { throw std::out_of_range("bug"); }), std::out_of_range);
    EXPECT_TRUE(IgnoreDataFailure("Lookup step", [] {}));
}

TEST_F(UnitFixture, NestedUnitsJoinTheOuterOne)
{
    UnitOfWork unit(conn(), ui);
    EXPECT_FALSE(unit.run([&] {
        addPlan(9, 1);
        // A save button pressed inside another event joins it; its failure is the outer one's.
        unit.run([&] { addPlan(9, 2); });
        throw DataError("later step failed");
    }));
    EXPECT_EQ(storedNumbers(9), QList<int>{});
    EXPECT_EQ(ui.said.size(), 1);
}

TEST_F(UnitFixture, FailedCommitLeavesTheNextTransactionWorking)
{
    if (TestsOnPostgreSql())
        GTEST_SKIP() << "the failing COMMIT is made by a second SQLite reader holding the store file";
    addPlan(6, 1);
    // A reader of another program holds the store past the wait. In the rollback-journal mode
    // a commit needs every reader gone, so it is the COMMIT that fails, not the first write.
    conn().execute("PRAGMA journal_mode=DELETE");
    QSqlDatabase holder = QSqlDatabase::addDatabase("QSQLITE", "holder");
    holder.setDatabaseName(conn().file());
    ASSERT_TRUE(holder.open());
    conn().setBusyTimeout(200);
    Dataset& q = plans(6);
    {
        QSqlQuery h(holder);
        ASSERT_TRUE(h.exec("BEGIN"));
        ASSERT_TRUE(h.exec("SELECT COUNT(*) FROM EPlan"));
        ASSERT_TRUE(h.next());
    }
    UnitOfWork unit(conn(), ui);
    const bool done = unit.run([&] {
        q.edit();
        q.setValue(Fld::DiveNumber, 20);
        q.post();
    });
    EXPECT_FALSE(done);
    EXPECT_TRUE(unit.lastFailure().contains("locked")) << unit.lastFailure().toStdString();
    EXPECT_EQ(conn().transactionDepth(), 0);
    EXPECT_EQ(ui.said.size(), 1);
    // Memory shows the stored row, not the one the failed commit would have written.
    EXPECT_EQ(shownNumbers(q), (QList<int>{1}));

    // The other program lets go; the next unit starts and commits on the same connection.
    QSqlQuery(holder).exec("COMMIT");
    EXPECT_EQ(storedNumbers(6), (QList<int>{1}));
    EXPECT_TRUE(unit.run([&] {
        q.edit();
        q.setValue(Fld::DiveNumber, 21);
        q.post();
    }));
    EXPECT_EQ(storedNumbers(6), (QList<int>{21}));
    holder.close();
    holder = QSqlDatabase();
    QSqlDatabase::removeDatabase("holder");
}

TEST_F(UnitFixture, FailedCommitOfAPlainGuardRollsBack)
{
    if (TestsOnPostgreSql())
        GTEST_SKIP() << "the failing COMMIT is made by a second SQLite reader holding the store file";
    conn().ensureOpen();
    conn().execute("PRAGMA journal_mode=DELETE");
    {
        QSqlDatabase other = QSqlDatabase::addDatabase("QSQLITE", "holder2");
        other.setDatabaseName(conn().file());
        ASSERT_TRUE(other.open());
        QSqlQuery h(other);
        ASSERT_TRUE(h.exec("BEGIN"));
        ASSERT_TRUE(h.exec("SELECT COUNT(*) FROM EPlan"));
        ASSERT_TRUE(h.next());
        conn().setBusyTimeout(100);
        {
            TransactionGuard tx(conn());
            conn().execute("INSERT INTO EPlan (DiverId, DiveNumber, Logged, IgnoreRDP) VALUES (:D, 1, 0, 0)", {{"D", 12}});
            // The depth stays until the store has taken the unit.
            EXPECT_THROW(tx.commit(), StoreUnusable);
            EXPECT_EQ(conn().transactionDepth(), 0);
        }
        QSqlQuery(other).exec("COMMIT");
        other.close();
    }
    QSqlDatabase::removeDatabase("holder2");
    EXPECT_EQ(storedNumbers(12), QList<int>{});
    TransactionGuard again(conn());
    conn().execute("INSERT INTO EPlan (DiverId, DiveNumber, Logged, IgnoreRDP) VALUES (:D, 2, 0, 0)", {{"D", 12}});
    again.commit();
    EXPECT_EQ(storedNumbers(12), (QList<int>{2}));
}

} // namespace
