#pragma once

#include "PlanContext.h"
#include <QHash>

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
    // The screen's lists are read once per opening and again when what they depend on changes
    // (the diver, the active-divers setting); this makes the next pass read them all again.
    void ListsMayHaveChanged() { m_lists.clear(); }

    void CheckIgnoreTables();
    void CheckDeparture();
    void CheckPlanHints();
    void CheckResidualLimit();

private:
    void reopenIfDeclared(DatasetName name, bool main, const PlanParams& params);
    // reopenIfDeclared, unless the list is still open as this opening last read it.
    void reopenList(DatasetName name, bool main, const PlanParams& params);
    void loadBuddies();

    PlanContext& m_c;
    PlanWarningStore& m_w;
    PlanCalculation& m_calc;
    QHash<QString, PlanParams> m_lists; // what each list was last read with in this opening
};
