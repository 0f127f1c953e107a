#pragma once
#include <QString>

// What the core needs from a user interface. The desktop program implements it with message
// boxes and the desktop's open action, zelmarctl with standard output and error, tests with
// a recorder that answers from a script.
class UiServices {
public:
    enum class Answer { Ok, Cancel, Yes, No };
    // The sign beside a question: a question mark, or the warning sign where OK loses data
    // (every delete).
    enum class QuestionIcon { Question, Warning };
    virtual ~UiServices() = default;

    virtual void information(const QString& text) = 0;
    virtual void warning(const QString& text) = 0;
    virtual void error(const QString& text) = 0;
    // OK and Cancel, titled with the product's web address.
    virtual Answer question(const QString& text, QuestionIcon icon = QuestionIcon::Question) = 0;
    // Yes, No and Cancel, for a change that is about to be left: keep it, drop it, or stay.
    // Without a user to ask, the answer follows question's OK (Yes) or Cancel.
    virtual Answer questionYesNoCancel(const QString& text) {
        return question(text) == Answer::Ok ? Answer::Yes : Answer::Cancel;
    }
    // Yes and No, for a choice between two things to do. Without a user to ask, the answer
    // follows question's OK (Yes) or Cancel (No).
    virtual Answer questionYesNo(const QString& text) {
        return question(text) == Answer::Ok ? Answer::Yes : Answer::No;
    }
    virtual void setBusy(bool busy) = 0; // the hourglass cursor
    virtual bool openWithDesktop(const QString& pathOrUrl) = 0;
    virtual void processEvents() = 0;
};

// RAII hourglass: busy while a screen opens or a long step runs.
class BusyCursor {
public:
    explicit BusyCursor(UiServices& ui) : m_ui(ui) { m_ui.setBusy(true); }
    ~BusyCursor() { m_ui.setBusy(false); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;

private:
    UiServices& m_ui;
};

// For work that runs without anyone watching (the demo register, benchmarks): messages are
// dropped and questions answered OK.
class SilentUi : public UiServices {
public:
    void information(const QString&) override {}
    void warning(const QString&) override {}
    void error(const QString&) override {}
    Answer question(const QString&, QuestionIcon = QuestionIcon::Question) override { return Answer::Ok; }
    void setBusy(bool) override {}
    bool openWithDesktop(const QString&) override { return false; }
    void processEvents() override {}
};
