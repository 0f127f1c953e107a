/*
 * Scans the arguments for the options the program answers before any display exists. It returns
 * the version line or the usage text, or nothing when the program should start as usual.
 */
#include "ProgramOptions.h"
#include "Version.h"

std::optional<QString> AnswerWithoutDisplay(const QStringList& args) {
    // Arguments are checked in order and the first match wins: for "-x", "-v", "-h" the version is
    // printed.
    for (const QString& a : args) {
        if (a == QLatin1String("--version") || a == QLatin1String("-v"))
            return QStringLiteral("ZelmarSoftware %1\n")
                .arg(FormatFileVersion(ProgramFileVersion(), QStringLiteral("%d.%d.%d.%d")));
        if (a == QLatin1String("--help") || a == QLatin1String("-h"))
            return QStringLiteral(
                "usage: zelmar [--app-dir DIR]\n"
                "ZelmarSoftware, a dive management system: dive planning and log.\n\n"
                "  --app-dir DIR  use the application folder DIR: its stores in DIR/Data\n"
                "                 (ZELMAR_APP_DIR does the same)\n"
                "  --version      print the version and end\n"
                "  --help         print this text and end\n\n"
                "Run from an application folder (a build tree), the program uses the stores in\n"
                "its Data folder. Installed, it keeps them in $XDG_DATA_HOME/zelmar/Data\n"
                "(~/.local/share/zelmar/Data) and creates them at the first start.\n"
                "zelmarctl is the command-line tool over the same stores.\n");
        // Anything after "--" is not an option: for "--", "--help" nothing is returned and the
        // program starts.
        if (a == QLatin1String("--"))
            break;
    }
    return std::nullopt;
}
