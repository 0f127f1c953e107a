#include "DiverPage.h"
#include "base/Trace.h"
#include "data/DataError.h"
#include "data/Dataset.h"
#include "store/MainDataModule.h"
#include <algorithm>
#include "store/DeclaredNames.h"

namespace {
void Read(TdtmMain& dm, const char* query, const QVariantMap& params, bool activeDivers, const QString& text,
          int rows, const QString& skippedRowTrace, QVector<DiverEntry>& page) {
    Dataset& q = dm.ds(QLatin1String(query));
    q.close();
    for (auto p = params.cbegin(); p != params.cend(); ++p)
        q.setParam(p.key(), p.value());
    q.setParam(Prm::ActiveDiver, activeDivers);
    q.setParam(Prm::Filter, text);
    q.setParam(Prm::Rows, rows);
    q.open();
    for (q.first(); !q.eof() && page.size() < rows; q.next()) {
        try {
            const DiverEntry d{q.asInteger(Fld::AutoDiverId),
                               q.asString(Fld::DiverName)};
            if (std::none_of(page.cbegin(), page.cend(), [&d](const DiverEntry& e) { return e.id == d.id; }))
                page.push_back(d);
        } catch (const DataError&) {
            if (!skippedRowTrace.isEmpty())
                AddTrace(skippedRowTrace);
        }
    }
    q.close();
}

QVector<DiverEntry> Page(TdtmMain& dm, const char* exact, const char* search, const QVariantMap& params,
                         bool activeDivers, const QString& text, const QString& skippedRowTrace, int rows) {
    QVector<DiverEntry> page;
    // The exact name first, then the names that contain the text, in name order.
    if (!text.isEmpty())
        Read(dm, exact, params, activeDivers, text, rows, skippedRowTrace, page);
    Read(dm, search, params, activeDivers, text, rows, skippedRowTrace, page);
    return page;
}
} // namespace

QVector<DiverEntry> DiverPage::Find(TdtmMain& dm, bool activeDivers, const QString& text,
                                    const QString& skippedRowTrace, int rows) {
    return Page(dm, "qryDiverListExact", "qryDiverListSearch", {}, activeDivers, text, skippedRowTrace, rows);
}

QVector<DiverEntry> DiverPage::FindBuddy(TdtmMain& dm, bool activeDivers, const QString& diverName,
                                         const QString& text, const QString& skippedRowTrace, int rows) {
    return Page(dm, "qryBuddyExact", "qryBuddySearch", {{QStringLiteral("DiverName"), diverName}},
                activeDivers, text, skippedRowTrace, rows);
}
