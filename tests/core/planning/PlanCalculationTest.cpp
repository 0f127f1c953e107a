// The table lookups on a current plan: the one-minute search of the pressure group, the cell
// marks, the lists and the previous-dive texts in two date formats.
#include "PlanFixture.h"
#include "data/DataError.h"
#include "CoreAssembly.h"
#include "store/DeclaredNames.h"

namespace {

// Each test gets a fresh diver in SetUp, and every plan row a test adds belongs to that diver
// through `diver`.
struct CalculationTest : PlanFixture {
    int diver = 0;
    void SetUp() override {
        PlanFixture::SetUp();
        diver = addDiver("Ann", "Diver");
    }
    // Opens a plan row in edit mode as the screen holds it.
    void openPlan(int depth, int bottomTime, const QString& measure = "Metric") {
        // The row is stored with equal time in and time out, and with the given depth and measure;
        // the plan dataset is closed before its parameters change and reopened for this diver's
        // unlogged rows.
        addDive(diver, "2026-07-24 10:00:00", "2026-07-24 10:00:00", depth, "", false, measure);
        Dataset& p = engine->plan();
        p.close();
        p.setParam(Prm::DiverId, diver);
        p.setParam(Prm::Logged, false);
        p.open();
        // Edit mode comes before the values are set; StartPG "N/A" is the value a plan with no
        // earlier dive carries.
        p.edit();
        p.setValue(Fld::BottomTime, bottomTime);
        p.setValue(Fld::StartPG, "N/A");
        // The engine's current measure is kept equal to the row's, so lookups and the plan agree
        // on units.
        engine->state().currentMeasure = measure;
    }
};

// One header line gives the inputs, then each minute tried; the "unable to find" line is counted
// twice because 53 and 54 both miss before 55 hits.
TEST_F(CalculationTest, SearchesUpwardsToTheNextListedTime) {
    openPlan(12, 20);
    trace.clear();
    // 20 min + 33 min RNT = 53: 12 m lists 50 and 55, so 54 and then 55 (group F) are tried.
    engine->calculation().GetPressureGroup("Metric", "21", "12", "53");
    EXPECT_EQ(engine->plan().asString(Fld::PressureGroup), "F");
    EXPECT_TRUE(trace.contains("Dive Plan -> Measure = Metric EANx = 21 Depth = 12 BT = 53"));
    EXPECT_TRUE(trace.contains("Dive Plan -> Trying BT = 54"));
    EXPECT_TRUE(trace.contains("Dive Plan -> Trying BT = 55"));
    EXPECT_FALSE(trace.contains("Dive Plan -> Trying BT = 56"));
    EXPECT_TRUE(trace.contains("Dive Plan -> Using table \"7\""));
    EXPECT_EQ(trace.count("Dive Plan -> Unable to find time for this depth, trying next value"), 2);
}

// The group is preset to "Q" in each case so that a search which finds nothing can be seen to
// leave it untouched.
TEST_F(CalculationTest, SearchLimits) {
    const struct {
        const char* name;
        int depth;
        const char* depthText;
        const char* total;
        const char* lastTried; // nullptr: no minute tried
    } cases[] = {
        // 12 m's longest air time is 70: from 71 the search stops at once.
        {"beyond the depth's longest time", 12, "12", "71", nullptr},
        // depth "0" never searches, although a 0 m cell lists 10.
        {"depth zero", 0, "0", "5", nullptr},
        // 6 m lists 250 minutes, but 219 is never tried.
        {"never 219 minutes", 6, "6", "217", "218"},
    };
    // Every case runs on the same fixture, so each one opens its own plan row and cancels its edit
    // at the end.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        openPlan(c.depth, 20);
        engine->plan().setValue(Fld::PressureGroup, "Q");
        trace.clear();
        engine->calculation().GetPressureGroup("Metric", "21", c.depthText, c.total);
        EXPECT_EQ(engine->plan().asString(Fld::PressureGroup), "Q"); // the group stays as it was
        // Only the "Trying" lines are kept; the last of them is the highest minute the search
        // reached.
        const QStringList tried = trace.filter("Dive Plan -> Trying BT = ");
        if (c.lastTried)
            EXPECT_EQ(tried.last(), QString("Dive Plan -> Trying BT = ") + c.lastTried);
        else
            EXPECT_TRUE(tried.isEmpty());
        // The unsaved edit is dropped before the next case reopens the plan.
        engine->plan().cancel();
    }
}

// A bottom time of 120 minutes leaves the row valid while the total of 101 drives the longest
// search the fixture tables allow.
TEST_F(CalculationTest, WorstSearchReadsOneCellPerMinute) {
    openPlan(6, 120);
    trace.clear();
    // From 101 to the 250-minute cell the search runs to 218 and gives up.
    engine->calculation().GetPressureGroup("Metric", "21", "6", "101");
    // Trying starts one minute above the total, as 54 follows 53 above: 102 to 218 inclusive is
    // 218 - 102 + 1 = 117 lines.
    EXPECT_EQ(trace.filter("Dive Plan -> Trying BT = ").size(), 117);
}

// Each cell carries zero or more marks; the end-pressure-group hint is added for every cell.
TEST_F(CalculationTest, CellMarks) {
    using namespace PlanTexts;
    const struct {
        const char* bt;
        const char* group;
        QStringList warnings;
        bool required;
    } cases[] = {
        {"55", "F", {SafetyStopRequired}, true},
        {"60", "G", {SafetyStopRequired, NoDecoLimit}, false},
        {"70", "H", {SafetyStopRequired, NoDecoLimit, Contingency}, false},
        {"50", "E", {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bt);
        // The warnings table is emptied so that each case sees only the rows its own lookup wrote.
        dm.dbDatabase().execute("DELETE FROM \"Warnings\"");
        openPlan(12, QString(c.bt).toInt());
        // The label flag is cleared first, so the check shows what this lookup set.
        engine->state().lblRequired = false;
        engine->calculation().GetPressureGroup("Metric", "21", "12", c.bt);
        const int id = engine->plan().asInteger(Fld::PlanId);
        QStringList expected = c.warnings;
        expected << EndPressureGroupText(c.group);
        // The expected list is sorted in descending order to match the order warningsOf returns.
        std::sort(expected.begin(), expected.end(), std::greater<QString>());
        EXPECT_EQ(warningsOf(id), expected);
        // The label for "Y" is shown by the mark itself; ShowWarnings shows it for every mark.
        EXPECT_EQ(engine->state().lblRequired, !c.warnings.isEmpty());
        EXPECT_EQ(engine->state().lblLimit, c.warnings.contains(NoDecoLimit));
        EXPECT_EQ(engine->state().lblContingency, c.warnings.contains(Contingency));
        engine->plan().cancel();
    }
}

// A bottom time of 0 clears a group that was already set, and leaves exactly one warning.
TEST_F(CalculationTest, NoBottomTimeEmptiesTheGroup) {
    openPlan(12, 0);
    engine->plan().setValue(Fld::PressureGroup, "C");
    engine->calculation().GetPressureGroup("Metric", "21", "12", "0");
    EXPECT_EQ(engine->plan().asString(Fld::PressureGroup), "");
    EXPECT_EQ(warningsOf(engine->plan().asInteger(Fld::PlanId)),
              QStringList({PlanTexts::BottomTimeNotSelected}));
}

// The table set must be on the plan row, because every list below is drawn from that set.
TEST_F(CalculationTest, ListsFromTheTables) {
    openPlan(12, 0);
    engine->plan().setValue(Fld::DiveTableOrgId, PlanFixtureData::SetId);
    engine->calculation().BuildEANxList("Metric");
    EXPECT_EQ(engine->state().cmbEANx, QStringList({"21", "32"}));
    engine->calculation().BuildEANxList("Imperial");
    EXPECT_EQ(engine->state().cmbEANx, QStringList({"21"}));
    engine->calculation().BuildDepths("Metric", "21");
    // The depths are in numeric order: as text, "12" would sort before "6".
    EXPECT_EQ(engine->state().cmbDepths, QStringList({"0", "6", "12", "18", "31", "42"})); // numeric order
    engine->calculation().BuildDepths("Imperial", "21");
    EXPECT_EQ(engine->state().cmbDepths, QStringList({"40", "90", "101"}));
    engine->calculation().BuildBottomTimes("Metric", "32", "12");
    EXPECT_EQ(engine->state().cmbBT, QStringList({"40"}));
    EXPECT_EQ(engine->calculation().MaxTimeForDepth(12, "M"), 70);
    EXPECT_EQ(engine->calculation().MaxTimeForDepth(101, "I"), 20);
    // A depth with no cell of its own, such as 13 m, gives 0 rather than the time of the next
    // listed depth.
    EXPECT_EQ(engine->calculation().MaxTimeForDepth(13, "M"), 0);
    // An inactive cell is invisible to every lookup.
    rdp.dbRDP().execute("UPDATE \"RDPDiveMatrix\" SET \"Active\" = 0 WHERE \"Depth\" = 101");
    engine->calculation().BuildDepths("Imperial", "21");
    EXPECT_EQ(engine->state().cmbDepths, QStringList({"40", "90"}));
}

TEST_F(CalculationTest, BuildingTheMixListFailsWithItsMessage) {
    openPlan(12, 0);
    // Renaming the matrix table makes the mix query fail, so BuildEANxList must throw a DataError
    // with its own message.
    rdp.dbRDP().execute("ALTER TABLE \"RDPDiveMatrix\" RENAME TO \"Gone\"");
    try {
        engine->calculation().BuildEANxList("Metric");
        FAIL() << "no error";
    } catch (const DataError& e) {
        EXPECT_EQ(e.message(), PlanTexts::UnableToBuildEANx);
    }
}

// The previous-dive texts are written in the user's date format and read back in it, so the
// interval is the same whatever the format.
TEST(PreviousDiveTexts, ReadBackInEachDateFormat) {
    // The date format is fixed when the engine is built, so each case builds its own folder,
    // stores and engine instead of using the fixture.
    const struct {
        const char* format;
        const char* shown;
    } cases[] = {{"DD/MM/YYYY", "24/07/2026 09:28:00"},
                 {"MM/DD/YYYY", "07/24/2026 09:28:00"},
                 {"DD.MM.YYYY", "24.07.2026 09:28:00"},
                 {"YYYY-MM-DD", "2026-07-24 09:28:00"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        TempAppFolder folder;
        TdtmRDP rdp;
        TdtmMain dm{rdp};
        AddCoreDatasets(dm);
        RecordingUi ui;
        // The stores are connected before the fixture tables go into the RDP store.
        dm.ConnectStores(folder.paths(), folder.settings());
        PlanFixtureData::InsertTables(rdp.dbRDP());
        DivePlanEngine engine(dm, ui, LocaleFormats::FromShortDateFormat(c.format));
        // On this fresh store the diver is the first row, so the plan rows below refer to DiverId
        // 1.
        dm.dbDatabase().execute("INSERT INTO \"Divers\" (\"FirstName\", \"LastName\", \"FullName\", "
                                "\"DiveTableOrgId\", \"Active\") "
                                "VALUES ('Ann', 'Diver', 'Ann Diver', 7, 1)");
        // This is the logged dive, out at 09:28 with group D; it supplies the "last logged" texts.
        dm.dbDatabase().execute(
            "INSERT INTO \"EPlan\" (\"DiverId\", \"TimeIn\", \"TimeOut\", \"Depth\", \"PressureGroup\", "
            "\"Logged\", "
            "\"Measure\", \"DiveTableOrgId\", \"SeqNo\", \"EANx\") VALUES (1, '2026-07-24 09:00:00', "
            "'2026-07-24 09:28:00', 18, 'D', 1, 'Metric', 7, 1, '21')");
        // This is the unlogged plan at 10:00, whose interval is measured from the logged dive.
        dm.dbDatabase().execute(
            "INSERT INTO \"EPlan\" (\"DiverId\", \"TimeIn\", \"TimeOut\", \"Depth\", \"BottomTime\", "
            "\"Logged\", "
            "\"Measure\", \"DiveTableOrgId\", \"EANx\", \"IgnoreRDP\") VALUES (1, '2026-07-24 10:00:00', "
            "'2026-07-24 10:10:00', 12, 10, 0, 'Metric', 7, '21', 0)");
        // Switching to the diver fills the previous-dive texts and recalculates the current plan.
        engine.SwitchDiver(1, "Ann Diver");
        EXPECT_EQ(engine.state().edtLastLogged, c.shown);
        EXPECT_EQ(engine.state().edtLastLogPG, "PG:D");
        EXPECT_EQ(engine.state().edtLastLogDepth, "18 M");
        // No earlier unlogged plan precedes this one, so the planned texts show "N/A" and "PG -".
        EXPECT_EQ(engine.state().edtLastPlanned, "N/A");
        EXPECT_EQ(engine.state().edtLastPlanPG, "PG -");
        // 09:28 to 10:00: 32 min, from D the credit row 31-90 gives C.
        EXPECT_EQ(engine.plan().asInteger(Fld::SurfaceIntMins), 32);
        EXPECT_EQ(engine.plan().asString(Fld::StartPG), "C");
    }
}

} // namespace
