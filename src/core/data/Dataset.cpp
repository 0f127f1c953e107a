/*
 * Builds field lists from table definitions and implements Dataset, an in-memory copy of one
 * query's rows with a cursor and an edit buffer. Reads bind declared parameters by position and
 * convert each value by its field's type. edit, insert and append fill the buffer; setValue
 * changes only the buffer, and post or remove write to the base table inside a TransactionGuard,
 * touching memory only after commit. Moving while editing posts a modified buffer or cancels an
 * untouched one. A unit's first write keeps a snapshot, so restoreAfterLostUnit can put rows and
 * edits back.
 */
#include "Dataset.h"
#include "data/Connection.h"
#include "data/DataError.h"
#include "data/SqlDialect.h"
#include "data/StoreValues.h"
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>

static FieldDef FieldOfColumn(const ColumnDef& c)
{
    // The field keeps the column's name, type, size and id, and names the column itself as its
    // base column, so it is written back.
    return FieldDef{c.name, c.type, c.size, c.name, c.nameId};
}

static const ColumnDef& RequireColumn(const TableDef& table, const QString& column)
{
    // An unknown column throws instead of yielding null, so no field list is built around a
    // missing column.
    const ColumnDef* c = table.column(column);
    if (!c)
        throw DataError(QStringLiteral("Table %1 has no column %2").arg(table.name, column));
    return *c;
}

static QStringList TextsOf(const QList<FieldName>& names)
{
    QStringList out;
    for (const FieldName n : names)
        out << n.text();
    return out;
}

QList<FieldDef> FieldsOf(const TableDef& table)
{
    QList<FieldDef> out;
    // Every column, in declared order.
    for (const ColumnDef& c : table.columns)
        out << FieldOfColumn(c);
    return out;
}

QList<FieldDef> FieldsOf(const TableDef& table, const QList<FieldName>& columns)
{
    return FieldsOf(table, TextsOf(columns));
}

QList<FieldDef> FieldsOf(const TableDef& table, const QStringList& columns)
{
    QList<FieldDef> out;
    // Fields come in the order given. The first unknown name throws, so the list is built whole or
    // not at all.
    for (const QString& n : columns)
        out << FieldOfColumn(RequireColumn(table, n));
    return out;
}

QList<FieldDef> FieldsExcept(const TableDef& table, const QList<FieldName>& leftOut)
{
    return FieldsExcept(table, TextsOf(leftOut));
}

QList<FieldDef> FieldsExcept(const TableDef& table, const QStringList& leftOut)
{
    QList<FieldDef> out;
    // The match ignores case, so leaving out "ID" drops a column named "id". Names not in the
    // table are simply not matched.
    for (const ColumnDef& c : table.columns)
        if (!leftOut.contains(c.name, Qt::CaseInsensitive))
            out << FieldOfColumn(c);
    return out;
}

FieldDef FieldAs(const TableDef& table, FieldName column, FieldName alias, bool writable)
{
    FieldDef f = FieldAs(table, column.text(), alias.text(), writable);
    // The alias's id replaces the column's, so the dataset finds the field under its alias.
    f.nameId = alias.id();
    return f;
}

FieldDef FieldAs(const TableDef& table, const QString& column, const QString& alias, bool writable)
{
    const ColumnDef& c = RequireColumn(table, column);
    // A renamed key is an ordinary whole number in the result.
    const ColumnType t = c.type == ColumnType::Key ? ColumnType::Int : c.type;
    // Without writable, the base column is empty, so inserts, updates and the row-matching clause
    // all skip this field.
    return FieldDef{alias, t, c.size, writable ? c.name : QString()};
}

FieldDef Computed(FieldName name, ColumnType type, int size)
{
    // No base column: a computed field is read from the query but never written.
    return FieldDef{name.text(), type, size, QString(), name.id()};
}

FieldDef Computed(const QString& name, ColumnType type, int size)
{
    // Only the text is given, so the field is found by its name through the case-insensitive map.
    return FieldDef{name, type, size, QString()};
}

// Maps declared name ids to positions in a declared list, so that a declared name is found by
// one array look-up at every call.
template <typename Def> static std::vector<int> IndexById(const QList<Def>& defs)
{
    // Example: ids 3 and 1 at positions 0 and 1 give [-1, 1, -1, 0]. Definitions with a negative
    // id are left out.
    std::vector<int> byId;
    for (int i = 0; i < defs.size(); ++i) {
        const int id = defs.at(i).nameId;
        if (id < 0)
            continue;
        if (id >= int(byId.size()))
            byId.resize(id + 1, -1);
        byId[id] = i;
    }
    return byId;
}

template <typename Key> static int FoundById(const std::vector<int>& byId, const Key& key)
{
    const int id = key.id();
    // A negative id, or one past the vector, gives -1, and the caller then falls back to the text.
    return id >= 0 && id < int(byId.size()) ? byId[id] : -1;
}

static QString quoted(const QString& n)
{
    // Example: Orders becomes "Orders".
    return QLatin1Char('"') + n + QLatin1Char('"');
}

Dataset::Dataset(Connection& connection, DatasetDef def, QObject* parent)
    : QObject(parent), m_conn(connection), m_def(std::move(def))
{
    setObjectName(m_def.name);
    for (int i = 0; i < m_def.fields.size(); ++i)
        m_fieldIndex.insert(m_def.fields.at(i).name.toLower(), i);
    for (const ParamDef& p : m_def.params)
        m_params.insert(p.name, QVariant());
    m_fieldById = IndexById(m_def.fields);
    m_paramById = IndexById(m_def.params);
    // The destructor unregisters, so the connection holds this dataset only while it exists.
    m_conn.registerDataset(this);
}

Dataset::~Dataset()
{
    m_conn.unregisterDataset(this);
}

int Dataset::paramIndex(const ParamKey& name) const
{
    // Looks up by id first, then scans the declared names without regard to case; a name found in
    // neither way throws.
    const int byId = FoundById(m_paramById, name);
    if (byId >= 0)
        return byId;
    // A name given as text, or declared by its text (the tests' own datasets).
    const QString text = name.text();
    for (int i = 0; i < m_def.params.size(); ++i)
        if (m_def.params.at(i).name.compare(text, Qt::CaseInsensitive) == 0)
            return i;
    throw DataError(QStringLiteral("%1: Parameter '%2' not found").arg(m_def.name, text));
}

void Dataset::setParam(const ParamKey& name, const QVariant& value)
{
    const ParamDef& p = m_def.params.at(paramIndex(name));
    // A null or invalid value is stored as it is; any other value is converted to the parameter's
    // type. For example "12" becomes 12 for an Int parameter, while "abc" throws.
    QVariant v = value;
    if (!v.isNull() && v.isValid()) {
        bool ok = true;
        switch (p.type) {
        // A text value goes through the store's Bool conversion and counts as true when that gives
        // a non-zero number; any other value uses QVariant's own toBool.
        case ParamType::Bool: v = (v.typeId() == QMetaType::QString) ? QVariant(StoreValues::ToStore(ColumnType::Bool, v).toInt() != 0) : QVariant(v.toBool()); break;
        case ParamType::Int:
            v = v.toInt(&ok);
            if (!ok)
                throw DataError(QStringLiteral("%1: '%2' is not a valid integer for parameter %3").arg(m_def.name, value.toString(), p.name));
            break;
        case ParamType::Text:
            v = v.toString();
            // The limit counts UTF-16 units, unlike validateRow, which counts characters.
            if (v.toString().size() > 255)
                throw DataError(QStringLiteral("%1: parameter %2 is longer than 255 characters").arg(this->name(), p.name));
            break;
        case ParamType::DateTime: v = StoreValues::ToStore(ColumnType::DateTime, v); break;
        }
    }
    // Kept under the declared spelling, which is the key that param reads back.
    m_params.insert(p.name, v);
}

QVariant Dataset::param(const ParamKey& name) const
{
    // The declared name is the key, so a lookup whose case differs from the declaration still
    // finds the value.
    return m_params.value(m_def.params.at(paramIndex(name)).name);
}

void Dataset::open()
{
    // An open dataset is not read again here; reload does that.
    if (isOpen())
        return;
    installRows(readRows());
}

QVector<QVector<QVariant>> Dataset::readRows() {
    try {
        return readRowsOnce();
    } catch (const ConnectionLost&) {
        // Outside a unit of work a session found lost is replaced and the read made once more:
        // a screen shows its rows again as soon as the server can be reached.
        if (m_conn.transactionDepth() > 0)
            throw;
    }
    // A second ConnectionLost, or any other error, goes to the caller.
    return readRowsOnce();
}

QVector<QVector<QVariant>> Dataset::readRowsOnce() {
    m_conn.ensureOpen();
    QStringList names;
    // Named parameters become positional marks, and names lists them in order; each is bound below
    // by its position.
    const QString sql = Connection::ToPositional(m_def.sql, &names);
    m_conn.beforeRead();
    QSqlQuery q(m_conn.database());
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        m_conn.raiseRead(m_def.name, q.lastError());
    for (int i = 0; i < names.size(); ++i) {
        // param throws if the SQL names a parameter the dataset does not declare.
        q.bindValue(i, SqlDialect::Bindable(param(ParamKey(names.at(i)))));
    }
    if (!q.exec())
        m_conn.raiseRead(m_def.name, q.lastError());
    // Map the declared fields to result columns; a declared field the query lacks is an error.
    const QSqlRecord rec = q.record();
    QVector<int> columnOf(m_def.fields.size(), -1);
    for (int i = 0; i < m_def.fields.size(); ++i) {
        // Result columns are matched by name, so their order in the SQL does not matter.
        const int c = rec.indexOf(m_def.fields.at(i).name);
        if (c < 0)
            throw DataError(QStringLiteral("%1: Field '%2' not found").arg(m_def.name, m_def.fields.at(i).name));
        columnOf[i] = c;
    }
    QVector<QVector<QVariant>> rows;
    while (q.next()) {
        QVector<QVariant> row(m_def.fields.size());
        for (int i = 0; i < m_def.fields.size(); ++i)
            row[i] = StoreValues::FromStore(m_def.fields.at(i).type, q.value(columnOf.at(i)));
        rows.append(std::move(row));
    }
    return rows;
}

void Dataset::installRows(QVector<QVector<QVariant>> rows) {
    // The new rows replace the old ones whole.
    m_rows = std::move(rows);
    // Rows read inside a transaction may be rolled back with it: such a dataset is read again.
    m_conn.notePosted(this);
    m_state = State::Browse;
    m_modified = false;
    // The cursor lands on the first row, or on -1 when there are no rows. bof is set in both
    // cases, and eof only when there are no rows.
    m_current = m_rows.isEmpty() ? -1 : 0;
    m_bof = true;
    m_eof = m_rows.isEmpty();
    emit stateChanged();
    // An empty field name tells listeners the whole dataset changed.
    changed(QString());
}

void Dataset::close()
{
    if (!isOpen())
        return;
    // A pending edit or insert is dropped here without being posted.
    m_rows.clear();
    m_buffer.clear();
    m_original.clear();
    m_current = -1;
    m_eof = m_bof = true;
    m_modified = false;
    m_state = State::Inactive;
    emit stateChanged();
    changed(QString());
}

void Dataset::setCurrent(int index)
{
    // There is no range check here; each caller checks the index first or passes -1.
    m_current = index;
    changed(QString());
}

void Dataset::checkBrowseMode()
{
    if (m_state == State::Inactive)
        throw DataError(QStringLiteral("%1: Cannot perform this operation on a closed dataset").arg(m_def.name));
    // Leaving Edit or Insert posts a modified buffer and cancels an untouched one, so an untouched
    // inserted row disappears. If post throws, the move does not happen.
    if (m_state == State::Edit || m_state == State::Insert) {
        if (m_modified)
            post();
        else
            cancel();
    }
}

void Dataset::first()
{
    checkBrowseMode();
    m_bof = true;
    m_eof = m_rows.isEmpty();
    setCurrent(m_rows.isEmpty() ? -1 : 0);
}

void Dataset::next()
{
    checkBrowseMode();
    // At the last row only eof is set, and no change is signalled. For example, with 3 rows and
    // the cursor on 2, the cursor stays on 2.
    if (m_rows.isEmpty() || m_current >= m_rows.size() - 1) {
        m_eof = true;
        return;
    }
    m_bof = false;
    m_eof = false;
    setCurrent(m_current + 1);
}

void Dataset::prior()
{
    checkBrowseMode();
    // At the first row, or with no current row, only bof is set.
    if (m_current <= 0) {
        m_bof = true;
        return;
    }
    m_eof = false;
    m_bof = false;
    setCurrent(m_current - 1);
}

void Dataset::last()
{
    checkBrowseMode();
    m_eof = true;
    m_bof = m_rows.isEmpty();
    setCurrent(m_rows.isEmpty() ? -1 : int(m_rows.size()) - 1);
}

void Dataset::moveTo(int index)
{
    checkBrowseMode();
    // Any index outside the rows throws. An empty dataset therefore refuses every index.
    if (index < 0 || index >= m_rows.size())
        throw DataError(QStringLiteral("%1: no record %2").arg(m_def.name).arg(index));
    m_bof = m_eof = false;
    setCurrent(index);
}

int Dataset::fieldIndex(const FieldKey& name, bool required) const
{
    // An id lookup is one array access. Otherwise the lower-cased text is tried; with required set
    // to false, a missing field gives -1 instead of throwing.
    const int byId = FoundById(m_fieldById, name);
    if (byId >= 0)
        return byId;
    // A name given as text, or declared by its text (the tests' own datasets).
    const QString text = name.text();
    const auto it = m_fieldIndex.constFind(text.toLower());
    if (it != m_fieldIndex.constEnd())
        return it.value();
    if (required)
        throw DataError(QStringLiteral("%1: Field '%2' not found").arg(m_def.name, text));
    return -1;
}

const FieldDef& Dataset::fieldDef(const FieldKey& name) const
{
    return m_def.fields.at(fieldIndex(name));
}

QVariant Dataset::value(const FieldKey& name) const
{
    const int i = fieldIndex(name);
    // While editing, the buffer is what the caller sees, whatever the current row holds.
    if (m_state == State::Edit || m_state == State::Insert)
        return m_buffer.at(i);
    if (m_current < 0 || m_current >= m_rows.size())
        return {};
    return m_rows.at(m_current).at(i);
}

QVariant Dataset::valueAt(int row, const FieldKey& name) const
{
    const int i = fieldIndex(name);
    // Only the current row shows the buffer; other rows show what was read or posted.
    if (row == m_current && (m_state == State::Edit || m_state == State::Insert))
        return m_buffer.at(i);
    if (row < 0 || row >= m_rows.size())
        return {};
    return m_rows.at(row).at(i);
}

QString Dataset::asString(const FieldKey& name) const
{
    const QVariant v = value(name);
    if (v.isNull())
        return {};
    // Dates go out in the store's text form, and booleans as "True" or "False".
    if (v.typeId() == QMetaType::QDateTime)
        return StoreValues::DateTimeToStore(v.toDateTime());
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    return v.toString();
}

int Dataset::asInteger(const FieldKey& name) const
{
    const QVariant v = value(name);
    if (v.isNull())
        return 0;
    bool ok = false;
    const int i = v.toInt(&ok);
    if (ok)
        return i;
    const double d = v.toDouble(&ok);
    if (ok)
        return int(d);
    throw DataError(QStringLiteral("'%1' is not a valid integer value").arg(v.toString()));
}

double Dataset::asFloat(const FieldKey& name) const
{
    const QVariant v = value(name);
    // Unlike asInteger, text that is not a number gives 0.0 without an error.
    return v.isNull() ? 0.0 : v.toDouble();
}

bool Dataset::asBoolean(const FieldKey& name) const
{
    const QVariant v = value(name);
    return v.isNull() ? false : v.toBool();
}

QDateTime Dataset::asDateTime(const FieldKey& name) const
{
    const QVariant v = value(name);
    return v.isNull() ? QDateTime() : v.toDateTime();
}

void Dataset::requireCurrent() const
{
    if (m_state == State::Inactive)
        throw DataError(QStringLiteral("%1: Cannot perform this operation on a closed dataset").arg(m_def.name));
    if (m_current < 0 || m_current >= m_rows.size())
        throw DataError(QStringLiteral("%1: Cannot perform this operation on an empty dataset").arg(m_def.name));
}

// Calling edit again while editing keeps the buffer. The buffer and m_original both start as
// copies of the row; m_original is later used both to find the changed columns and to check the
// stored row.
void Dataset::edit()
{
    if (m_state == State::Edit || m_state == State::Insert)
        return;
    requireCurrent();
    if (m_def.baseTable.isEmpty())
        throw DataError(QStringLiteral("%1: Cannot modify a read-only dataset").arg(m_def.name));
    m_buffer = m_rows.at(m_current);
    m_original = m_buffer;
    m_modified = false;
    m_state = State::Edit;
    emit stateChanged();
}

void Dataset::insert()
{
    checkBrowseMode();
    if (m_def.baseTable.isEmpty())
        throw DataError(QStringLiteral("%1: Cannot modify a read-only dataset").arg(m_def.name));
    // The blank row goes in at the cursor, moving the current row down, or at 0 when there is no
    // current row.
    const int pos = m_current < 0 ? 0 : m_current;
    // -1 stops cancel from jumping back as it does after an append.
    m_beforeAppend = -1;
    m_rows.insert(pos, QVector<QVariant>(m_def.fields.size()));
    m_buffer = QVector<QVariant>(m_def.fields.size());
    m_original.clear();
    m_modified = false;
    m_state = State::Insert;
    m_eof = m_bof = false;
    m_current = pos;
    emit stateChanged();
    changed(QString());
}

void Dataset::append()
{
    checkBrowseMode();
    if (m_def.baseTable.isEmpty())
        throw DataError(QStringLiteral("%1: Cannot modify a read-only dataset").arg(m_def.name));
    // Remembered so that cancelling the append returns to this row.
    m_beforeAppend = m_current;
    m_rows.append(QVector<QVariant>(m_def.fields.size()));
    m_buffer = QVector<QVariant>(m_def.fields.size());
    m_original.clear();
    m_modified = false;
    m_state = State::Insert;
    m_eof = m_bof = false;
    m_current = int(m_rows.size()) - 1;
    emit stateChanged();
    changed(QString());
}

void Dataset::setValue(const FieldKey& name, const QVariant& value)
{
    const int i = fieldIndex(name);
    if (m_state != State::Edit && m_state != State::Insert)
        throw DataError(QStringLiteral("%1: Dataset not in edit or insert mode").arg(m_def.name));
    const FieldDef& f = m_def.fields.at(i);
    // A key field is set by the store on insert and never by the caller.
    if (f.type == ColumnType::Key)
        throw DataError(QStringLiteral("%1: Field '%2' cannot be modified").arg(m_def.name, f.name));
    // Convert now, so the buffer holds what a re-read would give.
    const QVariant stored = StoreValues::ToStore(f.type, value);
    // Converting to the store form and back makes the buffer hold what a re-read would give.
    QVariant v = StoreValues::FromStore(f.type, stored);
    if (f.type == ColumnType::Text || f.type == ColumnType::Memo)
        v = value.isNull() ? QVariant() : QVariant(value.toString());
    // The value and its nullness are both compared. An unchanged value neither marks the buffer
    // modified nor signals a change.
    if (m_buffer[i] == v && m_buffer[i].isNull() == v.isNull())
        return;
    m_buffer[i] = v;
    m_modified = true;
    changed(f.name);
}

void Dataset::validateRow(const QVector<QVariant>& row) const
{
    for (int i = 0; i < m_def.fields.size(); ++i) {
        const FieldDef& f = m_def.fields.at(i);
        // Only Text fields with a positive size are checked. Nulls pass.
        if (f.type != ColumnType::Text || f.size <= 0 || row.at(i).isNull())
            continue;
        // Characters, not UTF-16 units: a letter outside the basic plane is one character.
        const QString text = row.at(i).toString();
        // Example: "abcd" plus one emoji is 6 UTF-16 units with 1 low surrogate, so it counts as 5
        // characters.
        qsizetype characters = text.size();
        for (const QChar c : text)
            if (c.isLowSurrogate())
                --characters;
        if (characters > f.size)
            throw DataError(QStringLiteral("The text for %1 is too long: at most %2 characters are allowed (%3 given)")
                                .arg(f.name).arg(f.size).arg(characters));
    }
}

void Dataset::post()
{
    if (m_state != State::Edit && m_state != State::Insert)
        throw DataError(QStringLiteral("%1: Dataset not in edit or insert mode").arg(m_def.name));
    // Hooks run before validation, so they can fill or correct the buffer. A hook that throws
    // stops the post before anything is written.
    runBeforePost();
    validateRow(m_buffer);
    // Memory takes the row only once the store has it: a failed write or commit leaves the
    // rows as the store holds them and the buffer as the user left it.
    QVector<QVariant> row = m_buffer;
    // An untouched edit writes nothing but still goes back to Browse.
    if (m_state == State::Insert || m_modified) {
        TransactionGuard unit(m_conn);
        // The snapshot is taken before the write, while memory still holds the rows as they were
        // before this unit.
        keepUnitSnapshot();
        if (m_state == State::Insert)
            writeInsert(row);
        else
            writeUpdate(row, m_original);
        m_conn.notePosted(this);
        unit.commit();
    }
    // For an insert, the row now holds the key that writeInsert filled in.
    m_rows[m_current] = row;
    backToBrowse();
}

void Dataset::onBeforePost(QObject* context, std::function<void()> hook, HookOrder order)
{
    m_beforePost.push_back({context, std::move(hook), order});
    // Controls first, then rules; each group in the order it hooked in.
    std::stable_sort(m_beforePost.begin(), m_beforePost.end(),
                     [](const auto& a, const auto& b) { return a.order == HookOrder::Control && b.order == HookOrder::Rule; });
}

void Dataset::onDataChange(QObject* context, std::function<void(const QString&)> hook)
{
    m_dataChange.push_back({context, std::move(hook), HookOrder::Rule});
}

template <typename List> static void DropGone(List& hooks)
{
    // A hook whose context reads null is removed, so hooks of a destroyed owner no longer run.
    hooks.erase(std::remove_if(hooks.begin(), hooks.end(), [](const auto& h) { return h.context.isNull(); }), hooks.end());
}

void Dataset::runBeforePost()
{
    // The signal is sent first, then the hooks run.
    emit beforePost();
    DropGone(m_beforePost);
    // A copy: a hook may add or drop hooks while it runs.
    const auto hooks = m_beforePost;
    for (const auto& h : hooks)
        if (!h.context.isNull())
            h.fn();
}

void Dataset::changed(const QString& field)
{
    emit dataChanged(field);
    DropGone(m_dataChange);
    const auto hooks = m_dataChange;
    for (const auto& h : hooks)
        if (!h.context.isNull())
            h.fn(field);
}

void Dataset::reload()
{
    if (!isOpen())
        return;
    // Without a key field, only the row number can be kept across the read.
    const int keyIndex = m_def.keyField.isEmpty() ? -1 : fieldIndex(FieldKey(m_def.keyField), false);
    const bool onRow = m_current >= 0 && m_current < m_rows.size();
    // An inserted row has no stored key yet, so its position is not sought after the read.
    const QVariant key = onRow && keyIndex >= 0 && m_state != State::Insert ? m_rows.at(m_current).at(keyIndex) : QVariant();
    const int position = m_current;
    // Read before anything is dropped: when the store cannot be read, memory stays as it was
    // instead of the screen going blank.
    QVector<QVector<QVariant>> rows = readRows();
    // Closing drops any pending edit before the new rows go in.
    close();
    installRows(std::move(rows));
    if (m_rows.isEmpty())
        return;
    // The cursor returns to the row with the same key. When that key is no longer among the rows,
    // the cursor stays on the first row.
    if (!key.isNull()) {
        for (int i = 0; i < m_rows.size(); ++i)
            if (m_rows.at(i).at(keyIndex) == key) {
                moveTo(i);
                return;
            }
    }
    // Without a key, the old position is kept, clamped to the new size. For example, position 7
    // with 5 new rows moves to 4.
    if (keyIndex < 0 && position > 0)
        moveTo(std::min(position, int(m_rows.size()) - 1));
}

void Dataset::keepUnitSnapshot() {
    // Only the first write in a unit takes a snapshot, so the snapshot holds the state from before
    // any of that unit's writes.
    if (m_snapshot && m_snapshot->unit == m_conn.unitSerial())
        return;
    m_snapshot = UnitSnapshot{m_conn.unitSerial(), m_rows, m_current, m_state, m_original};
}

void Dataset::restoreAfterLostUnit() {
    if (!m_snapshot || m_snapshot->unit != m_conn.unitSerial())
        return; // nothing of this dataset was written in the lost unit
    // The snapshot is cleared, so a second call for the same unit does nothing.
    const UnitSnapshot before = *std::exchange(m_snapshot, std::nullopt);
    const bool stillEditing = m_state == State::Edit || m_state == State::Insert;
    const bool sameRow = m_current == before.current && m_current >= 0 && m_current < m_rows.size();
    // What the unit had posted of the row being edited when the unit began.
    const QVector<QVariant> posted = stillEditing ? m_buffer
                                     : sameRow    ? m_rows.at(m_current)
                                                  : QVector<QVariant>();
    // Rows and cursor go back to where they stood before the unit's first write.
    m_rows = before.rows;
    m_current = before.current;
    m_eof = m_bof = m_rows.isEmpty();
    if (stillEditing) {
        // The post that failed left the buffer as the user left it.
    } else if (!posted.isEmpty() && (before.state == State::Edit || before.state == State::Insert)) {
        // The post went through in memory but its unit was lost: the typed values come back as
        // an edit not yet saved, so a Save writes them.
        m_state = before.state;
        m_buffer = posted;
        m_original = before.original;
        const int key = m_def.keyField.isEmpty() ? -1 : fieldIndex(FieldKey(m_def.keyField), false);
        // The key given by the lost insert no longer exists in the store, so it is cleared.
        if (m_state == State::Insert && key >= 0)
            m_buffer[key] = QVariant();
        m_modified = true;
    } else {
        m_state = State::Browse;
        m_buffer.clear();
        m_original.clear();
        m_modified = false;
    }
    emit stateChanged();
    changed(QString());
}

bool Dataset::wroteInUnit() const {
    // True only after this dataset has written in the connection's current unit.
    return m_snapshot && m_snapshot->unit == m_conn.unitSerial();
}

void Dataset::backToBrowse()
{
    m_buffer.clear();
    m_original.clear();
    m_modified = false;
    m_state = State::Browse;
    emit stateChanged();
    changed(QString());
}

void Dataset::cancel()
{
    if (m_state == State::Insert) {
        // A blank row at the end counts as appended. Example: with 4 rows and the cursor on 1,
        // append puts the cursor on 4; cancel removes that row and returns to 1.
        const bool appended = m_current == int(m_rows.size()) - 1;
        m_rows.removeAt(m_current);
        // A cancelled append goes back to the row that was current before it.
        if (appended && m_beforeAppend >= 0 && m_beforeAppend < m_rows.size())
            m_current = m_beforeAppend;
        // After removing the only row, the cursor becomes -1.
        if (m_current >= m_rows.size())
            m_current = int(m_rows.size()) - 1;
        m_eof = m_rows.isEmpty();
    }
    // A cancelled edit only drops the buffer; the row in memory was never changed.
    if (m_state == State::Edit || m_state == State::Insert)
        backToBrowse();
}

void Dataset::remove()
{
    // A row not yet posted is only dropped from memory; the store is not touched.
    if (m_state == State::Insert) {
        cancel();
        return;
    }
    // A pending edit is discarded before the delete.
    if (m_state == State::Edit)
        cancel();
    requireCurrent();
    if (m_def.baseTable.isEmpty())
        throw DataError(QStringLiteral("%1: Cannot modify a read-only dataset").arg(m_def.name));
    {
        TransactionGuard unit(m_conn);
        keepUnitSnapshot();
        // Memory loses the row only after commit, so a failed delete leaves the rows as the store
        // holds them.
        writeDelete(m_rows.at(m_current));
        m_conn.notePosted(this);
        unit.commit();
    }
    m_rows.removeAt(m_current);
    // The cursor moves to the row that followed, or to the new last row, or to -1 when none is
    // left.
    if (m_current >= m_rows.size())
        m_current = int(m_rows.size()) - 1;
    m_eof = m_rows.isEmpty();
    m_bof = m_rows.isEmpty();
    changed(QString());
}

// Runs one write; with `keyColumn`, hands back the new key of an INSERT.
static void runWrite(Connection& conn, const QString& datasetName, const QString& sql, const QVariantList& binds,
                     QVariant* lastId = nullptr, const QString& keyColumn = {})
{
    conn.ensureOpen();
    conn.beforeWrite(datasetName);
    // When the dialect can return the key from the INSERT itself, it is read from the result row;
    // otherwise the driver's lastInsertId is used.
    const bool returnsRow = lastId && SqlDialect::InsertReturnsRow(conn.engine(), keyColumn);
    QSqlQuery q(conn.database());
    if (!q.prepare(returnsRow ? SqlDialect::InsertReturningKey(conn.engine(), sql, keyColumn) : sql))
        conn.raiseWrite(datasetName, q.lastError());
    // Values are bound in the order the marks appear in the SQL.
    for (int i = 0; i < binds.size(); ++i)
        q.bindValue(i, SqlDialect::Bindable(binds.at(i)));
    if (!q.exec())
        conn.raiseWrite(datasetName, q.lastError());
    if (lastId)
        *lastId = returnsRow ? (q.next() ? q.value(0) : QVariant()) : q.lastInsertId();
}

void Dataset::writeInsert(QVector<QVariant>& row)
{
    QStringList cols, marks;
    QVariantList binds;
    int keyIndex = -1;
    for (int i = 0; i < m_def.fields.size(); ++i) {
        const FieldDef& f = m_def.fields.at(i);
        if (f.baseColumn.isEmpty())
            continue;
        if (f.type == ColumnType::Key) {
            keyIndex = i;
            continue;
        }
        // Null fields are left out, so the store's column defaults apply to them.
        if (row.at(i).isNull())
            continue;
        cols << quoted(f.baseColumn);
        marks << QStringLiteral("?");
        binds << StoreValues::ToStore(f.type, row.at(i));
    }
    // With no columns to write, DEFAULT VALUES is used. Example: id (Key), name "A" and note null
    // give INSERT INTO "T" ("name") VALUES (?).
    const QString sql = cols.isEmpty()
        ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(quoted(m_def.baseTable))
        : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(quoted(m_def.baseTable), cols.join(QLatin1Char(',')), marks.join(QLatin1Char(',')));
    if (keyIndex < 0) {
        runWrite(m_conn, m_def.name, sql, binds);
        return;
    }
    QVariant id;
    runWrite(m_conn, m_def.name, sql, binds, &id, m_def.fields.at(keyIndex).baseColumn);
    row[keyIndex] = id.toInt();
}

QString Dataset::whereForRow(const QVector<QVariant>& row, QVariantList* binds) const
{
    QStringList conds;
    // With a key field, only the key is matched. fieldIndex throws if the key field is not
    // declared.
    if (!m_def.keyField.isEmpty()) {
        const int k = fieldIndex(FieldKey(m_def.keyField));
        conds << quoted(m_def.fields.at(k).baseColumn) + QStringLiteral(" = ?");
        binds->append(row.at(k));
        return conds.join(QStringLiteral(" AND "));
    }
    for (int i = 0; i < m_def.fields.size(); ++i) {
        const FieldDef& f = m_def.fields.at(i);
        if (f.baseColumn.isEmpty())
            continue;
        // Without a key, every written column is matched, and nulls are matched with IS NULL
        // because = ? never matches a null. Example: name "A" and note null give "name" = ? AND
        // "note" IS NULL.
        if (row.at(i).isNull()) {
            conds << quoted(f.baseColumn) + QStringLiteral(" IS NULL");
        } else {
            conds << quoted(f.baseColumn) + QStringLiteral(" = ?");
            binds->append(StoreValues::ToStore(f.type, row.at(i)));
        }
    }
    return conds.join(QStringLiteral(" AND "));
}

void Dataset::writeUpdate(const QVector<QVariant>& row, const QVector<QVariant>& original)
{
    QStringList sets;
    QVariantList binds;
    for (int i = 0; i < m_def.fields.size(); ++i) {
        const FieldDef& f = m_def.fields.at(i);
        if (f.baseColumn.isEmpty() || f.type == ColumnType::Key)
            continue;
        // Only columns whose value or nullness changed are written. Key columns and fields without
        // a base column are never set.
        if (row.at(i) == original.at(i) && row.at(i).isNull() == original.at(i).isNull())
            continue;
        sets << quoted(f.baseColumn) + QStringLiteral(" = ?");
        binds << StoreValues::ToStore(f.type, row.at(i));
    }
    // Nothing changed: no statement is sent and no check is made.
    if (sets.isEmpty())
        return;
    // The check and the write are one unit, so no other save can come between them.
    TransactionGuard unit(m_conn);
    requireUnchanged(original);
    // The WHERE values are appended after the SET values, matching the order of the marks in
    // UPDATE ... SET ... WHERE.
    const QString where = whereForRow(original, &binds);
    runWrite(m_conn, m_def.name, QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(quoted(m_def.baseTable), sets.join(QLatin1Char(',')), where), binds);
    unit.commit();
}

// Whether two values of a field are the same once written: the drivers write a null text as
// NULL, so it counts as no value at all.
static bool SameAsStored(QVariant a, QVariant b)
{
    // Only a null string counts as no value; an empty but non-null string stays a value.
    for (QVariant* v : {&a, &b})
        if (v->typeId() == QMetaType::QString && v->toString().isNull())
            *v = QVariant();
    return a == b && a.isNull() == b.isNull();
}

void Dataset::requireUnchanged(const QVector<QVariant>& original)
{
    // Another workstation's save since this row was read would be overwritten without a trace;
    // the row is read again, under the write lock, and compared as the program holds it.
    QList<int> stored;
    QStringList cols;
    // Only written columns are read back; other fields keep the values read earlier.
    for (int i = 0; i < m_def.fields.size(); ++i) {
        if (m_def.fields.at(i).baseColumn.isEmpty())
            continue;
        stored << i;
        cols << quoted(m_def.fields.at(i).baseColumn);
    }
    QVariantList binds;
    const QString where = whereForRow(original, &binds);
    const QString sql = SqlDialect::LockedForUpdate(
        m_conn.engine(), QStringLiteral("SELECT %1 FROM %2 WHERE %3").arg(cols.join(QLatin1Char(',')), quoted(m_def.baseTable), where));
    QSqlQuery q(m_conn.database());
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        m_conn.raise(m_def.name, q.lastError());
    for (int i = 0; i < binds.size(); ++i)
        q.bindValue(i, SqlDialect::Bindable(binds.at(i)));
    if (!q.exec())
        m_conn.raise(m_def.name, q.lastError());
    // The row is dropped from memory and the buffer discarded before the throw, so the screen
    // shows the store as it now stands.
    if (!q.next()) {
        // Gone (or, without a key, no row holds the values read any more).
        m_rows.removeAt(m_current);
        if (m_current >= m_rows.size())
            m_current = int(m_rows.size()) - 1;
        m_eof = m_bof = m_rows.isEmpty();
        backToBrowse();
        throw RowChangedElsewhere(true);
    }
    // Starting from the original keeps the values of fields that are not written.
    QVector<QVariant> now = original;
    bool changed = false;
    for (int c = 0; c < stored.size(); ++c) {
        const int i = stored.at(c);
        now[i] = StoreValues::FromStore(m_def.fields.at(i).type, q.value(c));
        if (!SameAsStored(now.at(i), original.at(i)))
            changed = true;
    }
    if (!changed)
        return;
    // Memory takes the row as stored now and the user's edits are discarded, then
    // RowChangedElsewhere is raised.
    m_rows[m_current] = now;
    backToBrowse();
    throw RowChangedElsewhere(false);
}

void Dataset::writeDelete(const QVector<QVariant>& row)
{
    QVariantList binds;
    // The row is found the same way as for an update: by key, or by every written column when
    // there is no key.
    const QString where = whereForRow(row, &binds);
    runWrite(m_conn, m_def.name, QStringLiteral("DELETE FROM %1 WHERE %2").arg(quoted(m_def.baseTable), where), binds);
}
