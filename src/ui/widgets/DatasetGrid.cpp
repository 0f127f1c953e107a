/*
 * Keeps a table view's current row and a dataset's cursor in step, in both directions.
 * followDataset moves the view when the model reports the dataset's row, and followView moves the
 * dataset when the user changes the current cell. While either is moving the other, m_syncing
 * stops them from calling back into each other. After followView the view is re-aligned with
 * wherever the dataset actually landed, so a refused move leaves both on the old row. Enter
 * without modifiers walks the cells left to right and then wraps to the first column of the next
 * row.
 */
#include "DatasetGrid.h"
#include "data/DataError.h"
#include "data/Dataset.h"
#include <QHeaderView>
#include <QKeyEvent>

DatasetGrid::DatasetGrid(const QString& objectName, Dataset& ds, QList<DatasetTableModel::Column> columns,
                         bool readOnly, QWidget* parent)
    : QTableView(parent), m_model(new DatasetTableModel(ds, std::move(columns), readOnly, this)) {
    setObjectName(objectName);
    setModel(m_model);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // A read-only grid has no edit triggers; otherwise a double click, the edit key or any typed
    // key opens the cell editor.
    setEditTriggers(readOnly ? QAbstractItemView::NoEditTriggers
                             : QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                   QAbstractItemView::AnyKeyPressed);
    horizontalHeader()->setSectionsMovable(true);
    horizontalHeader()->setStretchLastSection(true);
    verticalHeader()->setSectionsMovable(true);
    verticalHeader()->setDefaultSectionSize(20);
    connect(m_model, &DatasetTableModel::currentRowChanged, this, &DatasetGrid::followDataset);
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) { followView(current); });
    // A model reset replaces the selection model's contents; keep the row in step afterwards.
    connect(m_model, &QAbstractItemModel::modelReset, this,
            [this] { followDataset(m_model->dataset().recNo()); });
    // Sets the first current row; a closed dataset gets no current cell.
    followDataset(ds.isOpen() ? ds.recNo() : -1);
}

void DatasetGrid::followDataset(int row) {
    // The guard breaks a loop: setCurrentIndex below raises currentChanged, which would call
    // followView and move the dataset again.
    if (m_syncing)
        return;
    m_syncing = true;
    // A row outside the model's range, such as -1 for a closed dataset or for no current record,
    // clears both the current cell and the selection.
    if (row < 0 || row >= m_model->rowCount()) {
        selectionModel()->clearCurrentIndex();
        clearSelection();
    } else if (currentIndex().row() != row) {
        // Keeps the user's column, so a move from row 2, column 3 to row 5 lands on row 5, column
        // 3; with no current cell it starts at column 0.
        const int col = currentIndex().isValid() ? currentIndex().column() : 0;
        setCurrentIndex(m_model->index(row, col));
    }
    m_syncing = false;
}

void DatasetGrid::followView(const QModelIndex& current) {
    if (m_syncing || !current.isValid())
        return;
    Dataset& ds = m_model->dataset();
    // A click on another column of the dataset's current row leaves the dataset where it is.
    if (ds.recNo() == current.row())
        return;
    m_syncing = true;
    try {
        ds.moveTo(current.row());
    } catch (const DataError&) {
        // A row that cannot be left (a failing post) keeps the grid where the dataset is.
    }
    m_syncing = false;
    // Runs after the guard is cleared so the view snaps to the dataset's row: the clicked row when
    // moveTo succeeded, the old row when it threw.
    followDataset(ds.recNo());
}

void DatasetGrid::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Any other key, Enter with a modifier, and Enter while a cell editor is open all keep the
    // table view's own handling.
    if (!enter || event->modifiers() != Qt::NoModifier || state() == QAbstractItemView::EditingState) {
        QTableView::keyPressEvent(event);
        return;
    }
    const QModelIndex at = currentIndex();
    if (!at.isValid())
        return;
    // With 4 columns, Enter at row 2, column 3 goes to row 3, column 0; at column 1 it goes to
    // column 2 of the same row. On the last cell of the last row nothing moves.
    const bool lastColumn = at.column() + 1 >= m_model->columnCount();
    const int row = lastColumn ? at.row() + 1 : at.row();
    const int col = lastColumn ? 0 : at.column() + 1;
    if (row < m_model->rowCount())
        setCurrentIndex(m_model->index(row, col));
}
