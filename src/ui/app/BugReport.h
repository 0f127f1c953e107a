#pragma once
#include "CrashGuard.h"
#include <QDialog>

class QPlainTextEdit;

// TfrmBugReport: what went wrong, where, and the last trace lines, with the ways out.
class TfrmBugReport : public QDialog {
    Q_OBJECT
public:
    TfrmBugReport(const CrashInfo& info, const QString& report, QWidget* parent = nullptr);

    CrashGuard::Choice ask(); // modal
    CrashGuard::Choice choice() const { return m_choice; }
    QString report() const { return m_report; }
    QUrl mailLink() const;

    void saveTo(const QString& file) const;
    void copyToClipboard() const;

private:
    void choose(CrashGuard::Choice c);

    CrashInfo m_info;
    QString m_report;
    CrashGuard::Choice m_choice = CrashGuard::Choice::Continue;
};
