#pragma once
#include "DivePlanState.h"
#include "DiveProfile.h"
#include "PlanArithmetic.h"
#include "PlanCalculation.h"
#include "PlanContext.h"
#include "PlanRecalculation.h"
#include "PlanRecords.h"
#include "PlanWarningStore.h"
#include "app/UnitOfWork.h"
#include <QObject>
#include <memory>
#include <optional>

// The plan screen without widgets: it holds the screen state and takes the screen's events,
// running the calculation, the recalculation pass, the warning store and the plan-row
// operations on the current row of qryEPlan. Every save of that row runs the plan update
// handler (the recalculation pass, then the time out).
class DivePlanEngine : public QObject {
    Q_OBJECT
public:
    DivePlanEngine(TdtmMain& main, UiServices& ui, LocaleFormats locale = LocaleFormats::System(),
                   QObject* parent = nullptr);
    // The plan screen's engine, sharing the main window's current diver and diver-list setting.
    DivePlanEngine(TdtmMain& main, SharedState& shared, UiServices& ui,
                   LocaleFormats locale = LocaleFormats::System(), QObject* parent = nullptr);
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

    // The dive-image handler: the current photograph of qryPlanPhotos, or the placeholder, into
    // imgDiveImage, and its path (or "No Image Available") as the main data module's current
    // picture path. Runs at each move of the photographs, except while recalculation is
    // suspended.
    void DiveImageChanged();

    // The current plan drawn as a profile, with the no-decompression limit of its depth.
    DiveProfile PlanProfile();

    // The diver and the mode the screen shows; returns true when the new-plan dialog is due.
    bool SwitchDiver(int diverId, const QString& diverName, bool logMode = false);

    // The diver list cmbDiver: one page of the active or the inactive divers (as chkHideDivers
    // says, which also becomes the main window's setting), searched as the user types.
    void LoadDiverList();
    void HideDiversClicked(bool activeOnly);
    void SearchDivers(const QString& typed);
    // A diver picked from the list or the matches (a copy: the lists are refilled), or a name
    // typed and confirmed, in the main window's mode. True when the diver has no row in that
    // mode and no new plan was started: the opening is then due again, through the main window.
    bool ChooseDiver(DiverEntry diver);
    bool ChooseDiverByName(const QString& name);
    // An opening's choice after LoadDiverList: the main window's current diver when the list
    // holds that name; otherwise the first diver of the list becomes current and nothing is
    // chosen. Same result as ChooseDiver.
    bool SelectCurrentDiver();

    // The buddy list cmbBuddies: one page (read by the recalculation pass), searched as the
    // user types; a buddy picked from it or its matches becomes the plan's Buddy, saved when the
    // box is left. BuddyName is the name the box shows for a stored key: empty when the list
    // would not hold that diver.
    void SearchBuddies(const QString& typed);
    void BuddyChosen(const DiverEntry& buddy);
    std::optional<DiverEntry> BuddyByName(const QString& name);
    QString BuddyName(const QVariant& diverId);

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
    // The openings' save of the row shown. A diver without rows in this mode, or a new plan whose
    // dialog was closed, leaves no row and nothing to save.
    void SaveShownPlan();
    // Leaving the screen: whether the row shown holds a change not yet saved, and the two ways
    // out of it. SaveBeforeLeaving is the Save button; false when the store did not take it.
    bool HasUnsavedEdit() const;
    bool SaveBeforeLeaving();
    void DropUnsavedEdit();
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
    bool setMinutes(PlanArithmetic::PlanValue which, FieldName field, int minutes);

    DivePlanEngine(TdtmMain& main, SharedState* shared, std::unique_ptr<SharedState> own, UiServices& ui,
                   LocaleFormats locale, QObject* parent);
    bool changeDiver(int id, const QString& name);

    std::unique_ptr<SharedState> m_ownShared; // without a main window (tests, the command line)
    SharedState& m_shared;
    DivePlanState m_state;
    UnitOfWork m_unit;
    PlanContext m_context;
    PlanWarningStore m_warnings;
    PlanCalculation m_calc;
    PlanRecalculation m_recalc;
    PlanRecords m_records;
};
