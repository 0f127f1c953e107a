#pragma once
#include <QObject>

// Makes the Enter key move the focus to the next control, as the Tab key does. Installed on a
// window, it watches the keys of all its controls; multi-line editors keep Enter as a line
// break, and a focused button is pressed by it.
class EnterAsTab : public QObject {
    Q_OBJECT
public:
    explicit EnterAsTab(QObject* parent = nullptr) : QObject(parent) {}
    // Watches every key of the application that reaches a widget inside `window`.
    void watch(class QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_window = nullptr;
};
