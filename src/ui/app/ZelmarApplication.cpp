#include "ZelmarApplication.h"
#include "widgets/ComboBoxNames.h"
#include "CrashGuard.h"

ZelmarApplication::ZelmarApplication(int& argc, char** argv) : QApplication(argc, argv) {
    // Combo boxes are read by their labels' words, however they were named.
    InstallComboBoxNames();
}

bool ZelmarApplication::notify(QObject* receiver, QEvent* event) {
    if (!m_guard)
        return QApplication::notify(receiver, event);
    return m_guard->deliver(receiver, event, [&] { return QApplication::notify(receiver, event); });
}
