#pragma once
#include <QString>
#include <QStringList>
#include <optional>

// Reading and writing the comma-separated dive-table files: UTF-8 text (a byte-order mark is
// dropped), lines ended by CR LF, LF or CR, no quoting.
namespace TableFileText {

// One line as read: its text, and whether its bytes were valid UTF-8.
struct Line {
    QString text;
    bool utf8 = true;
};

// All lines of the file; a final line break does not start another line. False when the file
// cannot be read, with the reason (a missing file, a folder, a read error) in *reason.
bool LoadLines(const QString& path, QList<Line>* lines, QString* reason = nullptr);
bool LoadLines(const QString& path, QStringList* lines);
// The lines of a file's bytes, as LoadLines reads them.
QList<Line> SplitLines(const QByteArray& bytes);
// Leading and trailing blanks and control characters removed.
QString TrimField(const QString& field);
// An optional sign and decimal digits, nothing else.
std::optional<int> WholeNumber(const QString& text);
// A number with the locale's decimal separator, rounded to a whole number, halves to even.
std::optional<qint64> RoundedMinutes(const QString& text);
// Writes the lines with CR LF in UTF-8, whole or not at all. Never replaces an existing file.
// Empty when done; otherwise why not (the file exists, the folder is missing, the disk is full).
QString WriteNewFile(const QString& path, const QStringList& lines);

} // namespace TableFileText
