/*
 * Builds a locale's name collator, with English standing in for the C locale and numbers compared
 * by value, and stable-sorts names with it.
 */
#include "NameOrder.h"
#include <algorithm>

QCollator NameCollator(const QLocale& locale) {
    const QLocale used = locale.language() == QLocale::C ? QLocale(QLocale::English) : locale;
    QCollator c(used);
    c.setNumericMode(true); // "Diver 2" before "Diver 10"
    return c;
}

void SortNames(QStringList& names, const QLocale& locale) {
    const QCollator c = NameCollator(locale);
    std::stable_sort(names.begin(), names.end(),
                     [&c](const QString& a, const QString& b) { return c.compare(a, b) < 0; });
}
