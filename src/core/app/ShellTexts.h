#pragma once
#include <QString>
#include <QStringList>

// The texts of the application shell, kept in one place.
namespace ShellTexts {
// Line breaks in the shell's long texts are a line feed followed by a carriage return.
inline QString LineBreak() {
    return QStringLiteral("\n\r");
}

QString DisclaimerTitle(const QString& versionText); // web address + " - v" + version
QString DisclaimerText();                            // four paragraphs, empty lines between
QString MainCaption(const QString& versionText);
QStringList AboutWarningLines(); // memWarning, 28 lines
QString SplashCaption();         // the web address, padded with leading spaces

inline QString StoreFailure() {
    return QStringLiteral("Error creating ODBC connection - closing application");
}
inline QString UnableToOpen() {
    return QStringLiteral("Unable to open ");
}
inline QString BugCatcherMessage() {
    return QStringLiteral("Bug Catcher Test ! - Just to check the bug catcher works :-)");
}
inline QString BugCatcherCaption() {
    return QStringLiteral("Click here to test the bug catcher ! This will force a deliberate error and "
                          "generate a fake bug report.");
}
} // namespace ShellTexts

namespace ShellTexts {
// Where bug reports are mailed to.
inline QString SupportMailAddress() {
    return QStringLiteral("support@zelmarsoftware.com");
}
} // namespace ShellTexts

namespace ShellTexts {
// An installed program's first start, before it makes the user's stores.
inline QString FirstStartMessage(const QString& dataFolder) {
    return QStringLiteral("This is the first start of ZelmarSoftware for this user.\n\n"
                          "Your dive register will be kept in:\n%1\n\n"
                          "An empty register with the sample dive-table set is created there now.")
        .arg(dataFolder);
}
inline QString FirstStartFailed(const QString& dataFolder, const QString& reason) {
    return QStringLiteral("Could not create the dive register in %1: %2").arg(dataFolder, reason);
}
} // namespace ShellTexts
