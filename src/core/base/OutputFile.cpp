#include "OutputFile.h"
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace OutputFile {

namespace {
QString FolderProblem(const QString& path) {
    const QFileInfo folder(QFileInfo(path).absolutePath());
    if (!folder.exists())
        return QStringLiteral("the folder %1 does not exist")
            .arg(QDir::toNativeSeparators(folder.filePath()));
    if (!folder.isDir())
        return QStringLiteral("%1 is not a folder").arg(QDir::toNativeSeparators(folder.filePath()));
    return {};
}

QString WhyNot(const QSaveFile& f) {
    if (f.error() == QFileDevice::NoError || f.errorString().isEmpty())
        return QStringLiteral("the file could not be written completely");
    return f.errorString();
}
} // namespace

QString Write(const QString& path, const QByteArray& bytes, Existing existing) {
    if (path.isEmpty())
        return QStringLiteral("no file name given");
    if (const QString problem = FolderProblem(path); !problem.isEmpty())
        return problem;
    const QFileInfo target(path);
    if (target.isDir())
        return QStringLiteral("it is a folder");
    if (existing == Existing::Keep && target.exists())
        return QStringLiteral("the file exists already");
    QSaveFile f(path);
    // Never written in place: a file that cannot be replaced as a whole is not written at all.
    f.setDirectWriteFallback(false);
    // Unbuffered: a write the disk refuses fails at once, with the system's reason.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return WhyNot(f);
    // A disk that takes part of the bytes says why only when asked for the rest.
    for (qint64 done = 0; done < bytes.size();) {
        const qint64 n = f.write(bytes.constData() + done, bytes.size() - done);
        if (n <= 0) {
            const QString why = WhyNot(f);
            f.cancelWriting();
            return why;
        }
        done += n;
    }
    // A file that appeared meanwhile under the name is still not replaced.
    if (existing == Existing::Keep && QFileInfo::exists(path)) {
        f.cancelWriting();
        return QStringLiteral("the file exists already");
    }
    if (!f.commit())
        return WhyNot(f);
    return {};
}

QString FailureText(const QString& path, const QString& reason) {
    return QStringLiteral("Unable to write %1: %2").arg(QDir::toNativeSeparators(path), reason);
}

} // namespace OutputFile
