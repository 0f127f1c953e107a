// The seed-row reader: any text is parsed as CSV or refused with a DataError (such as a quote
// left open), and a row never holds more fields than the text has separators and line breaks.
#include "data/DataError.h"
#include "store/SeedRows.h"
#include <QString>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    QList<QStringList> rows;
    try {
        rows = SeedRows::ParseCsv(text);
    } catch (const DataError&) {
        return 0;
    }
    qsizetype fields = 0;
    for (const QStringList& r : rows)
        fields += r.size();
    if (fields >
        text.count(QLatin1Char(',')) + text.count(QLatin1Char('\n')) + text.count(QLatin1Char('\r')) + 1)
        __builtin_trap();
    return 0;
}
