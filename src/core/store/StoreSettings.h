#pragma once
#include <QString>

// The store password is a setting, never a constant in the code. It is read from
// ZELMAR_STORE_PASSWORD, else the key Store/StorePassword of Zelmar.ini in the application
// folder, else of the Zelmar.ini installed in its Bin/ or beside the running program (which
// carries the installed default).
// It is never traced, shown or written to a report; masked copies carry "*******".
class StoreSettings {
public:
    static StoreSettings Load(const QString& applicationFolder);
    const QString& password() const { return m_password; }

private:
    QString m_password;
};
