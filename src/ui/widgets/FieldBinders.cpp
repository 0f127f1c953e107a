/*
 * Binds one dataset field to one Qt control, in both directions. When the dataset reports a
 * change, refresh has the subclass's showValue put the field into the control and records the
 * result in m_shown. When the control changes, userChanged puts the dataset in edit state and
 * writes controlValue if it differs. A before-post hook calls writeBack for any value still held
 * only by the control. m_writing keeps the binder's own writes from echoing back as a refresh, and
 * m_itemChanges holds writes off while a combo box's item list changes.
 */
#include "FieldBinders.h"
#include "data/DataError.h"
#include "data/DataFailure.h"
#include "data/Dataset.h"
#include "data/StoreValues.h"
#include <QAbstractItemModel>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QValidator>

FieldBinder::FieldBinder(Dataset& ds, const FieldKey& field, QWidget* control)
    : QObject(control), m_ds(ds), m_field(field), m_control(control) {
    ds.fieldDef(field); // an unknown field is an error at once, not at the first move
    connect(&ds, &Dataset::dataChanged, this, &FieldBinder::onDataChanged);
    // The hook runs writeBack when the dataset posts, at the Control hook order.
    ds.onBeforePost(
        this, [this] { writeBack(); }, Dataset::HookOrder::Control);
}

void FieldBinder::onDataChanged(const QString& field) {
    if (m_writing)
        return;
    // An empty field name means the whole record changed, so every binder refreshes.
    if (field.isEmpty() || m_field.is(field))
        refresh();
}

void FieldBinder::refresh() {
    if (!m_control)
        return;
    {
        const OwnChange own(*this);
        showValue();
    }
    // Read after showing, so m_shown is the control's value as the binder left it, which writeBack
    // compares against.
    m_shown = controlValue();
}

bool SameFieldValue(const QVariant& a, const QVariant& b) {
    // Two nulls match, and a null never matches a non-null; otherwise equal values or equal text
    // match, so 5 and "5" are the same.
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull();
    return a == b || a.toString() == b.toString();
}

void FieldBinder::userChanged() {
    // No write while refreshing, while a combo's items are changing, once the control is gone, or
    // when the dataset is closed or has no current record.
    if (m_refreshing || m_itemChanges > 0 || !m_control || !m_ds.isOpen() || m_ds.recNo() < 0)
        return;
    // Set so the dataChanged that setValue raises does not refresh the control over the user's
    // input.
    m_writing = true;
    try {
        const QVariant v = controlValue();
        // Edit state starts only on a real change, so a signal that leaves the value as it is
        // starts no edit.
        if (!SameFieldValue(v, m_ds.value(m_field))) {
            m_ds.edit();
            m_ds.setValue(m_field, v);
        }
    } catch (const DataError& e) {
        // A value the field cannot take (a letter in a number box) stays in the control; the
        // post writes it again and reports the failure there.
        NoteIgnoredFailure(QStringLiteral("Bound control -> Write ") + m_field.text(), e);
    }
    m_writing = false;
}

void FieldBinder::writeBack() {
    if (!m_control)
        return;
    const QVariant v = controlValue();
    // A control as the binder left it has nothing of the user's to write.
    if (SameFieldValue(v, m_shown) || SameFieldValue(v, m_ds.value(m_field)))
        return;
    // No edit call here: writeBack runs from the before-post hook.
    m_writing = true;
    try {
        m_ds.setValue(m_field, v);
    } catch (...) {
        // The flag is cleared before rethrowing, so a failed post does not leave the binder
        // ignoring later changes.
        m_writing = false;
        throw; // the post fails with the field's error
    }
    m_writing = false;
}

void FieldBinder::followItemChanges(QComboBox* combo) {
    QAbstractItemModel* m = combo->model();
    // Connected after the combo box's own handlers, so the selection it moves while the items
    // change is made inside the bracket.
    connect(m, &QAbstractItemModel::rowsAboutToBeInserted, this, &FieldBinder::itemsChanging);
    connect(m, &QAbstractItemModel::rowsAboutToBeRemoved, this, &FieldBinder::itemsChanging);
    connect(m, &QAbstractItemModel::modelAboutToBeReset, this, &FieldBinder::itemsChanging);
    connect(m, &QAbstractItemModel::rowsInserted, this, &FieldBinder::itemsChanged);
    connect(m, &QAbstractItemModel::rowsRemoved, this, &FieldBinder::itemsChanged);
    connect(m, &QAbstractItemModel::modelReset, this, &FieldBinder::itemsChanged);
}

void FieldBinder::itemsChanging() {
    // Counts nested about-to signals; each is balanced by the matching finished signal in
    // itemsChanged.
    ++m_itemChanges;
}

void FieldBinder::itemsChanged() {
    if (m_itemChanges > 0)
        --m_itemChanges;
    // When the last change ends, the control is shown from the field again, since the combo may
    // have moved its selection while items came and went.
    if (m_itemChanges == 0 && !m_refreshing)
        refresh();
}

static QVariant TextToField(const Dataset& ds, const FieldKey& field, const QString& text) {
    const ColumnType t = ds.fieldDef(field).type;
    // Empty text is stored as null for every type except Text and Memo, which keep "": clearing a
    // number box stores no value.
    if (text.isEmpty() && t != ColumnType::Text && t != ColumnType::Memo)
        return {};
    return text;
}

LineEditBinder::LineEditBinder(Dataset& ds, const FieldKey& field, QLineEdit* edit)
    : FieldBinder(ds, field, edit), m_edit(edit) {
    QObject::connect(edit, &QLineEdit::textChanged, this, [this] { userChanged(); });
    // A number field takes only a number: text typed into it would be stored as text and read
    // back as nothing.
    const ColumnType t = ds.fieldDef(field).type;
    // Int and Key fields take whole numbers, Real and Money take decimals, and other types get no
    // validator.
    if (t == ColumnType::Int || t == ColumnType::Key)
        edit->setValidator(new QIntValidator(edit));
    else if (t == ColumnType::Real || t == ColumnType::Money)
        edit->setValidator(new QDoubleValidator(edit));
    refresh();
}

QVariant LineEditBinder::controlValue() const {
    return TextToField(dataset(), field(), m_edit->text());
}

void LineEditBinder::showValue() {
    const QString text = dataset().asString(field());
    // Text is set only when it differs, so a refresh does not reset the cursor of an unchanged
    // edit.
    if (m_edit->text() != text)
        m_edit->setText(text);
}

ShownTextBinder::ShownTextBinder(Dataset& ds, const FieldKey& field, QLineEdit* edit, Format format)
    : FieldBinder(ds, field, edit), m_edit(edit), m_format(std::move(format)) {
    // The text comes from the format function over the whole dataset, and the edit is read-only.
    edit->setReadOnly(true);
    refresh();
}

QVariant ShownTextBinder::controlValue() const {
    // Returns the stored value itself, so writeBack always finds it unchanged and never writes.
    return dataset().value(field());
}

void ShownTextBinder::showValue() {
    const QString text = m_format(dataset());
    if (m_edit->text() != text)
        m_edit->setText(text);
}

MemoBinder::MemoBinder(Dataset& ds, const FieldKey& field, QPlainTextEdit* memo)
    : FieldBinder(ds, field, memo), m_memo(memo) {
    QObject::connect(memo, &QPlainTextEdit::textChanged, this, [this] { userChanged(); });
    refresh();
}

QVariant MemoBinder::controlValue() const {
    return m_memo->toPlainText();
}

void MemoBinder::showValue() {
    const QString text = dataset().asString(field());
    if (m_memo->toPlainText() != text)
        m_memo->setPlainText(text);
}

CheckBoxBinder::CheckBoxBinder(Dataset& ds, const FieldKey& field, QCheckBox* box)
    : FieldBinder(ds, field, box), m_box(box) {
    QObject::connect(box, &QCheckBox::toggled, this, [this] { userChanged(); });
    refresh();
}

QVariant CheckBoxBinder::controlValue() const {
    // A check box has no empty state: its value is always true or false.
    return m_box->isChecked();
}

void CheckBoxBinder::showValue() {
    m_box->setChecked(dataset().asBoolean(field()));
}

ComboTextBinder::ComboTextBinder(Dataset& ds, const FieldKey& field, QComboBox* combo)
    : FieldBinder(ds, field, combo), m_combo(combo) {
    followItemChanges(combo);
    // Both the text of a chosen item and text typed into an editable box are written.
    QObject::connect(combo, &QComboBox::currentTextChanged, this, [this] { userChanged(); });
    QObject::connect(combo, &QComboBox::editTextChanged, this, [this] { userChanged(); });
    refresh();
}

QVariant ComboTextBinder::controlValue() const {
    return TextToField(dataset(), field(), m_combo->currentText());
}

void ComboTextBinder::showValue() {
    const QString text = dataset().asString(field());
    // A text not in the list gives -1. A non-editable combo then shows no item, and an editable
    // one also puts the exact text in its edit.
    const int i = m_combo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (m_combo->isEditable()) {
        m_combo->setCurrentIndex(i);
        m_combo->setEditText(text);
    } else {
        m_combo->setCurrentIndex(i);
    }
}

LookupComboBinder::LookupComboBinder(Dataset& ds, const FieldKey& field, QComboBox* combo, Dataset& list,
                                     const FieldKey& listKeyField, const FieldKey& listField)
    : FieldBinder(ds, field, combo), m_combo(combo), m_list(list), m_listKey(listKeyField),
      m_listField(listField) {
    // Both list fields are checked here, when the binder is built.
    list.fieldDef(listKeyField);
    list.fieldDef(listField);
    followItemChanges(combo);
    QObject::connect(combo, &QComboBox::currentIndexChanged, this, [this] { userChanged(); });
    // Open, close and post all announce themselves with a state change or an empty field.
    QObject::connect(&list, &Dataset::stateChanged, this, [this] { reloadItems(); });
    // Fills the combo before the first show.
    reloadItems();
}

void LookupComboBinder::setMissingText(MissingText text) {
    m_missingText = std::move(text);
    refresh();
}

void LookupComboBinder::dropExtraItem() {
    if (!m_hasExtra)
        return;
    m_hasExtra = false;
    const QSignalBlocker block(m_combo);
    // The extra item is always the last one, since showValue appends it.
    m_combo->removeItem(m_combo->count() - 1);
}

void LookupComboBinder::reloadItems() {
    QStringList texts;
    QVariantList keys;
    // A closed list gives no items.
    if (m_list.isOpen())
        for (int r = 0; r < m_list.recordCount(); ++r) {
            texts << m_list.valueAt(r, m_listField).toString();
            keys << m_list.valueAt(r, m_listKey);
        }
    {
        const OwnChange own(*this);
        // The extra item is dropped first, so only the list dataset's rows are compared.
        dropExtraItem();
        bool same = texts.size() == m_combo->count();
        for (int i = 0; same && i < texts.size(); ++i)
            same = m_combo->itemText(i) == texts.at(i) && m_combo->itemData(i) == keys.at(i);
        // The combo is rebuilt only when texts or keys differ; blocked signals keep the clear from
        // reading as a choice of no item.
        if (!same) {
            const QSignalBlocker block(m_combo);
            m_combo->clear();
            for (int i = 0; i < texts.size(); ++i)
                m_combo->addItem(texts.at(i), keys.at(i));
        }
    }
    // Selects the field's key in the new list, adding the extra item again if the key is missing.
    refresh();
}

QVariant LookupComboBinder::controlValue() const {
    const int i = m_combo->currentIndex();
    // No selection reads as null.
    return i < 0 ? QVariant() : m_combo->itemData(i);
}

void LookupComboBinder::showValue() {
    const QVariant key = dataset().value(field());
    dropExtraItem();
    int found = -1;
    if (!key.isNull())
        for (int i = 0; i < m_combo->count() && found < 0; ++i)
            if (m_combo->itemData(i).toString() == key.toString())
                found = i;
    const QSignalBlocker block(m_combo);
    if (found < 0 && !key.isNull()) {
        // Not among the choices: shown and kept rather than read back as no value.
        m_combo->addItem(m_missingText ? m_missingText(key) : key.toString(), key);
        m_hasExtra = true;
        found = m_combo->count() - 1;
    }
    m_combo->setCurrentIndex(found);
}

DateTimeBinder::DateTimeBinder(Dataset& ds, const FieldKey& field, QDateTimeEdit* edit)
    : FieldBinder(ds, field, edit), m_edit(edit) {
    // The minimum stands for "no value" and shows blank.
    edit->setSpecialValueText(QStringLiteral(" "));
    QObject::connect(edit, &QDateTimeEdit::dateTimeChanged, this, [this] { userChanged(); });
    refresh();
}

QVariant DateTimeBinder::controlValue() const {
    // The minimum date-time stands for a null field.
    if (m_edit->dateTime() == m_edit->minimumDateTime())
        return {};
    const QDateTime dt = m_edit->dateTime();
    // Stored as wall-clock time built from the edit's date and time.
    return StoreValues::WallClock(dt.date(), dt.time());
}

void DateTimeBinder::showValue() {
    const QDateTime v = dataset().asDateTime(field());
    if (!v.isValid()) {
        m_edit->setDateTime(m_edit->minimumDateTime());
        return;
    }
    // Rebuilt from the date and time parts only, so the edit shows the stored clock time as local
    // time.
    QDateTime local(v.date(), v.time());
    m_edit->setDateTime(local);
}

DateTimePartBinder::DateTimePartBinder(Dataset& ds, const FieldKey& field, QDateTimeEdit* edit, Part part)
    : FieldBinder(ds, field, edit), m_edit(edit), m_part(part) {
    // A blank date stands for "no value"; a time picker shows midnight for none.
    if (part == Part::Date)
        edit->setSpecialValueText(QStringLiteral(" "));
    QObject::connect(edit, &QDateTimeEdit::dateTimeChanged, this, [this] { userChanged(); });
    refresh();
}

QVariant DateTimePartBinder::controlValue() const {
    // Each part is joined with the other part of the stored value, so a date binder and a time
    // binder on one field each edit their own half.
    const QDateTime stored = dataset().asDateTime(field());
    const bool blank = m_edit->dateTime() == m_edit->minimumDateTime();
    if (m_part == Part::Date) {
        if (blank)
            return {};
        // A new date with no stored time gets midnight: picking 3 March gives 3 March, 00:00.
        const QTime time = stored.isValid() ? stored.time() : QTime(0, 0);
        return StoreValues::WallClock(m_edit->date(), time);
    }
    // The time picker writes nothing until the field holds a date; with no stored value it returns
    // null.
    if (!stored.isValid())
        return {};
    return StoreValues::WallClock(stored.date(), m_edit->time());
}

void DateTimePartBinder::showValue() {
    const QDateTime v = dataset().asDateTime(field());
    if (!v.isValid()) {
        if (m_part == Part::Date)
            m_edit->setDateTime(m_edit->minimumDateTime());
        else
            m_edit->setTime(QTime(0, 0));
        return;
    }
    if (m_part == Part::Date)
        m_edit->setDate(v.date());
    else
        m_edit->setTime(v.time());
}
