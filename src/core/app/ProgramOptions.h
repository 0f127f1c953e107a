#pragma once
#include <QString>
#include <QStringList>
#include <optional>

// Options that the desktop program answers on standard output and then ends, before it needs
// a display: --version (-v) and --help (-h). Returns the text to print, or nothing when the
// program should start as usual.
std::optional<QString> AnswerWithoutDisplay(const QStringList& argsAfterProgram);
