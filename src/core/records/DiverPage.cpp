#include "DiverPage.h"
#include "base/Trace.h"
#include "data/DataError.h"
#include "data/Dataset.h"
#include "store/MainDataModule.h"

QVector<DiverEntry> DiverPage::Find(TdtmMain& dm, bool activeDivers, const QString& text,
                                    const QString& skippedRowTrace, int rows) {
    Dataset& q = dm.ds(QStringLiteral("qryDiverListSearch"));
    q.close();
    q.setParam(QStringLiteral("ActiveDiver"), activeDivers);
    q.setParam(QStringLiteral("Filter"), text);
    q.setParam(QStringLiteral("Rows"), rows);
    q.open();
    QVector<DiverEntry> page;
    page.reserve(q.recordCount());
    for (q.first(); !q.eof(); q.next()) {
        try {
            page.push_back({q.asInteger(QStringLiteral("AutoDiverId")), q.asString(QStringLiteral("DiverName"))});
        } catch (const DataError&) {
            AddTrace(skippedRowTrace);
        }
    }
    q.close();
    return page;
}
