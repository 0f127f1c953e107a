/*
 * Tests the dive calendar, boat plan and emergency engines against the records that
 * SeedReportRecords puts in a fresh ReportStore. Each test builds an engine over store.dm, calls
 * Open with a day, then drives it with BoatChanged, DaySelected, SelectItem or DiverClicked, and
 * checks the engine's state(), its underlying Dataset and the trace lines caught in SetUp.
 * RecordingUi keeps every message the engines show in ui.said, so tests can assert on warnings or
 * on silence. The placeholder picture is written to the store's folder before any engine runs, so
 * engines that fall back to it load that file.
 */
#include "ReportFixture.h"
#include "base/Trace.h"
#include "data/DataError.h"
#include "schedule/BoatPlanRules.h"
#include "schedule/DiveCalendar.h"
#include "schedule/DivePhotos.h"
#include "schedule/EmergencyInfo.h"
#include "schedule/ReportTexts.h"
#include "store/DeclaredNames.h"

namespace {

// The fixture's records (see ReportFixture.h), on the boat "Sea Eagle":
//   Anna Borg    5 March 09:00-09:50, two warnings, incident notes
//   Olga Abela   5 March 11:00, an inactive diver
//   Mario Zammit 5 March 14:00, logged;  5 March 23:59 (the last minute of the 5th)
struct ScheduleEngines : ::testing::Test {
    // gtest builds a new fixture for every test, so each test starts from its own store and seeded
    // records.
    ReportStore store;
    // Must stay declared after store: members are built in declaration order, and seeding needs
    // the store to exist.
    ReportRecords rec = SeedReportRecords(store);
    RecordingUi ui;
    // Collects every line the trace sink receives; tests only check that a line is present, not
    // the order.
    QStringList trace;
    QImage placeholder;
    // The fixture's busy day: every seeded dive starts on it.
    const QDate day5{2026, 3, 5};

    void SetUp() override {
        // The lambda captures this fixture, which is why TearDown installs an empty sink again.
        SetTraceSink([this](const QString& l) { trace << l; });
        // A placeholder of its own colour, so the tests can tell it from a diver's picture.
        QImage img(40, 30, QImage::Format_RGB32);
        // A solid green that no diver picture in the fixture uses, so equality with it means the
        // fallback was taken.
        img.fill(QColor(0, 200, 0));
        // A fatal failure inside SetUp skips the test body, so no test runs against a missing
        // placeholder.
        ASSERT_TRUE(img.save(store.folder.paths().noImagePath(), "JPEG"));
        // Compared through LoadPicture rather than against img, because JPEG saving changes pixel
        // values and only a picture read back the same way will match.
        placeholder = LoadPicture(store.folder.paths().noImagePath());
    }
    void TearDown() override { SetTraceSink({}); }

    // Item texts in the order the engine keeps them, so a comparison also checks that order.
    static QStringList texts(const QList<DayPlanItem>& items) {
        QStringList t;
        for (const DayPlanItem& i : items)
            t << i.text;
        return t;
    }
    void setDiverImage(int diver, const QVariant& path) {
        Dataset& d = store.table(MainSchema::Divers());
        // Walks every row and edits each one whose id matches; an unknown id changes nothing.
        for (d.first(); !d.eof(); d.next())
            if (d.asInteger(Fld::AutoDiverId) == diver) {
                d.edit();
                d.setValue(Fld::DiverImage, path);
                d.post();
            }
    }
    // The stored incident notes of a plan, read afresh.
    QString storedIncident(int plan) {
        // Reads the table again rather than the engine's dataset, so only values actually posted
        // are seen.
        Dataset& p = store.table(MainSchema::EPlan());
        for (p.first(); !p.eof(); p.next())
            if (p.asInteger(Fld::PlanId) == plan)
                return p.asString(Fld::Incident);
        // A text no notes field holds, so a vanished plan fails the comparison visibly.
        return "<no plan>";
    }
};

// With no boat chosen, picking a day moves both dates but never opens the calendar dataset.
TEST_F(ScheduleEngines, CalendarDayBeforeAnyBoatLoadsNothing) {
    DiveCalEngine cal(store.dm);
    cal.Open(QDate(2026, 3, 1));
    // The stores' list order, not sorted by name.
    EXPECT_EQ(cal.state().cmbBoats, (QStringList{"Shore Dive", "Pool Session", "Sea Eagle"})); // list order
    EXPECT_TRUE(cal.state().boatName.isEmpty());
    EXPECT_EQ(cal.state().plannerDay, QDate(2026, 3, 1));
    cal.DaySelected(day5);
    EXPECT_EQ(cal.state().plannerDay, day5);
    EXPECT_EQ(cal.state().plannedDate, day5);
    EXPECT_FALSE(cal.calendar().isOpen());
    EXPECT_TRUE(cal.state().items.isEmpty());
    EXPECT_FALSE(cal.state().detailsVisible);
    EXPECT_TRUE(trace.contains("Dive Calendar -> Check Calendar Items"));
}

// Every plan of the boat on the day appears, whether or not it is logged and whatever the diver's
// Active flag is.
TEST_F(ScheduleEngines, CalendarShowsEveryPlanOfTheBoatOnTheDay) {
    struct Case {
        QDate day;
        QStringList divers; // by diver name
        bool details;
    } cases[] = {
        // Logged dives and inactive divers stay on the calendar; the dive at 23:59 (no time out)
        // is a moment of the 5th only.
        {day5, {"Anna Borg", "Mario Zammit", "Mario Zammit", "Olga Abela"}, true},
        {QDate(2026, 3, 6), {}, false},
        {QDate(2026, 3, 7), {}, false},
        {QDate(2026, 3, 4), {}, false},
    };
    DiveCalEngine cal(store.dm);
    cal.Open(QDate(2026, 3, 1));
    // The boat is set once; each DaySelected below reloads that boat's items for the new day.
    cal.BoatChanged("Sea Eagle");
    EXPECT_TRUE(trace.contains("Dive Calendar -> Boat Change"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.day.toString(Qt::ISODate).toStdString());
        cal.DaySelected(c.day);
        EXPECT_EQ(texts(cal.state().items), c.divers);
        EXPECT_EQ(cal.state().detailsVisible, c.details);
        // With no items there is no selection, shown as plan id 0.
        if (!c.details) {
            EXPECT_EQ(cal.state().selectedPlanId, 0);
            continue;
        }
        // The first item is selected and its plan is the current row.
        EXPECT_EQ(cal.state().selectedPlanId, cal.state().items.first().key);
        // The selected plan id and the dataset's current row must agree, or the details panel
        // would show another dive.
        EXPECT_EQ(cal.calendar().asInteger(Fld::PlanId), cal.state().selectedPlanId);
    }
}

TEST_F(ScheduleEngines, CalendarSelectionMakesThePlanCurrentWithItsPicture) {
    DiveCalEngine cal(store.dm);
    cal.Open(day5);
    cal.BoatChanged("Sea Eagle");
    // Fatal here, because every field check below reads the current row.
    ASSERT_EQ(cal.state().selectedPlanId, rec.plan);
    EXPECT_EQ(cal.calendar().asString(Fld::SiteName), "Blue Hole");
    EXPECT_EQ(cal.calendar().asString(Fld::Captain), "Joe Camilleri");
    EXPECT_EQ(cal.calendar().asString(Fld::CourseDesc), "Enriched Air Diver");
    EXPECT_EQ(cal.state().diverPicture, LoadPicture(rec.diverPicture));
    EXPECT_TRUE(trace.contains("Data -> Calendar Data Changed"));

    // Choosing another item moves the current row and reloads the picture for that row's diver.
    cal.SelectItem(rec.buddyPlan);
    EXPECT_EQ(cal.state().selectedPlanId, rec.buddyPlan);
    EXPECT_EQ(cal.calendar().asString(Fld::DiverName), "Mario Zammit");
    EXPECT_EQ(cal.state().diverPicture, placeholder); // Mario has no picture

    // Anna's and Mario's morning dives are apart; the items of the day keep one lane each.
    for (const DayPlanItem& i : cal.state().items)
        EXPECT_EQ(i.lanes, 1) << i.text.toStdString();
}

// A null, empty or one-character path and a file that does not exist all fall back to the
// placeholder; only a readable picture is shown.
TEST_F(ScheduleEngines, PlaceholderForAShortOrUnreadablePicturePath) {
    struct Case {
        const char* name;
        QVariant path;
        bool own;
    } cases[] = {{"null", QVariant(), false},
                 {"empty", QString(), false},
                 {"one character", QString("a"), false},
                 {"missing file", store.missingPath(), false},
                 {"a picture", rec.diverPicture, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Written before the engines are built, and each case builds new engines, so every case
        // reads the path it set.
        setDiverImage(rec.diver, c.path);
        DiveCalEngine cal(store.dm);
        cal.Open(day5);
        cal.BoatChanged("Sea Eagle");
        ASSERT_EQ(cal.state().selectedPlanId, rec.plan);
        // The calendar and the emergency screen must agree on when to use the fallback.
        EXPECT_EQ(cal.state().diverPicture == placeholder, !c.own);

        EmergencyEngine em(store.dm, ui);
        em.Open(day5);
        em.DiverClicked("Anna Borg");
        EXPECT_EQ(em.state().diverPicture == placeholder, !c.own);
    }
}

TEST_F(ScheduleEngines, CalendarPrintHeader) {
    DiveCalEngine cal(store.dm);
    cal.Open(day5);
    cal.BoatChanged("Sea Eagle");
    // The date follows the locale passed in: the UK format gives day/month/year, 05/03/2026.
    EXPECT_EQ(cal.PrintHeader(QLocale(QLocale::English, QLocale::UnitedKingdom)),
              "ZelmarSoftware - Dive Calendar for 05/03/2026 for - Sea Eagle");
    EXPECT_TRUE(trace.contains("Dive Calendar -> Print"));
}

TEST_F(ScheduleEngines, BoatPlanListsActiveUnloggedDiversOfTheDay) {
    struct Case {
        QDate day;
        QString boat;
        QStringList divers; // empty: the warning
    } cases[] = {
        // Olga (inactive) and Mario's logged dive are left out; the 23:59 dive is the 5th's.
        {day5, "Sea Eagle", {"Anna Borg", "Mario Zammit"}},
        {QDate(2026, 3, 6), "Sea Eagle", {}},
        {QDate(2026, 3, 7), "Sea Eagle", {}},
        {day5, "", {}}, // no boat to choose
    };
    // The chosen boat index starts at 0 and the chosen day is the one Open received.
    BoatPlanEngine engine(store.dm, ui);
    engine.Open(QDate(2026, 3, 1));
    EXPECT_EQ(engine.state().lstBoats, (QStringList{"Shore Dive", "Pool Session", "Sea Eagle"}));
    EXPECT_EQ(engine.state().selectedBoat, 0);
    EXPECT_EQ(engine.state().chosenDay, QDate(2026, 3, 1));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.day.toString(Qt::ISODate).toStdString() + " " + c.boat.toStdString());
        // Cleared per case so each expectation sees only what this case's Print said.
        ui.said.clear();
        engine.DaySelected(c.day);
        QList<ReportDocument> printed;
        // Print gets the boat name and a sink for the finished report; its result says whether a
        // report was produced.
        const bool ran = engine.Print(c.boat, [&](const ReportDocument& r) { printed << r; });
        EXPECT_EQ(ran, !c.divers.isEmpty());
        // The boat plan query is closed after Print whether or not it found divers.
        EXPECT_FALSE(store.dm.ds(Qry::qryBoatPlan).isOpen());
        if (c.divers.isEmpty()) {
            EXPECT_EQ(ui.said, QStringList{"warning: There are no divers for that boat on that date"});
            EXPECT_TRUE(printed.isEmpty());
            continue;
        }
        EXPECT_TRUE(ui.said.isEmpty());
        ASSERT_EQ(printed.size(), 1);
        QStringList names;
        // Names from all blocks in order, so the check covers both membership and sheet order.
        for (const ReportBlock& b : printed.first().blocks)
            for (const QStringList& row : b.rows)
                names << row.first();
        EXPECT_EQ(names, c.divers);
        EXPECT_EQ(printed.first().orientation, QPageLayout::Landscape);
    }
    EXPECT_TRUE(trace.contains("Select Boat Plan -> Print Boat Plan"));
    EXPECT_TRUE(trace.contains("Select Boat Plan -> Calendar Selection"));
}

// The emergency info table is used as one row: edited if present, appended if empty.
TEST_F(ScheduleEngines, EmergencyOpeningListsActiveDiversAndTheNumbers) {
    Dataset& info = store.table(MainSchema::EmergencyInfo());
    if (info.isEmpty())
        info.append();
    else
        info.edit();
    info.setValue(Fld::EmergencyInfo, "Call the coast guard first");
    info.setValue(Fld::EmergencyTel1, "112");
    info.setValue(Fld::EmergencyTel2, "+356 2123 0000");
    // With the third number null, Open's result joins only the first two: "112 - +356 2123 0000",
    // with no trailing separator.
    info.setValue(Fld::EmergencyTel3, QVariant());
    info.post();
    EmergencyEngine em(store.dm, ui);
    EXPECT_EQ(em.Open(day5), "112 - +356 2123 0000");
    EXPECT_EQ(em.state().memInstructions, "Call the coast guard first");
    EXPECT_EQ(em.state().chosenDay, day5);
    // The list is copied, sorted without regard to case, and compared with itself, so it must
    // already be in that order.
    QStringList expected = em.state().lstDivers;
    EXPECT_FALSE(expected.contains("Olga Abela"));
    for (const char* d : {"Anna Borg", "Karl Vella", "Mario Zammit"})
        EXPECT_TRUE(expected.contains(d)) << d;
    std::sort(expected.begin(), expected.end(),
              [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    EXPECT_EQ(em.state().lstDivers, expected);
    // The picture stays hidden until a diver is clicked.
    EXPECT_FALSE(em.state().imgDiverVisible);
}

TEST_F(ScheduleEngines, EmergencyShowsTheDiversDivesOfTheChosenDay) {
    struct Case {
        const char* diver;
        QDate day;
        QList<int> plans; // in row order
    } cases[] = {
        {"Anna Borg", day5, {rec.plan}},
        // The logged dive is shown like a planned one; the 23:59 dive is the 5th's only.
        {"Mario Zammit", day5, {}}, // filled below: two dives
        {"Mario Zammit", QDate(2026, 3, 6), {}},
        {"Anna Borg", QDate(2026, 3, 6), {}},
    };
    // Opened on a day with no dives; each case then picks its own day before clicking.
    EmergencyEngine em(store.dm, ui);
    em.Open(QDate(2026, 3, 1));
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.diver) + " " + c.day.toString(Qt::ISODate).toStdString());
        em.DaySelected(c.day);
        em.DiverClicked(c.diver);
        Dataset& e = em.emergency();
        // Mario has two dives on the 5th; the order of the two rows is not fixed here, so only
        // membership of the buddy plan is checked.
        if (QString(c.diver) == "Mario Zammit" && c.day == day5) {
            ASSERT_EQ(e.recordCount(), 2);
            QSet<int> ids{e.valueAt(0, Fld::PlanId).toInt(), e.valueAt(1, Fld::PlanId).toInt()};
            EXPECT_TRUE(ids.contains(rec.buddyPlan));
            continue;
        }
        ASSERT_EQ(e.recordCount(), c.plans.size());
        // The picture area is shown after any click, even when the diver has no dive that day.
        EXPECT_TRUE(em.state().imgDiverVisible);
        if (c.plans.isEmpty()) {
            // An empty result has no current record, reported as -1.
            EXPECT_EQ(e.recNo(), -1);
            EXPECT_EQ(em.state().diverPicture, placeholder);
            EXPECT_TRUE(em.state().lstWarnings.isEmpty());
            continue;
        }
        EXPECT_EQ(e.asInteger(Fld::PlanId), c.plans.first());
    }
    EXPECT_TRUE(trace.contains("Emergency -> Divers Selection Made"));
    EXPECT_TRUE(trace.contains("Emergency -> Calendar Date Selected"));
}

TEST_F(ScheduleEngines, EmergencyWarningsFollowTheShownPlan) {
    EmergencyEngine em(store.dm, ui);
    em.Open(day5);
    em.DiverClicked("Anna Borg");
    EXPECT_EQ(em.state().lstWarnings,
              (QStringList{"HINT - Check your air often", "WARNING - Safety stop required"}));
    EXPECT_EQ(em.state().diverPicture, LoadPicture(rec.diverPicture));
    EXPECT_EQ(em.emergency().asString(Fld::SiteName), "Blue Hole");
    EXPECT_EQ(em.emergency().asString(Fld::InsureCo), "DAN Europe");
    EXPECT_TRUE(trace.contains("Data -> Emergency Data Changed"));

    // Another day changes nothing until the next diver click.
    em.DaySelected(QDate(2026, 3, 7));
    EXPECT_EQ(em.emergency().asInteger(Fld::PlanId), rec.plan);
    em.DiverClicked("Anna Borg");
    EXPECT_TRUE(em.emergency().isEmpty());
    EXPECT_TRUE(em.state().lstWarnings.isEmpty());
}

// The incident notes are written however the dive stops being shown: leaving the screen (which
// closes the main store), another diver, a move, the memo losing the focus (PostIncident), a print.
TEST_F(ScheduleEngines, IncidentNotesSurviveLeavingTheDive) {
    struct Case {
        const char* name;
        std::function<void(EmergencyEngine&)> leave;
    } cases[] = {
        {"the screen is left", [this](EmergencyEngine&) { store.dm.dbDatabase().close(); }},
        {"another diver", [](EmergencyEngine& e) { e.DiverClicked("Mario Zammit"); }},
        {"a move", [](EmergencyEngine& e) { e.emergency().last(); }}, // as the navigator moves
        {"the memo loses the focus", [](EmergencyEngine& e) { e.PostIncident(); }},
        {"quick print", [](EmergencyEngine& e) { e.QuickPrintReport(); }},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh engine per case, and the counter in the notes makes each case's text differ, so
        // a value left by an earlier case cannot pass.
        EmergencyEngine em(store.dm, ui);
        em.Open(day5);
        em.DiverClicked("Anna Borg");
        Dataset& e = em.emergency();
        ASSERT_EQ(e.asInteger(Fld::PlanId), rec.plan);
        const QString notes = QStringLiteral("Ear squeeze at 12 m, surfaced slowly (%1)").arg(++n);
        // Leaves an unposted edit, so only the leave action below can store the notes.
        e.edit(); // what the bound memo does when typed into
        e.setValue(Fld::Incident, notes);
        c.leave(em);
        EXPECT_EQ(storedIncident(rec.plan), notes);
        EXPECT_NE(e.state(), Dataset::State::Edit);
    }
    // Posting the notes must not show any message in any case.
    EXPECT_TRUE(ui.said.isEmpty()) << ui.said.join("\n").toStdString();
}

TEST_F(ScheduleEngines, QuickPrintOfTheShownDive) {
    EmergencyEngine em(store.dm, ui);
    em.Open(day5);
    // Before any diver click there is no dive to print, so the call throws.
    EXPECT_THROW(em.QuickPrintReport(), DataError); // no dive shown yet
    em.DiverClicked("Anna Borg");
    // The subtitle is the clicked diver's full name.
    const ReportDocument r = em.QuickPrintReport();
    EXPECT_EQ(r.title, ReportTexts::EmergencyTitle);
    EXPECT_EQ(r.subtitle, "Anna Borg");
    EXPECT_TRUE(trace.contains("Emergency -> Print Emergency Report"));
}

} // namespace
