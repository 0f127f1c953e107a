/*
 * Tests a dive-planner table viewer. The fixture adds the core datasets, points the data module at
 * the store named by a temporary app folder's settings, opens it, then builds, opens and shows the
 * form. Tests select cells on grids found by object name and compare the selection label and the
 * shared message label with fixed texts. Other tests switch the combo boxes to swap the visible
 * grids, move the mouse over paired grids, sample rendered cell colours, read accessible names and
 * record the order of trace lines.
 */
#include "tables/RDPGrid.h"
#include "TestSupport.h"
#include "data/Connection.h"
#include "store/RDPDataModule.h"
#include "tables/CrosstabGridView.h"
#include "CoreAssembly.h"
#include "base/Trace.h"
#include <QAction>
#include <QAccessible>
#include <QComboBox>
#include <QLineEdit>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QTest>
#include <gtest/gtest.h>

// The viewer over the sample set: metric matrix rows (widget rows) 0/1 = 10 m, ... 16/17 = 35 m;
// columns 2.. = groups A..
class RDPGridFixture : public ::testing::Test {
protected:
    // The store is set and opened before the form is built on the data module. The message label
    // is attached before OpenViewer. The form is shown so that the grids report isVisible and
    // grab() has pixels to read.
    RDPGridFixture() {
        AddCoreDatasets(rdp);
        const StoreSettings settings = app.settings();
        rdp.dbRDP().setStore(settings.tableStore(app.paths()), settings.password());
        rdp.dbRDP().open();
        // The colour passed here is the one empty cells paint in, as the check of cell (0, 14) in
        // MatrixColoursAreRendered expects.
        form = std::make_unique<TfrmRDPGrid>(rdp, ui, QColor(0x1B, 0x28, 0x59));
        form->setMessageLabel(&message);
        form->OpenViewer();
        form->resize(900, 700);
        form->show();
    }
    // findChild returns null when no child has the name. label() dereferences its result
    // unchecked, so a wrong name crashes the test rather than failing it.
    CrosstabGridView* grid(const char* name) { return form->findChild<CrosstabGridView*>(name); }
    QString label(const char* name) { return form->findChild<QLabel*>(name)->text(); }

    // Members are destroyed in reverse order, so form goes first, while the rdp, ui and message it
    // was given still exist.
    TempAppFolder app;
    TdtmRDP rdp;
    RecordingUi ui;
    QLabel message;
    std::unique_ptr<TfrmRDPGrid> form;
};

// Row 0 is 10 m, column 2 is group A, and column 14 lies past the last group. Each case gives the
// expected selection text and message for one cell.
TEST_F(RDPGridFixture, MatrixCellsAreExplainedByTheirMarks) {
    CrosstabGridView* g = grid("grdRDP");
    ASSERT_TRUE(g && g->isVisible());
    struct Case {
        int row, column;
        QString selection, message;
    } cases[] = {
        {0, 2, "10 Meters for 13 minutes = Pressure Group A", ""},
        {0, 9, "10 Meters for 107 minutes = Pressure Group H", "Safety Stop Required"},
        {0, 13, "10 Meters for 160 minutes = Pressure Group L",
         "No decompression limit reached + safety stop required"},
        {16, 2, "35 Meters for 3 minutes = Pressure Group A", "Contingency planning depth only"},
        {0, 14, "", "Beyond recommended recreational no-decompression limits"},
        {2, 1, "", ""},
    };
    for (const Case& c : cases) {
        // Adds the case's texts to any failure report, so the failing case can be identified.
        SCOPED_TRACE(c.selection.toStdString() + " / " + c.message.toStdString());
        // With the text reset to "old" each time, an expected empty message passes only if the
        // form cleared it.
        message.setText("old");
        g->setCurrentCell(c.row, c.column);
        EXPECT_EQ(label("lblDiveSelection"), c.selection);
        // For the column 1 case only the empty selection text is checked.
        if (c.column != 1)
            EXPECT_EQ(message.text(), c.message);
    }
}

// Putting "abc" into model cell (3, 1) makes the selection at (0, 3) report 0 minutes, so
// non-numeric text counts as zero.
TEST_F(RDPGridFixture, NonNumericMatrixCellIsDescribedWithZeroMinutes) {
    CrosstabGridView* g = grid("grdRDP");
    g->grid().cell(3, 1).text = "abc";
    g->setCurrentCell(0, 3);
    EXPECT_EQ(label("lblDiveSelection"), "10 Meters for 0 minutes = Pressure Group B");
}

// Measure index 1 hides the metric grid and shows the imperial one. The same cell (0, 3) is then
// described in feet.
TEST_F(RDPGridFixture, ImperialMatrixUsesFeet) {
    form->findChild<QComboBox*>("cmbMeasure")->setCurrentIndex(1);
    CrosstabGridView* g = grid("grdRDPImp");
    ASSERT_TRUE(g->isVisible());
    EXPECT_FALSE(grid("grdRDP")->isVisible());
    g->setCurrentCell(0, 3);
    EXPECT_EQ(label("lblDiveSelection"), "35 Feet for 28 minutes = Pressure Group B");
}

// Each depth takes two widget rows, so Down from row 0 lands on row 2, which is 12 m, and Up goes
// back to row 0.
TEST_F(RDPGridFixture, ArrowKeysMoveTwoRowsOnTheMatrix) {
    CrosstabGridView* g = grid("grdRDP");
    g->setFocus();
    g->setCurrentCell(0, 2);
    QTest::keyClick(g, Qt::Key_Down);
    EXPECT_EQ(g->currentRow(), 2);
    EXPECT_EQ(label("lblDiveSelection"), "12 Meters for 10 minutes = Pressure Group A");
    QTest::keyClick(g, Qt::Key_Up);
    EXPECT_EQ(g->currentRow(), 0);
}

// Table type index 2 shows the residual nitrogen grid, the bottom time grid and lblRNT together.
TEST_F(RDPGridFixture, PartnerGridFollowsTheMouseAndBothLabelsFill) {
    form->findChild<QComboBox*>("cmbTableType")->setCurrentIndex(2);
    CrosstabGridView* rnt = grid("grdMRNT");
    CrosstabGridView* bt = grid("grdMRNTBT");
    ASSERT_TRUE(rnt->isVisible() && bt->isVisible());
    EXPECT_TRUE(form->findChild<QLabel*>("lblRNT")->isVisible());

    rnt->setCurrentCell(0, 3);
    EXPECT_EQ(label("lblDiveSelection"), "PG after SI = B    Next Depth = 10m    RNT = 27");
    // The same move at (5, 5) is sent to both viewports. After bt is set to (1, 4), rnt follows to
    // (1, 4), so the partner copies the current cell rather than the cell under the point.
    QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), QPointF(5, 5), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(rnt->viewport(), &move);
    EXPECT_EQ(bt->currentRow(), 0);
    EXPECT_EQ(bt->currentColumn(), 3);
    EXPECT_EQ(label("lblDiveSelection2"), "Max BT = 133");

    // And the other way round.
    bt->setCurrentCell(1, 4);
    QCoreApplication::sendEvent(bt->viewport(), &move);
    EXPECT_EQ(rnt->currentRow(), 1);
    EXPECT_EQ(rnt->currentColumn(), 4);
    EXPECT_EQ(label("lblDiveSelection"), "PG after SI = C    Next Depth = 12m    RNT = 30");
}

// Table type index 1 shows the surface interval grid, whose group columns run from Z down to A.
TEST_F(RDPGridFixture, SurfaceIntervalCellsAndEmptyValueCells) {
    form->findChild<QComboBox*>("cmbTableType")->setCurrentIndex(1);
    CrosstabGridView* si = grid("grdMSInt");
    ASSERT_TRUE(si->isVisible());
    si->setCurrentCell(1, 26); // start B, column B (Z..A: B is the 25th group column)
    EXPECT_EQ(label("lblDiveSelection"), "Start PG = B    Int = 0:00-0:11    End PG = B");
    si->setCurrentCell(0, 2); // start A, column Z: empty, window colour
    EXPECT_EQ(message.text(), "Beyond recommended recreational no-decompression limits");
    EXPECT_EQ(label("lblDiveSelection2"), "");
}

// Triggering the action records exactly one information message on the RecordingUi.
TEST_F(RDPGridFixture, InfoMenuSaysCutCopyPasteIsNotAvailable) {
    form->findChild<QAction*>("mnuInfo")->trigger();
    EXPECT_EQ(ui.said, QStringList{"information: Cut, Copy and Paste is not available through this screen"});
}

TEST_F(RDPGridFixture, MatrixColoursAreRendered) {
    CrosstabGridView* g = grid("grdRDP");
    g->setCurrentCell(2, 1); // keep the selection away from the checked cells
    const QImage image = form->grab().toImage();
    // When this environment variable names a path, the grabbed image is also saved there for
    // inspection.
    const QString shot = qEnvironmentVariable("ZELMAR_SCREENSHOT");
    if (!shot.isEmpty())
        image.save(shot);
    // Takes a pixel at the cell's horizontal centre, two pixels above its bottom edge. For a rect
    // with top 0 and height 20, center().y() is 9, and 9 + 8 = 17 lies two pixels above bottom row
    // 19. The point is then mapped from viewport to form coordinates, since the image is of the
    // whole form.
    const auto colourAt = [&](int row, int column) {
        const QRect r = g->visualRect(g->model()->index(row, column));
        return image.pixelColor(g->viewport()->mapTo(form.get(), r.center() + QPoint(0, r.height() / 2 - 2)));
    };
    EXPECT_EQ(colourAt(0, 2), QColor(0xFF, 0xFF, 0xFF));  // N
    EXPECT_EQ(colourAt(0, 9), QColor(0xC0, 0xC0, 0xC0));  // Y
    EXPECT_EQ(colourAt(16, 2), QColor(0xC0, 0xDC, 0xC0)); // C
    EXPECT_EQ(colourAt(0, 13), QColor(0, 0, 0));          // X
    EXPECT_EQ(colourAt(0, 14), QColor(0x1B, 0x28, 0x59)); // empty: the window colour
}

// A screen reader hears each list by its label's words (or by what it chooses), whatever item
// it shows, and each grid by its title.
TEST_F(RDPGridFixture, ListsAndGridsAreNamedForScreenReaders) {
    // Each control's accessible Name must equal the given words, whatever item or cell it
    // currently shows.
    const struct {
        const char* control;
        const char* words;
    } cases[] = {{"cmbDiveTable", "Dive Table"},         {"cmbTableType", "Table Type"},
                 {"cmbMeasure", "Measurement"},          {"cmbEANx", "Breathing Mix %"},
                 {"grdRDP", "RDP Matrix metric"},        {"grdMRNTBT", "Maximum Bottom Time metric"},
                 {"grdISInt", "Surface Interval imperial"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.control);
        auto* w = form->findChild<QWidget*>(QLatin1String(c.control));
        ASSERT_NE(w, nullptr);
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->text(QAccessible::Name), QLatin1String(c.words));
    }
    // The mix list is editable, and its line edit must carry the same name as the combo.
    auto* mix = form->findChild<QComboBox*>("cmbEANx");
    ASSERT_TRUE(mix->lineEdit());
    EXPECT_EQ(QAccessible::queryAccessibleInterface(mix->lineEdit())->text(QAccessible::Name), "Breathing Mix %");
}

// The trace lines of an opening and of a table-type change, in the order the viewer writes them.
TEST_F(RDPGridFixture, OpeningAndChangingTablesTraceTheirSteps) {
    QStringList traces;
    // The sink is installed after the fixture's own opening, so only the lines written by the
    // second OpenViewer below are captured.
    SetTraceSink([&](const QString& line) { traces << line; });
    form->OpenViewer();
    EXPECT_EQ(traces, (QStringList{"RDP Grid -> Hide Tables", "RDP Grid -> Set to Metric",
                                   "RDP Grid -> Set to Imperial", "RDP Grid -> Change Tables",
                                   "RDP Grid -> Hide Tables", "RDP Grid -> Set Recreational Dive Planner",
                                   "RDP Grid -> Set to Metric"}));
    traces.clear();
    form->findChild<QComboBox*>("cmbTableType")->setCurrentIndex(1);
    EXPECT_EQ(traces, (QStringList{"RDP Grid -> Change Tables", "RDP Grid -> Hide Tables"}));
    EXPECT_TRUE(grid("grdMSInt")->isVisible());
    EXPECT_FALSE(grid("grdRDP")->isVisible());
    traces.clear();
    form->findChild<QComboBox*>("cmbMeasure")->setCurrentIndex(1);
    form->findChild<QComboBox*>("cmbTableType")->setCurrentIndex(0);
    // The two combo changes give two Change/Hide pairs. The planner and imperial steps come last,
    // once the planner table is back.
    EXPECT_EQ(traces, (QStringList{"RDP Grid -> Change Tables", "RDP Grid -> Hide Tables",
                                   "RDP Grid -> Change Tables", "RDP Grid -> Hide Tables",
                                   "RDP Grid -> Set Recreational Dive Planner", "RDP Grid -> Set to Imperial"}));
    // The sink lambda holds a reference to the local list. Clearing it stops later traces from
    // writing into that list after this test ends.
    SetTraceSink({});
}
