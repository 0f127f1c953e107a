#pragma once
#include "DatasetTableModel.h"
#include <QTableView>

// A grid over a dataset: its selected row follows the dataset's current row and a click moves
// the dataset; Enter moves to the next cell. Editable in place unless read-only; rows and columns can be sized and moved.
class DatasetGrid : public QTableView {
    Q_OBJECT
public:
    DatasetGrid(const QString& objectName, Dataset& ds, QList<DatasetTableModel::Column> columns, bool readOnly = false,
                QWidget* parent = nullptr);
    DatasetTableModel* datasetModel() const { return m_model; }

protected:
    // Enter moves to the next cell, as in a spreadsheet.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void followDataset(int row);
    void followView(const QModelIndex& current);

    DatasetTableModel* m_model;
    bool m_syncing = false;
};
