#pragma once
#include <QWidget>

class QPlainTextEdit;
class QPushButton;
class UiServices;

// TfrmDebug: the trace log. Its memo receives every trace line from the moment it exists;
// its button tests the crash reporter.
class TfrmDebug : public QWidget {
    Q_OBJECT
public:
    explicit TfrmDebug(UiServices& ui, QWidget* parent = nullptr);
    ~TfrmDebug() override;

    QPlainTextEdit* memDebug() const { return m_mem; }

private:
    void bugCatcher();

    UiServices& m_ui;
    QPlainTextEdit* m_mem;
    QPushButton* m_btn;
};
