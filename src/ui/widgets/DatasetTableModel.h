#pragma once
#include "data/Names.h"
#include <QAbstractTableModel>
#include <QList>
#include <QString>

class Dataset;

// A table model over a dataset's rows. Each list declares its columns (field and header) once;
// the model reads rows without moving the cursor, follows every open, close, move and post, and
// writes in-place edits through the dataset (edit state, then the field) unless read-only.
class DatasetTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // A column shows a field: declared by its constant. A key, not the name itself, while the plan
    // screen's grid still names its field as text.
    struct Column {
        FieldKey field;
        QString header;
    };

    DatasetTableModel(Dataset& ds, QList<Column> columns, bool readOnly = false, QObject* parent = nullptr);

    Dataset& dataset() const { return m_ds; }
    const QList<Column>& columns() const { return m_columns; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

signals:
    // The dataset's current row, after a move, open or post (-1 without one).
    void currentRowChanged(int row);

private:
    void onDataChanged(const QString& field);
    void resync();

    Dataset& m_ds;
    QList<Column> m_columns;
    bool m_readOnly;
    int m_rows = 0;
};
