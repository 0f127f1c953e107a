#include "InputGuard.h"
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QPlainTextEdit>
#include <QTextEdit>

InputGuard::InputGuard(QObject* parent) : QObject(parent) {
    qApp->installEventFilter(this);
}

bool InputGuard::IsGuarded(const QObject* control) {
    return qobject_cast<const QComboBox*>(control) || qobject_cast<const QAbstractSpinBox*>(control);
}

bool InputGuard::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::Polish:
        // The box and its own line edit: either would otherwise take the focus from a wheel.
        if (auto* w = qobject_cast<QWidget*>(watched); w && (IsGuarded(w) || IsGuarded(w->parentWidget()))) {
            if (w->focusPolicy() == Qt::WheelFocus)
                w->setFocusPolicy(Qt::StrongFocus);
        }
        if (auto* plain = qobject_cast<QPlainTextEdit*>(watched)) {
            plain->setTabChangesFocus(true);
        } else if (auto* rich = qobject_cast<QTextEdit*>(watched)) {
            rich->setTabChangesFocus(true);
        }
        break;
    case QEvent::Wheel:
        // A combo box's line edit or a spin box's inner edit passes the wheel to its box.
        if (IsGuarded(watched) && !static_cast<QWidget*>(watched)->hasFocus()) {
            event->ignore();
            return true;
        }
        break;
    default:
        break;
    }
    return false;
}
