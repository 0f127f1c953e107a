#pragma once
#include "DivePlanState.h"
#include "app/DateTimeText.h"
#include "data/Names.h"
#include <QDateTime>
#include <QList>
#include <QVariant>
#include <functional>
#include <utility>

class Dataset;
class TdtmMain;
class TdtmRDP;
class UiServices;

// What the planning operations share: both data modules, the screen state, the user interface
// services and the user's date format. The current plan is the current row of qryEPlan.
// A dataset's parameters by declared name, set in the order given.
using PlanParams = QList<std::pair<ParamName, QVariant>>;

struct PlanContext {
    PlanContext(TdtmMain& m, TdtmRDP& r, DivePlanState& s, UiServices& u, LocaleFormats f);

    TdtmMain& main;
    TdtmRDP& rdp;
    DivePlanState& state;
    UiServices& ui;
    LocaleFormats locale;

    Dataset& plan() const { return *m_plan; }
    Dataset& mainDs(DatasetName name) const;
    Dataset& rdpDs(DatasetName name) const;
    // Reopens a dataset with its parameters: the close, set, open idiom.
    Dataset& reopen(Dataset& ds, const PlanParams& params = {}) const;
    // Opens a lookup whose empty answer means something (no previous dive, nothing to add):
    // when it cannot run at all there is no answer, so the event's unit of work fails with
    // `what` and the reason instead of going on as if nothing had been found.
    void openLookup(Dataset& ds, const QString& what) const;

    // "Dive Plan -> Using table "<id>"", written after a lookup's parameters are set.
    void traceUsingTable() const;
    // The repetitive-dive window of the plan's set: the last matching row of qryDiveTableOrg,
    // 48 hours when none matches or the read fails.
    int repetitiveWindow() const;

    // Puts the plan row in edit mode (a row being inserted stays so).
    void editPlan() const;
    // Edit and save the current plan as one unit of work; every save runs the plan update handler.
    // A save that is not part of another save also re-runs the diver's later plans (below).
    void savePlanRow() const;

    // After a plan was saved, deleted or logged, the diver's later plans must not keep numbers
    // computed against the old state: those whose time out is after `from` are re-run in time
    // order while they lie within reach of the changed dives. `reach` is the latest time out of
    // the changed plan (before and after the change). Runs inside the caller's transaction.
    void followLaterPlans(int changedPlanId, const QDateTime& from, const QDateTime& reach) const;
    // Filled by the engine: re-runs the later plans as moving to each and saving it would.
    std::function<void(int, const QDateTime&, const QDateTime&)> laterPlans;
    // Nesting of saves and of the plan update handler: only an outermost save follows up.
    mutable int saveDepth = 0;
    mutable int updateDepth = 0;
    mutable bool followingUp = false;
    bool mayFollowUp() const { return saveDepth == 0 && updateDepth == 0 && !followingUp; }

private:
    Dataset* m_plan;
};
