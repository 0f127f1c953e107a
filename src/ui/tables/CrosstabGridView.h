#pragma once
#include "tables/RDPGridState.h"
#include <QTableWidget>

// A read-only grid of the dive-table viewer that shows one CrosstabGrid: the header row is the
// table's horizontal header, grid row r (from 1) is table row r - 1. The selected cell is drawn
// in bold on the viewer's gradient.
class CrosstabGridView : public QTableWidget {
    Q_OBJECT
public:
    explicit CrosstabGridView(const QString& objectName, QWidget* parent = nullptr);

    CrosstabGrid& grid() { return m_grid; }
    const CrosstabGrid& grid() const { return m_grid; }
    // Shows the grid's texts and colours.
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
    CrosstabGrid m_grid;
    bool m_hideMarkRows = false;
};
