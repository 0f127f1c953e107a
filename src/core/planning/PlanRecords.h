#pragma once
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

struct PlanContext;
class PlanCalculation;
class PlanRecalculation;
class Dataset;

// The life of a plan row: the diver's rows, numbering and creating a new plan with its
// dialog, saving, deleting, and logging it with the earlier dives of its sequence.
class PlanRecords {
public:
    PlanRecords(PlanContext& c, PlanCalculation& calc, PlanRecalculation& recalc)
        : m_c(c), m_calc(calc), m_recalc(recalc) {}

    // Changes to the state's current diver: opens the diver's rows in the current mode and
    // recalculates the newest (or the row keepPlanId when given). Returns true when a new
    // plan was started because the diver has none, so the new-plan dialog must be shown.
    bool SwitchDiver(int keepPlanId = 0);
    bool OpenDiverPlans();

    int NewDiveNumber();
    bool PlanNewDive(); // true: show the new-plan dialog
    void SavePlan();
    void SaveButton();
    bool DeleteButton(); // whether the row went
    // The delete after the question was answered OK (the question is asked outside the unit of
    // work, so that no write lock is held while it waits for the user).
    bool DeleteConfirmed();
    // The log button in two steps around the question of a dive that ends in the future, which
    // is asked between units of work so that no write lock is held while it waits: the plan is
    // saved first (its saved time out decides), then logged. Returns whether the saved plan ends
    // in the future.
    bool SaveBeforeLogging();
    QList<int> LogConfirmed(); // the ids logged, this plan first
    static bool EndsInTheFuture(const Dataset& plan, const QDateTime& now);
    QList<int> LogOthersInSequence(int sequenceNumber, int previousId);

    // Re-runs the diver's later plans of the shown mode after a change (PlanContext::followLaterPlans).
    void FollowLaterPlans(int changedPlanId, const QDateTime& from, const QDateTime& reach);

    // The new-plan dialog.
    void NewPlanDialogShowing();
    void NewPlanDialogDatePicked(const QDate& day);
    bool NewPlanDialogSave(); // true: the dialog closed
    void NewPlanDialogCancel();

private:
    bool locatePlan(int planId);

    PlanContext& m_c;
    PlanCalculation& m_calc;
    PlanRecalculation& m_recalc;
};
