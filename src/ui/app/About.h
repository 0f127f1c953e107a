#pragma once
#include <QDialog>

class QPlainTextEdit;
class QLabel;

// TfrmAbout: the warning about the limits of dive planning, and who makes the program.
class TfrmAbout : public QDialog {
    Q_OBJECT
public:
    explicit TfrmAbout(QWidget* parent = nullptr);
    QPlainTextEdit* memWarning() const { return m_warning; }

private:
    QPlainTextEdit* m_warning;
    QPlainTextEdit* m_contact;
};
