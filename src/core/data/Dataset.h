#pragma once
#include "data/Schema.h"
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QVariant>
#include <QVector>
#include <functional>
#include <optional>
#include <vector>

class Connection;

enum class ParamType { Bool, Int, Text, DateTime };

struct ParamDef {
    ParamDef() = default;
    ParamDef(ParamName n, ParamType t) : name(n.text()), type(t), nameId(n.id()) {}
    ParamDef(const QString& n, ParamType t) : name(n), type(t) {} // transitional: tests' own datasets
    QString name;
    ParamType type = ParamType::Text;
    int nameId = -1; // the declared name's id; -1 for a parameter declared by its text
};

// A field of a dataset: its name in the result, its type, and (for fields that are written
// back) the column of the base table it comes from.
struct FieldDef {
    QString name;
    ColumnType type = ColumnType::Text;
    int size = 0;
    QString baseColumn; // empty: read-only (a looked-up or computed value)
    int nameId = -1;    // the declared name's id; -1 for a field declared by its text
};

// A dataset is declared once: fixed SQL with ":Named" parameters, declared parameter types,
// a fixed list of typed fields, and the base table that edits are written to.
struct DatasetDef {
    DatasetDef() = default;
    DatasetDef(DatasetName n, QString sqlText, QList<ParamDef> paramDefs, QList<FieldDef> fieldDefs,
               QString base = {}, std::optional<FieldName> key = {})
        : name(n.text()), sql(std::move(sqlText)), params(std::move(paramDefs)), fields(std::move(fieldDefs)),
          baseTable(std::move(base)), keyField(key ? key->text() : QString()), nameId(n.id())
    {
    }
    // Transitional: datasets the tests declare for themselves.
    DatasetDef(QString n, QString sqlText, QList<ParamDef> paramDefs, QList<FieldDef> fieldDefs,
               QString base = {}, QString key = {})
        : name(std::move(n)), sql(std::move(sqlText)), params(std::move(paramDefs)), fields(std::move(fieldDefs)),
          baseTable(std::move(base)), keyField(std::move(key))
    {
    }
    // Gives a copy of a declaration its own name.
    void rename(DatasetName n)
    {
        name = n.text();
        nameId = n.id();
    }

    QString name;
    QString sql;
    QList<ParamDef> params;
    QList<FieldDef> fields;
    QString baseTable; // empty: the dataset cannot be changed
    QString keyField;  // base-table key; empty on a keyless table (rows are then matched by all their values)
    int nameId = -1;   // the declared name's id; -1 for a dataset declared by its text
};

// Builders for field lists from a table declaration. The text forms are transitional, for the
// tests' own datasets.
QList<FieldDef> FieldsOf(const TableDef& table);                                    // every column, in order
QList<FieldDef> FieldsOf(const TableDef& table, const QList<FieldName>& columns); // the named columns
QList<FieldDef> FieldsOf(const TableDef& table, const QStringList& columns);
QList<FieldDef> FieldsExcept(const TableDef& table, const QList<FieldName>& leftOut); // every column but these
QList<FieldDef> FieldsExcept(const TableDef& table, const QStringList& leftOut);
FieldDef FieldAs(const TableDef& table, FieldName column, FieldName alias, bool writable = false);
FieldDef FieldAs(const TableDef& table, const QString& column, const QString& alias, bool writable = false);
FieldDef Computed(FieldName name, ColumnType type, int size = 0);
FieldDef Computed(const QString& name, ColumnType type, int size = 0);

// A query dataset with a static snapshot cursor. The idiom is close, set parameters, open;
// later changes of the store become visible only after the next open.
class Dataset : public QObject {
    Q_OBJECT
public:
    enum class State { Inactive, Browse, Edit, Insert };

    Dataset(Connection& connection, DatasetDef def, QObject* parent = nullptr);
    ~Dataset() override;

    const QString& name() const { return m_def.name; }
    const DatasetDef& definition() const { return m_def; }
    Connection& connection() const { return m_conn; }

    // Parameters, set by name (an unknown name is an error).
    void setParam(const ParamKey& name, const QVariant& value);
    QVariant param(const ParamKey& name) const;

    void open();
    void close();
    bool isOpen() const { return m_state != State::Inactive; }
    State state() const { return m_state; }

    // Navigation. Moving while a row is being edited posts it first.
    void first();
    void next();
    void prior();
    void last();
    bool eof() const { return m_eof; }
    bool bof() const { return m_bof; }
    bool isEmpty() const { return m_rows.isEmpty(); }
    int recordCount() const { return int(m_rows.size()); }
    int recNo() const { return m_current; } // 0-based, -1 without a current record
    void moveTo(int index);

    // Fields. A name outside the declared list is an error. A declared name is found by its id;
    // the text form is transitional, for call sites not yet moved to the declared names.
    bool hasField(const FieldKey& name) const { return fieldIndex(name, false) >= 0; }
    const QList<FieldDef>& fields() const { return m_def.fields; }
    const FieldDef& fieldDef(const FieldKey& name) const;
    QVariant value(const FieldKey& name) const; // null without a value or a current record
    // A value of any row without moving the cursor (grids, look-up lists); the current row
    // reads its edit buffer while it is being edited. Null outside the rows.
    QVariant valueAt(int row, const FieldKey& name) const;
    bool isNull(const FieldKey& name) const { return value(name).isNull(); }
    // The field accessors of bound controls: a null reads as "", 0, 0.0, false, invalid.
    QString asString(const FieldKey& name) const;
    int asInteger(const FieldKey& name) const;
    double asFloat(const FieldKey& name) const;
    bool asBoolean(const FieldKey& name) const;
    QDateTime asDateTime(const FieldKey& name) const;

    // Changes of the current record.
    void edit();
    void insert();
    void append();
    void setValue(const FieldKey& name, const QVariant& value); // needs edit or insert state
    void post();
    void cancel();
    void remove(); // Delete

    // Whether the current row buffer has unposted changes.
    bool modified() const { return m_modified; }

    // Close and open with the same parameters, back on the row with the same key (or the same
    // position on a keyless dataset); a row being edited is dropped. Memory then shows the store.
    void reload();

    // After a unit of work that lost its session with the server: rows this dataset wrote in
    // the unit are put back as they were before it, without reading the store (it may not be
    // reachable), and the row being edited keeps the user's values as an edit not yet saved.
    void restoreAfterLostUnit();
    // Whether this dataset wrote in the connection's last unit of work.
    bool wroteInUnit() const;

    // Rules and bound controls hook in through plain callbacks rather than signals, so that an
    // exception has a defined path: it leaves the call that set the field, moved or posted.
    // A hook lives as long as its context object. Before a post, the controls' hooks write
    // their values back first, then the rules' hooks run.
    enum class HookOrder { Control, Rule };
    void onBeforePost(QObject* context, std::function<void()> hook, HookOrder order = HookOrder::Rule);
    // Runs after every data-change notification, with the same field argument.
    void onDataChange(QObject* context, std::function<void(const QString&)> hook);

signals:
    // Row moved, dataset opened or closed, or row posted: field is empty; a field set: its name.
    // For views only; whatever can fail belongs in onDataChange.
    void dataChanged(const QString& field);
    // Just before a row is posted (the update-data event); handlers may still set fields.
    void beforePost();
    void stateChanged();

private:
    template <typename F> struct Hook {
        QPointer<QObject> context;
        F fn;
        HookOrder order = HookOrder::Rule;
    };
    void changed(const QString& field);
    void runBeforePost();
    QVector<QVector<QVariant>> readRows();
    QVector<QVector<QVariant>> readRowsOnce();
    void installRows(QVector<QVector<QVariant>> rows);
    void keepUnitSnapshot();
    // Drops the edit buffer and returns to browsing, telling the bound controls.
    void backToBrowse();
    int fieldIndex(const FieldKey& name, bool required = true) const;
    int paramIndex(const ParamKey& name) const;
    void checkBrowseMode();
    void setCurrent(int index);
    void requireCurrent() const;
    void validateRow(const QVector<QVariant>& row) const;
    void writeInsert(QVector<QVariant>& row);
    void writeUpdate(const QVector<QVariant>& row, const QVector<QVariant>& original);
    // Refuses (RowChangedElsewhere) and reloads the current row when the store no longer holds
    // it as it was read.
    void requireUnchanged(const QVector<QVariant>& original);
    void writeDelete(const QVector<QVariant>& row);
    QString whereForRow(const QVector<QVariant>& row, QVariantList* binds) const;

    Connection& m_conn;
    DatasetDef m_def;
    QHash<QString, int> m_fieldIndex; // lower-case name -> index
    std::vector<int> m_fieldById;     // declared name id -> index, -1 where not a field here
    std::vector<int> m_paramById;     // declared name id -> index in the declared parameters
    QVariantMap m_params;
    QVector<QVector<QVariant>> m_rows;
    QVector<QVariant> m_buffer;   // row being edited or inserted
    QVector<QVariant> m_original; // its values before the edit
    int m_current = -1;
    int m_beforeAppend = -1; // the current row when an append began, for its cancel
    bool m_eof = true;
    bool m_bof = true;
    bool m_modified = false;
    State m_state = State::Inactive;
    // Memory as it was before this dataset's first write in a unit of work.
    struct UnitSnapshot {
        quint64 unit = 0;
        QVector<QVector<QVariant>> rows;
        int current = -1;
        State state = State::Inactive;
        QVector<QVariant> original;
    };
    std::optional<UnitSnapshot> m_snapshot;
    std::vector<Hook<std::function<void()>>> m_beforePost;
    std::vector<Hook<std::function<void(const QString&)>>> m_dataChange;
};
