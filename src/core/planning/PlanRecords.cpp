#include "PlanRecords.h"
#include "PlanArithmetic.h"
#include "PlanCalculation.h"
#include "PlanContext.h"
#include "PlanRecalculation.h"
#include "PlanTexts.h"
#include "store/RDPDataModule.h"
#include "data/DataError.h"
#include "data/Dataset.h"
#include "store/MainDataModule.h"
#include "data/StoreValues.h"
#include "base/Trace.h"
#include "app/UiServices.h"
#include <QSet>

using namespace PlanArithmetic;

bool PlanRecords::locatePlan(int planId) {
    Dataset& plan = m_c.plan();
    for (int i = 0; i < plan.recordCount(); ++i) {
        plan.moveTo(i);
        if (plan.asInteger(QStringLiteral("PlanId")) == planId)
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
        m_c.reopen(m_c.plan(),
                   {{QStringLiteral("DiverId"), s.currentDiverId}, {QStringLiteral("Logged"), s.logMode}});
        m_recalc.EnablePlanControls(true);
        if (m_c.plan().isEmpty())
            return PlanNewDive();
    } catch (const std::exception&) {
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
    Dataset& q =
        m_c.reopen(m_c.mainDs(QStringLiteral("qryMaxDive")), {{QStringLiteral("DiverId"), s.currentDiverId}});
    if (!q.isNull(QStringLiteral("MaxPlan"))) {
        number = q.asInteger(QStringLiteral("MaxPlan"));
    } else {
        // No plan at all: continue from the dives made before using the system.
        Dataset& d = m_c.reopen(m_c.mainDs(QStringLiteral("qryDiverDives")),
                                {{QStringLiteral("DiverId"), s.currentDiverId}});
        number = d.isNull(QStringLiteral("Dives")) ? 1 : d.asInteger(QStringLiteral("Dives")) + 1;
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
        m_c.reopen(plan, {{QStringLiteral("DiverId"), s.currentDiverId}, {QStringLiteral("Logged"), false}});
    plan.insert();
    // Yes/no columns are never empty: a new plan is neither logged nor free of the tables.
    plan.setValue(QStringLiteral("Logged"), false);
    plan.setValue(QStringLiteral("IgnoreRDP"), false);
    s.dialogDateTimeText = FormatDateTimeText(StoreValues::Now(), m_c.locale);
    s.lstWarnings.clear();
    s.clearPreviousDives();
    s.newPlanDialogShown = true;
    return true;
}

void PlanRecords::SavePlan() {
    AddTrace(QStringLiteral("Dive Plan -> Save"));
    try {
        m_c.savePlanRow();
    } catch (const std::exception&) {
    }
}

void PlanRecords::SaveButton() {
    if (m_c.state.timeInEdited) {
        SavePlan();
        SavePlan();
    }
    SavePlan();
    m_c.ui.information(PlanTexts::SavedDivePlan);
}

bool PlanRecords::DeleteButton() {
    if (m_c.ui.question(QStringLiteral("Are you sure you want to delete this record ?")) !=
        UiServices::Answer::Ok)
        return false;
    DivePlanState& s = m_c.state;
    try {
        s.SuspendRecalculation = true;
        m_c.plan().remove();
        s.SuspendRecalculation = false;
        if (m_c.plan().isEmpty())
            SwitchDiver();
        return true;
    } catch (const std::exception&) {
        s.SuspendRecalculation = false;
    }
    return false;
}

bool PlanRecords::EndsInTheFuture(const Dataset& plan, const QDateTime& now) {
    // A plan without a time out ends when it starts.
    for (const char* field : {"TimeOut", "TimeIn"}) {
        const QString name = QLatin1String(field);
        if (plan.isNull(name))
            continue;
        const QDateTime end = plan.asDateTime(name);
        if (end.isValid())
            return end > now;
    }
    return false;
}

QList<int> PlanRecords::LogButton() {
    QList<int> logged;
    Dataset& plan = m_c.plan();
    SavePlan();
    SavePlan();
    if (EndsInTheFuture(plan, StoreValues::Now()) &&
        m_c.ui.question(PlanTexts::LogFutureDiveQuestion) != UiServices::Answer::Ok)
        return logged;
    {
        TransactionGuard unit(plan.connection());
        m_c.editPlan();
        plan.setValue(QStringLiteral("Logged"), true);
        plan.post();
        unit.commit();
    }
    logged << plan.asInteger(QStringLiteral("PlanId"));
    m_c.ui.information(PlanTexts::DiveAddedToLog);
    try {
        m_c.editPlan();
        const int lastPlanId = plan.asInteger(QStringLiteral("LastPlanId"));
        const int seqNo = plan.asInteger(QStringLiteral("SeqNo"));
        plan.cancel(); // nothing was changed in this edit
        logged << LogOthersInSequence(seqNo, lastPlanId);
        SwitchDiver();
    } catch (const std::exception&) {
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
        if (sequenceNumber <= 1 || seen.contains(previousId))
            break;
        seen.insert(previousId);
        try {
            Dataset& q = m_c.reopen(m_c.mainDs(QStringLiteral("qryOthersInSequence")),
                                    {{QStringLiteral("LastPlanId"), previousId}});
            if (q.isEmpty())
                break;
            q.edit();
            q.setValue(QStringLiteral("Logged"), true);
            q.post();
            logged << q.asInteger(QStringLiteral("PlanId"));
            const int nextId = q.asInteger(QStringLiteral("LastPlanId"));
            const int nextSeq = q.asInteger(QStringLiteral("SeqNo"));
            q.close();
            if (nextId <= 0)
                break;
            sequenceNumber = nextSeq;
            previousId = nextId;
        } catch (const std::exception&) {
            break;
        }
    }
    return logged;
}

void PlanRecords::NewPlanDialogShowing() {
    DivePlanState& s = m_c.state;
    try {
        Dataset& q = m_c.reopen(m_c.mainDs(QStringLiteral("qryCheckMeasure")),
                                {{QStringLiteral("DiverId"), s.currentDiverId}});
        const QVariant code = q.value(QStringLiteral("Measurement"));
        q.close();
        const QString letter = code.toString();
        for (const QString& item : {QStringLiteral("Metric"), QStringLiteral("Imperial")})
            if (!letter.isEmpty() && item.left(1) == letter.left(1)) {
                s.dialogMeasureText = item;
                break;
            }
    } catch (const std::exception&) {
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
    Dataset& sets = m_c.reopen(m_c.rdpDs(QStringLiteral("qryDiveTableOrg")));
    sets.first();
    const int defaultSet = sets.asInteger(QStringLiteral("DiveTableOrgId"));
    QString dateText = s.dialogDateTimeText;
    if (dateText.trimmed().isEmpty()) {
        dateText = FormatDateTimeText(StoreValues::Now(), m_c.locale);
        m_c.ui.information(PlanTexts::UnableToUseDate);
    }
    int newPlanId = 0;
    try {
        plan.setValue(QStringLiteral("DiverId"), s.currentDiverId);
        const QDateTime when = ParseDateTimeText(dateText, m_c.locale);
        plan.setValue(QStringLiteral("TimeIn"), when);
        plan.setValue(QStringLiteral("TimeOut"), when);
        entered = WholeNumberOr(s.dialogDiveNoText, 0);
        if (entered < s.suggestedDiveNumber && entered != 1)
            m_c.ui.warning(PlanTexts::CheckDiveNumber);
        // The unit starts after the warning: a message left open must not hold the store's
        // write lock and keep other programs waiting.
        TransactionGuard unit(plan.connection());
        plan.setValue(QStringLiteral("DiveNumber"), entered);
        plan.setValue(QStringLiteral("Measure"), s.dialogMeasureText.left(1) == QLatin1String("M")
                                                     ? QStringLiteral("Metric")
                                                     : QStringLiteral("Imperial"));
        s.SuspendRecalculation = false;
        int setId = 0;
        Dataset& divers = m_c.reopen(m_c.mainDs(QStringLiteral("qryDiverPlan")));
        for (divers.first(); !divers.eof(); divers.next())
            if (divers.asInteger(QStringLiteral("AutoDiverId")) == s.currentDiverId) {
                setId = divers.asInteger(QStringLiteral("DiveTableOrgId"));
                break;
            }
        divers.close();
        plan.setValue(QStringLiteral("DiveTableOrgId"), setId > 0 ? setId : defaultSet);
        plan.post();
        newPlanId = plan.asInteger(QStringLiteral("PlanId"));
        m_c.editPlan();
        SwitchDiver(newPlanId);
        m_recalc.PlanDataChanged();
        unit.commit();
    } catch (const std::exception&) {
        s.newPlanSaveFailure = std::current_exception();
        return false; // the dialog stays open
    }
    s.newPlanSaveFailure = nullptr;
    s.newPlanDialogShown = false;
    // The dialog has closed: the previous dives and the plan settle over three saves.
    try {
        m_calc.TimeInChanged();
    } catch (const std::exception&) {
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
