// The dive-table file reader: any bytes are split into lines and fields and every number rule
// runs on every field, as the import reads them.
#include "tables/TableFileText.h"
#include <QByteArray>
#include <QString>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QList<TableFileText::Line> lines = TableFileText::SplitLines(bytes);
    qsizetype total = 0;
    for (const TableFileText::Line& l : lines) {
        total += l.text.size();
        for (const QString& field : l.text.split(QLatin1Char(','))) {
            const QString f = TableFileText::TrimField(field);
            if (const auto n = TableFileText::WholeNumber(f); n && f.isEmpty())
                __builtin_trap(); // a number from no text at all
            (void)TableFileText::RoundedMinutes(f);
        }
    }
    // Every byte ends up in a line or is a line break (or the byte-order mark).
    if (total > qsizetype(size) * 2 + 2)
        __builtin_trap();
    return 0;
}
