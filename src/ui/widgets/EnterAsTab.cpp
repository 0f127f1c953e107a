#include "EnterAsTab.h"
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

void EnterAsTab::watch(QWidget* window) {
    m_window = window;
    qApp->installEventFilter(this);
}

bool EnterAsTab::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
        return false;
    if (key->modifiers() & ~Qt::KeypadModifier)
        return false;
    auto* w = qobject_cast<QWidget*>(watched);
    if (!w || !m_window || (w != m_window && !m_window->isAncestorOf(w)))
        return false;
    // Memos take Enter as a line break; a focused button is pressed by it, as by the space bar.
    if (qobject_cast<QTextEdit*>(w) || qobject_cast<QPlainTextEdit*>(w))
        return false;
    if (auto* button = qobject_cast<QAbstractButton*>(w)) {
        if (!button->hasFocus() || !button->isEnabled())
            return false;
        button->click();
        return true;
    }
    if (w->parentWidget() &&
        (qobject_cast<QTextEdit*>(w->parentWidget()) || qobject_cast<QPlainTextEdit*>(w->parentWidget())))
        return false;
    if (qobject_cast<QAbstractItemView*>(w))
        return false;
    if (!w->hasFocus())
        return false;
    // Hand the widget a Tab instead, so it moves on exactly as Tab would.
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &tab);
    return true;
}
