#pragma once

#include <QVariantMap>

struct PlanContext;
class PlanCalculation;
class PlanWarningStore;

// The recalculation pass run at every save of the current plan: the plan's known warnings are
// removed, then every check and calculation runs again and adds what applies.
class PlanRecalculation {
public:
    PlanRecalculation(PlanContext& c, PlanWarningStore& w, PlanCalculation& calc)
        : m_c(c), m_w(w), m_calc(calc) {}

    void PlanDataChanged();
    void ClearWarnings();
    void SetWarnings();
    void GetPlanData();
    void EnablePlanControls(bool enabled);

    void CheckIgnoreTables();
    void CheckDeparture();
    void CheckPlanHints();
    void CheckResidualLimit();

private:
    void reopenIfDeclared(const char* name, bool main, const QVariantMap& params);

    PlanContext& m_c;
    PlanWarningStore& m_w;
    PlanCalculation& m_calc;
};
