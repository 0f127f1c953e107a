#pragma once
#include "tables/RDPGridState.h"
#include <QColor>
#include <QTableWidget>

// The colours of the viewer.
namespace RDPGridColours {
inline const QColor White{0xFF, 0xFF, 0xFF};
inline const QColor Silver{0xC0, 0xC0, 0xC0};
inline const QColor MoneyGreen{0xC0, 0xDC, 0xC0};
inline const QColor Black{0x00, 0x00, 0x00};
inline const QColor InactiveCaptionText{0x43, 0x4E, 0x54}; // hidden mark rows, never visible
inline const QColor SelectionFrom{0xFB, 0xE6, 0x94};
inline const QColor SelectionTo{0xEE, 0x95, 0x15};
} // namespace RDPGridColours

// A read-only grid of the dive-table viewer that shows one CrosstabGrid, owned by the viewer's
// state: the header row is the table's horizontal header, grid row r (from 1) is table row
// r - 1. The selected cell is drawn in bold on the viewer's gradient.
class CrosstabGridView : public QTableWidget {
    Q_OBJECT
public:
    CrosstabGridView(const QString& objectName, CrosstabGrid& grid, QWidget* parent = nullptr);

    CrosstabGrid& grid() { return m_grid; }
    const CrosstabGrid& grid() const { return m_grid; }
    // The colour of empty cells and of the space around them: the main window's.
    void setWindowColour(const QColor& colour);
    // Shows the grid's texts, each cell in the colours of its kind.
    void render();
    // The current cell in grid coordinates (row from 1); -1 without one.
    int gridRow() const { return currentRow() + 1; }
    // Moves the selection; a cell outside the grid is ignored.
    void selectGridCell(int column, int row);
    // Rows holding marks (the even grid rows of a matrix) are not shown.
    void hideMarkRows(bool hide) { m_hideMarkRows = hide; }

signals:
    // The select-cell event: column and grid row of the newly current cell.
    void cellSelected(int column, int row);

private:
    CrosstabGrid& m_grid;
    QColor m_windowColour = RDPGridColours::White;
    bool m_hideMarkRows = false;
};
