#pragma once
#include <QString>

class AppPaths;

// The store password is a setting, never a constant in the code. It is read from
// ZELMAR_STORE_PASSWORD, else the key Store/StorePassword of Zelmar.ini in the application
// folder, else of the Zelmar.ini installed in its Bin/ or beside the running program (which
// carries the installed default). An installed program's default lies in its share folder.
// It is never traced, shown or written to a report; masked copies carry "*******".
class StoreSettings {
public:
    static StoreSettings Load(const QString& applicationFolder);
    // The same, with the installed default taken from where the paths keep the Bin\ files.
    static StoreSettings Load(const AppPaths& paths);
    const QString& password() const { return m_password; }

private:
    QString m_password;
};
