// The equipment screen without widgets, on the demo register: the diver choice, a diver's
// lists, the add-equipment dialog, the save and the recommendation that follows every edit.
// Demo suit rows used below: wetsuit type 2 is 3 lb per 100 lb plus 1, type 3 is 5 plus 2;
// drysuit type 1 is 4 plus 6, type 3 is 8 plus 10.
#include "records/EquipmentEngine.h"
#include "CoreAssembly.h"
#include "TestSupport.h"
#include "base/Trace.h"
#include "data/Dataset.h"
#include "schedule/Reports.h"
#include "store/MainDataModule.h"
#include "store/RDPDataModule.h"
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include "store/DeclaredNames.h"

namespace {

// Keys and full names as the demo register holds them; the tests compare against these exact
// pairs.
const DiverEntry kMaria{2, "Maria Cosmo"};
const DiverEntry kAnna{6, "Anna Lindqvist"}; // no equipment lists
const DiverEntry kPeter{7, "Peter Walsh"};   // inactive

struct EquipmentEngineTest : ::testing::Test {
    TempAppFolder folder{true, true};
    RecordingUi ui;
    SharedState shared;
    std::unique_ptr<TdtmRDP> rdp;
    std::unique_ptr<TdtmMain> dm;
    std::unique_ptr<EquipmentEngine> engine;
    QStringList traces;

    void SetUp() override {
        start();
        // The sink is installed after start(), so only lines from the test's own steps are
        // collected. TearDown removes it so that nothing later writes into a destroyed fixture.
        SetTraceSink([this](const QString& line) { traces << line; });
    }
    void TearDown() override { SetTraceSink({}); }

    // A fresh program on the same stores.
    void start() {
        // The engine is released before the main module it uses, and the main module before the
        // RDP module it holds a reference to.
        engine.reset();
        dm.reset();
        rdp = std::make_unique<TdtmRDP>();
        dm = std::make_unique<TdtmMain>(*rdp);
        AddCoreDatasets(*dm);
        // Settings are loaded from the folder again, so a restart reads what the previous program
        // saved.
        dm->ConnectStores(folder.paths(), StoreSettings::Load(folder.paths().applicationFolder()));
        engine = std::make_unique<EquipmentEngine>(*dm, shared, ui);
    }
    void open() {
        // Tracking is off only while this scope lasts, that is, while the lists open and the
        // current diver is selected.
        DiverTrackingOff off(shared);
        engine->OpenLists();
        engine->SelectCurrentDiver();
    }
    static QStringList names(const QVector<DiverEntry>& list) {
        QStringList n;
        for (const DiverEntry& d : list)
            n << d.name;
        return n;
    }
    // Edits the equipment row without posting, so each step sees the engine recompute from an
    // unsaved edit.
    void set(const char* field, const QVariant& value) {
        Dataset& e = engine->equipment();
        e.edit();
        e.setValue(FieldKey(field), value);
    }
};

// The choice lists active divers by first name. With no current diver in the list, the controls
// stay disabled.
TEST_F(EquipmentEngineTest, ActiveOrInactiveDiversByFirstName) {
    open();
    const EquipmentState& s = engine->state();
    EXPECT_EQ(names(s.cmbDiver), (QStringList{"Ahmed Hassan", "Anna Lindqvist", "John Smith", "Maria Cosmo",
                                              "Sarah Jones", "Tom Baker"}));
    EXPECT_FALSE(s.controlsEnabled);

    // Unchecking active-only lists only inactive divers and is copied into the shared state;
    // choosing one of them gives no message.
    engine->HideDiversClicked(false);
    EXPECT_EQ(names(s.cmbDiver), QStringList{"Peter Walsh"});
    EXPECT_FALSE(shared.activeDiversOnly);
    engine->ChooseDiver(s.cmbDiver.first());
    EXPECT_EQ(s.selectedDiverId, kPeter.id);
    EXPECT_TRUE(ui.said.isEmpty()) << ui.said.join('\n').toStdString();

    engine->HideDiversClicked(true);
    EXPECT_TRUE(shared.activeDiversOnly);
    EXPECT_FALSE(names(s.cmbDiver).contains("Peter Walsh"));
}

// Typing matches any part of the full name, ignoring case, among active divers only.
TEST_F(EquipmentEngineTest, TypingNarrowsTheDiverChoice) {
    open();
    struct Case {
        const char* typed;
        QStringList shown;
    };
    const Case cases[] = {
        {"sm", {"John Smith", "Maria Cosmo"}}, // anywhere in the name
        {"CO", {"Maria Cosmo"}},
        {"a", {"Ahmed Hassan", "Anna Lindqvist", "Maria Cosmo", "Sarah Jones", "Tom Baker"}},
        {"walsh", {}}, // inactive
        {"Tom Baker", {"Tom Baker"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        engine->SearchDivers(c.typed);
        EXPECT_EQ(names(engine->state().diverMatches).join(", ").toStdString(),
                  c.shown.join(", ").toStdString());
    }
}

// Opening with a current diver shows that diver's first list and its recommendation, and the
// weight caption names the list's unit.
TEST_F(EquipmentEngineTest, OpeningShowsTheCurrentDiversLists) {
    shared.setCurrentDiver(kMaria.id, kMaria.name);
    open();
    const EquipmentState& s = engine->state();
    EXPECT_EQ(s.diverText, kMaria.name);
    EXPECT_EQ(s.selectedDiverId, kMaria.id);
    EXPECT_TRUE(s.controlsEnabled);
    EXPECT_FALSE(s.saveDialogShown);
    EXPECT_EQ(engine->equipment().asString(Fld::EquipmentName), "Hire kit");
    // Wetsuit type 2, 130 lb, pounds: 3 x 1 + 1 + 5.
    EXPECT_EQ(s.lblSuggestWeight, "9 Lbs");
    EXPECT_EQ(s.lblDiveWeight, "Dive Weight Lbs");
    EXPECT_TRUE(traces.contains("Equipment -> Load Divers Equipment"));
    // Tracking is off during the opening: the current diver is not rewritten.
    EXPECT_FALSE(traces.contains("Equipment -> Diver changed to Maria Cosmo 2"));
}

// When the current diver is not in the active list, the first listed diver becomes current, but
// the diver box stays empty and the controls stay disabled.
TEST_F(EquipmentEngineTest, CurrentDiverOutsideTheListFallsBackToTheFirst) {
    shared.setCurrentDiver(kPeter.id, kPeter.name);
    open();
    EXPECT_TRUE(engine->state().diverText.isEmpty());
    EXPECT_FALSE(engine->state().controlsEnabled);
    EXPECT_EQ(shared.currentDiverId, 5);
    EXPECT_EQ(shared.currentDiverName, "Ahmed Hassan");
    EXPECT_TRUE(traces.contains("Main -> Did not find diver, using first found Ahmed Hassan 5"));
}

// Choosing a diver, by entry or by exact name, makes that diver current, traces the change, and
// recomputes the recommendation in the list's unit.
TEST_F(EquipmentEngineTest, ChoosingADiverMakesHimCurrent) {
    open();
    engine->ChooseDiver({4, "Tom Baker"});
    EXPECT_EQ(shared.currentDiverId, 4);
    EXPECT_TRUE(traces.contains("Equipment -> Diver changed to Tom Baker 4"));
    // Drysuit type 3 with heavy garments, 200 lb, pounds: 9 + 8 x 2 + 10 + 7.
    EXPECT_EQ(engine->state().lblSuggestWeight, "42 Lbs");

    engine->ChooseDiverByName("John Smith");
    EXPECT_EQ(engine->state().selectedDiverId, 1);
    // Wetsuit type 3, 180 lb, kilograms: 5 + 2 + 6 = 13 lb, 5.85.
    EXPECT_EQ(engine->state().lblSuggestWeight, "6 Kg");
    EXPECT_EQ(engine->state().lblDiveWeight, "Dive Weight Kg");
}

// A name that matches no diver gives one warning, closes the equipment list and disables the
// controls.
TEST_F(EquipmentEngineTest, UnknownNameIsRefused) {
    open();
    engine->ChooseDiver(kMaria);
    ASSERT_TRUE(engine->state().controlsEnabled);
    engine->ChooseDiverByName("Nobody Here");
    EXPECT_EQ(ui.said, QStringList{"warning: Unable to show diver equipment"});
    EXPECT_FALSE(engine->equipment().isOpen());
    EXPECT_FALSE(engine->state().controlsEnabled);
}

TEST_F(EquipmentEngineTest, DiverWithoutANameIsListedButCannotBeOpened) {
    Dataset& d = dm->ds(Qry::qryDivers);
    // The divers dataset is reopened on active customers with no filter, so the appended row goes
    // into an open list.
    d.close();
    d.setParam(Prm::ActiveDiver, true);
    d.setParam(Prm::ShowStaff, false);
    d.setParam(Prm::Filter, "");
    d.open();
    d.append();
    d.setValue(Fld::FirstName, "Aaron");
    d.setValue(Fld::FullName, "");
    d.setValue(Fld::Active, true);
    d.setValue(Fld::Staff, false);
    d.post();
    open();
    const EquipmentState& s = engine->state();
    ASSERT_FALSE(s.cmbDiver.isEmpty());
    EXPECT_EQ(s.cmbDiver.first().name, ""); // Aaron comes first by first name
    engine->ChooseDiver(s.cmbDiver.first());
    EXPECT_EQ(ui.said, QStringList{"warning: Unable to show diver equipment"});
    EXPECT_FALSE(s.controlsEnabled);
    EXPECT_FALSE(s.saveDialogShown);
}

// A diver without lists gets a new row in insert mode and the add dialog. Closing the dialog drops
// the row; saving posts a list tied to that diver and enables the controls.
TEST_F(EquipmentEngineTest, DiverWithoutListsStartsOneWithTheDialog) {
    open();
    engine->ChooseDiver(kAnna);
    const EquipmentState& s = engine->state();
    ASSERT_TRUE(s.saveDialogShown);
    EXPECT_FALSE(s.controlsEnabled);
    EXPECT_EQ(engine->equipment().state(), Dataset::State::Insert);

    // Closing the dialog drops the row.
    engine->SaveDialogClosed();
    EXPECT_FALSE(s.saveDialogShown);
    EXPECT_TRUE(engine->equipment().isEmpty());

    engine->ChooseDiver(kAnna);
    ASSERT_TRUE(s.saveDialogShown);
    engine->equipment().setValue(Fld::EquipmentName, "Beach kit");
    ASSERT_TRUE(engine->SaveNewEquipment("Beach kit"));
    EXPECT_FALSE(s.saveDialogShown);
    EXPECT_TRUE(s.controlsEnabled);
    Dataset& e = engine->equipment();
    EXPECT_EQ(e.recordCount(), 1);
    EXPECT_EQ(e.asString(Fld::EquipmentName), "Beach kit");
    EXPECT_EQ(e.asInteger(Fld::DiverId), kAnna.id);
    EXPECT_TRUE(traces.contains("Save Equipment -> Save"));
}

// Each step edits one field of the chosen list and checks the label, its reason and the caption.
// With both suits ticked, or a drysuit type that has no demo row or no type at all, the label is
// empty with a reason. The caption still follows the unit in those cases.
TEST_F(EquipmentEngineTest, RecommendationFollowsEveryEdit) {
    open();
    engine->ChooseDiver(kMaria); // wetsuit type 2, 130 lb, pounds: 9 Lbs
    struct Step {
        const char* field;
        QVariant value;
        const char* shown;
        QString reason; // the tooltip of an empty recommendation
        const char* caption;
    };
    const QString both = Ballast::BothSuitsReason();
    const QString noType = Ballast::NoSuitTypeReason();
    // Where no weight can be recommended the label is empty with the reason, never the weight
    // the list showed before (in whatever unit).
    const Step steps[] = {
        {"SaltWater", true, "12 Lbs", "", "Dive Weight Lbs"},     // + 3
        {"BodyWeight", 200, "17 Lbs", "", "Dive Weight Lbs"},     // 3 x 2 + 1 + 7 + 3
        {"BodyWeight", 199, "14 Lbs", "", "Dive Weight Lbs"},     // 3 x 1 + 1 + 7 + 3
        {"WeightType", "Kg", "6 Kg", "", "Dive Weight Kg"},       // 14 x 0.45 = 6.3
        {"WeightType", QVariant(), "6 Kg", "", "Dive Weight Kg"}, // no unit: kilograms
        {"DrySuit", true, "", both, "Dive Weight Kg"},            // both suits
        {"DrySuitType", 1, "", both, "Dive Weight Kg"},           // still both
        {"WeightType", "Lbs", "", both, "Dive Weight Lbs"},       // another unit, still both
        {"WeightType", "Kg", "", both, "Dive Weight Kg"},
        {"Wetsuit", false, "9 Kg", "", "Dive Weight Kg"},            // drysuit 4 x 1 + 6 + 7 + 3 = 20 lb
        {"HeavyUnderGarments", true, "13 Kg", "", "Dive Weight Kg"}, // + 9 = 29 lb, 13.05
        {"DrySuitType", 99, "", noType, "Dive Weight Kg"},           // a type without a row
        {"DrySuitType", QVariant(), "", noType, "Dive Weight Kg"},   // no type chosen
        {"DrySuit", false, "6 Kg", "", "Dive Weight Kg"},            // no suit, heavy garments ignored: 14 lb
    };
    for (const Step& st : steps) {
        SCOPED_TRACE(std::string(st.field) + " = " + st.value.toString().toStdString());
        set(st.field, st.value);
        EXPECT_EQ(engine->state().lblSuggestWeight.toStdString(), st.shown);
        EXPECT_EQ(engine->state().lblSuggestWeightReason, st.reason);
        EXPECT_EQ(engine->state().lblDiveWeight.toStdString(), st.caption);
    }
    // The both-suits steps also leave this trace line.
    EXPECT_TRUE(
        traces.contains("Equipment -> Possible attempt to calc buoyancy with BOTH wetsuit and drysuit. "
                        "Supressing error"));
}

// Saved edits come back after the whole program is rebuilt on the same folder, so they reached the
// store and were not only kept in memory.
TEST_F(EquipmentEngineTest, SavedListsComeBackAfterARestart) {
    open();
    engine->ChooseDiver(kMaria);
    set("BodyWeight", 175);
    set("Notes", "Bring the 5 mm hood");
    engine->Save();
    EXPECT_EQ(ui.said.last(), "information: Saved Equipment Information");

    start();
    shared.setCurrentDiver(kMaria.id, kMaria.name);
    open();
    Dataset& e = engine->equipment();
    EXPECT_EQ(e.asInteger(Fld::BodyWeight), 175);
    EXPECT_EQ(e.asString(Fld::Notes), "Bring the 5 mm hood");
    EXPECT_EQ(e.asInteger(Fld::DiverId), kMaria.id);
}

// Nine costs of 0.10 with no additional cost are saved and printed. The total must read exactly
// 0.90, both in the print query and in the report.
TEST_F(EquipmentEngineTest, NineCostsOfTenCentsTotalExactly) {
    open();
    engine->ChooseDiver(kMaria);
    for (const char* cost : {"MaskCost", "RegCost", "FinsCost", "SnorkelCost", "BCDCost", "CylinderCost",
                             "WetsuitCost", "DrySuitCost", "DiveComputerCost"})
        set(cost, "0.10");
    set("AdditionalCosts", "0");
    engine->Save();
    int printed = 0;
    ReportDocument doc;
    // The callback receives the key of the list being printed, and the test builds the report from
    // that key.
    EXPECT_TRUE(engine->Print([&](int id) {
        printed = id;
        doc = BuildEquipmentReport(*dm, id);
    }));
    EXPECT_EQ(printed, engine->equipment().asInteger(Fld::EquipmentId));
    EXPECT_EQ(dm->ds(Qry::qryPrintEquipment).asString(Fld::TotalCost), "0.90");
    // The report's second block ends with the total, in its fourth column, followed by the
    // currency.
    EXPECT_EQ(doc.blocks.at(1).rows.last().at(3), "0.90 USD");
}

TEST_F(EquipmentEngineTest, PrintFailureIsReported) {
    open();
    // With no diver chosen, Print returns false and reports one error.
    EXPECT_FALSE(engine->Print([](int) {}));
    EXPECT_EQ(ui.said, QStringList{"error: Unable to print the equipment profile"});
}

} // namespace

namespace {

// A list deleted by another workstation after it was shown: the report's rows cannot be read,
// so the user is told instead of getting an empty report. A fault that is not the data
// layer's is not hidden behind that message.
TEST_F(EquipmentEngineTest, PrintOfAListThatCannotBeReadIsReportedAndAFaultGoesThrough) {
    // The shown list is deleted straight from the store. Print then returns false with the usual
    // error, and built stays 0 because the report is never completed.
    open();
    engine->ChooseDiver(kMaria);
    ASSERT_GE(engine->equipment().recNo(), 0);
    const int shown = engine->equipment().asInteger(Fld::EquipmentId);
    dm->dbDatabase().execute("DELETE FROM \"Equipment\" WHERE \"EquipmentId\" = :Id", {{"Id", shown}});
    ui.said.clear();
    int built = 0;
    EXPECT_FALSE(engine->Print([&](int id) {
        BuildEquipmentReport(*dm, id);
        ++built;
    }));
    EXPECT_EQ(built, 0);
    EXPECT_EQ(ui.said, QStringList{"error: Unable to print the equipment profile"});

    ui.said.clear();
    // A std::logic_error thrown from the callback reaches the caller and adds no message.
    EXPECT_THROW(engine->Print([](int) { throw std::logic_error("a fault"); }), std::logic_error);
    EXPECT_TRUE(ui.said.isEmpty()) << ui.said.join('\n').toStdString();
}

} // namespace
