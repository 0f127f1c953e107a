/*
 * Implements the shared planning context: dataset lookup by name, reopening with parameters,
 * lookups that fail the unit of work, and saving the plan row. savePlanRow counts nesting in
 * saveDepth, so only an outermost save re-runs the diver's later plans through laterPlans, inside
 * the same transaction. followLaterPlans sets followingUp while that runs, so saves it triggers do
 * not follow up again.
 */
#include "PlanContext.h"
#include "SurfaceIntervalText.h"
#include "base/Trace.h"
#include "data/DataFailure.h"
#include "data/Dataset.h"
#include "store/DeclaredNames.h"
#include "store/MainDataModule.h"
#include "store/RDPDataModule.h"

PlanContext::PlanContext(TdtmMain& m, TdtmRDP& r, DivePlanState& s, UiServices& u, LocaleFormats f)
    : main(m), rdp(r), state(s), ui(u), locale(std::move(f)), m_plan(&m.ds(Qry::qryEPlan)) {}

Dataset& PlanContext::mainDs(DatasetName name) const {
    return main.ds(name);
}

Dataset& PlanContext::rdpDs(DatasetName name) const {
    return rdp.ds(name);
}

Dataset& PlanContext::reopen(Dataset& ds, const PlanParams& params) const {
    ds.close();
    for (const auto& [name, value] : params)
        ds.setParam(name, value);
    ds.open();
    return ds;
}

void PlanContext::openLookup(Dataset& ds, const QString& what) const {
    try {
        ds.open();
    } catch (const DataError& e) {
        DataError failed(what + QStringLiteral(": ") + e.message());
        failed.markFailsTheUnit();
        plan().connection().abandonUnit(failed.message());
        throw failed;
    }
}

void PlanContext::traceUsingTable() const {
    try {
        AddTrace(QStringLiteral("Dive Plan -> Using table \"") + plan().asString(Fld::DiveTableOrgId) +
                 QLatin1Char('"'));
    } catch (const DataError& e) {
        IgnoreCaught(QStringLiteral("traceUsingTable"), e);
    }
}

int PlanContext::repetitiveWindow() const {
    QVariant setId;
    // If the plan cannot be read, setId stays null and RepetitiveWindowHours still gives an
    // answer.
    try {
        setId = plan().value(Fld::DiveTableOrgId);
        reopen(rdpDs(Qry::qryDiveTableOrg)); // sets imported since are seen
    } catch (const DataError& e) {
        IgnoreCaught(QStringLiteral("repetitiveWindow"), e);
    }
    return RepetitiveWindowHours(rdp, setId);
}

void PlanContext::editPlan() const {
    plan().edit();
}

void PlanContext::savePlanRow() const {
    Dataset& p = plan();
    // Taken before Depth raises saveDepth, because inside the block mayFollowUp is always false.
    const bool outermost = mayFollowUp();
    const QDateTime before = p.isOpen() && p.recNo() >= 0 ? p.asDateTime(Fld::TimeOut) : QDateTime();
    struct Depth {
        int& d;
        explicit Depth(int& v) : d(v) { ++d; }
        ~Depth() { --d; }
    };
    TransactionGuard unit(p.connection());
    {
        // The guard restores saveDepth even when edit or post throws.
        Depth nested(saveDepth);
        p.edit();
        p.post();
    }
    if (outermost) {
        const QDateTime after = p.asDateTime(Fld::TimeOut);
        // from is the earlier and reach the later of the two time outs. Example: before 10:00 and
        // after 10:30 give from 10:00 and reach 10:30; an invalid after leaves both at before.
        QDateTime from = after, reach = after;
        if (before.isValid() && (!from.isValid() || before < from))
            from = before;
        if (before.isValid() && (!reach.isValid() || before > reach))
            reach = before;
        followLaterPlans(p.asInteger(Fld::PlanId), from, reach);
    }
    // Committed only after the follow-up, so the later plans' re-runs share this unit of work.
    unit.commit();
}

void PlanContext::followLaterPlans(int changedPlanId, const QDateTime& from, const QDateTime& reach) const {
    if (!laterPlans || !from.isValid() || !mayFollowUp())
        return;
    followingUp = true;
    // Clears followingUp even when laterPlans throws.
    struct Reset {
        bool& b;
        ~Reset() { b = false; }
    } reset{followingUp};
    laterPlans(changedPlanId, from, reach);
}
