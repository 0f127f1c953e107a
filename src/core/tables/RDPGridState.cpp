#include "RDPGridState.h"
#include "data/Dataset.h"
#include <stdexcept>

void CrosstabGrid::clear() {
    m_rows.clear();
}

void CrosstabGrid::load(Dataset& ds, const QString& rowLabelField, const QString& rowLabelHeader,
                        const QStringList& letters) {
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

CrosstabGrid::Cell& CrosstabGrid::cell(int column, int row) {
    return const_cast<Cell&>(static_cast<const CrosstabGrid*>(this)->cell(column, row));
}

const CrosstabGrid::Cell& CrosstabGrid::cell(int column, int row) const {
    if (column < 0 || column >= Columns || row < 1 || row > m_rows.size())
        throw std::out_of_range("cell outside the grid");
    return m_rows.at(row - 1).at(column);
}

void PaintValueGrid(CrosstabGrid& grid) {
    using Kind = CrosstabGrid::CellKind;
    for (int c = 2; c < CrosstabGrid::Columns; ++c)
        for (int r = 1; r < grid.rowCount(); ++r) {
            CrosstabGrid::Cell& cell = grid.cell(c, r);
            cell.kind = cell.text.isEmpty() ? Kind::Empty : Kind::Value;
        }
}

void PaintMatrixGrid(CrosstabGrid& grid) {
    using Kind = CrosstabGrid::CellKind;
    for (int c = 1; c < CrosstabGrid::Columns; ++c) {
        for (int r = 1; r < grid.rowCount(); ++r) {
            CrosstabGrid::Cell& cell = grid.cell(c, r);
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
            if (r == 51 && !cell.text.isEmpty())
                cell.kind = Kind::NoDecoLimit;
        }
    }
}

CellExplanation ExplainMatrixCell(const CrosstabGrid& grid, int column, int row, bool metric) {
    CellExplanation e;
    e.setSelection = true; // cleared unless explained
    try {
        if (column == 1)
            return e;
        const CrosstabGrid::Cell& cell = grid.cell(column, row);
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
        if (!ok)
            minutes = 0;
        e.selection = depth + QStringLiteral(" for ") + QString::number(minutes) +
                      QStringLiteral(" minutes") + QStringLiteral(" = Pressure Group ") + group;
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
    } catch (const std::exception&) {
        e.selection.clear();
    }
    return e;
}

CellExplanation ExplainValueCell(const CrosstabGrid& grid, ValueGridKind kind, int column, int row) {
    CellExplanation e;
    try {
        const CrosstabGrid::Cell& cell = grid.cell(column, row);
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
        case ValueGridKind::SurfaceInterval:
            e.setSelection = true;
            e.selection = QStringLiteral("Start PG = ") + label + QStringLiteral("    Int = ") + cell.text +
                          QStringLiteral("    End PG = ") + group;
            break;
        }
    } catch (const std::exception&) {
        // Selection handlers swallow their failures.
    }
    return e;
}
