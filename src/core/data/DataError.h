#pragma once
#include <QString>
#include <stdexcept>

// The one error type of the data-access layer and the rules above it. Handlers catch it where
// the behaviour says a failure is ignored or reported; anything else reaches the crash layer.
class DataError : public std::runtime_error {
public:
    explicit DataError(const QString& message) : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString& message() const { return m_message; }

    // Set on a failed write or commit, and on a lookup whose empty answer would be taken for a
    // real one, while the error is on its way up: such a failure is never ignored, whatever
    // step it passes through; it ends the event's unit of work.
    bool failsTheUnit() const { return m_writeFailure; }
    void markFailsTheUnit() { m_writeFailure = true; }

private:
    QString m_message;
    bool m_writeFailure = false;
};

// A store that cannot be used at all: missing, not a store of its kind, damaged, read-only, or
// held by another program past the wait. Callers stop instead of going on with a broken store.
class StoreUnusable : public DataError {
public:
    StoreUnusable(const QString& file, const QString& reason)
        : DataError(file + QStringLiteral(": ") + reason), m_file(file), m_reason(reason)
    {
    }
    const QString& file() const { return m_file; }
    const QString& reason() const { return m_reason; }

private:
    QString m_file;
    QString m_reason;
};

// The session with a server store ended while it was in use (the server stopped or restarted,
// or an administrator ended the session), or it could not be opened again afterwards. Nothing of
// the running unit of work is kept; a new session is opened only between units.
class ConnectionLost : public StoreUnusable {
public:
    explicit ConnectionLost(const QString& store) : StoreUnusable(store, Reason) {}
    // What the user is told: no server text, which names neither the cause nor a remedy.
    static inline const QString Reason =
        QStringLiteral("The database server could not be reached; nothing of this change was saved. "
                       "Check that the server is running, then try again.");
};

// A save refused because the row changed (or went) in the store since it was read, on another
// workstation or in another program: the dataset holds the row as it is now.
class RowChangedElsewhere : public DataError {
public:
    explicit RowChangedElsewhere(bool deleted)
        : DataError(deleted ? QStringLiteral("This record was deleted on another workstation; it has been removed from the list")
                            : QStringLiteral("This record was changed on another workstation; it has been reloaded")),
          m_deleted(deleted)
    {
    }
    bool deleted() const { return m_deleted; }

private:
    bool m_deleted;
};
