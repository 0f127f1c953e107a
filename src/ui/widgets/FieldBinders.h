#pragma once
#include <functional>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include "data/Names.h"

class Dataset;
class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QLineEdit;
class QPlainTextEdit;
class QWidget;

// Binds one control to one field of a dataset's current row. The control shows the field after
// every move, open, close and post (and whenever the field changes); the user's change puts the
// row in edit state and writes the value at once, so moving away posts it. Just before a post
// the control's value is written once more, so a post always carries what is shown.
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
    // Called by subclasses when the user changed the control.
    void userChanged();
    bool refreshing() const { return m_refreshing; }
    QWidget* control() const { return m_control; }

private:
    void onDataChanged(const QString& field);
    void writeBack();

    Dataset& m_ds;
    FieldKey m_field;
    QPointer<QWidget> m_control;
    bool m_refreshing = false;
    bool m_writing = false;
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
// dataset; the items follow the list dataset whenever it opens, closes or posts.
class LookupComboBinder : public FieldBinder {
public:
    LookupComboBinder(Dataset& ds, const FieldKey& field, QComboBox* combo, Dataset& list,
                      const FieldKey& listKeyField, const FieldKey& listField);
    void reloadItems();

protected:
    QVariant controlValue() const override;
    void showValue() override;

private:
    QComboBox* m_combo;
    Dataset& m_list;
    FieldKey m_listKey;
    FieldKey m_listField;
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
