#include "PlanWarningStore.h"
#include "PlanContext.h"
#include "PlanTexts.h"
#include "data/Dataset.h"
#include "base/Trace.h"
#include "data/DataFailure.h"
#include <algorithm>

namespace {
const QString kPlanId = QStringLiteral("PlanId");
const QString kText = QStringLiteral("WarningText");
} // namespace

void PlanWarningStore::AddWarning(const QString& text) {
    AddTrace(QStringLiteral("Warning Added -> ") + text);
    try {
        const QVariant planId = m_c.plan().value(kPlanId);
        if (planId.isNull())
            return; // a row being inserted has no warnings yet
        Dataset& q = m_c.reopen(m_c.mainDs(QStringLiteral("qryWarnings")), {{kPlanId, planId}});
        for (q.first(); !q.eof(); q.next())
            if (q.asString(kText) == text)
                return;
        q.append();
        q.setValue(kPlanId, planId);
        q.setValue(kText, text);
        q.post();
        q.close();
    } catch (const DataError& e) {
        IgnoreCaught(QStringLiteral("AddWarning"), e);
    }
}

void PlanWarningStore::ClearWarning(const QString& text) {
    ClearWarnings({text});
}

void PlanWarningStore::ClearWarnings(const QStringList& texts) {
    try {
        const QVariant planId = m_c.plan().value(kPlanId);
        m_c.state.lstWarnings.clear();
        if (!planId.isNull()) {
            Dataset& q = m_c.reopen(m_c.mainDs(QStringLiteral("qryWarnings")), {{kPlanId, planId}});
            // Every row visited once: after a deletion the next row takes the deleted one's place.
            for (int i = 0; i < q.recordCount();) {
                q.moveTo(i);
                const QString stored = q.asString(kText);
                if (std::any_of(texts.begin(), texts.end(),
                                [&](const QString& t) { return stored.contains(t); }))
                    q.remove();
                else
                    ++i;
            }
        }
    } catch (const DataError& e) {
        IgnoreCaught(QStringLiteral("ClearWarnings"), e);
    }
    ShowWarnings();
}

void PlanWarningStore::ShowWarnings() {
    DivePlanState& s = m_c.state;
    s.lblContingency = false;
    s.lblLimit = false;
    s.lblRequired = false;
    try {
        const QVariant id = m_c.plan().value(kPlanId);
        const int planId = id.isNull() ? 0 : id.toInt();
        s.lstWarnings.clear();
        Dataset& q = m_c.reopen(m_c.mainDs(QStringLiteral("qryWarnings")), {{kPlanId, planId}});
        for (q.first(); !q.eof(); q.next()) {
            const QString t = q.asString(kText);
            s.lstWarnings << t;
            if (t == PlanTexts::SafetyStopRequired) {
                s.lblRequired = true;
                highlight(PlanMark::SafetyStopList);
            } else if (t == PlanTexts::NoDecoLimit) {
                s.lblLimit = true;
                highlight(PlanMark::DepthList);
                highlight(PlanMark::BottomTimeList);
            } else if (t == PlanTexts::Contingency) {
                s.lblContingency = true;
                highlight(PlanMark::DepthList);
                highlight(PlanMark::BottomTimeList);
            } else if (t == PlanTexts::UnablePressureGroup) {
                highlight(PlanMark::PressureGroup);
            }
        }
        q.close();
    } catch (const DataError& e) {
        IgnoreCaught(QStringLiteral("ShowWarnings"), e);
    }
}

void PlanWarningStore::ClearPlanHighlights() {
    DivePlanState& s = m_c.state;
    s.highlighted.clear();
    s.lblContingency = false;
    s.lblLimit = false;
    s.lblRequired = false;
    s.shpIgnoreYellow = false;
}

void PlanWarningStore::highlight(PlanMark mark) {
    m_c.state.highlighted.insert(mark);
}
