#pragma once
#include "app/UiServices.h"
#include <QStringList>
#include <QTextStream>
#include <utility>
#include <vector>

// The user interface services for the command line: messages go to standard error, questions
// are answered OK (a script asked for the action), nothing is opened on a desktop.
class ConsoleUi : public UiServices {
public:
    ConsoleUi(QTextStream& out, QTextStream& err) : m_out(out), m_err(err) {}
    void information(const QString& text) override { m_err << text << Qt::endl; }
    void warning(const QString& text) override { m_err << "Warning: " << text << Qt::endl; }
    void error(const QString& text) override { m_err << "Error: " << text << Qt::endl; }
    Answer question(const QString& text, QuestionIcon = QuestionIcon::Question) override
    {
        m_err << text << " -> OK" << Qt::endl;
        return Answer::Ok;
    }
    void setBusy(bool) override {}
    bool openWithDesktop(const QString&) override { return false; }
    void processEvents() override {}

private:
    QTextStream& m_out;
    QTextStream& m_err;
};

// For a command that runs as one transaction: what the steps say about success waits until the
// transaction has committed (release); a command that fails drops it, so nothing claims a
// change the store does not hold. Questions go straight through.
class HeldConsoleUi : public UiServices {
public:
    explicit HeldConsoleUi(UiServices& ui) : m_ui(ui) {}
    void information(const QString& text) override { m_held.emplace_back(Kind::Information, text); }
    void warning(const QString& text) override { m_held.emplace_back(Kind::Warning, text); }
    void error(const QString& text) override { m_held.emplace_back(Kind::Error, text); }
    Answer question(const QString& text, QuestionIcon icon = QuestionIcon::Question) override {
        return m_ui.question(text, icon);
    }
    void setBusy(bool) override {}
    bool openWithDesktop(const QString&) override { return false; }
    void processEvents() override {}
    // The errors said so far: a step that said one did not succeed.
    QStringList errors() const {
        QStringList out;
        for (const auto& [kind, text] : m_held)
            if (kind == Kind::Error)
                out << text;
        return out;
    }
    void release() {
        for (const auto& [kind, text] : std::exchange(m_held, {})) {
            if (kind == Kind::Information)
                m_ui.information(text);
            else if (kind == Kind::Warning)
                m_ui.warning(text);
            else
                m_ui.error(text);
        }
    }

private:
    enum class Kind { Information, Warning, Error };
    UiServices& m_ui;
    std::vector<std::pair<Kind, QString>> m_held;
};
