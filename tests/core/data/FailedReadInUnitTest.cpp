// A read that fails inside a unit of work and is ignored leaves the unit usable on every engine
// (PostgreSQL would refuse every later statement of the transaction); a failed write still dooms
// the unit.
#include "TestSupport.h"
#include "CoreAssembly.h"
#include "data/Connection.h"
#include "data/DataError.h"
#include "data/DataFailure.h"
#include "data/Dataset.h"
#include "store/MainDataModule.h"
#include "store/RDPDataModule.h"
#include <functional>
#include <gtest/gtest.h>
#include <limits>

namespace {

struct FailedReadFixture : ::testing::Test {
    TempAppFolder folder;
    TdtmRDP rdp;
    TdtmMain dm{rdp};
    static constexpr int Diver = 5;
    FailedReadFixture() { AddCoreDatasets(dm); }
    void SetUp() override { dm.ConnectStores(folder.paths(), folder.settings()); }

    Connection& conn() { return dm.dbDatabase(); }
    void addPlan(int number)
    {
        Dataset& q = dm.ds("qryEPlan");
        q.close();
        q.setParam("DiverId", Diver);
        q.setParam("Logged", false);
        q.open();
        q.append();
        q.setValue("DiverId", Diver);
        q.setValue("TimeIn", QString("2026-02-%1 09:00:00").arg(number, 2, 10, QChar('0')));
        q.setValue("DiveNumber", number);
        q.setValue("Logged", false);
        q.post();
    }
    // What another connection sees once the unit has ended.
    QList<int> committedNumbers()
    {
        QList<int> out;
        WithMainStore(folder, [&](Connection& c) {
            for (const QVariantList& row :
                 c.select(R"(SELECT "DiveNumber" FROM "EPlan" WHERE "DiverId" = :D ORDER BY "DiveNumber")", {{"D", Diver}}))
                out << row.value(0).toInt();
        });
        return out;
    }
};

struct FailingRead {
    const char* name;
    std::function<void(FailedReadFixture&)> run;
};

// Failing where the statement is prepared, and only when it runs.
const FailingRead kFailingReads[] = {
    {"dataset of a missing table",
     [](FailedReadFixture& f) {
         Dataset missing(f.conn(), DatasetDef{"qryMissing", R"(SELECT "Id" FROM "NoSuchTable")", {}, {}, {}, {}});
         missing.open();
     }},
    {"bound select of a missing column",
     [](FailedReadFixture& f) {
         // Unquoted: SQLite takes an unknown quoted name for a text.
         f.conn().select(R"(SELECT NoSuchColumn FROM "EPlan" WHERE "DiverId" = :D)", {{"D", FailedReadFixture::Diver}});
     }},
    {"select failing as it runs",
     [](FailedReadFixture& f) {
         // The absolute value of the smallest whole number overflows on both engines.
         f.conn().select("SELECT abs(CAST(:N AS BIGINT))", {{"N", std::numeric_limits<qlonglong>::min()}});
     }},
};

TEST_F(FailedReadFixture, IgnoredFailedReadsLeaveTheUnitWritingAndCommitting)
{
    int next = 1;
    QList<int> expected;
    for (const FailingRead& read : kFailingReads) {
        // Once as the unit's first statement, once after a write of the same unit.
        for (const bool writeFirst : {false, true}) {
            SCOPED_TRACE(std::string(read.name) + (writeFirst ? ", after a write" : ", first in the unit"));
            TransactionGuard unit(conn());
            if (writeFirst) {
                addPlan(next);
                expected << next++;
            }
            // Failing reads and writes taking turns: each write must survive the reads that
            // fail after it.
            for (int turn = 0; turn < 2; ++turn) {
                // Twice in a row: the second failure must find the unit as usable as the first.
                EXPECT_FALSE(IgnoreDataFailure("failing read", [&] { read.run(*this); }));
                EXPECT_FALSE(IgnoreDataFailure("failing read", [&] { read.run(*this); }));
                addPlan(next);
                expected << next++;
            }
            ASSERT_NO_THROW(unit.commit());
            EXPECT_EQ(committedNumbers(), expected);
        }
    }
}

TEST_F(FailedReadFixture, AFailedWriteStillDoomsTheUnit)
{
    addPlan(1);
    TransactionGuard unit(conn());
    addPlan(2);
    // A real statement the store refuses, caught by a step that goes on.
    try {
        conn().execute(R"(INSERT INTO "NoSuchTable" ("Id") VALUES (:I))", {{"I", 1}});
        FAIL() << "the write to a missing table was taken";
    } catch (const DataError& e) {
        EXPECT_TRUE(e.failsTheUnit());
    }
    // A read that fails afterwards is ignored as ever; it must not revive the unit.
    IgnoreDataFailure("failing read", [&] { kFailingReads[1].run(*this); });
    EXPECT_THROW(unit.commit(), DataError);
    EXPECT_EQ(conn().transactionDepth(), 0);
    EXPECT_EQ(committedNumbers(), QList<int>{1});
    // The next unit starts cleanly.
    TransactionGuard next(conn());
    addPlan(3);
    next.commit();
    EXPECT_EQ(committedNumbers(), (QList<int>{1, 3}));
}

} // namespace
