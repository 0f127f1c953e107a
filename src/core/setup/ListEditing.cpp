/*
 * Implements the list-editing steps shared by list screens, all working on one Dataset: navigator
 * moves, bookmarks, delete with a check for rows still in use, the page Save, the New dialog save,
 * and the question asked when leaving a screen. Writes that reach the store run inside a
 * UnitOfWork on the dataset's connection, which reports the given failure text. In the delete
 * paths the user is asked before the unit starts. Failures that only affect navigation or finding
 * a row again go to IgnoreDataFailure or IgnoreCaught and are not shown to the user.
 */
#include "ListEditing.h"
#include "ReferenceUse.h"
#include "data/DataError.h"
#include "data/Dataset.h"
#include "app/UiServices.h"
#include "app/UnitOfWork.h"
#include "data/DataFailure.h"

namespace ListEditing {

QString DeleteQuestion() {
    return QStringLiteral("Are you sure you want to delete this record ?");
}

QString NotStoredText() {
    return QStringLiteral("The change to this record could not be stored; it is shown as stored.");
}

// A move counts as a save only for an unposted insert, or for an edit that changed a field; an
// edit with no change is treated as plain browsing.
static bool Posting(const Dataset& ds) {
    return ds.state() == Dataset::State::Insert || (ds.state() == Dataset::State::Edit && ds.modified());
}

void MoveRecord(Dataset& ds, Move move, UiServices& ui) {
    // The move itself: a failure while moving is logged under the dataset's name and swallowed, so
    // the navigator never shows an error for a move.
    const auto step = [&] {
        IgnoreDataFailure(QStringLiteral("Navigator move on ") + ds.name(), [&] {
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
        });
    };
    // Only a move that posts takes the write lock; browsing never waits for another program.
    if (Posting(ds)) {
        UnitOfWork unit(ds.connection(), ui);
        // When the unit's run fails, the pending change is cancelled, so the row goes back to its
        // stored values and is not left half-posted.
        unit.reportOnlyStoreFailures = true;
        if (!unit.run(step, NotStoredText()))
            ds.cancel();
    } else {
        step();
    }
    // Runs even after a failed or ignored move, so bound controls always repaint.
    ui.processEvents();
}

void CancelEdit(Dataset& ds) {
    ds.cancel();
}

QVariant Bookmark(const Dataset& ds) {
    // A closed dataset, or one with no current row (recNo below zero), gives a null bookmark, and
    // GoToBookmark rejects a null bookmark.
    if (!ds.isOpen() || ds.recNo() < 0)
        return {};
    const QString& key = ds.definition().keyField;
    // Without a declared key the bookmark is the row position (for example 3 for the fourth row).
    // With a key it is the key value, which finds the same row even after rows are added or
    // reordered.
    return key.isEmpty() ? QVariant(ds.recNo()) : ds.valueAt(ds.recNo(), FieldKey(key));
}

bool GoToBookmark(Dataset& ds, const QVariant& bookmark) {
    if (bookmark.isNull() || !ds.isOpen())
        return false;
    try {
        const QString& key = ds.definition().keyField;
        if (key.isEmpty()) {
            const int row = bookmark.toInt();
            // A position past the current row count, for example after rows were deleted, returns
            // false and the current row does not change.
            if (row < 0 || row >= ds.recordCount())
                return false;
            ds.moveTo(row);
            return true;
        }
        // A key bookmark is found by a linear scan that compares QVariant values; the first match
        // wins, so a duplicated key always leads to its earliest row.
        for (int row = 0; row < ds.recordCount(); ++row) {
            if (ds.valueAt(row, FieldKey(key)) == bookmark) {
                ds.moveTo(row);
                return true;
            }
        }
    } catch (const DataError& e) {
        // a row being edited that cannot be posted: the navigator stays where it is
        IgnoreCaught(QStringLiteral("Go to bookmark on ") + ds.name(), e);
    }
    return false;
}

// The use count and the alternative question are joined into one Yes/No prompt. On No nothing is
// written. On Yes the edit, the change and the post run as one unit, and the saved text is shown
// only when post did not throw.
static void OfferInstead(Dataset& ds, UiServices& ui, int uses, const InsteadOfDelete& instead) {
    if (ui.questionYesNo(ReferenceUse::InUseText(uses) + QStringLiteral("\n\r") + instead.question) !=
        UiServices::Answer::Yes)
        return;
    UnitOfWork unit(ds.connection(), ui);
    unit.run(
        [&] {
            ds.edit();
            instead.apply(ds);
            ds.post();
            unit.information(instead.savedText);
        },
        instead.failureText);
    ui.processEvents();
}

static bool DeleteRecord(Dataset& ds, UiServices& ui, const InsteadOfDelete* instead) {
    try {
        const DatasetDef& def = ds.definition();
        // The use count is checked only when there is a current row and the definition names both
        // a base table and a key. Otherwise the code goes straight to the delete question. Any
        // count above zero refuses the delete.
        if (!ds.isEmpty() && !def.baseTable.isEmpty() && !def.keyField.isEmpty()) {
            const int uses = ReferenceUse::RecordsUsing(ds.connection(), def.baseTable, ds.value(FieldKey(def.keyField)));
            if (uses > 0) {
                if (instead)
                    OfferInstead(ds, ui, uses, *instead);
                else
                    ui.warning(ReferenceUse::InUseText(uses));
                return false;
            }
        }
    } catch (const DataError& e) {
        // A failure while counting uses abandons the delete without asking the user and returns
        // false.
        IgnoreCaught(QStringLiteral("Delete on ") + ds.name(), e);
        return false;
    }
    // Asked before the unit starts: no write lock waits on the user.
    if (ui.question(DeleteQuestion(), UiServices::QuestionIcon::Warning) != UiServices::Answer::Ok)
        return false;
    UnitOfWork unit(ds.connection(), ui);
    unit.reportOnlyStoreFailures = true;
    // The result is whether the remove was stored; when run fails the row stays.
    const bool deleted = unit.run([&] { ds.remove(); }, NotStoredText());
    ui.processEvents();
    return deleted;
}

bool DeleteRecord(Dataset& ds, UiServices& ui) {
    return DeleteRecord(ds, ui, nullptr);
}

bool DeleteRecord(Dataset& ds, UiServices& ui, const InsteadOfDelete& instead) {
    return DeleteRecord(ds, ui, &instead);
}

// Compares each field's string form exactly, case included. An empty key list matches any row.
static bool RowMatches(const Dataset& ds, const QList<KeyText>& keys) {
    for (const KeyText& k : keys)
        if (ds.asString(k.field) != k.text)
            return false;
    return true;
}

// On an empty dataset this returns false at once. With no keys it stops on the first row.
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
    UnitOfWork unit(ds.connection(), ui);
    return unit.run(
        [&] {
            // edit() is called even on an unchanged row, so Save always posts. Because the
            // information follows post, it appears only after a successful write.
            ds.edit();
            ds.post();
            unit.information(savedText);
        },
        failureText);
}

void Reopen(Dataset& ds) {
    ds.close();
    ds.open();
}

// This form has no unit of work, so any failure propagates to the caller. The keys are compared
// only after the re-run or reopen, because the new row's position is known only then.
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

NewRowOutcome SaveNewRow(Dataset& ds, const NewRowSave& save, UiServices& ui, const QString& failureText) {
    NewRowOutcome out;
    UnitOfWork unit(ds.connection(), ui);
    unit.reportOnlyStoreFailures = true;
    out.stored = unit.run(
        [&] {
            ds.edit();
            if (save.fillExtras)
                save.fillExtras(ds);
            ds.post();
        },
        failureText);
    // A refused save returns with found still false, and the row stays in insert state.
    if (!out.stored)
        return out;
    // The row is stored; finding it again is only for the user's convenience.
    IgnoreDataFailure(QStringLiteral("Walk to the new row of ") + ds.name(), [&] {
        if (save.rerun)
            save.rerun(ds);
        else
            Reopen(ds);
        out.found = WalkToRow(ds, save.keys);
    });
    return out;
}

bool AskBeforeLeaving(UiServices& ui, const QString& question, const std::function<bool()>& save,
                      const std::function<bool()>& drop) {
    switch (ui.questionYesNoCancel(question)) {
    case UiServices::Answer::Yes:
        return save();
    case UiServices::Answer::No:
        return drop();
    // Any answer other than Yes or No is treated like Cancel, and the screen stays.
    default:
        return false;
    }
}

bool MayLeaveRow(Dataset& row, UiServices& ui, const QString& question, const std::function<void()>& save) {
    // A closed dataset, or one with no change, can be left without asking.
    if (!row.isOpen() || !row.modified())
        return true;
    return AskBeforeLeaving(
        ui, question,
        [&] {
            save();
            // The screen's save returns nothing, so success is judged by the row being back in
            // browse state afterwards.
            return row.state() == Dataset::State::Browse;
        },
        [&] {
            try {
                row.cancel();
            } catch (const DataError& e) {
                IgnoreCaught(QStringLiteral("Drop the change of ") + row.name(), e);
                // If the change cannot be dropped, the user stays on the screen.
                return false;
            }
            return true;
        });
}

} // namespace ListEditing
