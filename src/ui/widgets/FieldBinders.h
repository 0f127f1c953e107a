#pragma once
#include "data/Names.h"
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <functional>

class Dataset;
class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QLineEdit;
class QPlainTextEdit;
class QWidget;

// Whether a control's value and a field's value are the same once stored (a number shown as
// text equals the number; null equals only null). Shared by every binding of controls to fields.
bool SameFieldValue(const QVariant& a, const QVariant& b);

// Binds one control to one field of a dataset's current row. The control shows the field after
// every move, open, close and post (and whenever the field changes). Any change of the control
// that the binder did not make itself (typing, a paste, a screen reader or voice control setting
// the text, a toggle through the accessibility interface) puts the row in edit state and writes
// the value at once, so moving away posts it. Just before a post, a control whose value differs
// from what the binder last showed is written once more (a change made with signals blocked);
// a control left as the binder showed it writes nothing, so a value the control cannot show as
// stored (a key missing from a list, a date outside the picker's range, a text longer than the
// box takes) stays in the row as it was.
class FieldBinder : public QObject {
    Q_OBJECT
public:
    FieldBinder(Dataset& ds, const FieldKey& field, QWidget* control);
    Dataset& dataset() const { return m_ds; }
    const FieldKey& field() const { return m_field; }
    // Shows the field's current value in the control.
    void refresh();

protected:
    // The value the control shows, in the field's terms (null for an empty non-text value).
    virtual QVariant controlValue() const = 0;
    virtual void showValue() = 0;
    // Called by subclasses when the control's value changed; ignored while the binder itself
    // shows the field.
    void userChanged();
    bool refreshing() const { return m_refreshing; }
    QWidget* control() const { return m_control; }
    // A combo box's items change under the binder (filled by the screen or by a list): the
    // selection moving with them is not the user's choice, and the field is shown again after.
    void followItemChanges(QComboBox* combo);

    // Marks the binder's own changes of the control while it lives.
    class OwnChange {
    public:
        explicit OwnChange(FieldBinder& b) : m_b(b), m_was(b.m_refreshing) { b.m_refreshing = true; }
        ~OwnChange() { m_b.m_refreshing = m_was; }
        OwnChange(const OwnChange&) = delete;
        OwnChange& operator=(const OwnChange&) = delete;

    private:
        FieldBinder& m_b;
        bool m_was;
    };

private:
    void onDataChanged(const QString& field);
    void writeBack();
    void itemsChanging();
    void itemsChanged();

    Dataset& m_ds;
    FieldKey m_field;
    QPointer<QWidget> m_control;
    bool m_refreshing = false;
    bool m_writing = false;
    int m_itemChanges = 0;
    QVariant m_shown; // the control's value as the binder last left it
};

// Edit box: the field as text.
class LineEditBinder : public FieldBinder {
public:
    LineEditBinder(Dataset& ds, const FieldKey& field, QLineEdit* edit);

protected:
    QVariant controlValue() const override;
    void showValue() override;

private:
    QLineEdit* m_edit;
};

// Memo: a text field of any length.
// Read-only edit box that shows its field through a formatter, for values whose stored form
// is not what a reader should see. It never writes back.
class ShownTextBinder : public FieldBinder {
public:
    using Format = std::function<QString(const Dataset&)>;
    ShownTextBinder(Dataset& ds, const FieldKey& field, QLineEdit* edit, Format format);

protected:
    QVariant controlValue() const override;
    void showValue() override;

private:
    QLineEdit* m_edit;
    Format m_format;
};

class MemoBinder : public FieldBinder {
public:
    MemoBinder(Dataset& ds, const FieldKey& field, QPlainTextEdit* memo);

protected:
    QVariant controlValue() const override;
    void showValue() override;

private:
    QPlainTextEdit* m_memo;
};

// Check box: a yes/no field; a null shows unchecked.
class CheckBoxBinder : public FieldBinder {
public:
    CheckBoxBinder(Dataset& ds, const FieldKey& field, QCheckBox* box);

protected:
    QVariant controlValue() const override;
    void showValue() override;

private:
    QCheckBox* m_box;
};

// Combo box holding the field's text (its items are filled by the screen).
class ComboTextBinder : public FieldBinder {
public:
    ComboTextBinder(Dataset& ds, const FieldKey& field, QComboBox* combo);

protected:
    QVariant controlValue() const override;
    void showValue() override;

private:
    QComboBox* m_combo;
};

// Look-up combo: stores a key field of the edited dataset and lists the list field of a second
// dataset; the items follow the list dataset whenever it opens, closes or posts. A stored key
// that the list does not hold (the list leaves it out, or it left the list since) is shown as an
// extra last item, named by `missingText` (by default the key itself), so the row keeps it.
class LookupComboBinder : public FieldBinder {
public:
    using MissingText = std::function<QString(const QVariant& key)>;
    LookupComboBinder(Dataset& ds, const FieldKey& field, QComboBox* combo, Dataset& list,
                      const FieldKey& listKeyField, const FieldKey& listField);
    void reloadItems();
    void setMissingText(MissingText text);

protected:
    QVariant controlValue() const override;
    void showValue() override;

private:
    void dropExtraItem();

    QComboBox* m_combo;
    Dataset& m_list;
    FieldKey m_listKey;
    FieldKey m_listField;
    MissingText m_missingText;
    bool m_hasExtra = false;
};

// Date and time picker; a null value shows blank.
class DateTimeBinder : public FieldBinder {
public:
    DateTimeBinder(Dataset& ds, const FieldKey& field, QDateTimeEdit* edit);

protected:
    QVariant controlValue() const override;
    void showValue() override;

private:
    QDateTimeEdit* m_edit;
};

// One part of a date-time field in its own picker: the date part in a date picker, the time
// part in a time picker. A change keeps the other part of the stored value; a time without a
// stored date is not written.
class DateTimePartBinder : public FieldBinder {
public:
    enum class Part { Date, Time };
    DateTimePartBinder(Dataset& ds, const FieldKey& field, QDateTimeEdit* edit, Part part);

protected:
    QVariant controlValue() const override;
    void showValue() override;

private:
    QDateTimeEdit* m_edit;
    Part m_part;
};
