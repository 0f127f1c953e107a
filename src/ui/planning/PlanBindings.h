#pragma once
#include "data/Names.h"
#include <QObject>
#include <QString>
#include <functional>

class Dataset;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPlainTextEdit;
class QTimeEdit;
class QWidget;
struct LocaleFormats;

// Links between the plan screen's controls and the fields of the current plan row. Most of the
// screen's controls only show the row and hand the user's change to the calculation, so the
// screen keeps these links beside the field binders of the other screens; both take a change
// however it came and compare values the same way (SameFieldValue).
//
// The plan row is written by the calculation behind nearly every handler (depth, bottom time,
// groups, time out...). A link therefore only ever writes what the user changed, at the moment
// of the change, and never writes the control's value back when the row is posted: a list that
// is closed or not yet refilled would otherwise overwrite a stored key or a calculated value
// with an empty one.
class PlanFieldLink : public QObject {
    Q_OBJECT
public:
    using Show = std::function<void()>;
    PlanFieldLink(Dataset& ds, FieldName field, QWidget* control, Show show);
    FieldName field() const { return m_field; }
    void refresh();
    bool refreshing() const { return m_refreshing; }

    // Puts the row in edit state and sets the field when the value differs. A value the field
    // cannot take is left in the control.
    static void WriteField(Dataset& ds, FieldName field, const QVariant& value);

private:
    Dataset& m_ds;
    FieldName m_field;
    Show m_show;
    bool m_refreshing = false;
};

namespace PlanLinks {
// Text of the field in an edit box; when writable, every change of the text that the link did
// not make itself is written (typed, pasted, or set by a screen reader or voice control).
PlanFieldLink* Text(Dataset& ds, FieldName field, QLineEdit* edit, bool writable);
// A date-time field as text in the user's format (the read-only time out).
PlanFieldLink* DateTimeText(Dataset& ds, FieldName field, QLineEdit* edit, const LocaleFormats& locale);
PlanFieldLink* Memo(Dataset& ds, FieldName field, QPlainTextEdit* memo);
PlanFieldLink* Check(Dataset& ds, FieldName field, QCheckBox* box);
// A drop-down whose items are the field's possible texts: the item with the field's text is
// selected, none when there is no such item (the list then shows nothing). Shows only; the
// screen forwards the user's choice to the calculation.
PlanFieldLink* ComboText(Dataset& ds, FieldName field, QComboBox* combo);
// A look-up list: shows `listField` of the list's rows, stores `listKey` in the field. Items
// follow the list dataset as it opens and closes; a stored key missing from the list shows
// nothing and is kept.
PlanFieldLink* Lookup(Dataset& ds, FieldName field, QComboBox* combo, Dataset& list, FieldName listKey,
                      FieldName listField, bool writable = true);
// The date part and the time part of a date-time field; shown only, the screen reports the
// edited time in when the picker is left.
PlanFieldLink* DatePart(Dataset& ds, FieldName field, QDateEdit* edit);
PlanFieldLink* TimePart(Dataset& ds, FieldName field, QTimeEdit* edit);
} // namespace PlanLinks
