// The seed-row reader: any text is parsed as CSV without a crash, and a row never holds more
// fields than the text has separators and line breaks allow.
#include "store/SeedRows.h"
#include <QString>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const QList<QStringList> rows = SeedRows::ParseCsv(text);
    qsizetype fields = 0;
    for (const QStringList& r : rows)
        fields += r.size();
    if (fields > text.count(QLatin1Char(',')) + text.count(QLatin1Char('\n')) + text.count(QLatin1Char('\r')) + 1)
        __builtin_trap();
    return 0;
}
