#pragma once
#include "data/Names.h"
#include <QList>
#include <QString>
#include <QVariant>
#include <functional>

class Dataset;
class UiServices;

// The editing steps that every list screen shares: the record navigator's moves and delete,
// the page's Save button, and the save of a New dialog that walks back to the new row.
namespace ListEditing {

enum class Move { First, Prior, Next, Last };

QString DeleteQuestion(); // "Are you sure you want to delete this record ?"
// Said when a change of a list row (a delete, or the edit a move posts) was not stored.
QString NotStoredText();

// Moves, then lets pending events run so that bound controls and pictures repaint. A move that
// cannot be made is ignored: the navigator never reports one. A pending edit that the move posts
// is a save, though: when the store refuses it, that is said once and the row stays as stored.
void MoveRecord(Dataset& ds, Move move, UiServices& ui);

// The navigator's cancel: the current row's unposted edits (or its unposted insert) are dropped.
void CancelEdit(Dataset& ds);

// The navigator's bookmark: the current row's key (its position where the dataset declares no
// key), null without a current row. Going to it moves to that row again after any moves, and
// does nothing (false) once the row has gone.
QVariant Bookmark(const Dataset& ds);
bool GoToBookmark(Dataset& ds, const QVariant& bookmark);

// A reference row that records still use is refused with a warning naming how many. Otherwise
// asks first (OK and Cancel); Cancel leaves row and position. On OK the current row goes at
// once. Returns whether a row was deleted; a delete the store refuses keeps the row and is said.
bool DeleteRecord(Dataset& ds, UiServices& ui);
// What a row that records still use can become instead of going (a diver made inactive): asked
// with Yes and No after the count of its uses; Yes applies the change and saves the row as one
// unit of work, with the saved text after the checked write and the failure text otherwise.
struct InsteadOfDelete {
    QString question;
    std::function<void(Dataset&)> apply;
    QString savedText;
    QString failureText;
};
bool DeleteRecord(Dataset& ds, UiServices& ui, const InsteadOfDelete& instead);

// A text that a field must equal exactly (case counts) for the walk to stop.
struct KeyText {
    FieldKey field; // a key: the list tests still name their key fields as text
    QString text;
};

// From the first row, stops at the first row whose fields equal every key text. Without a match
// the dataset is left at its end and false is returned.
bool WalkToRow(Dataset& ds, const QList<KeyText>& keys);

// The page's Save, as one unit of work: edit state, post, then the saved text as information;
// when posting fails the failure text as an error (once) and the row stays in edit state.
// Returns whether it was stored.
bool SaveCurrentRow(Dataset& ds, UiServices& ui, const QString& savedText, const QString& failureText);

// The New dialog's save: edit state, extra fields, post, re-run the list, walk to the new row.
// Throws when a step fails, so that the dialog can stay open with the row unsaved.
struct NewRowSave {
    QList<KeyText> keys;                      // remembered before anything is written
    std::function<void(Dataset&)> fillExtras; // fields the dialog does not show
    std::function<void(Dataset&)> rerun;      // default: close and open with the same parameters
};
bool SaveNewRow(Dataset& ds, const NewRowSave& save);
// The same as one unit of work that says a save the store refused once with `failureText` (a
// row refused before it reaches the store, such as an over-long text, stays unsaid, as the
// dialog's failure row has it); the row then stays in insert state for another try. Returns false then; otherwise whether the walk found it.
struct NewRowOutcome {
    bool stored = false;
    bool found = false;
};
NewRowOutcome SaveNewRow(Dataset& ds, const NewRowSave& save, UiServices& ui, const QString& failureText);

void Reopen(Dataset& ds);

// A screen is left with a changed row: asked with Yes, No and Cancel. Yes runs the screen's own
// save and leaves only when the row was then stored; No drops the change; Cancel stays.
// Returns whether the screen may be left. A row without a change leaves at once.
bool MayLeaveRow(Dataset& row, UiServices& ui, const QString& question, const std::function<void()>& save);

// The question itself, for any screen that holds a change: Yes runs `save` (its result says
// whether the screen may go), No runs `drop` (likewise), Cancel stays.
bool AskBeforeLeaving(UiServices& ui, const QString& question, const std::function<bool()>& save,
                      const std::function<bool()>& drop);

} // namespace ListEditing
