/*
 * Sets up each planning test with a temporary app folder, a table store (rdp) and a main store
 * (dm) built on it. SetUp connects the stores, inserts the fixture dive tables into the table
 * store and creates a DivePlanEngine that talks to a RecordingUi. The helpers write divers and
 * earlier dives straight into the main store, make plans through MakePlan as the user would, and
 * read single values, columns and warnings back with plain SQL. Trace lines collect in `trace`
 * from SetUp until TearDown, so tests can count them.
 */
#pragma once
// A small dive-table set and a fresh main store for the planning tests. The figures are
// chosen so that every expected group, interval and time can be worked out by hand.
#include "PlanFixtureTables.h"
#include "TestSupport.h"
#include "data/Connection.h"
#include "data/Dataset.h"
#include "store/MainDataModule.h"
#include "data/StoreValues.h"
#include "base/Trace.h"
#include "planning/DivePlanEngine.h"
#include "planning/PlanRequest.h"
#include "planning/PlanTexts.h"
#include "store/RDPDataModule.h"
#include "CoreAssembly.h"
#include <QSqlQuery>
#include <QStringList>
#include <gtest/gtest.h>
#include <memory>
#include "store/DeclaredNames.h"

// An active diver stored as the new-diver dialog stores one.
inline int AddFixtureDiver(TdtmMain& dm, const QString& first, const QString& last,
                           const QString& measurement = QStringLiteral("M"), int setId = PlanFixtureData::SetId,
                           const QString& flyDepart = {}, int dives = -1) {
    // The dataset is closed and opened again so that the append starts from a fresh open, whatever
    // an earlier call left in it.
    Dataset& q = dm.ds(Qry::qryNewDiver);
    q.close();
    q.open();
    q.append();
    q.setValue(Fld::FirstName, first);
    q.setValue(Fld::LastName, last);
    // The full name is first and last joined by one space, e.g. "Ann Diver", which is the display
    // name the tests later pass to SwitchDiver.
    q.setValue(Fld::FullName, first + " " + last);
    q.setValue(Fld::Measurement, measurement);
    q.setValue(Fld::DiveTableOrgId, setId);
    q.setValue(Fld::Active, true);
    // An empty text leaves FlyDepart unwritten; otherwise At parses it in the store's date-time
    // format.
    if (!flyDepart.isEmpty())
        q.setValue(Fld::FlyDepart, PlanFixtureData::At(flyDepart));
    // A negative count leaves Dives unwritten; NewDiveNumbers relies on this for its "dives
    // unknown" case.
    if (dives >= 0)
        q.setValue(Fld::Dives, dives);
    q.post();
    // The id is read from the posted row before the close, which would leave nothing to read.
    const int id = q.asInteger(Fld::AutoDiverId);
    q.close();
    return id;
}

// Members are built in declaration order: dm takes rdp, so rdp must come first. They are destroyed
// in reverse, so trace goes before engine.
struct PlanFixture : ::testing::Test {
    TempAppFolder folder;
    TdtmRDP rdp;
    TdtmMain dm{rdp};
    // Datasets are added in the constructor, so they exist before SetUp connects the stores.
    PlanFixture() { AddCoreDatasets(dm); }
    RecordingUi ui;
    // Created in SetUp only after the stores are connected and the tables inserted.
    std::unique_ptr<DivePlanEngine> engine;

    QStringList trace;

    void SetUp() override {
        // Every line is kept for the test to count. With PLAN_TRACE set in the environment, it is
        // also echoed to stderr.
        SetTraceSink([this](const QString& line) {
            trace << line;
            if (qEnvironmentVariableIsSet("PLAN_TRACE"))
                fprintf(stderr, "%s\n", qPrintable(line));
        });
        // This must run before InsertTables, which writes through rdp's connection.
        dm.ConnectStores(folder.paths(), folder.settings());
        PlanFixtureData::InsertTables(rdp.dbRDP());
        // The engine shows dates as DD/MM/YYYY, e.g. "24/07/2026 09:00:00" in the dialog tests.
        engine = std::make_unique<DivePlanEngine>(
            dm, ui, LocaleFormats::FromShortDateFormat(QStringLiteral("DD/MM/YYYY")));
    }

    // The sink captures this and appends to trace, so it is cleared before the fixture is
    // destroyed.
    void TearDown() override { SetTraceSink({}); }

    int addDiver(const QString& first, const QString& last, const QString& measurement = QStringLiteral("M"),
                 int setId = PlanFixtureData::SetId, const QString& flyDepart = {}, int dives = -1) {
        return AddFixtureDiver(dm, first, last, measurement, setId, flyDepart, dives);
    }

    // An earlier dive written straight into the store, as a finished plan or log entry.
    int addDive(int diver, const QString& timeIn, const QString& timeOut, int depth, const QString& group,
                bool logged, const QString& measure = QStringLiteral("Metric"),
                int setId = PlanFixtureData::SetId, int seqNo = 1, int lastPlanId = 0, int diveNumber = 1) {
        // The insert goes straight to the store without the engine, so no pass runs for this row.
        // Its EANx is always air ("21").
        Connection& c = dm.dbDatabase();
        c.execute(
            QStringLiteral(
                "INSERT INTO \"EPlan\" (\"DiverId\", \"TimeIn\", \"TimeOut\", \"Depth\", \"PressureGroup\", "
                "\"Logged\", \"Measure\", \"DiveTableOrgId\", \"SeqNo\", \"LastPlanId\", \"DiveNumber\", "
                "\"EANx\") "
                "VALUES (:D, :I, :O, :Dp, :G, :L, :M, :S, :Q, :P, :N, '21')"),
            {{"D", diver},
             {"I", timeIn},
             {"O", timeOut},
             {"Dp", depth},
             {"G", group},
             {"L", logged ? 1 : 0},
             {"M", measure},
             {"S", setId},
             {"Q", seqNo},
             {"P", lastPlanId},
             {"N", diveNumber}});
        // The highest PlanId is taken to be this row's, which holds while new ids are larger than
        // the stored ones.
        return lastId();
    }

    int lastId() { return scalar(QStringLiteral("SELECT MAX(\"PlanId\") FROM \"EPlan\"")).toInt(); }

    // One value read straight from the main store.
    QVariant scalar(const QString& sql) {
        QSqlQuery q(dm.dbDatabase().database());
        // An empty QVariant comes back on a failed query or no row. Tests use isValid() on it to
        // check that a deleted plan is gone, and toInt() then gives 0.
        if (!q.exec(sql) || !q.next())
            return {};
        return q.value(0);
    }

    QStringList warningsOf(int planId) {
        QStringList out;
        QSqlQuery q(dm.dbDatabase().database());
        // Ordering by text descending gives a fixed order, so lists can be compared whole.
        q.prepare(QStringLiteral(
            "SELECT \"WarningText\" FROM \"Warnings\" WHERE \"PlanId\" = ? ORDER BY \"WarningText\" DESC"));
        q.addBindValue(planId);
        q.exec();
        while (q.next())
            out << q.value(0).toString();
        return out;
    }

    // A new plan as the user makes it; returns its PlanId (0 when refused).
    int plan(int diver, const QString& timeIn, int depth, int bottomTime, int descent = 2, int ascent = 3,
             int safety = 3, std::optional<int> leader = 1, std::optional<int> buddy = 1) {
        PlanRequest r;
        r.diverId = diver;
        r.timeIn = PlanFixtureData::At(timeIn);
        r.depth = depth;
        r.bottomTime = bottomTime;
        r.descent = descent;
        r.ascent = ascent;
        r.safetyStop = safety;
        r.leaderId = leader;
        r.buddyId = buddy;
        // EXPECT_TRUE does not stop the test, so a refused plan still returns its planId of 0 and
        // prints the refusal text.
        const PlanOutcome o = MakePlan(*engine, r);
        EXPECT_TRUE(o.done) << o.refusal.toStdString();
        return o.planId;
    }

    // The stored row of a plan, one column.
    QVariant column(int planId, const QString& col) {
        // The column name and id are pasted into the SQL, so col must be an exact column name,
        // which is double-quoted here.
        return scalar(
            QStringLiteral("SELECT \"%1\" FROM \"EPlan\" WHERE \"PlanId\" = %2").arg(col).arg(planId));
    }
};

// Readable failure messages for texts and lists of texts.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}
