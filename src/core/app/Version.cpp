/*
 * Builds the program's four-number version from compile-time macros and formats it by replacing
 * each "%d" in a format, in order, with the next number. Only the running program's own file is
 * given a version; any other file gives the empty text.
 */
#include "Version.h"
#include <QCoreApplication>
#include <QFileInfo>

FileVersion ProgramFileVersion()
{
    FileVersion v;
    v.major = ZELMAR_VERSION_MAJOR;
    v.minor = ZELMAR_VERSION_MINOR;
    v.release = ZELMAR_VERSION_PATCH;
    v.build = ZELMAR_VERSION_TWEAK;
    v.present = true;
    return v;
}

QString FormatFileVersion(const FileVersion& v, const QString& format)
{
    if (!v.present)
        return {};
    // The four numbers are unsigned 16-bit values; format each as a non-negative number.
    QString out = format;
    const unsigned nums[4] = {v.major, v.minor, v.release, v.build};
    // With "%d.%d" only major and minor are used; a fifth "%d" or any other placeholder stays as
    // written.
    for (unsigned n : nums) {
        const qsizetype at = out.indexOf(QLatin1String("%d"));
        if (at < 0)
            break;
        out.replace(at, 2, QString::number(n));
    }
    return out;
}

QString GetFileVersionText(const QString& file, const QString& format)
{
    const QString self = QCoreApplication::instance() ? QCoreApplication::applicationFilePath() : QString();
    // Both paths are made canonical first, so a link or relative path to the program matches; a
    // file that does not exist has an empty canonical path and gives the empty text.
    if (!self.isEmpty() && QFileInfo(file).canonicalFilePath() == QFileInfo(self).canonicalFilePath())
        return FormatFileVersion(ProgramFileVersion(), format);
    return {};
}

QString ProgramVersionText()
{
    return FormatFileVersion(ProgramFileVersion(), QStringLiteral("%d.%d.%d.%d"));
}
