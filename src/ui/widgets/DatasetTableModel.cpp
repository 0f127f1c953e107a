/*
 * Presents a dataset as a flat table, one row per record and one column per declared field. Cells
 * are read by row with valueAt, so reading never moves the dataset's cursor. The row count is
 * cached in m_rows and changes only inside a model reset from resync. resync runs on every state
 * change and on data changes that name no field; a change that names a field repaints only that
 * column's cell on the current row. setData moves the dataset to the edited row, puts it in edit
 * state and sets the field, and currentRowChanged follows each resync so a view can track the
 * cursor.
 */
#include "DatasetTableModel.h"
#include "data/DataError.h"
#include "data/Dataset.h"
#include "data/StoreValues.h"

DatasetTableModel::DatasetTableModel(Dataset& ds, QList<Column> columns, bool readOnly, QObject* parent)
    : QAbstractTableModel(parent), m_ds(ds), m_columns(std::move(columns)), m_readOnly(readOnly) {
    // Each fieldDef call is made only for its check: a column naming a field the dataset lacks
    // fails here, when the model is built.
    for (const Column& c : m_columns)
        ds.fieldDef(c.field);
    // A closed dataset shows no rows.
    m_rows = ds.isOpen() ? ds.recordCount() : 0;
    connect(&ds, &Dataset::dataChanged, this, &DatasetTableModel::onDataChanged);
    connect(&ds, &Dataset::stateChanged, this, &DatasetTableModel::resync);
}

int DatasetTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_rows;
}

int DatasetTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant DatasetTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    const QVariant v = m_ds.valueAt(index.row(), m_columns.at(index.column()).field);
    // A null value shows blank; in edit role it becomes an empty string, so the editor opens on
    // empty text.
    if (v.isNull())
        return role == Qt::EditRole ? QVariant(QString()) : QVariant();
    // Date-times are shown in the store's text form rather than Qt's own rendering.
    if (v.typeId() == QMetaType::QDateTime)
        return StoreValues::DateTimeToStore(v.toDateTime());
    return v;
}

QVariant DatasetTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal && section >= 0 && section < m_columns.size())
        return m_columns.at(section).header;
    return {};
}

Qt::ItemFlags DatasetTableModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    // A cell is editable only when the model is not read-only, the dataset has a base table, and
    // the column's field maps to a base column.
    if (!m_readOnly && index.isValid() && !m_ds.definition().baseTable.isEmpty() &&
        !m_ds.fieldDef(m_columns.at(index.column()).field).baseColumn.isEmpty())
        f |= Qt::ItemIsEditable;
    return f;
}

bool DatasetTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
        return false;
    try {
        if (m_ds.recNo() != index.row())
            m_ds.moveTo(index.row());
        const FieldKey& field = m_columns.at(index.column()).field;
        const QVariant old = m_ds.value(field);
        // An unchanged value returns true without starting an edit. The text must match, and the
        // old value must be null exactly when the new text is empty. So old null and new "" count
        // as no change, while old "" (not null) and new "" is written.
        if (old.toString() == value.toString() && old.isNull() == value.toString().isEmpty())
            return true;
        m_ds.edit();
        const ColumnType t = m_ds.fieldDef(field).type;
        // Empty text becomes null for every type except Text and Memo, which keep the empty
        // string.
        const bool empty = value.toString().isEmpty() && t != ColumnType::Text && t != ColumnType::Memo;
        m_ds.setValue(field, empty ? QVariant() : value);
        return true;
    } catch (const DataError&) {
        return false;
    }
}

void DatasetTableModel::onDataChanged(const QString& field) {
    if (!field.isEmpty()) {
        for (int c = 0; c < m_columns.size(); ++c)
            if (m_columns.at(c).field.is(field) && m_ds.recNo() >= 0 && m_ds.recNo() < m_rows)
                emit dataChanged(index(m_ds.recNo(), c), index(m_ds.recNo(), c));
        return;
    }
    resync();
}

void DatasetTableModel::resync() {
    const int rows = m_ds.isOpen() ? m_ds.recordCount() : 0;
    // A changed record count needs a reset so views drop or add rows; an unchanged count repaints
    // every cell, since any value may have changed.
    if (rows != m_rows) {
        beginResetModel();
        m_rows = rows;
        endResetModel();
    } else if (m_rows > 0) {
        emit dataChanged(index(0, 0), index(m_rows - 1, int(m_columns.size()) - 1));
    }
    emit currentRowChanged(m_ds.isOpen() ? m_ds.recNo() : -1);
}
