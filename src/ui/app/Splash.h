#pragma once
#include <QWidget>

class QLabel;

// TfrmSplash: only its picture shows while the windows are created.
class TfrmSplash : public QWidget {
    Q_OBJECT
public:
    explicit TfrmSplash(QWidget* parent = nullptr);
    QLabel* imgJaws() const { return m_img; }

protected:
    void showEvent(QShowEvent* e) override;

private:
    QLabel* m_img;
};
