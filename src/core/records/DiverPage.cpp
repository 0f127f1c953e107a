#include "DiverPage.h"
#include "base/Trace.h"
#include "data/DataError.h"
#include "data/Dataset.h"
#include "store/MainDataModule.h"
#include <algorithm>

namespace {
void Read(TdtmMain& dm, const char* query, bool activeDivers, const QString& text, int rows,
          const QString& skippedRowTrace, QVector<DiverEntry>& page) {
    Dataset& q = dm.ds(QLatin1String(query));
    q.close();
    q.setParam(QStringLiteral("ActiveDiver"), activeDivers);
    q.setParam(QStringLiteral("Filter"), text);
    q.setParam(QStringLiteral("Rows"), rows);
    q.open();
    for (q.first(); !q.eof() && page.size() < rows; q.next()) {
        try {
            const DiverEntry d{q.asInteger(QStringLiteral("AutoDiverId")),
                               q.asString(QStringLiteral("DiverName"))};
            if (std::none_of(page.cbegin(), page.cend(), [&d](const DiverEntry& e) { return e.id == d.id; }))
                page.push_back(d);
        } catch (const DataError&) {
            AddTrace(skippedRowTrace);
        }
    }
    q.close();
}
} // namespace

QVector<DiverEntry> DiverPage::Find(TdtmMain& dm, bool activeDivers, const QString& text,
                                    const QString& skippedRowTrace, int rows) {
    QVector<DiverEntry> page;
    // The exact name first, then the names that contain the text, in name order.
    if (!text.isEmpty())
        Read(dm, "qryDiverListExact", activeDivers, text, rows, skippedRowTrace, page);
    Read(dm, "qryDiverListSearch", activeDivers, text, rows, skippedRowTrace, page);
    return page;
}
