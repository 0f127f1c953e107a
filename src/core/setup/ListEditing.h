#pragma once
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

// Moves, then lets pending events run so that bound controls and pictures repaint. A failure
// is ignored: the navigator never reports one.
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
// once. Returns whether a row was deleted; a refused delete keeps the row, silently.
bool DeleteRecord(Dataset& ds, UiServices& ui);

// A text that a field must equal exactly (case counts) for the walk to stop.
struct KeyText {
    QString field;
    QString text;
};

// From the first row, stops at the first row whose fields equal every key text. Without a match
// the dataset is left at its end and false is returned.
bool WalkToRow(Dataset& ds, const QList<KeyText>& keys);

// The page's Save: edit state, post, then the saved text as information; when posting fails the
// failure text as an error and the row stays in edit state. Returns whether it was posted.
bool SaveCurrentRow(Dataset& ds, UiServices& ui, const QString& savedText, const QString& failureText);

// The New dialog's save: edit state, extra fields, post, re-run the list, walk to the new row.
// Throws when a step fails, so that the dialog can stay open with the row unsaved.
struct NewRowSave {
    QList<KeyText> keys;                      // remembered before anything is written
    std::function<void(Dataset&)> fillExtras; // fields the dialog does not show
    std::function<void(Dataset&)> rerun;      // default: close and open with the same parameters
};
bool SaveNewRow(Dataset& ds, const NewRowSave& save);

void Reopen(Dataset& ds);

} // namespace ListEditing
