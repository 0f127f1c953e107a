// Every event of the plan screen with the store refusing a write: the event is one unit, so the
// store keeps what it held before the event, every dataset shows what the store holds, the
// user hears of it once, and nothing says "saved".
#include "PlanFixture.h"
#include "PlanFixtureTables.h"
#include "TestSupport.h"
#include "CoreAssembly.h"
#include "data/Connection.h"
#include "data/Dataset.h"
#include "planning/DivePlanEngine.h"
#include "planning/PlanRequest.h"
#include "planning/PlanTexts.h"
#include "store/MainDataModule.h"
#include "store/RDPDataModule.h"
#include <QSqlQuery>
#include <QSqlRecord>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include "store/DeclaredNames.h"

namespace {

// A diver with a logged morning dive and two plans after it; the screen shows the later plan.
struct World {
    TempAppFolder folder;
    TdtmRDP rdp;
    TdtmMain dm{rdp};
    RecordingUi ui;
    std::unique_ptr<DivePlanEngine> engine;
    int diver = 0;
    int buddy = 0;

    World() {
        AddCoreDatasets(dm);
        dm.ConnectStores(folder.paths(), folder.settings());
        PlanFixtureData::InsertTables(rdp.dbRDP());
        engine = std::make_unique<DivePlanEngine>(dm, ui, LocaleFormats::FromShortDateFormat("DD/MM/YYYY"));
        diver = addDiver("Ann", "Diver");
        buddy = addDiver("Bob", "Buddy");
        dm.dbDatabase().execute(
            "INSERT INTO \"EPlan\" (\"DiverId\", \"TimeIn\", \"TimeOut\", \"Depth\", \"PressureGroup\", \"Logged\", "
            "\"Measure\", \"DiveTableOrgId\", \"SeqNo\", \"LastPlanId\", \"DiveNumber\", \"EANx\", \"IgnoreRDP\") "
            "VALUES (:D, '2026-07-24 08:00:00', '2026-07-24 08:28:00', 18, 'D', 1, 'Metric', :S, 1, 0, 1, '21', 0)",
            {{"D", diver}, {"S", PlanFixtureData::SetId}});
        makePlan("2026-07-24 09:00:00", 12, 20);
        makePlan("2026-07-24 11:00:00", 18, 20);
        ui.said.clear();
    }
    int addDiver(const QString& first, const QString& last) { return AddFixtureDiver(dm, first, last); }
    void makePlan(const QString& timeIn, int depth, int bottomTime) {
        PlanRequest r;
        r.diverId = diver;
        r.timeIn = PlanFixtureData::At(timeIn);
        r.depth = depth;
        r.bottomTime = bottomTime;
        r.descent = 2;
        r.ascent = 3;
        r.safetyStop = 3;
        const PlanOutcome o = MakePlan(*engine, r);
        ASSERT_TRUE(o.done) << o.refusal.toStdString();
    }
    Connection& conn() { return dm.dbDatabase(); }
    QStringList messages() const { return ui.messages(); }
};

struct PlanEvent {
    const char* name;
    std::function<void(World&)> run;
};

void PrintTo(const PlanEvent& e, std::ostream* os) {
    *os << e.name;
}

class PlanEventFailure : public ::testing::TestWithParam<PlanEvent> {};

TEST_P(PlanEventFailure, StoreUnchangedDatasetsMatchOneMessageNoSaved) {
    const PlanEvent& event = GetParam();
    // A dry run on a world of its own counts the event's writes, so that the failing run can
    // refuse the very last one: everything written before it must go as well.
    int writes = 0;
    {
        World dry;
        const int before = dry.conn().writeCount();
        event.run(dry);
        writes = dry.conn().writeCount() - before;
        ASSERT_TRUE(dry.engine->state().storeFailure.isEmpty()) << dry.engine->state().storeFailure.toStdString();
    }
    ASSERT_GT(writes, 0) << "the event writes nothing";

    World w;
    const QStringList before = StoreSnapshot(w.conn());
    w.conn().failNextWrite(writes - 1);
    event.run(w);
    ASSERT_FALSE(w.conn().writeFailurePending()) << "the refused write was never reached";
    EXPECT_EQ(StoreSnapshot(w.conn()), before);
    EXPECT_EQ(DatasetsNotMatchingTheStore(w.dm), QStringList());
    EXPECT_EQ(w.conn().transactionDepth(), 0);
    const QStringList said = w.messages();
    ASSERT_EQ(said.size(), 1) << said.join(" / ").toStdString();
    // The screen's own words, then why.
    EXPECT_TRUE(said.first().startsWith("error: " + PlanTexts::PlanNotSaved + "\n"))
        << said.first().toStdString();
    EXPECT_TRUE(said.first().endsWith(": the store refused the write")) << said.first().toStdString();
    EXPECT_FALSE(said.join(' ').contains(PlanTexts::SavedDivePlan));
    EXPECT_FALSE(said.join(' ').contains(PlanTexts::DiveAddedToLog));
    EXPECT_FALSE(w.engine->state().storeFailure.isEmpty());

    // The screen works on: the next event is taken by the store.
    w.ui.said.clear();
    w.engine->SaveButton();
    EXPECT_EQ(w.messages(), QStringList{"information: " + PlanTexts::SavedDivePlan});
    EXPECT_TRUE(w.engine->state().storeFailure.isEmpty());
}

const PlanEvent kEvents[] = {
    {"DepthChanged", [](World& w) { w.engine->DepthChanged("12"); }},
    {"BottomTimeChosen", [](World& w) { w.engine->BottomTimeChosen("10"); }},
    {"SafetyStopChosen", [](World& w) { w.engine->SafetyStopChosen(5); }},
    {"DescentLeft", [](World& w) { w.engine->DescentLeft(4); }},
    {"AscentLeft", [](World& w) { w.engine->AscentLeft(5); }},
    {"LeaderLeft", [](World& w) { w.engine->LeaderLeft(w.buddy); }},
    {"BuddyLeft", [](World& w) { w.engine->BuddyLeft(w.buddy); }},
    {"TablesChanged", [](World& w) { w.engine->TablesChanged(PlanFixtureData::ShortSetId); }},
    {"MeasurementChanged", [](World& w) { w.engine->MeasurementChanged("Imperial"); }},
    {"TimeInLeft", [](World& w) { w.engine->TimeInLeft(PlanFixtureData::At("2026-07-24 11:30:00")); }},
    {"MovePlan", [](World& w) { w.engine->MovePlan(DivePlanEngine::Move::Last); }},
    {"SaveButton",
     [](World& w) {
         w.engine->TimeInEntered();
         w.engine->SaveButton();
     }},
    {"DeleteButton", [](World& w) { w.engine->DeleteButton(); }},
    {"LogButton", [](World& w) { w.engine->LogButton(); }},
    {"SwitchDiver", [](World& w) { w.engine->SwitchDiver(w.diver, "Ann Diver"); }},
    {"NewPlanDialogSave",
     [](World& w) {
         if (w.engine->NewPlanButton()) {
             w.engine->state().dialogDateTimeText = "25/07/2026 09:00:00";
             w.engine->NewPlanDialogSave();
         }
     }},
};

INSTANTIATE_TEST_SUITE_P(Events, PlanEventFailure, ::testing::ValuesIn(kEvents),
                         [](const ::testing::TestParamInfo<PlanEvent>& i) { return std::string(i.param.name); });

// The residual nitrogen of a repetitive dive when its lookup cannot run: the event fails and
// says so; the plan is not saved as if the dive owed no time.
TEST(PlanResidualLookup, FailedLookupIsReportedNotSavedAsZero) {
    World w;
    Dataset& plan = w.engine->plan();
    const int planId = plan.asInteger(Fld::PlanId);
    // 11:00 after the 09:00 plan: a repetitive dive with nitrogen to add.
    ASSERT_NE(plan.asString(Fld::StartPG), PlanTexts::NotAvailable);
    const auto storedRnt = [&] {
        QSqlQuery q(w.conn().database());
        q.exec(QString("SELECT \"RNT\", \"MaxBT\" FROM \"EPlan\" WHERE \"PlanId\" = %1").arg(planId));
        q.next();
        return q.value(0).toString() + "/" + q.value(1).toString();
    };
    const QString before = storedRnt();
    ASSERT_NE(before, "0/0");

    w.rdp.dbRDP().execute("ALTER TABLE \"ResidualNitrogen\" RENAME TO \"ResidualNitrogenGone\"");
    w.engine->DepthChanged("12");
    EXPECT_EQ(storedRnt(), before);
    EXPECT_EQ(w.messages(),
              QStringList{"error: " + PlanTexts::PlanNotSaved + "\n" + w.engine->state().storeFailure});
    EXPECT_TRUE(w.engine->state().storeFailure.startsWith(PlanTexts::ResidualLookupFailed))
        << w.engine->state().storeFailure.toStdString();
    EXPECT_EQ(plan.asString(Fld::RNT) + "/" + plan.asString(Fld::MaxBT), before);
    EXPECT_EQ(plan.asInteger(Fld::Depth), 18);

    // A save (a full recalculation) cannot store a made-up zero either.
    w.ui.said.clear();
    w.engine->SaveButton();
    EXPECT_EQ(storedRnt(), before);
    EXPECT_EQ(w.messages(),
              QStringList{"error: " + PlanTexts::PlanNotSaved + "\n" + w.engine->state().storeFailure});

    // With the table back, the same choice is taken and its figures stored.
    w.rdp.dbRDP().execute("ALTER TABLE \"ResidualNitrogenGone\" RENAME TO \"ResidualNitrogen\"");
    w.ui.said.clear();
    w.engine->DepthChanged("12");
    EXPECT_TRUE(w.messages().isEmpty()) << w.messages().join(" / ").toStdString();
    EXPECT_EQ(plan.asInteger(Fld::Depth), 12);
    EXPECT_NE(storedRnt(), "0/0");
}

} // namespace
