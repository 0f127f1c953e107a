#pragma once
#include <QString>

// Where the installation lies. The program lives in Bin/ directly below the application
// folder; the stores lie in Data/. Every folder path ends with the platform's separator.
class AppPaths {
public:
    // From the running program's folder: the folder minus its last folder.
    static AppPaths FromProgramFolder(const QString& programFolder);
    // The application folder itself (the ZELMAR_APP_DIR variable or the --app-dir option).
    static AppPaths FromApplicationFolder(const QString& appFolder);
    // The rule used at start: --app-dir, then ZELMAR_APP_DIR, then the program's folder.
    static AppPaths Resolve(const QString& appDirOption, const QString& programFolder);

    const QString& applicationFolder() const { return m_app; }
    QString binFolder() const;
    QString dataFolder() const;
    QString mainStorePath() const;
    QString tableStorePath() const;
    // A companion path written as "Bin\NoImage.jpg", "BIN\EULA.PDF" or "DATA\CreateRDP.xls":
    // the first folder is matched to Bin/ or Data/ whatever its case, the rest kept.
    QString companion(const QString& windowsStylePath) const;
    QString noImagePath() const { return companion(QStringLiteral("Bin\\NoImage.jpg")); }

private:
    QString m_app;
};

// Picks --app-dir DIR out of an argument list (both programs accept it) and removes it.
QString TakeAppDirOption(QStringList& args);
