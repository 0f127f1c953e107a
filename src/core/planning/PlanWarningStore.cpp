/*
 * Keeps the current plan's warning texts as rows of qryWarnings and mirrors them into
 * DivePlanState's list and highlight flags. AddWarning queues a text and writes it at once unless
 * a gathering (m_gathering > 0) is under way. writeGathered flushes that queue, skips texts
 * already stored for the plan, and replays the last list refill that was asked for at its place in
 * the queue. ClearWarnings flushes gathered texts first so they can be removed too, then deletes
 * the rows containing any given text and refreshes the list. Data-layer errors in these methods go
 * to IgnoreCaught.
 */
#include "PlanWarningStore.h"
#include "PlanContext.h"
#include "PlanTexts.h"
#include "base/Trace.h"
#include "data/DataFailure.h"
#include "data/Dataset.h"
#include "store/DeclaredNames.h"
#include <QSet>
#include <algorithm>
#include <utility>

void PlanWarningStore::AddWarning(const QString& text) {
    AddTrace(QStringLiteral("Warning Added -> ") + text);
    // The id is kept with the text, so a gathered warning is written to the plan that was current
    // when it was raised, even if the plan changes before the flush.
    const QVariant planId = m_c.plan().value(Fld::PlanId);
    if (planId.isNull())
        return; // a row being inserted has no warnings yet
    // A warning outside a gathering is a gathering of one.
    m_kept.append({planId, text});
    if (m_gathering == 0)
        writeGathered();
}

void PlanWarningStore::writeGathered() {
    // Both are taken and reset before any write, so a throw partway leaves no stale queue or
    // refill mark for the next gathering.
    const QList<KeptWarning> kept = std::exchange(m_kept, {});
    const qsizetype refillAfter = std::exchange(m_refillAfter, -1);
    Dataset& q = m_c.mainDs(Qry::qryWarnings);
    QVariant openFor; // the plan whose rows q holds
    QSet<QString> stored;
    // Runs one past the end so that a refill asked for after the last kept warning still happens.
    // Kept A, B, C with refillAfter 2 writes A and B, refills, then writes C.
    for (qsizetype i = 0; i <= kept.size(); ++i) {
        if (i == refillAfter) {
            showStored(); // reopens q for its own reading
            // showStored reopened and closed q for itself, so the next kept warning must reopen it
            // and read its stored texts again.
            openFor = QVariant();
        }
        if (i == kept.size())
            break;
        const KeptWarning& w = kept.at(i);
        try {
            // q and the stored set are rebuilt only when the plan changes between kept warnings,
            // so consecutive warnings of one plan share one read. openFor is cleared first so that
            // a failed reopen forces another read.
            if (!q.isOpen() || openFor != w.planId) {
                openFor = QVariant();
                m_c.reopen(q, {{Prm::PlanId, w.planId}});
                stored.clear();
                for (q.first(); !q.eof(); q.next())
                    stored.insert(q.asString(Fld::WarningText));
                openFor = w.planId;
            }
            // Duplicates are skipped both against rows already there and against texts written
            // earlier in this flush.
            if (stored.contains(w.text))
                continue;
            q.append();
            q.setValue(Fld::PlanId, w.planId);
            q.setValue(Fld::WarningText, w.text);
            q.post();
            stored.insert(w.text);
        } catch (const DataError& e) {
            IgnoreCaught(QStringLiteral("AddWarning"), e);
        }
    }
    // openFor is set only when the loop left q open on some plan.
    if (openFor.isValid())
        q.close();
}

void PlanWarningStore::writeGatheredWhileFailing() {
    // Another failure is on its way up: a write refused here has already doomed the unit in
    // the data layer, so it is only noted.
    try {
        writeGathered();
    } catch (const DataError& e) {
        NoteIgnoredFailure(QStringLiteral("AddWarning"), e);
    }
}

void PlanWarningStore::ClearWarning(const QString& text) {
    ClearWarnings({text});
}

void PlanWarningStore::ClearWarnings(const QStringList& texts) {
    if (m_gathering > 0)
        writeGathered(); // the rows to clear include those gathered so far
    try {
        const QVariant planId = m_c.plan().value(Fld::PlanId);
        m_c.state.lstWarnings.clear();
        if (!planId.isNull()) {
            Dataset& q = m_c.reopen(m_c.mainDs(Qry::qryWarnings), {{Prm::PlanId, planId}});
            // Every row visited once: after a deletion the next row takes the deleted one's place.
            for (int i = 0; i < q.recordCount();) {
                // i stays put after a removal. With rows X, Y, Z and Y matching, i=1 removes Y, Z
                // moves to 1 and is checked next.
                q.moveTo(i);
                const QString stored = q.asString(Fld::WarningText);
                // Matching is by containment, so clearing EndPressureGroup also removes "HINT -
                // End Pressure Group = B".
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
    // Inside a gathering this only marks a refill at the current queue position; outside one it
    // refills at once, even after a failed clear.
    ShowWarnings();
}

void PlanWarningStore::ShowWarnings() {
    if (m_gathering > 0) {
        // The queue length places the refill after the texts added so far, which is where an
        // ungathered run would have refilled.
        m_refillAfter = m_kept.size();
        return;
    }
    showStored();
}

void PlanWarningStore::showStored() {
    DivePlanState& s = m_c.state;
    // The flags are reset before reading, so a failed read leaves them off.
    s.lblContingency = false;
    s.lblLimit = false;
    s.lblRequired = false;
    try {
        const QVariant id = m_c.plan().value(Fld::PlanId);
        const int planId = id.isNull() ? 0 : id.toInt();
        s.lstWarnings.clear();
        Dataset& q = m_c.reopen(m_c.mainDs(Qry::qryWarnings), {{Prm::PlanId, planId}});
        for (q.first(); !q.eof(); q.next()) {
            const QString t = q.asString(Fld::WarningText);
            s.lstWarnings << t;
            // Exact comparisons: texts that carry a value after them, such as the end pressure
            // group, set no highlight.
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

// Only the screen marks are reset; the stored rows and lstWarnings stay as they are.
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
