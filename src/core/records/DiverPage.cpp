/*
 * Builds one page of a diver chooser by running two declared queries into the same list: an
 * exact-name query first, then a "contains" search, both capped at the page size. Read skips rows
 * whose key is already on the page, so a diver matched by both queries appears once, at the
 * exact-name position. Find and FindBuddy differ only in the query pair and in FindBuddy's extra
 * DiverId parameter.
 */
#include "DiverPage.h"
#include "base/Trace.h"
#include "data/DataError.h"
#include "data/Dataset.h"
#include "store/MainDataModule.h"
#include <algorithm>
#include "store/DeclaredNames.h"

namespace {
// Parameters beyond the list's own, by declared name.
using ParamValues = QList<std::pair<ParamName, QVariant>>;

void Read(TdtmMain& dm, DatasetName query, const ParamValues& params, bool activeDivers, const QString& text,
          int rows, const QString& skippedRowTrace, QVector<DiverEntry>& page) {
    Dataset& q = dm.ds(query);
    q.close();
    for (const auto& [name, value] : params)
        q.setParam(name, value);
    q.setParam(Prm::ActiveDiver, activeDivers);
    q.setParam(Prm::Filter, text);
    q.setParam(Prm::Rows, rows);
    q.open();
    // The cap counts rows from both reads together: with rows 100 and one exact match, the search
    // can add at most 99.
    for (q.first(); !q.eof() && page.size() < rows; q.next()) {
        try {
            const DiverEntry d{q.asInteger(Fld::AutoDiverId),
                               q.asString(Fld::DiverName)};
            if (std::none_of(page.cbegin(), page.cend(), [&d](const DiverEntry& e) { return e.id == d.id; }))
                page.push_back(d);
        } catch (const DataError&) {
            // A row whose fields cannot be read is dropped, so the page holds one name fewer.
            if (!skippedRowTrace.isEmpty())
                AddTrace(skippedRowTrace);
        }
    }
    q.close();
}

QVector<DiverEntry> Page(TdtmMain& dm, DatasetName exact, DatasetName search, const ParamValues& params,
                         bool activeDivers, const QString& text, const QString& skippedRowTrace, int rows) {
    QVector<DiverEntry> page;
    // The exact name first, then the names that contain the text, in name order.
    if (!text.isEmpty())
        Read(dm, exact, params, activeDivers, text, rows, skippedRowTrace, page);
    // Empty text skips the exact query; for Find, the search pattern then becomes '%%' and matches
    // every name.
    Read(dm, search, params, activeDivers, text, rows, skippedRowTrace, page);
    return page;
}
} // namespace

QVector<DiverEntry> DiverPage::Find(TdtmMain& dm, bool activeDivers, const QString& text,
                                    const QString& skippedRowTrace, int rows) {
    return Page(dm, Qry::qryDiverListExact, Qry::qryDiverListSearch, {}, activeDivers, text, skippedRowTrace, rows);
}

QVector<DiverEntry> DiverPage::FindBuddy(TdtmMain& dm, bool activeDivers, int diverId, const QString& text,
                                         const QString& skippedRowTrace, int rows) {
    return Page(dm, Qry::qryBuddyExact, Qry::qryBuddySearch, {{Prm::DiverId, diverId}}, activeDivers, text,
                skippedRowTrace, rows);
}
