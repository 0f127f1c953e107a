#pragma once
#include <QString>
#include <QStringList>
#include <QVector>

class Dataset;

// The headless content of one crosstab grid of the dive-table viewer: 28 columns (0 a blank
// fixed column, 1 the row label, 2..27 one pressure group each), a header row (row 0) and the
// data rows from row 1, as the viewer's handlers address them. Each cell carries a kind: the
// viewer draws the kind in its colours, and the selection handlers read it back to choose their
// message.
class CrosstabGrid {
public:
    static constexpr int Columns = 28;

    enum class CellKind {
        Fixed,       // the blank and row-label columns as they come
        Empty,       // no value: the window's colour
        Value,       // a value: white
        MarkRow,     // a matrix's hidden mark row
        SafetyStop,  // a bottom time marked "Y"
        Contingency, // a bottom time marked "C"
        NoDecoLimit, // a bottom time marked "X", and the matrix's last bottom-time row
    };

    struct Cell {
        QString text;
        CellKind kind = CellKind::Fixed;
    };

    CrosstabGrid() = default;
    // Reads an open crosstab dataset: the row label field, then the letter columns in order.
    void load(Dataset& ds, const QString& rowLabelField, const QString& rowLabelHeader,
              const QStringList& letters);
    void clear();

    int rowCount() const { return int(m_rows.size()) + 1; } // with the header row
    const QString& header(int column) const { return m_headers.at(column); }
    // Row 0 is the header row; a cell outside the grid is an error (std::out_of_range).
    Cell& cell(int column, int row);
    const Cell& cell(int column, int row) const;
    QString text(int column, int row) const { return cell(column, row).text; }

private:
    QStringList m_headers = QStringList(Columns);
    QVector<QVector<Cell>> m_rows;
};

// PaintValueGrid: group cells are values with text, empty without.
void PaintValueGrid(CrosstabGrid& grid);
// PaintMatrixGrid: the marks of the hidden rows give the bottom-time cell above them its kind.
void PaintMatrixGrid(CrosstabGrid& grid);

// What a cell selection does to the two explanation labels and the main window's message label.
struct CellExplanation {
    enum class Message { Keep, Clear, Show };
    bool setSelection = false; // lblDiveSelection gets `selection`
    QString selection;
    bool setSelection2 = false; // lblDiveSelection2 gets `selection2`
    QString selection2;
    Message message = Message::Keep;
    QString messageText; // for Show; the label turns yellow
};

namespace RDPGridTexts {
inline const QString BeyondLimits = QStringLiteral("Beyond recommended recreational no-decompression limits");
inline const QString NdlReached = QStringLiteral("No decompression limit reached + safety stop required");
inline const QString Contingency = QStringLiteral("Contingency planning depth only");
inline const QString SafetyStop = QStringLiteral("Safety Stop Required");
inline const QString Info = QStringLiteral("Cut, Copy and Paste is not available through this screen");
} // namespace RDPGridTexts

enum class ValueGridKind { RntMetric, RntImperial, MaxBt, SurfaceInterval };

CellExplanation ExplainMatrixCell(const CrosstabGrid& grid, int column, int row, bool metric);
CellExplanation ExplainValueCell(const CrosstabGrid& grid, ValueGridKind kind, int column, int row);
