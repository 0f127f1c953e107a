#pragma once
#include "DivePlanState.h"
#include "PlanArithmetic.h"
#include "DiveProfile.h"
#include "PlanCalculation.h"
#include "PlanContext.h"
#include "PlanRecalculation.h"
#include "PlanRecords.h"
#include "PlanWarningStore.h"
#include "app/UnitOfWork.h"
#include <QObject>

// The plan screen without widgets: it holds the screen state and takes the screen's events,
// running the calculation, the recalculation pass, the warning store and the plan-row
// operations on the current row of qryEPlan. Every save of that row runs the plan update
// handler (the recalculation pass, then the time out).
class DivePlanEngine : public QObject {
    Q_OBJECT
public:
    DivePlanEngine(TdtmMain& main, UiServices& ui, LocaleFormats locale = LocaleFormats::System(),
                   QObject* parent = nullptr);
    ~DivePlanEngine() override;

    DivePlanState& state() { return m_state; }
    // The events' unit of work; what the calculation says goes through it.
    UnitOfWork& unitOfWork() { return m_unit; }
    const DivePlanState& state() const { return m_state; }
    Dataset& plan() const { return m_context.plan(); }
    const LocaleFormats& locale() const { return m_context.locale; }

    PlanWarningStore& warnings() { return m_warnings; }
    PlanCalculation& calculation() { return m_calc; }
    PlanRecalculation& recalculation() { return m_recalc; }
    PlanRecords& records() { return m_records; }

    // The current plan drawn as a profile, with the no-decompression limit of its depth.
    DiveProfile PlanProfile();

    // The diver and the mode the screen shows; returns true when the new-plan dialog is due.
    bool SwitchDiver(int diverId, const QString& diverName, bool logMode = false);

    // Events of the plan screen.
    void TimeInEntered();
    void TimeInLeft(const QDateTime& timeIn);
    void TablesChanged(int diveTableOrgId);
    void MeasurementChanged(const QString& measure);
    void DepthChanged(const QString& depthItem);
    void BottomTimeChosen(const QString& bottomTimeItem);
    // A value out of its range (PlanValueRange) is refused with a warning; the plan is unchanged.
    // The text forms are the screen's edits: empty or unreadable text counts as 0.
    bool SafetyStopChosen(int minutes);
    bool DescentLeft(int minutes);
    bool AscentLeft(int minutes);
    bool DescentLeft(const QString& text);
    bool AscentLeft(const QString& text);
    void LeaderLeft(const QVariant& diverId);
    void BuddyLeft(const QVariant& diverId);
    void IgnoreTablesSwitched(bool checked);
    // Moving between plans: the row moved to is saved and recalculated.
    enum class Move { First, Previous, Next, Last };
    void MovePlan(Move move);
    bool MoveToPlan(int planId); // the same for a plan found by its id; false when not listed
    void SaveButton();
    void DeleteButton();
    QList<int> LogButton();
    bool NewPlanButton(); // true: show the new-plan dialog

    // Events of the new-plan dialog.
    void NewPlanDialogShowing();
    void NewPlanDialogDatePicked(const QDate& day);
    bool NewPlanDialogSave(); // true: the dialog closed
    void NewPlanDialogCancel();

signals:
    void stateChanged();

private:
    void sayBottomTimeCleared();
    void planUpdate();  // before every post of the plan row
    void planChanged(); // row moved or field changed
    // Runs one screen event as one unit of work; false when the store did not take it.
    template <typename F> bool event(F&& f);
    void recoverFromFailure(const QString& reason);
    void afterMove();
    bool refused(const QString& refusal);
    bool setMinutes(PlanArithmetic::PlanValue which, const QString& field, int minutes);

    DivePlanState m_state;
    UnitOfWork m_unit;
    PlanContext m_context;
    PlanWarningStore m_warnings;
    PlanCalculation m_calc;
    PlanRecalculation m_recalc;
    PlanRecords m_records;
};
