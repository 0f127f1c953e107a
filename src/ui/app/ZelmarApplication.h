#pragma once
#include <QApplication>

class CrashGuard;

// The application object: every event is delivered through the crash guard, so an error that
// no handler catches becomes a bug report instead of ending the program.
class ZelmarApplication : public QApplication {
    Q_OBJECT
public:
    ZelmarApplication(int& argc, char** argv);
    void setCrashGuard(CrashGuard* guard) { m_guard = guard; }
    bool notify(QObject* receiver, QEvent* event) override;

private:
    CrashGuard* m_guard = nullptr;
};
