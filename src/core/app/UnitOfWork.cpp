#include "UnitOfWork.h"
#include "data/Connection.h"
#include "data/DataError.h"
#include "data/DataFailure.h"
#include "data/Dataset.h"
#include <typeinfo>

UnitOfWork::UnitOfWork(Connection& connection, UiServices& ui) : m_conn(connection), m_ui(ui) {}

bool UnitOfWork::run(const std::function<void()>& work, const QString& failureText) {
    if (m_running || m_conn.transactionDepth() > 0) {
        work(); // joins the unit already running; its boundary handles a failure
        return true;
    }
    m_running = true;
    m_lostConnection = false;
    struct Reset {
        bool& running;
        ~Reset() { running = false; }
    } reset{m_running};
    for (int attempt = 0;; ++attempt) {
        m_held.clear();
        try {
            TransactionGuard unit(m_conn);
            work();
            unit.commit();
            break;
        } catch (const DataError& e) {
            // A session found lost before the unit wrote anything (most often at its start, the
            // server having been restarted since the last unit) costs the user nothing: the
            // unit runs once more, from its start, on a new session.
            if (attempt == 0 && m_conn.unitLostBeforeWriting()) {
                NoteIgnoredFailure(QStringLiteral("Unit of work -> run again on a new session"), e);
                continue;
            }
            fail(e, failureText);
            return false;
        }
    }
    m_running = false;
    m_lastFailure.clear();
    flush();
    return true;
}

QString UnitOfWork::ReasonOf(const DataError& e) {
    if (const auto* lost = dynamic_cast<const ConnectionLost*>(&e))
        return lost->reason();
    if (const auto* unusable = dynamic_cast<const StoreUnusable*>(&e))
        return unusable->reason();
    return e.message();
}

void UnitOfWork::fail(const DataError& e, const QString& failureText) {
    m_held.clear();
    m_lostConnection = m_conn.unitLostSession() || dynamic_cast<const ConnectionLost*>(&e);
    const bool conflict = dynamic_cast<const RowChangedElsewhere*>(&e) != nullptr;
    m_lastFailure = m_lostConnection ? ConnectionLost::Reason : e.message();
    // The guard has rolled back; rows posted inside are gone from the store, so memory is put
    // back. After a lost session the store may not be reachable: what was written is undone in
    // memory and the user's edit stays, to be saved again; a dataset only read is read again
    // when it can be, and otherwise kept.
    for (Dataset* ds : m_conn.postedInTransaction()) {
        if (m_lostConnection && ds->wroteInUnit()) {
            ds->restoreAfterLostUnit();
            continue;
        }
        if (m_lostConnection && ds->state() != Dataset::State::Browse)
            continue;
        IgnoreDataFailure(QStringLiteral("Reload ") + ds->name() + QStringLiteral(" after a rollback"),
                          [ds] { ds->reload(); });
    }
    m_running = false;
    if (afterFailure)
        afterFailure(m_lastFailure);
    if (reportOnlyStoreFailures && !e.failsTheUnit() && !m_lostConnection) {
        NoteIgnoredFailure(QStringLiteral("Unit of work"), e);
        return;
    }
    // The screen's own words come first, then why: a change made on another workstation is
    // said as it is.
    QString text = conflict ? e.message() : failureText;
    if (text.isEmpty())
        text = describe ? describe(e) : QString();
    const QString reason = m_lostConnection ? ConnectionLost::Reason : ReasonOf(e);
    if (text.isEmpty())
        text = reason;
    else if (!text.contains(reason))
        text += QLatin1Char('\n') + reason;
    m_ui.error(text);
}

void UnitOfWork::say(Kind kind, const QString& text) {
    if (!m_running) {
        m_held.emplace_back(kind, text);
        flush();
        return;
    }
    m_held.emplace_back(kind, text);
}

void UnitOfWork::flush() {
    const auto held = std::move(m_held);
    m_held.clear();
    for (const auto& [kind, text] : held) {
        switch (kind) {
        case Kind::Information:
            m_ui.information(text);
            break;
        case Kind::Warning:
            m_ui.warning(text);
            break;
        case Kind::Error:
            m_ui.error(text);
            break;
        }
    }
}

void UnitOfWork::information(const QString& text) {
    say(Kind::Information, text);
}

void UnitOfWork::warning(const QString& text) {
    say(Kind::Warning, text);
}

void UnitOfWork::error(const QString& text) {
    say(Kind::Error, text);
}
