#pragma once
#include <QByteArray>
#include <QString>

// Files the programs write for the user (reports, exports): written whole into a temporary file
// beside the target, checked, flushed to the disk and only then given the target's name, so a
// full disk or a missing folder never leaves an empty or cut file under that name.
namespace OutputFile {

enum class Existing {
    Replace, // an existing file is replaced, once the new one is complete
    Keep,    // an existing file is never replaced: the write is refused
};

// Writes `bytes` as the whole file. Empty when done; otherwise why not, in words a user reads
// ("the folder /x does not exist", "No space left on device"). Nothing is left behind on a
// failure, and an existing file stays as it was.
QString Write(const QString& path, const QByteArray& bytes, Existing existing = Existing::Replace);

// "Unable to write <path>: <reason>", the message of every failed output file.
QString FailureText(const QString& path, const QString& reason);

} // namespace OutputFile
