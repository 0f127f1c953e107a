/*
 * Checks a diver's first and last names before they are stored; the first name is tested fully
 * before the last, so only the first failing rule of the first failing field is reported.
 */
#include "DiverNames.h"

namespace DiverNames {

namespace {
// Counts the Unicode line and paragraph separators as control characters, besides the
// Other_Control category, which holds tab, carriage return and newline.
bool HasControlCharacter(const QString& s) {
    for (const QChar c : s)
        if (c.category() == QChar::Other_Control || c == QChar::LineSeparator ||
            c == QChar::ParagraphSeparator)
            return true;
    return false;
}
} // namespace

QString Refusal(const QString& firstName, const QString& lastName) {
    const struct {
        const char* field;
        const QString& value;
    } names[] = {{"First name", firstName}, {"Last name", lastName}};
    for (const auto& n : names) {
        if (n.value.trimmed().isEmpty())
            return QStringLiteral("%1 must not be empty or blank").arg(QLatin1String(n.field));
        if (HasControlCharacter(n.value))
            return QStringLiteral("%1 must not hold control characters").arg(QLatin1String(n.field));
    }
    return {};
}

} // namespace DiverNames
