#pragma once
#include <QString>
#include <QStringList>
#include <QVector>
#include <array>

class Dataset;
class TdtmRDP;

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
    // Whether a data cell (row from 1) is inside the grid.
    bool contains(int column, int row) const {
        return column >= 0 && column < Columns && row >= 1 && row <= m_rows.size();
    }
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

// The viewer's grids: one per table type and measurement.
enum class RDPGridId {
    MatrixMetric,
    MatrixImperial,
    SurfaceIntervalMetric,
    SurfaceIntervalImperial,
    RntMetric,
    MaxBtMetric,
    RntImperial,
    MaxBtImperial,
};
inline constexpr int RDPGridCount = 8;

// The dive-table viewer's loading, without widgets: the chosen set, breathing mix, table type
// and measurement, the lists it offers, each grid's content and which grids are shown. The
// widget maps this to its controls and forwards the user's choices. The viewer only reads: a
// table that cannot be read leaves its grid as it was and goes to the diagnostic log.
class RDPGridState {
public:
    explicit RDPGridState(TdtmRDP& rdp) : m_rdp(rdp) {}

    // Form creation: the first set in the store is the one shown (none when it cannot be read).
    void ReadFirstTableSet();
    // Opening the viewer: the set names, the breathing mixes of the shown set (the first one
    // becomes the mix, unless the set has no active matrix rows) and its metric matrix, shown
    // alone.
    void Open();
    // A set chosen in the list, by position and name. False when the sets cannot be read: the
    // change is abandoned. A name that is not in the store keeps the set shown.
    bool ChooseTableSet(int index, const QString& name);
    void setTableTypeIndex(int index) { m_tableTypeIndex = index; }
    void setMeasureIndex(int index) { m_measureIndex = index; }
    // The tables of a table type ("RDP Matrix", "Surface Interval", "RNT / Max BT") in a
    // measurement ("Metric", "Imperial"). Returns whether a matrix was read again: its
    // selection starts over and it is drawn anew.
    bool ChangeTables(const QString& tableType, const QString& measure);
    // Gives every cell its kind from the texts, for drawing and for the selection handlers.
    void PaintGrids();

    int tableSet() const { return m_tableSet; }
    int breathingMix() const { return m_breathingMix; }
    const QStringList& tableSetNames() const { return m_setNames; }
    // The set list's current position: the one chosen last, -1 when the list is shorter.
    int tableSetListIndex() const { return m_tableSetIndex < m_setNames.size() ? m_tableSetIndex : -1; }
    int tableTypeIndex() const { return m_tableTypeIndex; }
    int measureIndex() const { return m_measureIndex; }
    const QStringList& breathingMixes() const { return m_mixes; }
    // Whether the mixes were read at the last opening, so that the mix is shown.
    bool breathingMixesRead() const { return m_mixesRead; }
    bool metric() const { return m_measureText == QLatin1String("Metric"); }

    CrosstabGrid& grid(RDPGridId id) { return m_grids[std::size_t(id)]; }
    const CrosstabGrid& grid(RDPGridId id) const { return m_grids[std::size_t(id)]; }
    bool shown(RDPGridId id) const { return m_shown.contains(id); }
    // The captions over the residual-nitrogen and bottom-time grids.
    bool limitLabelsShown() const { return m_limitLabelsShown; }

private:
    void HideTables();
    void SetRecreationalDivePlanner();
    void reopenMatrix(bool metric);
    void reopenValueGrid(RDPGridId id, const QString& dataset, const QString& rowLabel, const QString& header,
                         bool descending);

    TdtmRDP& m_rdp;
    int m_tableSet = 0;
    int m_breathingMix = 21;
    int m_tableSetIndex = 0;
    int m_tableTypeIndex = 0;
    int m_measureIndex = 0;
    QString m_measureText = QStringLiteral("Metric");
    QStringList m_setNames;
    QStringList m_mixes;
    bool m_mixesRead = false;
    std::array<CrosstabGrid, RDPGridCount> m_grids;
    // Every grid shows until the viewer first chooses.
    QList<RDPGridId> m_shown{RDPGridId::MatrixMetric,          RDPGridId::MatrixImperial,
                             RDPGridId::SurfaceIntervalMetric, RDPGridId::SurfaceIntervalImperial,
                             RDPGridId::RntMetric,             RDPGridId::MaxBtMetric,
                             RDPGridId::RntImperial,           RDPGridId::MaxBtImperial};
    bool m_limitLabelsShown = true;
};
