#pragma once
#include "DivePlanState.h"
#include "app/DateTimeText.h"
#include <QVariant>

class Dataset;
class TdtmMain;
class TdtmRDP;
class UiServices;

// What the planning operations share: both data modules, the screen state, the user interface
// services and the user's date format. The current plan is the current row of qryEPlan.
struct PlanContext {
    PlanContext(TdtmMain& m, TdtmRDP& r, DivePlanState& s, UiServices& u, LocaleFormats f);

    TdtmMain& main;
    TdtmRDP& rdp;
    DivePlanState& state;
    UiServices& ui;
    LocaleFormats locale;

    Dataset& plan() const { return *m_plan; }
    Dataset& mainDs(const QString& name) const;
    Dataset& rdpDs(const QString& name) const;
    // Reopens a dataset with its parameters: the close, set, open idiom.
    Dataset& reopen(Dataset& ds, const QVariantMap& params = {}) const;

    // "Dive Plan -> Using table "<id>"", written after a lookup's parameters are set.
    void traceUsingTable() const;
    // The repetitive-dive window of the plan's set: the last matching row of qryDiveTableOrg,
    // 48 hours when none matches or the read fails.
    int repetitiveWindow() const;

    // Puts the plan row in edit mode (a row being inserted stays so).
    void editPlan() const;
    // Edit and save the current plan as one unit of work; every save runs the plan update handler.
    void savePlanRow() const;

private:
    Dataset* m_plan;
};
