#include "UnitOfWork.h"
#include "data/Connection.h"
#include "data/DataError.h"
#include "data/DataFailure.h"
#include "data/Dataset.h"

UnitOfWork::UnitOfWork(Connection& connection, UiServices& ui) : m_conn(connection), m_ui(ui) {}

bool UnitOfWork::run(const std::function<void()>& work, const QString& failureText) {
    if (m_running || m_conn.transactionDepth() > 0) {
        work(); // joins the unit already running; its boundary handles a failure
        return true;
    }
    m_running = true;
    m_held.clear();
    struct Reset {
        bool& running;
        ~Reset() { running = false; }
    } reset{m_running};
    try {
        TransactionGuard unit(m_conn);
        work();
        unit.commit();
    } catch (const DataError& e) {
        // The guard has rolled back; rows posted inside are gone from the store, so read again.
        m_held.clear();
        m_lastFailure = e.message();
        for (Dataset* ds : m_conn.postedInTransaction()) {
            IgnoreDataFailure(QStringLiteral("Reload ") + ds->name() + QStringLiteral(" after a rollback"),
                              [ds] { ds->reload(); });
        }
        m_running = false;
        if (afterFailure)
            afterFailure(m_lastFailure);
        if (reportOnlyStoreFailures && !e.failsTheUnit()) {
            NoteIgnoredFailure(QStringLiteral("Unit of work"), e);
            return false;
        }
        QString text = failureText;
        if (text.isEmpty())
            text = describe ? describe(e) : m_lastFailure;
        m_ui.error(text);
        return false;
    }
    m_running = false;
    m_lastFailure.clear();
    flush();
    return true;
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
