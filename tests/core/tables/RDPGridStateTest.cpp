// The dive-table viewer's loading without its widget: the lists it offers, which grids are read
// and shown for each choice, a set without rows, and tables that cannot be read. The small set
// "Small" (TableFixture) has metric depths 10 and 20 m, imperial 30 and 60 ft, groups A and B. The
// stores are those of the fixture's TempAppFolder: files, or the test server when one is set.
#include "tables/RDPGridState.h"
#include "TableFixture.h"
#include "base/Trace.h"
#include "data/DataFailure.h"
#include <set>

namespace {

class RDPGridStateTest : public TableFixture {
protected:
    void SetUp() override {
        smallId = import("Small", rdpLines(), sintLines(), rntLines()).setId;
        ASSERT_GT(smallId, 1);
        SetTraceSink([this](const QString& line) { traces << line; });
    }
    void TearDown() override { SetTraceSink({}); }

    // The grids that hold rows, by their ids.
    static std::set<RDPGridId> filled(const RDPGridState& s) {
        std::set<RDPGridId> out;
        for (int i = 0; i < RDPGridCount; ++i)
            if (s.grid(RDPGridId(i)).rowCount() > 1)
                out.insert(RDPGridId(i));
        return out;
    }
    static std::set<RDPGridId> shown(const RDPGridState& s) {
        std::set<RDPGridId> out;
        for (int i = 0; i < RDPGridCount; ++i)
            if (s.shown(RDPGridId(i)))
                out.insert(RDPGridId(i));
        return out;
    }
    // The row label and the first two group columns of a grid row, as "label:first:second".
    static QString row(const RDPGridState& s, RDPGridId id, int r) {
        const CrosstabGrid& g = s.grid(id);
        return g.text(1, r) + ":" + g.text(2, r) + ":" + g.text(3, r);
    }

    int smallId = 0;
    QStringList traces;
};

TEST_F(RDPGridStateTest, OpeningListsTheSetsAndMixesAndShowsTheMetricMatrixOfTheFirstSet) {
    RDPGridState s(rdp);
    s.ReadFirstTableSet();
    EXPECT_EQ(s.tableSet(), 1);
    traces.clear();
    s.Open();
    EXPECT_TRUE(s.tableSetNames().contains("DummyData"));
    EXPECT_TRUE(s.tableSetNames().contains("Small"));
    EXPECT_EQ(s.tableSetNames().size(), setCount());
    EXPECT_EQ(s.tableSetListIndex(), 0);
    EXPECT_TRUE(s.breathingMixesRead());
    EXPECT_EQ(s.breathingMixes(), QStringList{"21"});
    EXPECT_EQ(s.breathingMix(), 21);
    EXPECT_EQ(shown(s), std::set<RDPGridId>{RDPGridId::MatrixMetric});
    EXPECT_EQ(filled(s), std::set<RDPGridId>{RDPGridId::MatrixMetric});
    EXPECT_EQ(row(s, RDPGridId::MatrixMetric, 1), "10:13:27"); // DummyData: 10 m, groups A and B
    EXPECT_EQ(traces, QStringList{"RDP Grid -> Hide Tables"});
}

TEST_F(RDPGridStateTest, EachTableTypeAndMeasurementReadsAndShowsItsOwnGrids) {
    using G = RDPGridId;
    const QString changeTraces = "RDP Grid -> Change Tables";
    const struct Case {
        const char* type;
        const char* measure;
        std::set<G> grids; // read and shown
        bool captions;
        bool matrixRead;
        G checked;
        int checkedRow;
        const char* expected;
        QStringList traces;
    } cases[] = {
        {"RDP Matrix",
         "Metric",
         {G::MatrixMetric},
         false,
         true,
         G::MatrixMetric,
         1,
         "10:20:40",
         {changeTraces, "RDP Grid -> Hide Tables", "RDP Grid -> Set Recreational Dive Planner"}},
        {"RDP Matrix",
         "Imperial",
         {G::MatrixImperial},
         false,
         true,
         G::MatrixImperial,
         3,
         "60:10:15",
         {changeTraces, "RDP Grid -> Hide Tables", "RDP Grid -> Set Recreational Dive Planner"}},
        // Surface intervals run Z..A: the last two columns are B and A.
        {"Surface Interval",
         "Metric",
         {G::SurfaceIntervalMetric},
         false,
         false,
         G::SurfaceIntervalMetric,
         2,
         "B::",
         {changeTraces, "RDP Grid -> Hide Tables"}},
        {"Surface Interval",
         "Imperial",
         {G::SurfaceIntervalImperial},
         false,
         false,
         G::SurfaceIntervalImperial,
         1,
         "A::",
         {changeTraces, "RDP Grid -> Hide Tables"}},
        {"RNT / Max BT",
         "Metric",
         {G::RntMetric, G::MaxBtMetric},
         true,
         false,
         G::RntMetric,
         2,
         "20:10:15",
         {changeTraces, "RDP Grid -> Hide Tables"}},
        {"RNT / Max BT",
         "Imperial",
         {G::RntImperial, G::MaxBtImperial},
         true,
         false,
         G::MaxBtImperial,
         1,
         "30:60:40",
         {changeTraces, "RDP Grid -> Hide Tables"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " / " + c.measure);
        RDPGridState s(rdp);
        ASSERT_TRUE(s.ChooseTableSet(1, "Small"));
        ASSERT_EQ(s.tableSet(), smallId);
        traces.clear();
        EXPECT_EQ(s.ChangeTables(c.type, c.measure), c.matrixRead);
        EXPECT_EQ(filled(s), c.grids);
        EXPECT_EQ(shown(s), c.grids);
        EXPECT_EQ(s.limitLabelsShown(), c.captions);
        EXPECT_EQ(s.metric(), QLatin1String(c.measure) == QLatin1String("Metric"));
        EXPECT_EQ(row(s, c.checked, c.checkedRow), c.expected);
        EXPECT_EQ(traces, c.traces);
    }
}

TEST_F(RDPGridStateTest, SurfaceIntervalsAreReadInDescendingGroupsWithTheirHeader) {
    RDPGridState s(rdp);
    ASSERT_TRUE(s.ChooseTableSet(1, "Small"));
    s.ChangeTables("Surface Interval", "Metric");
    const CrosstabGrid& g = s.grid(RDPGridId::SurfaceIntervalMetric);
    EXPECT_EQ(g.header(1), "Start\\End");
    EXPECT_EQ(g.header(2), "Z");
    EXPECT_EQ(g.header(27), "A");
    ASSERT_EQ(g.rowCount(), 3);
    EXPECT_EQ(g.text(26, 2) + " | " + g.text(27, 2), "0:00-0:30 | 0:31-6:00");
}

TEST_F(RDPGridStateTest, ChoosingASetByName) {
    const struct {
        const char* name;
        bool breakLookup; // the set list cannot be read
        bool changes;
        bool smallChosen; // else the set shown before stays
    } cases[] = {
        {"Small", false, true, true},
        {"No such set", false, true, false}, // no row: the tables are shown again for the same set
        {"Small", true, false, false},       // a failure: the change is abandoned
    };
    int index = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.breakLookup ? ", lookup fails" : ""));
        RDPGridState s(rdp);
        s.ReadFirstTableSet();
        if (c.breakLookup)
            rdp.dbRDP().execute("ALTER TABLE \"DiveTableOrg\" RENAME TO \"DiveTableOrgGone\"");
        traces.clear();
        ++index;
        EXPECT_EQ(s.ChooseTableSet(index, c.name), c.changes);
        EXPECT_EQ(s.tableSet(), c.smallChosen ? smallId : 1);
        EXPECT_EQ(traces, QStringList{"RDPGrid -> Dive Table " + QString::number(index)});
        if (c.breakLookup) {
            ASSERT_FALSE(RecentIgnoredFailures(1).isEmpty());
            EXPECT_TRUE(RecentIgnoredFailures(1).last().startsWith("RDPGrid -> Dive Table: "))
                << RecentIgnoredFailures(1).last().toStdString();
            rdp.dbRDP().execute("ALTER TABLE \"DiveTableOrgGone\" RENAME TO \"DiveTableOrg\"");
        }
        // The list remembers the position for the next opening.
        s.Open();
        EXPECT_EQ(s.tableSetListIndex(), index < s.tableSetNames().size() ? index : -1);
    }
}

// A set imported without rows (or with none active): no mixes, the mix stays, every grid read
// from it is emptied rather than left showing the set before.
TEST_F(RDPGridStateTest, ASetWithoutRowsEmptiesTheGridsAndKeepsTheMix) {
    rdp.dbRDP().execute(
        "INSERT INTO \"DiveTableOrg\" (\"DiveTableOrgDesc\", \"RepDiveHours\") VALUES ('Empty', 6)");
    RDPGridState s(rdp);
    ASSERT_TRUE(s.ChooseTableSet(0, "Small"));
    s.Open();
    for (const char* type : {"RDP Matrix", "Surface Interval", "RNT / Max BT"})
        for (const char* measure : {"Metric", "Imperial"})
            s.ChangeTables(type, measure);
    ASSERT_EQ(filled(s).size(), std::size_t(RDPGridCount));

    ASSERT_TRUE(s.ChooseTableSet(2, "Empty"));
    s.Open();
    EXPECT_TRUE(s.breathingMixesRead());
    EXPECT_EQ(s.breathingMixes(), QStringList());
    EXPECT_EQ(s.breathingMix(), 21);
    for (const char* type : {"RDP Matrix", "Surface Interval", "RNT / Max BT"})
        for (const char* measure : {"Metric", "Imperial"}) {
            SCOPED_TRACE(std::string(type) + " / " + measure);
            s.ChangeTables(type, measure);
            EXPECT_FALSE(shown(s).empty());
        }
    EXPECT_EQ(filled(s), std::set<RDPGridId>());
}

// The viewer writes nothing: a crosstab that cannot be read leaves the grids and what is shown
// as they were, and the failure goes to the diagnostic log.
TEST_F(RDPGridStateTest, ACrosstabThatCannotBeReadLeavesTheViewAsItWas) {
    RDPGridState s(rdp);
    ASSERT_TRUE(s.ChooseTableSet(1, "Small"));
    ASSERT_TRUE(s.ChangeTables("RDP Matrix", "Metric"));
    const QString before = row(s, RDPGridId::MatrixMetric, 1);
    rdp.dbRDP().execute("DROP VIEW \"MetricSurfaceIntervalCredit_Crosstab\"");
    rdp.dbRDP().execute("DROP VIEW \"MetricRNT_Crosstab\"");
    for (const char* type : {"Surface Interval", "RNT / Max BT"}) {
        SCOPED_TRACE(type);
        EXPECT_FALSE(s.ChangeTables(type, "Metric"));
        EXPECT_EQ(shown(s), std::set<RDPGridId>{RDPGridId::MatrixMetric});
        EXPECT_FALSE(s.limitLabelsShown());
        ASSERT_FALSE(RecentIgnoredFailures(1).isEmpty());
        EXPECT_TRUE(RecentIgnoredFailures(1).last().startsWith("RDP Grid -> Change Tables: " + QString(type)))
            << RecentIgnoredFailures(1).last().toStdString();
    }
    EXPECT_EQ(row(s, RDPGridId::MatrixMetric, 1), before);
    // The bottom-time grid was read before its partner failed; neither is shown.
    EXPECT_EQ(filled(s), (std::set<RDPGridId>{RDPGridId::MatrixMetric, RDPGridId::MaxBtMetric}));
}

// A selection outside the grid (as a view reports while it is being emptied) explains nothing.
TEST(RDPGridCells, CellsOutsideTheGridExplainNothing) {
    const CrosstabGrid empty;
    const struct { int column, row; } cells[] = {{2, 1}, {-1, 1}, {CrosstabGrid::Columns, 1}, {2, 0}};
    for (const auto& c : cells) {
        SCOPED_TRACE(std::to_string(c.column) + "," + std::to_string(c.row));
        EXPECT_FALSE(empty.contains(c.column, c.row));
        const CellExplanation m = ExplainMatrixCell(empty, c.column, c.row, true);
        EXPECT_TRUE(m.setSelection);
        EXPECT_TRUE(m.selection.isEmpty());
        EXPECT_EQ(m.message, CellExplanation::Message::Keep);
        const CellExplanation v = ExplainValueCell(empty, ValueGridKind::RntMetric, c.column, c.row);
        EXPECT_FALSE(v.setSelection || v.setSelection2);
        EXPECT_EQ(v.message, CellExplanation::Message::Keep);
    }
}

} // namespace
