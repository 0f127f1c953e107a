#include "PlanRecords.h"
#include "PlanArithmetic.h"
#include "PlanCalculation.h"
#include "PlanContext.h"
#include "PlanRecalculation.h"
#include "PlanTexts.h"
#include "app/UiServices.h"
#include "base/Trace.h"
#include "data/DataError.h"
#include "data/DataFailure.h"
#include "data/Dataset.h"
#include "data/StoreValues.h"
#include "setup/ListEditing.h"
#include "store/DeclaredNames.h"
#include "store/MainDataModule.h"
#include "store/RDPDataModule.h"
#include <QSet>
#include <algorithm>

using namespace PlanArithmetic;

bool PlanRecords::locatePlan(int planId) {
    Dataset& plan = m_c.plan();
    for (int i = 0; i < plan.recordCount(); ++i) {
        plan.moveTo(i);
        if (plan.asInteger(Fld::PlanId) == planId)
            return true;
    }
    if (!plan.isEmpty())
        plan.first();
    return false;
}

bool PlanRecords::OpenDiverPlans() {
    AddTrace(QStringLiteral("Dive Plan -> Get Dive Plan"));
    try {
        DivePlanState& s = m_c.state;
        m_c.reopen(m_c.plan(), {{Prm::DiverId, s.currentDiverId}, {Prm::Logged, s.logMode}});
        m_recalc.EnablePlanControls(true);
        if (m_c.plan().isEmpty())
            return PlanNewDive();
    } catch (const DataError& e) {
        IgnoreCaught(QStringLiteral("OpenDiverPlans"), e);
    }
    return false;
}

bool PlanRecords::SwitchDiver(int keepPlanId) {
    BusyCursor busy(m_c.ui);
    DivePlanState& s = m_c.state;
    s.timeInEdited = false;
    AddTrace(TraceSeparatorDashes());
    AddTrace(QStringLiteral("Dive Plan -> Change Diver"));
    const bool dialog = OpenDiverPlans();
    Dataset& plan = m_c.plan();
    if (!dialog && (!plan.isOpen() || plan.isEmpty()))
        s.clearPlanDisplay();
    if (dialog || !plan.isOpen() || plan.isEmpty() || plan.state() == Dataset::State::Insert)
        return dialog;
    // A new plan stays the current row even when an older-dated plan sorts before it.
    if (keepPlanId > 0)
        locatePlan(keepPlanId);
    m_c.savePlanRow();
    m_calc.RebuildPlanLists();
    m_recalc.EnablePlanControls(false);
    m_recalc.PlanDataChanged();
    m_recalc.EnablePlanControls(true);
    m_c.savePlanRow();
    m_calc.CheckRepetitiveWindow();
    m_calc.BuildEANxList(s.currentMeasure);
    m_calc.BuildDepths(s.currentMeasure, s.currentMix);
    m_calc.BuildBottomTimes(s.currentMeasure, s.currentMix, s.currentDepth);
    return false;
}

int PlanRecords::NewDiveNumber() {
    AddTrace(QStringLiteral("Dive Plan -> New Dive Plan"));
    DivePlanState& s = m_c.state;
    int number = 1;
    Dataset& q = m_c.reopen(m_c.mainDs(Qry::qryMaxDive), {{Prm::DiverId, s.currentDiverId}});
    if (!q.isNull(Fld::MaxPlan)) {
        number = q.asInteger(Fld::MaxPlan);
    } else {
        // No plan at all: continue from the dives made before using the system.
        Dataset& d = m_c.reopen(m_c.mainDs(Qry::qryDiverDives), {{Prm::DiverId, s.currentDiverId}});
        number = d.isNull(Fld::Dives) ? 1 : d.asInteger(Fld::Dives) + 1;
        d.close();
    }
    q.close();
    s.dialogDiveNoText = QString::number(number);
    return number;
}

bool PlanRecords::PlanNewDive() {
    AddTrace(QStringLiteral("Dive Plan -> Plan New Dive"));
    DivePlanState& s = m_c.state;
    if (s.logMode)
        return false;
    s.SuspendRecalculation = true;
    NewDiveNumber();
    ToWholeNumber(s.dialogDiveNoText, &s.suggestedDiveNumber);
    Dataset& plan = m_c.plan();
    if (!plan.isOpen())
        m_c.reopen(plan, {{Prm::DiverId, s.currentDiverId}, {Prm::Logged, false}});
    plan.insert();
    // Yes/no columns are never empty: a new plan is neither logged nor free of the tables.
    plan.setValue(Fld::Logged, false);
    plan.setValue(Fld::IgnoreRDP, false);
    s.dialogDateTimeText = FormatDateTimeText(StoreValues::Now(), m_c.locale);
    s.lstWarnings.clear();
    s.clearPreviousDives();
    s.newPlanDialogShown = true;
    return true;
}

void PlanRecords::SavePlan() {
    AddTrace(QStringLiteral("Dive Plan -> Save"));
    // A save that fails is not ignored: the event's unit of work rolls back and reports it.
    m_c.savePlanRow();
}

void PlanRecords::SaveButton() {
    if (m_c.state.timeInEdited) {
        SavePlan();
        SavePlan();
    }
    SavePlan();
    m_c.ui.information(PlanTexts::SavedDivePlan);
}

namespace {
QVariantList RowValues(const Dataset& d) {
    QVariantList out;
    for (const FieldDef& f : d.fields())
        out << d.value(FieldKey(f.name));
    return out;
}
} // namespace

void PlanRecords::FollowLaterPlans(int changedPlanId, const QDateTime& from, const QDateTime& reach) {
    Dataset& plan = m_c.plan();
    if (!plan.isOpen() || plan.isEmpty() || plan.state() != Dataset::State::Browse)
        return;
    DivePlanState& s = m_c.state;
    const DivePlanState shown = s;
    const int home = plan.recNo();
    struct Later {
        int row;
        int planId;
        QDateTime timeIn;
    };
    // Each pass re-runs the later plans in time order; a plan is saved until a save changes
    // nothing, as repeated saves would leave it. A pass that changes nothing ends the work.
    for (int pass = 0; pass < 5; ++pass) {
        QList<Later> later;
        for (int i = 0; i < plan.recordCount(); ++i) {
            const int id = plan.valueAt(i, Fld::PlanId).toInt();
            const QDateTime out = plan.valueAt(i, Fld::TimeOut).toDateTime();
            const QDateTime in = plan.valueAt(i, Fld::TimeIn).toDateTime();
            if (id != changedPlanId && out.isValid() && in.isValid() && out > from)
                later.append({i, id, in});
        }
        std::stable_sort(later.begin(), later.end(), [](const Later& a, const Later& b) {
            return a.timeIn != b.timeIn ? a.timeIn < b.timeIn : a.planId < b.planId;
        });
        bool changed = false;
        QDateTime reached = reach;
        for (const Later& l : later) {
            plan.moveTo(l.row);
            // Beyond the window (and the 24 hours of the tables-change check) a dive owes
            // nothing to the dives before it, and neither do the ones after it.
            const int hours = std::max(m_c.repetitiveWindow(), 24) + 1;
            if (l.timeIn > reached.addSecs(qint64(hours) * 3600))
                break;
            // As moving to the plan and saving it: its own lists, then saves until it settles.
            m_c.savePlanRow();
            try {
                m_calc.RebuildPlanLists();
            } catch (const DataError& e) {
                IgnoreCaught(QStringLiteral("FollowLaterPlans"), e);
            }
            m_calc.CheckRepetitiveWindow();
            for (int save = 0; save < 10; ++save) {
                const QVariantList before = RowValues(plan);
                m_c.savePlanRow();
                if (RowValues(plan) == before)
                    break;
                changed = true;
            }
            const QDateTime out = plan.asDateTime(Fld::TimeOut);
            if (out > reached)
                reached = out;
        }
        if (!changed)
            break;
    }
    if (home >= 0 && home < plan.recordCount())
        plan.moveTo(home);
    s = shown;
}

bool PlanRecords::DeleteButton() {
    if (m_c.ui.question(ListEditing::DeleteQuestion(), UiServices::QuestionIcon::Warning) != UiServices::Answer::Ok)
        return false;
    return DeleteConfirmed();
}

bool PlanRecords::DeleteConfirmed() {
    DivePlanState& s = m_c.state;
    try {
        s.SuspendRecalculation = true;
        Dataset& plan = m_c.plan();
        TransactionGuard unit(plan.connection());
        const int deletedId = plan.asInteger(Fld::PlanId);
        const QDateTime deletedOut = plan.asDateTime(Fld::TimeOut);
        plan.remove();
        s.SuspendRecalculation = false;
        // The plans after the deleted one lose their previous dive.
        m_c.followLaterPlans(deletedId, deletedOut, deletedOut);
        unit.commit();
        if (m_c.plan().isEmpty())
            SwitchDiver();
        return true;
    } catch (const DataError& e) {
        s.SuspendRecalculation = false;
        IgnoreCaught(QStringLiteral("DeleteButton"), e);
    }
    return false;
}

bool PlanRecords::EndsInTheFuture(const Dataset& plan, const QDateTime& now) {
    // A plan without a time out ends when it starts.
    for (const FieldName name : {Fld::TimeOut, Fld::TimeIn}) {
        if (plan.isNull(name))
            continue;
        const QDateTime end = plan.asDateTime(name);
        if (end.isValid())
            return end > now;
    }
    return false;
}

bool PlanRecords::SaveBeforeLogging() {
    SavePlan();
    SavePlan();
    return EndsInTheFuture(m_c.plan(), StoreValues::Now());
}

QList<int> PlanRecords::LogConfirmed() {
    QList<int> logged;
    Dataset& plan = m_c.plan();
    {
        TransactionGuard unit(plan.connection());
        m_c.editPlan();
        plan.setValue(Fld::Logged, true);
        plan.post();
        const QDateTime out = plan.asDateTime(Fld::TimeOut);
        m_c.followLaterPlans(plan.asInteger(Fld::PlanId), out, out);
        unit.commit();
    }
    logged << plan.asInteger(Fld::PlanId);
    m_c.ui.information(PlanTexts::DiveAddedToLog);
    try {
        m_c.editPlan();
        const int lastPlanId = plan.asInteger(Fld::LastPlanId);
        const int seqNo = plan.asInteger(Fld::SeqNo);
        plan.cancel(); // nothing was changed in this edit
        logged << LogOthersInSequence(seqNo, lastPlanId);
        SwitchDiver();
    } catch (const DataError& e) {
        IgnoreCaught(QStringLiteral("LogButton"), e);
    }
    return logged;
}

QList<int> PlanRecords::LogOthersInSequence(int sequenceNumber, int previousId) {
    QList<int> logged;
    QSet<int> seen;
    // Followed as a loop: each earlier dive names the one before it. The chain ends at the
    // first dive of the sequence or at a missing predecessor (an id of 0 or less); the store's
    // first plan, id 1, is logged like any other.
    while (true) {
        AddTrace(QStringLiteral("Dive Plan -> Log others in sequence ") + QString::number(sequenceNumber) +
                 QStringLiteral(" - ") + QString::number(previousId));
        if (!LogChainGoesOn(sequenceNumber, previousId) || seen.contains(previousId))
            break;
        seen.insert(previousId);
        try {
            Dataset& q = m_c.reopen(m_c.mainDs(Qry::qryOthersInSequence), {{Prm::LastPlanId, previousId}});
            if (q.isEmpty())
                break;
            q.edit();
            q.setValue(Fld::Logged, true);
            q.post();
            logged << q.asInteger(Fld::PlanId);
            const int nextId = q.asInteger(Fld::LastPlanId);
            const int nextSeq = q.asInteger(Fld::SeqNo);
            q.close();
            if (nextId <= 0)
                break;
            sequenceNumber = nextSeq;
            previousId = nextId;
        } catch (const DataError& e) {
            IgnoreCaught(QStringLiteral("LogOthersInSequence"), e);
            break;
        }
    }
    return logged;
}

void PlanRecords::NewPlanDialogShowing() {
    DivePlanState& s = m_c.state;
    try {
        Dataset& q = m_c.reopen(m_c.mainDs(Qry::qryCheckMeasure), {{Prm::DiverId, s.currentDiverId}});
        const QVariant code = q.value(Fld::Measurement);
        q.close();
        const QString letter = code.toString();
        for (const QString& item : {QStringLiteral("Metric"), QStringLiteral("Imperial")})
            if (!letter.isEmpty() && item.left(1) == letter.left(1)) {
                s.dialogMeasureText = item;
                break;
            }
    } catch (const DataError& e) {
        IgnoreCaught(QStringLiteral("NewPlanDialogShowing"), e);
        s.dialogMeasureText = QStringLiteral("Metric");
    }
}

void PlanRecords::NewPlanDialogDatePicked(const QDate& day) {
    AddTrace(QStringLiteral("New Dive Plan -> Date Selection"));
    m_c.state.dialogDateTimeText = FormatDateText(day, m_c.locale) + QStringLiteral(" 09:00:00");
}

bool PlanRecords::NewPlanDialogSave() {
    AddTrace(QStringLiteral("New Dive Plan -> Save"));
    DivePlanState& s = m_c.state;
    Dataset& plan = m_c.plan();
    int entered = 0;
    Dataset& sets = m_c.reopen(m_c.rdpDs(Qry::qryDiveTableOrg));
    sets.first();
    const int defaultSet = sets.asInteger(Fld::DiveTableOrgId);
    QString dateText = s.dialogDateTimeText;
    if (dateText.trimmed().isEmpty()) {
        dateText = FormatDateTimeText(StoreValues::Now(), m_c.locale);
        m_c.ui.information(PlanTexts::UnableToUseDate);
    }
    // A date of a year out of range, or a dive number that no field can hold, is refused before
    // anything is written; the dialog stays open. (An unreadable date stops the save below.)
    QString refusal;
    try {
        const QDateTime when = ParseDateTimeText(dateText, m_c.locale);
        refusal = PlanDateRefusal(when, dateText);
    } catch (const DataError& e) {
        IgnoreCaught(QStringLiteral("NewPlanDialogSave"), e);
    }
    if (refusal.isEmpty())
        refusal = PlanValueTextRefusal(PlanValue::DiveNumber, s.dialogDiveNoText);
    if (!refusal.isEmpty()) {
        m_c.ui.warning(refusal);
        return false;
    }
    int newPlanId = 0;
    try {
        plan.setValue(Fld::DiverId, s.currentDiverId);
        const QDateTime when = ParseDateTimeText(dateText, m_c.locale);
        plan.setValue(Fld::TimeIn, when);
        plan.setValue(Fld::TimeOut, when);
        entered = WholeNumberOr(s.dialogDiveNoText, 0);
        if (entered < s.suggestedDiveNumber && entered != 1)
            m_c.ui.warning(PlanTexts::CheckDiveNumber);
        // The unit starts after the warning: a message left open must not hold the store's
        // write lock and keep other programs waiting.
        TransactionGuard unit(plan.connection());
        plan.setValue(Fld::DiveNumber, entered);
        plan.setValue(Fld::Measure, s.dialogMeasureText.left(1) == Fld::M ? QStringLiteral("Metric")
                                                                          : QStringLiteral("Imperial"));
        s.SuspendRecalculation = false;
        int setId = 0;
        Dataset& divers = m_c.reopen(m_c.mainDs(Qry::qryDiverPlan));
        for (divers.first(); !divers.eof(); divers.next())
            if (divers.asInteger(Fld::AutoDiverId) == s.currentDiverId) {
                setId = divers.asInteger(Fld::DiveTableOrgId);
                break;
            }
        divers.close();
        plan.setValue(Fld::DiveTableOrgId, setId > 0 ? setId : defaultSet);
        plan.post();
        newPlanId = plan.asInteger(Fld::PlanId);
        m_c.editPlan();
        SwitchDiver(newPlanId);
        m_recalc.PlanDataChanged();
        unit.commit();
    } catch (const DataError& e) {
        // The dialog stays open and its caller says why. A store that refused the row has
        // already abandoned the event's unit, which rolls back and reports it.
        s.newPlanSaveFailure = std::current_exception();
        NoteIgnoredFailure(QStringLiteral("NewPlanDialogSave"), e);
        return false;
    }
    s.newPlanSaveFailure = nullptr;
    s.newPlanDialogShown = false;
    // The dialog has closed: the previous dives and the plan settle over three saves.
    try {
        m_calc.TimeInChanged();
    } catch (const DataError& e) {
        IgnoreCaught(QStringLiteral("NewPlanDialogSave"), e);
        m_c.ui.information(PlanTexts::ErrorWithTimeIn);
    }
    return true;
}

void PlanRecords::NewPlanDialogCancel() {
    // A closed dialog without a save leaves no empty plan behind and lets saves recalculate again.
    Dataset& plan = m_c.plan();
    if (plan.state() == Dataset::State::Insert)
        plan.cancel();
    m_c.state.SuspendRecalculation = false;
    m_c.state.newPlanDialogShown = false;
}
