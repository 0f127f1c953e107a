#pragma once
#include <QString>

// The program's four version numbers are built in from the project version.
struct FileVersion {
    quint16 major = 0, minor = 0, release = 0, build = 0;
    bool present = false;
};

FileVersion ProgramFileVersion();
// Formats the version of a program file with a printf-style format ("%d.%d.%d.%d"); a file
// without version information gives the empty text. Only the running program carries one.
QString GetFileVersionText(const QString& file, const QString& format);
QString FormatFileVersion(const FileVersion& v, const QString& format);
QString ProgramVersionText(); // GetFileVersionText of the running program, "%d.%d.%d.%d"
