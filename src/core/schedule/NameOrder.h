#pragma once
#include <QCollator>
#include <QLocale>
#include <QStringList>

// Names in the order a reader of the user's language expects: "Çelik" beside "Celik" and
// "Ørsted" among the O names, not after "Zammit" as their bytes would put them.

// The collation of `locale`. The C locale names no language, and its byte order is the very
// order a reader does not expect, so the general order of the Latin letters stands in for it.
QCollator NameCollator(const QLocale& locale = QLocale());

// Sorts names in place by that collation; equal names keep their order.
void SortNames(QStringList& names, const QLocale& locale = QLocale());
