// The date-time text parsers: the user's formats (with the US retry) and the store's form.
// What they accept must read back to the same value.
#include "app/DateTimeText.h"
#include "base/Trace.h"
#include "data/DataError.h"
#include "data/StoreValues.h"
#include <QString>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        SetTraceSink([](const QString&) {});
        return true;
    }();
    (void)quiet;
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    for (const char* format : {"DD/MM/YYYY", "MM/DD/YYYY", "YYYY-MM-DD", "DD.MM.YYYY"}) {
        const LocaleFormats f = LocaleFormats::FromShortDateFormat(QString::fromLatin1(format));
        try {
            const QDateTime dt = ParseDateTimeText(text, f);
            if (!dt.isValid() || ParseDateTimeText(FormatDateTimeText(dt, f), f) != dt)
                __builtin_trap();
        } catch (const DataError&) {
        }
    }
    const QDateTime stored = StoreValues::DateTimeFromStore(text);
    if (stored.isValid() && StoreValues::DateTimeFromStore(StoreValues::DateTimeToStore(stored)) != stored)
        __builtin_trap();
    return 0;
}
