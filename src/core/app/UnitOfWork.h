#pragma once
#include "app/UiServices.h"
#include <QString>
#include <functional>
#include <utility>
#include <vector>

class Connection;
class DataError;

// One screen event, one unit of work: the event's writes run in one immediate transaction that
// nested saves join. When the data layer fails anywhere inside, the whole unit is rolled back,
// the datasets that posted during it are read again so that memory shows what the store holds,
// and the failure is reported once; nothing the unit said about success is shown.
//
// The unit is also the user interface as seen from inside it: information, warnings and errors
// given while it runs wait for the commit and are dropped with a rollback. Questions and the
// cursor go straight through.
class UnitOfWork : public UiServices {
public:
    UnitOfWork(Connection& connection, UiServices& ui);

    // Runs `work`; true when it committed. A unit started inside another one on the same
    // connection joins it and leaves failures to the outermost.
    // `failureText` is the first line of the message shown on a failure (empty: what `describe`
    // gives); the reason follows on its own line. A save refused because another workstation
    // changed the row says so instead. A session with the server found lost before the unit
    // wrote anything is replaced and the unit run once more; a unit that lost its session keeps
    // the user's edit in memory, not saved, so that it can be saved again.
    bool run(const std::function<void()>& work, const QString& failureText = {});
    bool running() const { return m_running; }

    // Why the last unit failed; empty after a unit that committed.
    const QString& lastFailure() const { return m_lastFailure; }
    // Whether the last unit failed because the server could not be reached.
    bool lostConnection() const { return m_lostConnection; }
    // The reason of a failure in words for the user: a store that cannot be used by its reason
    // alone, without the store's name; anything else by its message.
    static QString ReasonOf(const DataError& e);
    // Run after the rollback and the reload, before the report (a screen marks its state).
    std::function<void(const QString& reason)> afterFailure;
    // The message for a failure when run() is given no failure text; default: the error's own.
    std::function<QString(const DataError&)> describe;
    // Where the behaviour keeps a failed step silent (a navigator, a New dialog), only what the
    // store refused is said; a refusal before any write (a closed list, an over-long text) is
    // rolled back like any failure but not reported.
    bool reportOnlyStoreFailures = false;

    UiServices& direct() { return m_ui; }
    Connection& connection() { return m_conn; }

    void information(const QString& text) override;
    void warning(const QString& text) override;
    void error(const QString& text) override;
    Answer question(const QString& text, QuestionIcon icon = QuestionIcon::Question) override
    {
        return m_ui.question(text, icon);
    }
    Answer questionYesNoCancel(const QString& text) override { return m_ui.questionYesNoCancel(text); }
    Answer questionYesNo(const QString& text) override { return m_ui.questionYesNo(text); }
    void setBusy(bool busy) override { m_ui.setBusy(busy); }
    bool openWithDesktop(const QString& pathOrUrl) override { return m_ui.openWithDesktop(pathOrUrl); }
    void processEvents() override { m_ui.processEvents(); }

private:
    enum class Kind { Information, Warning, Error };
    void say(Kind kind, const QString& text);
    void fail(const DataError& e, const QString& failureText);
    void flush();

    Connection& m_conn;
    UiServices& m_ui;
    bool m_running = false;
    QString m_lastFailure;
    bool m_lostConnection = false;
    std::vector<std::pair<Kind, QString>> m_held;
};
