#pragma once
#include <QObject>

// Keeps a control from being changed by accident: lists and number boxes take the mouse wheel
// only when they have the focus (a wheel notch over a passed-by box would change a depth, and
// a page scrolled under the pointer would change whatever it passes), and the wheel does not
// give them the focus either. Memos hand Tab on to the next control instead of typing it.
// Installed once on the application, it serves every screen and dialog.
class InputGuard : public QObject {
    Q_OBJECT
public:
    explicit InputGuard(QObject* parent = nullptr);
    static bool IsGuarded(const QObject* control);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
