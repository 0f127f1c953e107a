#pragma once
#include <QString>

// Where the installation lies. Two layouts:
// - an application folder (a build tree, or a copy of one): the program and its companion files
//   in Bin/, the stores in Data/, bug reports and a local Zelmar.ini in the folder itself;
// - an installed program (in /usr/bin, say): its companion files in ../share/zelmar/ (the
//   templates and sample tables in its data/), and everything it writes in the user's own data
//   folder, $XDG_DATA_HOME/zelmar/ (default ~/.local/share/zelmar/), the stores in its Data/.
// A program folder holding Zelmar.ini is an application folder's Bin/; one without it, beside
// a ../share/zelmar/Zelmar.ini, is installed. Every folder path ends with the separator.
class AppPaths {
public:
    // What the rule reads from the process environment, passed in so that tests choose it.
    struct Environment {
        QString appDir;      // ZELMAR_APP_DIR
        QString xdgDataHome; // XDG_DATA_HOME
        QString home;        // HOME
        static Environment FromProcess();
    };

    // From the running program's folder: the folder minus its last folder.
    static AppPaths FromProgramFolder(const QString& programFolder);
    // The application folder itself (the ZELMAR_APP_DIR variable or the --app-dir option).
    static AppPaths FromApplicationFolder(const QString& appFolder);
    // An installed program: companion files in shareFolder, the rest in userFolder.
    static AppPaths Installed(const QString& shareFolder, const QString& userFolder);
    // The rule used at start: --app-dir, then ZELMAR_APP_DIR, then the program's folder, which
    // is an installed one's when InstalledShareFolder finds its share folder.
    static AppPaths Resolve(const QString& appDirOption, const QString& programFolder, const Environment& env);
    static AppPaths Resolve(const QString& appDirOption, const QString& programFolder);

    // The share folder of an installed program in programFolder, or empty when the program
    // lives in an application folder (Zelmar.ini beside it) or has no share folder.
    static QString InstalledShareFolder(const QString& programFolder);
    // The user's data folder for this program: $XDG_DATA_HOME/zelmar/, an unset or relative
    // XDG_DATA_HOME meaning $HOME/.local/share. Empty when neither gives an absolute folder.
    static QString UserDataFolder(const Environment& env);

    // True for the per-user layout of an installed program, not for an application folder
    // named with --app-dir or ZELMAR_APP_DIR.
    bool isPerUser() const { return m_perUser; }
    // Where the program writes: bug reports, a local Zelmar.ini, and the data folder.
    const QString& applicationFolder() const { return m_app; }
    // Where Bin\ companion files lie: the application folder's Bin/ or the share folder.
    QString binFolder() const;
    QString dataFolder() const;
    QString mainStorePath() const;
    QString tableStorePath() const;
    // A companion path written as "Bin\NoImage.jpg", "BIN\EULA.PDF" or "DATA\CreateRDP.xls":
    // the first folder is matched to Bin/ or Data/ whatever its case, the rest kept. Installed,
    // Bin\ files come from the share folder and Data\ files from its data/.
    QString companion(const QString& windowsStylePath) const;
    QString noImagePath() const { return companion(QStringLiteral("Bin\\NoImage.jpg")); }

private:
    QString m_app;
    QString m_share; // empty for an application folder
    bool m_perUser = false;
};

// Picks --app-dir DIR out of an argument list (both programs accept it) and removes it.
QString TakeAppDirOption(QStringList& args);
