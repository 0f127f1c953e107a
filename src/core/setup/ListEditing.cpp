#include "ListEditing.h"
#include "ReferenceUse.h"
#include "data/DataError.h"
#include "data/Dataset.h"
#include "app/UiServices.h"

namespace ListEditing {

QString DeleteQuestion() {
    return QStringLiteral("Are you sure you want to delete this record ?");
}

void MoveRecord(Dataset& ds, Move move, UiServices& ui) {
    try {
        switch (move) {
        case Move::First:
            ds.first();
            break;
        case Move::Prior:
            ds.prior();
            break;
        case Move::Next:
            ds.next();
            break;
        case Move::Last:
            ds.last();
            break;
        }
        ui.processEvents();
    } catch (const DataError&) {
        // A navigator button never reports a failure.
    }
}

void CancelEdit(Dataset& ds) {
    ds.cancel();
}

QVariant Bookmark(const Dataset& ds) {
    if (!ds.isOpen() || ds.recNo() < 0)
        return {};
    const QString& key = ds.definition().keyField;
    return key.isEmpty() ? QVariant(ds.recNo()) : ds.valueAt(ds.recNo(), key);
}

bool GoToBookmark(Dataset& ds, const QVariant& bookmark) {
    if (bookmark.isNull() || !ds.isOpen())
        return false;
    try {
        const QString& key = ds.definition().keyField;
        if (key.isEmpty()) {
            const int row = bookmark.toInt();
            if (row < 0 || row >= ds.recordCount())
                return false;
            ds.moveTo(row);
            return true;
        }
        for (int row = 0; row < ds.recordCount(); ++row) {
            if (ds.valueAt(row, key) == bookmark) {
                ds.moveTo(row);
                return true;
            }
        }
    } catch (const DataError&) {
        // a row being edited that cannot be posted: the navigator stays where it is
    }
    return false;
}

bool DeleteRecord(Dataset& ds, UiServices& ui) {
    try {
        const DatasetDef& def = ds.definition();
        if (!ds.isEmpty() && !def.baseTable.isEmpty() && !def.keyField.isEmpty()) {
            const int uses = ReferenceUse::RecordsUsing(ds.connection(), def.baseTable, ds.value(def.keyField));
            if (uses > 0) {
                ui.warning(ReferenceUse::InUseText(uses));
                return false;
            }
        }
        if (ui.question(DeleteQuestion(), UiServices::QuestionIcon::Warning) != UiServices::Answer::Ok)
            return false;
        ds.remove();
        ui.processEvents();
        return true;
    } catch (const DataError&) {
        return false;
    }
}

static bool RowMatches(const Dataset& ds, const QList<KeyText>& keys) {
    for (const KeyText& k : keys)
        if (ds.asString(k.field) != k.text)
            return false;
    return true;
}

bool WalkToRow(Dataset& ds, const QList<KeyText>& keys) {
    ds.first();
    while (!ds.eof()) {
        if (RowMatches(ds, keys))
            return true;
        ds.next();
    }
    return false;
}

bool SaveCurrentRow(Dataset& ds, UiServices& ui, const QString& savedText, const QString& failureText) {
    try {
        ds.edit();
        ds.post();
    } catch (const DataError&) {
        ui.error(failureText);
        return false;
    }
    ui.information(savedText);
    return true;
}

void Reopen(Dataset& ds) {
    ds.close();
    ds.open();
}

bool SaveNewRow(Dataset& ds, const NewRowSave& save) {
    ds.edit();
    if (save.fillExtras)
        save.fillExtras(ds);
    ds.post();
    if (save.rerun)
        save.rerun(ds);
    else
        Reopen(ds);
    return WalkToRow(ds, save.keys);
}

} // namespace ListEditing
