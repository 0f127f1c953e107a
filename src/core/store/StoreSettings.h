#pragma once
#include "data/StoreLocation.h"
#include <QString>

class AppPaths;

// The store password is a setting, never a constant in the code. It is read from
// ZELMAR_STORE_PASSWORD, else the key Store/StorePassword of Zelmar.ini in the application
// folder, else of the Zelmar.ini installed in its Bin/ or beside the running program (which
// carries the installed default). An installed program's default lies in its share folder.
// It is never traced, shown or written to a report; masked copies carry "*******".
//
// Where the stores live is read from the first of those Zelmar.ini files that names an engine:
//   [Store]
//   Engine=sqlite              (the default: both store files in the data folder)
//   Engine=postgresql          (both stores on a server that several workstations share)
//   Host=db.example.org        Port=5432        User=zelmar
//   MainDatabase=zelmar        TableDatabase=zelmar_table
// The password of the server user is the store password.
class StoreSettings {
public:
    static StoreSettings Load(const QString& applicationFolder);
    // The same, with the installed default taken from where the paths keep the Bin\ files.
    static StoreSettings Load(const AppPaths& paths);
    const QString& password() const { return m_password; }

    StoreEngine engine() const { return m_server.engine; }
    // Where the two stores of the application folder live.
    StoreLocation mainStore(const AppPaths& paths) const;
    StoreLocation tableStore(const AppPaths& paths) const;
    // Why the [Store] section cannot be used (an unknown engine, a name that is not a plain
    // database or user name); empty when it can.
    const QString& problem() const { return m_problem; }
    // Throws StoreUnusable with the problem, when there is one.
    void requireUsable() const;

private:
    void readEngine(const QString& iniPath);
    QString m_password;
    StoreLocation m_server;
    QString m_tableDatabase;
    QString m_problem;
    bool m_engineRead = false;
};
