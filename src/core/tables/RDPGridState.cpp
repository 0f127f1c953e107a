/*
 * Loads the dive-table viewer's crosstab grids from the store, gives each cell a kind, and turns a
 * selected cell into label texts. CrosstabGrid::load copies one open dataset into rows of 28
 * cells, and every cell starts as Fixed. The Paint functions then set each cell's kind from its
 * text, and the Explain functions read the text, headers and kind back to fill a CellExplanation.
 * RDPGridState drives the reading: ReadFirstTableSet or ChooseTableSet picks m_tableSet, Open
 * reads the set names, the mixes and the metric matrix, and ChangeTables reloads the grids of one
 * table type. Every store read runs inside IgnoreDataFailure, so a failed query leaves the state
 * as far as it had got.
 */
#include "RDPGridState.h"
#include "CrosstabViews.h"
#include "TableSetStore.h"
#include "base/Trace.h"
#include "data/DataFailure.h"
#include "data/Dataset.h"
#include "store/RDPDataModule.h"
#include <QtMath>
#include <stdexcept>

// Empties the data rows only; the headers keep their last texts, so header() still answers for
// every column.
void CrosstabGrid::clear() {
    m_rows.clear();
}

// Rebuilds the headers and the rows from the dataset's first record to its end. Column 0 keeps an
// empty text, column 1 takes rowLabelField, and letter i goes to column i+2, so at most 26 letters
// are read and any later ones are ignored. The dataset is not closed here; the callers close it.
void CrosstabGrid::load(Dataset& ds, const QString& rowLabelField, const QString& rowLabelHeader,
                        const QStringList& letters) {
    // Starting from 28 empty headers means column 0, and any column past the letters, shows no
    // header.
    m_headers = QStringList(Columns);
    m_headers[1] = rowLabelHeader;
    for (int i = 0; i < letters.size() && i + 2 < Columns; ++i)
        m_headers[i + 2] = letters.at(i);
    m_rows.clear();
    for (ds.first(); !ds.eof(); ds.next()) {
        QVector<Cell> row(Columns);
        row[1].text = ds.asString(rowLabelField);
        for (int i = 0; i < letters.size() && i + 2 < Columns; ++i)
            row[i + 2].text = ds.asString(letters.at(i));
        m_rows.append(row);
    }
}

// Shares the bounds check of the const overload; casting the const away is sound because this
// object itself is non-const.
CrosstabGrid::Cell& CrosstabGrid::cell(int column, int row) {
    return const_cast<Cell&>(static_cast<const CrosstabGrid*>(this)->cell(column, row));
}

const CrosstabGrid::Cell& CrosstabGrid::cell(int column, int row) const {
    // Data row r is m_rows[r-1], so row 0 and rows past the end throw; the Explain functions test
    // contains() before calling this.
    if (column < 0 || column >= Columns || row < 1 || row > m_rows.size())
        throw std::out_of_range("cell outside the grid");
    return m_rows.at(row - 1).at(column);
}

void PaintValueGrid(CrosstabGrid& grid) {
    using Kind = CrosstabGrid::CellKind;
    // Only the letter columns 2..27 change kind; r stops at rowCount()-1, which is the last data
    // row because rowCount counts the header.
    for (int c = 2; c < CrosstabGrid::Columns; ++c)
        for (int r = 1; r < grid.rowCount(); ++r) {
            CrosstabGrid::Cell& cell = grid.cell(c, r);
            cell.kind = cell.text.isEmpty() ? Kind::Empty : Kind::Value;
        }
}

void PaintMatrixGrid(CrosstabGrid& grid) {
    using Kind = CrosstabGrid::CellKind;
    // Column 1 is visited only so that an empty row label becomes Empty; a filled label keeps its
    // Fixed kind.
    for (int c = 1; c < CrosstabGrid::Columns; ++c) {
        for (int r = 1; r < grid.rowCount(); ++r) {
            CrosstabGrid::Cell& cell = grid.cell(c, r);
            // In the letter columns, odd rows hold bottom times and even rows the mark rows under
            // them. Example: row 3 "45" becomes Value, and row 4 "Y" becomes MarkRow and turns row
            // 3 into SafetyStop; a row 4 of "N" leaves row 3 a Value.
            if (cell.text.isEmpty())
                cell.kind = Kind::Empty;
            else if (c != 1)
                cell.kind = r % 2 == 1 ? Kind::Value : Kind::MarkRow;
            if (c == 1)
                continue;
            // The mark row gives its kind to the bottom-time cell above it; the first row has
            // none above. Column order matters: a mark below row 51 overrides that row's own kind.
            if (r > 1) {
                CrosstabGrid::Cell& above = grid.cell(c, r - 1);
                if (cell.text == QLatin1String("Y"))
                    above.kind = Kind::SafetyStop;
                else if (cell.text == QLatin1String("C"))
                    above.kind = Kind::Contingency;
                else if (cell.text == QLatin1String("X"))
                    above.kind = Kind::NoDecoLimit;
            }
            // Any text in row 51 makes it NoDecoLimit, even when no "X" mark follows it.
            if (r == 51 && !cell.text.isEmpty())
                cell.kind = Kind::NoDecoLimit;
        }
    }
}

// The row label gives the depth, the column header the pressure group and the text the minutes,
// and the painted kind picks the warning. Example: metric, header "C", label "12", text "45" and
// kind SafetyStop give "12 Meters for 45 minutes = Pressure Group C" and the safety-stop message.
CellExplanation ExplainMatrixCell(const CrosstabGrid& grid, int column, int row, bool metric) {
    CellExplanation e;
    e.setSelection = true; // cleared unless explained
    // The row-label column and a cell outside the grid explain nothing.
    if (column == 1 || !grid.contains(column, row))
        return e;
    {
        const CrosstabGrid::Cell& cell = grid.cell(column, row);
        // An empty cell shows the beyond-limits warning; because setSelection is still true and
        // selection is empty, the first label is blanked.
        if (cell.text.isEmpty()) {
            e.message = CellExplanation::Message::Show;
            e.messageText = RDPGridTexts::BeyondLimits;
            return e;
        }
        e.message = CellExplanation::Message::Clear;
        const QString group = grid.header(column);
        const QString depth =
            grid.text(1, row) + (metric ? QStringLiteral(" Meters") : QStringLiteral(" Feet"));
        bool ok = false;
        int minutes = cell.text.toInt(&ok);
        // A text that is not a number, such as a mark row's "Y", reads as 0 minutes.
        if (!ok)
            minutes = 0;
        e.selection = depth + QStringLiteral(" for ") + QString::number(minutes) +
                      QStringLiteral(" minutes") + QStringLiteral(" = Pressure Group ") + group;
        // Value and MarkRow cells keep the Clear set above, so an earlier warning disappears.
        switch (cell.kind) {
        case CrosstabGrid::CellKind::NoDecoLimit:
            e.message = CellExplanation::Message::Show;
            e.messageText = RDPGridTexts::NdlReached;
            break;
        case CrosstabGrid::CellKind::Contingency:
            e.message = CellExplanation::Message::Show;
            e.messageText = RDPGridTexts::Contingency;
            break;
        case CrosstabGrid::CellKind::SafetyStop:
            e.message = CellExplanation::Message::Show;
            e.messageText = RDPGridTexts::SafetyStop;
            break;
        default:
            break;
        }
    }
    return e;
}

// Unlike the matrix, a selection outside the grid keeps both labels and the message (Keep). The
// grid kind decides the label: the RNT and surface-interval grids write the first label, and the
// bottom-time grid writes the second.
CellExplanation ExplainValueCell(const CrosstabGrid& grid, ValueGridKind kind, int column, int row) {
    CellExplanation e;
    if (!grid.contains(column, row)) // a selection outside the grid explains nothing
        return e;
    {
        const CrosstabGrid::Cell& cell = grid.cell(column, row);
        // An empty cell always blanks the second label; the message is cleared only when the cell
        // was painted Value, otherwise the beyond-limits warning shows.
        if (cell.text.isEmpty()) {
            if (cell.kind == CrosstabGrid::CellKind::Value) { // drawn white
                e.message = CellExplanation::Message::Clear;
            } else {
                e.message = CellExplanation::Message::Show;
                e.messageText = RDPGridTexts::BeyondLimits;
            }
            e.setSelection2 = true;
            return e;
        }
        e.message = CellExplanation::Message::Clear;
        const QString group = grid.header(column), label = grid.text(1, row);
        switch (kind) {
        // Example: RntMetric, header "C", row label "12" and text "10" give "PG after SI = C
        // Next Depth = 12m    RNT = 10".
        case ValueGridKind::RntMetric:
        case ValueGridKind::RntImperial:
            e.setSelection = true;
            e.selection = QStringLiteral("PG after SI = ") + group + QStringLiteral("    Next Depth = ") +
                          label +
                          (kind == ValueGridKind::RntMetric ? QStringLiteral("m") : QStringLiteral("ft")) +
                          QStringLiteral("    RNT = ") + cell.text;
            break;
        case ValueGridKind::MaxBt:
            e.setSelection2 = true;
            e.selection2 = QStringLiteral("Max BT = ") + cell.text;
            break;
        // Here the row label is the starting group and the column header the ending group: row
        // "B", column "A" and text "30" give "Start PG = B    Int = 30    End PG = A".
        case ValueGridKind::SurfaceInterval:
            e.setSelection = true;
            e.selection = QStringLiteral("Start PG = ") + label + QStringLiteral("    Int = ") + cell.text +
                          QStringLiteral("    End PG = ") + group;
            break;
        }
    }
    return e;
}

void RDPGridState::ReadFirstTableSet() {
    // Zeroed first, so a read that fails before the assignment leaves 0; otherwise the id comes
    // from the record the dataset stands on after opening.
    m_tableSet = 0;
    IgnoreDataFailure(QStringLiteral("RDP Grid -> Form Creation"), [&] {
        Dataset& q = m_rdp.ds(QStringLiteral("qryDiveTableOrg"));
        q.close();
        q.open();
        m_tableSet = q.asInteger(QStringLiteral("DiveTableOrgId"));
    });
}

void RDPGridState::Open() {
    // The measurement goes back to Metric on each opening, and the set names are read again in the
    // dataset's own order.
    m_measureText = QStringLiteral("Metric");
    m_setNames.clear();
    IgnoreDataFailure(QStringLiteral("RDP Grid -> Open Viewer: table sets"), [&] {
        Dataset& q = m_rdp.ds(QStringLiteral("qryDiveTableOrg"));
        q.close();
        q.open();
        for (q.first(); !q.eof(); q.next())
            m_setNames << q.asString(QStringLiteral("DiveTableOrgDesc"));
    });
    m_mixes.clear();
    m_mixesRead = false;
    IgnoreDataFailure(QStringLiteral("RDP Grid -> Open Viewer: breathing mixes"), [&] {
        Dataset& levels = m_rdp.ds(QStringLiteral("qryEANxLevels"));
        levels.close();
        levels.setParam(QStringLiteral("DiveOrg"), m_tableSet);
        levels.open();
        // A set without active matrix rows keeps the mix it had; its grids stay empty.
        if (!levels.isEmpty())
            m_breathingMix = qRound(levels.asFloat(QStringLiteral("EANx")));
        for (levels.first(); !levels.eof(); levels.next())
            m_mixes << QString::number(qRound(levels.asFloat(QStringLiteral("EANx"))));
        // Set before the matrix is read, so a failing matrix read still leaves the mixes marked as
        // read.
        m_mixesRead = true;
        HideTables();
        // The metric matrix is marked shown before it is read, so a failing read shows it with its
        // previous rows.
        m_shown = {RDPGridId::MatrixMetric};
        reopenMatrix(true);
        levels.close();
    });
}

bool RDPGridState::ChooseTableSet(int index, const QString& name) {
    // The list position is stored even when the lookup fails; only an id above 0 replaces
    // m_tableSet, and no grid is reloaded here.
    m_tableSetIndex = index;
    AddTrace(QStringLiteral("RDPGrid -> Dive Table ") + QString::number(index));
    return IgnoreDataFailure(QStringLiteral("RDPGrid -> Dive Table"), [&] {
        if (const int id = TableSetStore::SetIdByName(m_rdp, name, false); id > 0)
            m_tableSet = id;
    });
}

bool RDPGridState::ChangeTables(const QString& tableType, const QString& measure) {
    AddTrace(QStringLiteral("RDP Grid -> Change Tables"));
    // The measure is stored before metric() is read, so the new measurement picks the grids and
    // datasets. The limit captions go off first and return only when the RNT branch completes; an
    // unknown tableType reads nothing, keeps the shown grids and returns false.
    m_measureText = measure;
    m_limitLabelsShown = false;
    const bool metric = this->metric();
    bool matrixRead = false;
    // A crosstab that cannot be read leaves its grid as it was.
    IgnoreDataFailure(QStringLiteral("RDP Grid -> Change Tables: ") + tableType, [&] {
        if (tableType == QLatin1String("RDP Matrix")) {
            HideTables();
            // The shown list changes before the read, so on failure matrixRead stays false while
            // the matrix is still marked shown.
            m_shown = {metric ? RDPGridId::MatrixMetric : RDPGridId::MatrixImperial};
            SetRecreationalDivePlanner();
            matrixRead = true;
        } else if (tableType == QLatin1String("Surface Interval")) {
            const RDPGridId id = metric ? RDPGridId::SurfaceIntervalMetric : RDPGridId::SurfaceIntervalImperial;
            // The value grids are read before HideTables, so a failed read keeps whichever grids
            // were shown before.
            reopenValueGrid(id, metric ? QStringLiteral("qryMSInt") : QStringLiteral("qryISInt"),
                            QStringLiteral("StPG"), QStringLiteral("Start\\End"), true);
            HideTables();
            m_shown = {id};
        } else if (tableType == QLatin1String("RNT / Max BT")) {
            const RDPGridId bt = metric ? RDPGridId::MaxBtMetric : RDPGridId::MaxBtImperial;
            const RDPGridId rnt = metric ? RDPGridId::RntMetric : RDPGridId::RntImperial;
            // The bottom-time grid is read first; if the RNT read then fails, that grid already
            // holds new rows but neither grid is marked shown.
            reopenValueGrid(bt, metric ? QStringLiteral("qryMRNTBT") : QStringLiteral("qryIRNTBT"),
                            QStringLiteral("NextDepth"), QStringLiteral("Depth"), false);
            reopenValueGrid(rnt, metric ? QStringLiteral("qryMRNT") : QStringLiteral("qryIRNT"),
                            QStringLiteral("NextDepth"), QStringLiteral("Depth"), false);
            HideTables();
            m_shown = {bt, rnt};
            m_limitLabelsShown = true;
        }
    });
    return matrixRead;
}

void RDPGridState::PaintGrids() {
    // Every grid is painted, shown or not: ids 0 and 1 are the matrices and take the mark-row
    // rules, and the six others take the plain value rules.
    for (int i = 0; i < RDPGridCount; ++i) {
        const auto id = RDPGridId(i);
        if (id == RDPGridId::MatrixMetric || id == RDPGridId::MatrixImperial)
            PaintMatrixGrid(grid(id));
        else
            PaintValueGrid(grid(id));
    }
}

void RDPGridState::HideTables() {
    AddTrace(QStringLiteral("RDP Grid -> Hide Tables"));
    m_shown.clear();
}

void RDPGridState::SetRecreationalDivePlanner() {
    AddTrace(QStringLiteral("RDP Grid -> Set Recreational Dive Planner"));
    reopenMatrix(metric());
}

void RDPGridState::reopenMatrix(bool metric) {
    // Reads the matrix of the current set and breathing mix. The grid keeps its own copies of the
    // texts, so the dataset can be closed right after loading. A failing open throws before load
    // runs, leaving the grid's old rows.
    Dataset& q = m_rdp.ds(metric ? QStringLiteral("qryMetricRDP") : QStringLiteral("qryImpRDP"));
    q.close();
    q.setParam(QStringLiteral("EANxLevel"), m_breathingMix);
    q.setParam(QStringLiteral("DiveOrg"), m_tableSet);
    q.open();
    grid(metric ? RDPGridId::MatrixMetric : RDPGridId::MatrixImperial)
        .load(q, QStringLiteral("Depth"), QStringLiteral("Depth"), CrosstabLetterColumns());
    q.close();
}

void RDPGridState::reopenValueGrid(RDPGridId id, const QString& dataset, const QString& rowLabel,
                                   const QString& header, bool descending) {
    Dataset& q = m_rdp.ds(dataset);
    q.close();
    q.setParam(QStringLiteral("DiveOrg"), m_tableSet);
    q.open();
    // Only DiveOrg is bound, because these grids do not depend on the mix. descending reverses the
    // letter order; ChangeTables sets it for the surface-interval grid, whose dataset lists its
    // letters the same way.
    grid(id).load(q, rowLabel, header, CrosstabLetterColumns(descending));
    q.close();
}
