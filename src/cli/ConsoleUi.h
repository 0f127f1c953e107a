#pragma once
#include "app/UiServices.h"
#include <QTextStream>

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
