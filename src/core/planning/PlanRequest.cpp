/*
 * Checks a PlanRequest against the screen's value rules, then replays it through DivePlanEngine
 * the way a user would. It switches diver, opens the new-plan dialog, fills and saves it, then
 * sets tables, measure, depth, bottom time and the rest before the final save. Everything runs
 * under one TransactionGuard that is committed only after the last save, so any throw before that
 * leaves the unit uncommitted. The local Refused and Failed exceptions become PlanOutcome fields:
 * Refused sets only the refusal text, Failed also sets failed. StoreUnusable always goes on to the
 * caller.
 */
#include "PlanRequest.h"
#include "DivePlanEngine.h"
#include "PlanArithmetic.h"
#include "data/Connection.h"
#include "data/DataError.h"
#include "data/Dataset.h"
#include "store/DeclaredNames.h"

namespace {
struct Refused {
    QString message;
};
// The request was allowed but the store did not take it.
struct Failed {
    QString message;
};

// "The new plan could not be saved" and why. A store that cannot be used is passed on as it
// is: the caller stops on it; so is anything that is not the data layer's, a fault.
[[noreturn]] void SaveFailed(const std::exception_ptr& cause) {
    const QString text = QStringLiteral("The new plan could not be saved");
    if (!cause)
        throw Failed{text};
    try {
        std::rethrow_exception(cause);
    } catch (const StoreUnusable&) {
        throw;
    } catch (const DataError& e) {
        throw Failed{text + QStringLiteral(": ") + e.message()};
    }
}

// Compares against the list's texts, so the value must match its decimal form. With items
// {"12","18"}, 15 is refused as "Depth 15 is not in the list; allowed values: 12, 18", and an
// empty list names "none".
void RequireItem(const QStringList& items, int value, const QString& what) {
    if (!items.contains(QString::number(value)))
        throw Refused{QStringLiteral("%1 %2 is not in the list; allowed values: %3")
                          .arg(what)
                          .arg(value)
                          .arg(items.isEmpty() ? QStringLiteral("none") : items.join(QStringLiteral(", ")))};
}
} // namespace

QString RequestRefusal(const PlanRequest& r) {
    using namespace PlanArithmetic;
    // The date is checked first. Each later value is checked only while nothing is refused yet, so
    // the first failing rule in the order date, descent, ascent, safety stop, dive number is the
    // one reported. Absent values are skipped.
    QString refusal = PlanDateRefusal(r.timeIn, r.timeIn.toString(QStringLiteral("yyyy-MM-dd HH:mm")));
    const std::pair<PlanValue, std::optional<int>> values[] = {{PlanValue::Descent, r.descent},
                                                               {PlanValue::Ascent, r.ascent},
                                                               {PlanValue::SafetyStop, r.safetyStop},
                                                               {PlanValue::DiveNumber, r.diveNumber}};
    for (const auto& [which, value] : values)
        if (refusal.isEmpty() && value)
            refusal = PlanValueRefusal(which, *value);
    return refusal;
}

PlanOutcome MakePlan(DivePlanEngine& engine, const PlanRequest& r) {
    PlanOutcome out;
    out.refusal = RequestRefusal(r);
    if (!out.refusal.isEmpty())
        return out;
    DivePlanState& s = engine.state();
    Dataset& plan = engine.plan();
    TransactionGuard unit(plan.connection());
    try {
        // A true answer means the diver had no plan and one was started. Otherwise the new-plan
        // button is tried, and a second false means there is no dialog to fill.
        bool dialog = engine.SwitchDiver(r.diverId, r.diverName, false);
        if (!dialog)
            dialog = engine.NewPlanButton();
        if (!dialog)
            throw Refused{QStringLiteral("No new plan could be started for this diver")};
        engine.NewPlanDialogShowing();
        s.dialogDateTimeText = FormatDateTimeText(r.timeIn, engine.locale());
        if (r.diveNumber)
            s.dialogDiveNoText = QString::number(*r.diveNumber);
        if (r.measure)
            s.dialogMeasureText = *r.measure;
        if (!engine.NewPlanDialogSave()) {
            // The cause is copied before the dialog is cancelled, then passed on as a Failed or as
            // the StoreUnusable it was.
            const std::exception_ptr cause = s.newPlanSaveFailure;
            engine.NewPlanDialogCancel();
            SaveFailed(cause);
        }
        // Read right after the dialog's save, while the plan dataset is on the new row; every
        // catch clause below sets it back to 0 in the outcome.
        out.planId = plan.asInteger(Fld::PlanId);
        if (r.diveTableOrgId)
            engine.TablesChanged(*r.diveTableOrgId);
        if (r.measure)
            engine.MeasurementChanged(*r.measure);
        if (r.depth) {
            // The lists are the ones the engine filled after the tables and measure calls above,
            // so these checks must follow them.
            RequireItem(s.cmbDepths, *r.depth, QStringLiteral("Depth"));
            engine.DepthChanged(QString::number(*r.depth));
        }
        if (r.bottomTime) {
            RequireItem(s.cmbBT, *r.bottomTime, QStringLiteral("Bottom time"));
            engine.BottomTimeChosen(QString::number(*r.bottomTime));
        }
        if (r.safetyStop)
            engine.SafetyStopChosen(*r.safetyStop);
        if (r.descent)
            engine.DescentLeft(*r.descent);
        if (r.ascent)
            engine.AscentLeft(*r.ascent);
        if (r.leaderId)
            engine.LeaderLeft(*r.leaderId);
        if (r.buddyId)
            engine.BuddyLeft(*r.buddyId);
        if (r.boatId) {
            plan.edit();
            plan.setValue(Fld::Boat, *r.boatId);
        }
        // Saved as after an edited time in: three saves let the plan settle.
        engine.TimeInEntered();
        engine.SaveButton();
        // Reached only after every step succeeds. A refusal found after the dialog's save, such as
        // a depth not in the list, never gets here, so the new row stays in the uncommitted unit.
        unit.commit();
        out.done = true;
    } catch (const Refused& e) {
        out.refusal = e.message;
        out.planId = 0;
    } catch (const Failed& e) {
        out.refusal = e.message;
        out.failed = true;
        out.planId = 0;
    } catch (const StoreUnusable&) {
        throw;
    } catch (const DataError& e) {
        // An event's save failed: the request's unit rolls back as a whole.
        out.refusal = QStringLiteral("The plan could not be saved: ") + e.message();
        out.failed = true;
        out.planId = 0;
    }
    return out;
}
