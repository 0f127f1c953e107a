#pragma once
#include "app/UiServices.h"
#include <QString>

class QWidget;

// The user interface services on Qt Widgets: modal message boxes with one OK button and an
// icon by kind; questions with OK and Cancel (or Yes, No and Cancel) titled with the product's
// web address.
class WidgetUi : public UiServices {
public:
    explicit WidgetUi(QWidget* parent = nullptr) : m_parent(parent) {}
    void setParent(QWidget* parent) { m_parent = parent; }
    void information(const QString& text) override;
    void warning(const QString& text) override;
    void error(const QString& text) override;
    Answer question(const QString& text, QuestionIcon icon = QuestionIcon::Question) override;
    Answer questionYesNoCancel(const QString& text) override;
    Answer questionYesNo(const QString& text) override;
    void setBusy(bool busy) override;
    bool openWithDesktop(const QString& pathOrUrl) override;
    void processEvents() override;

private:
    QWidget* m_parent;
};
