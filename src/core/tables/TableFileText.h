#pragma once
#include <QString>
#include <QStringList>
#include <optional>

// Reading and writing the comma-separated dive-table files: 8-bit text (Latin-1), lines ended
// by CR LF, LF or CR, no quoting.
namespace TableFileText {

// All lines of the file; a final line break does not start another line. False when the file
// cannot be read.
bool LoadLines(const QString& path, QStringList* lines);
// Leading and trailing blanks and control characters removed.
QString TrimField(const QString& field);
// An optional sign and decimal digits, nothing else.
std::optional<int> WholeNumber(const QString& text);
// A number with the locale's decimal separator, rounded to a whole number, halves to even.
std::optional<qint64> RoundedMinutes(const QString& text);
// Writes the lines with CR LF in Latin-1. Never replaces an existing file: false when the file
// exists or cannot be written completely (a partial file is removed again).
bool WriteNewFile(const QString& path, const QStringList& lines);

} // namespace TableFileText
