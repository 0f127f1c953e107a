#include "ZelmarApplication.h"
#include "CrashGuard.h"

bool ZelmarApplication::notify(QObject* receiver, QEvent* event) {
    if (!m_guard)
        return QApplication::notify(receiver, event);
    return m_guard->deliver(receiver, event, [&] { return QApplication::notify(receiver, event); });
}
