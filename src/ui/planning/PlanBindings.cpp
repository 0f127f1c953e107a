/*
 * Keeps each plan control in step with one field of the current row of a Dataset. A PlanFieldLink
 * belongs to its control and runs a show function once at creation, then again whenever the
 * dataset reports a change of its field or of the whole row. The m_refreshing flag stays set while
 * that show runs. The PlanLinks functions build the show function for each kind of control. The
 * writable ones also connect the control's change signal to WriteField, skipping any change that
 * arrives while the link is refreshing. Lookup also refills its items from a second dataset and
 * then shows the row's key again.
 */
#include "PlanBindings.h"
#include "app/DateTimeText.h"
#include "data/DataError.h"
#include "data/DataFailure.h"
#include "data/Dataset.h"
#include "widgets/FieldBinders.h"
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTimeEdit>

PlanFieldLink::PlanFieldLink(Dataset& ds, FieldName field, QWidget* control, Show show)
    : QObject(control), m_ds(ds), m_field(field), m_show(std::move(show)) {
    ds.fieldDef(field); // an unknown field fails at once, not at the first move
    // The link is created as a child of the control, so this connection is dropped when the
    // control and its link are destroyed.
    connect(&ds, &Dataset::dataChanged, this, [this](const QString& f) {
        // An empty field name counts as a change of every field, so each link on the dataset
        // refreshes.
        if (f.isEmpty() || f == m_field)
            refresh();
    });
    refresh();
}

void PlanFieldLink::refresh() {
    // A show that sets its control can make the control emit a change signal, which may write the
    // field and emit dataChanged again. The flag ends that loop here. Writers also read it through
    // refreshing() to tell the link's own change from the user's.
    if (m_refreshing)
        return;
    m_refreshing = true;
    try {
        m_show();
    } catch (const DataError& e) {
        // A row that cannot be read shows what the control held.
        NoteIgnoredFailure(QStringLiteral("Dive Plan -> Show ") + m_field.text(), e);
    }
    m_refreshing = false;
}

void PlanFieldLink::WriteField(Dataset& ds, FieldName field, const QVariant& value) {
    // With the dataset closed, or with no current row (recNo below zero), nothing is written and
    // the control keeps its text.
    if (!ds.isOpen() || ds.recNo() < 0)
        return;
    try {
        // An equal value leaves the row in browse state, so a change signal that repeats the
        // stored value does not start an edit.
        if (SameFieldValue(value, ds.value(field)))
            return;
        // Only a browsing row is put into edit state. A row already being inserted or edited is
        // written as it stands.
        if (ds.state() == Dataset::State::Browse)
            ds.edit();
        ds.setValue(field, value);
    } catch (const DataError& e) {
        // The value stays in the control; the calculation and the save report the field.
        NoteIgnoredFailure(QStringLiteral("Dive Plan -> Write ") + field.text(), e);
    }
}

// An empty text is no value for a number or a date; text fields keep the empty text.
static QVariant TextValue(const Dataset& ds, FieldName field, const QString& text) {
    // For example, an Int field given " 42 " stores 42, and given "   " stores a null value. Given
    // "4x" it passes the text on, so setValue decides, and any DataError is noted in WriteField.
    // Other non-text types receive the text as typed.
    const ColumnType t = ds.fieldDef(field).type;
    if (t == ColumnType::Text || t == ColumnType::Memo)
        return text;
    if (text.trimmed().isEmpty())
        return {};
    if (t == ColumnType::Int) {
        bool ok = false;
        const int n = text.trimmed().toInt(&ok);
        return ok ? QVariant(n) : QVariant(text);
    }
    return text;
}

namespace PlanLinks {

PlanFieldLink* Text(Dataset& ds, FieldName field, QLineEdit* edit, bool writable) {
    // The text is set only when it differs. There is no signal blocker here, so the textChanged
    // that setText emits reaches the writer while refreshing() is true and is skipped.
    auto* link = new PlanFieldLink(ds, field, edit, [&ds, field, edit] {
        const QString t = ds.asString(field);
        if (edit->text() != t)
            edit->setText(t);
    });
    // Any change the link did not make itself is the user's, however it came (typing, a paste,
    // the accessibility interface).
    if (writable)
        QObject::connect(edit, &QLineEdit::textChanged, link, [&ds, field, edit, link] {
            if (!link->refreshing())
                PlanFieldLink::WriteField(ds, field, TextValue(ds, field, edit->text()));
        });
    return link;
}

PlanFieldLink* DateTimeText(Dataset& ds, FieldName field, QLineEdit* edit, const LocaleFormats& locale) {
    // No writer is connected, so this box only shows the field. An invalid or empty date-time
    // shows as an empty box.
    return new PlanFieldLink(ds, field, edit, [&ds, field, edit, locale] {
        const QDateTime v = ds.asDateTime(field);
        edit->setText(v.isValid() ? FormatDateTimeText(v, locale) : QString());
    });
}

PlanFieldLink* Memo(Dataset& ds, FieldName field, QPlainTextEdit* memo) {
    auto* link = new PlanFieldLink(ds, field, memo, [&ds, field, memo] {
        const QString t = ds.asString(field);
        if (memo->toPlainText() != t) {
            // With the memo's signals blocked, setPlainText emits no textChanged. The refreshing()
            // check below covers any change made while the show runs.
            const QSignalBlocker block(memo);
            memo->setPlainText(t);
        }
    });
    QObject::connect(memo, &QPlainTextEdit::textChanged, link, [&ds, field, memo, link] {
        if (!link->refreshing())
            PlanFieldLink::WriteField(ds, field, memo->toPlainText());
    });
    return link;
}

PlanFieldLink* Check(Dataset& ds, FieldName field, QCheckBox* box) {
    return new PlanFieldLink(ds, field, box, [&ds, field, box] {
        // A show-only link: the box's signals are blocked, and no writer is connected.
        const QSignalBlocker block(box);
        box->setChecked(ds.asBoolean(field));
    });
}

PlanFieldLink* ComboText(Dataset& ds, FieldName field, QComboBox* combo) {
    return new PlanFieldLink(ds, field, combo, [&ds, field, combo] {
        const QSignalBlocker block(combo);
        // findText returns -1 when no item matches the text exactly, with case counted, and index
        // -1 leaves nothing selected.
        combo->setCurrentIndex(
            combo->findText(ds.asString(field), Qt::MatchExactly | Qt::MatchCaseSensitive));
    });
}

PlanFieldLink* Lookup(Dataset& ds, FieldName field, QComboBox* combo, Dataset& list, FieldName listKey,
                      FieldName listField, bool writable) {
    // Keys are compared as strings, so a stored int 3 selects an item whose data is "3". A null
    // key, or a key that is in no item, selects nothing, and the field keeps its value.
    auto show = [&ds, field, combo] {
        const QVariant key = ds.value(field);
        int found = -1;
        if (!key.isNull())
            for (int i = 0; i < combo->count() && found < 0; ++i)
                if (combo->itemData(i).toString() == key.toString())
                    found = i;
        const QSignalBlocker block(combo);
        combo->setCurrentIndex(found);
    };
    auto* link = new PlanFieldLink(ds, field, combo, show);
    // A closed list gives no rows, so the combo is emptied. The field's stored key is not written
    // by this.
    auto reload = [&list, listKey, listField, combo, link] {
        QStringList texts;
        QVariantList keys;
        if (list.isOpen())
            for (int r = 0; r < list.recordCount(); ++r) {
                texts << list.valueAt(r, listField).toString();
                keys << list.valueAt(r, listKey);
            }
        // The items are rebuilt only when a text or a key differs in count, order or value. An
        // unchanged list leaves the combo as it is.
        bool same = texts.size() == combo->count();
        for (int i = 0; same && i < texts.size(); ++i)
            same = combo->itemText(i) == texts.at(i) && combo->itemData(i) == keys.at(i);
        if (!same) {
            const QSignalBlocker block(combo);
            combo->clear();
            for (int i = 0; i < texts.size(); ++i)
                combo->addItem(texts.at(i), keys.at(i));
        }
        // After a refill the row's key is looked up again among the new items.
        link->refresh();
    };
    // Opening or closing the list dataset reloads the items.
    QObject::connect(&list, &Dataset::stateChanged, link, reload);
    // Only a whole-row change of the list reloads it. A change of one field of the list does not.
    QObject::connect(&list, &Dataset::dataChanged, link, [reload](const QString& f) {
        if (f.isEmpty())
            reload();
    });
    reload();
    // The items are refilled and shown with the combo's signals blocked, so a change of the
    // current item that arrives here is the user's.
    if (writable)
        QObject::connect(combo, &QComboBox::currentIndexChanged, link, [&ds, field, combo, link](int i) {
            if (!link->refreshing())
                PlanFieldLink::WriteField(ds, field, i < 0 ? QVariant() : combo->itemData(i));
        });
    return link;
}

PlanFieldLink* DatePart(Dataset& ds, FieldName field, QDateEdit* edit) {
    return new PlanFieldLink(ds, field, edit, [&ds, field, edit] {
        const QSignalBlocker block(edit);
        const QDateTime v = ds.asDateTime(field);
        edit->setDate(v.isValid() ? v.date() : edit->minimumDate()); // the minimum shows the empty text
    });
}

PlanFieldLink* TimePart(Dataset& ds, FieldName field, QTimeEdit* edit) {
    return new PlanFieldLink(ds, field, edit, [&ds, field, edit] {
        const QSignalBlocker block(edit);
        const QDateTime v = ds.asDateTime(field);
        // An empty or invalid date-time shows as midnight.
        edit->setTime(v.isValid() ? v.time() : QTime(0, 0));
    });
}

} // namespace PlanLinks
