/*
 * Rebuilds the current plan's screen state and warnings whenever the plan row changes.
 * PlanDataChanged clears the plan's warnings and highlights, copies settings from the plan row
 * into the shared DivePlanState, and reopens the lists that depend on that row. It then calls
 * SetWarnings, which runs every check and calculation inside one m_w.Gathered call. Lists go
 * through reopenList, which records in m_lists the parameters each list was last read with and
 * skips a reopen while the dataset is still open with those same values. Most checks catch their
 * own DataError, so one unreadable field does not stop the others.
 */
#include "PlanRecalculation.h"
#include "PlanArithmetic.h"
#include "PlanCalculation.h"
#include "PlanContext.h"
#include "PlanTexts.h"
#include "PlanWarningStore.h"
#include "app/UiServices.h"
#include "base/Trace.h"
#include "data/DataError.h"
#include "data/DataFailure.h"
#include "data/Dataset.h"
#include "records/DiverPage.h"
#include "store/DeclaredNames.h"
#include "store/MainDataModule.h"
#include "store/RDPDataModule.h"

using namespace PlanArithmetic;

void PlanRecalculation::PlanDataChanged() {
    AddTrace(QStringLiteral("Data -> ePlan Data Changed"));
    DivePlanState& s = m_c.state;
    Dataset& plan = m_c.plan();
    // The warning list stays hidden while it is emptied and refilled, and is shown again only
    // after SetWarnings has run.
    s.lstWarningsVisible = false;
    BusyCursor busy(m_c.ui);
    ClearWarnings();
    try {
        EnablePlanControls(!plan.isEmpty());
        reopenIfDeclared(Qry::qryPlanPhotos, true, {{Prm::PlanId, plan.value(Fld::PlanId)}});
        s.ignoreTablesMode = plan.asBoolean(Fld::IgnoreRDP);
    } catch (const DataError& e) {
        IgnoreCaught(QStringLiteral("PlanDataChanged"), e);
    }
    // This is a separate try block, so a failure above (for example reading IgnoreRDP) does not
    // stop the current values and lists from being read.
    try {
        s.currentMeasure = plan.asString(Fld::Measure);
        // currentMix is kept as whole-number text, with 21 passed as the fallback to
        // WholeNumberOr.
        s.currentMix = QString::number(WholeNumberOr(plan.asString(Fld::EANx), 21));
        // A null depth is stored as the text "0" rather than as an empty string.
        s.currentDepth = plan.isNull(Fld::Depth) ? QStringLiteral("0") : plan.asString(Fld::Depth);
        s.currentTotalTime = plan.asString(Fld::BottomTime);
        // The lists that depend on the chosen operator and organisation belong to the screen;
        // each is read again when its operator or organisation changes.
        reopenList(Qry::qrySiteList, true, {{Prm::OperatorId, plan.value(Fld::OperatorId)}});
        // This list has no parameters, so after the first read it is reopened only when it was
        // closed or ListsMayHaveChanged has emptied m_lists.
        reopenList(Qry::qryDiveOrg, true, {});
        reopenList(Qry::qryCourseByOrg, true, {{Prm::OrganisationId, plan.value(Fld::OrganisationId)}});
    } catch (const DataError& e) {
        IgnoreCaught(QStringLiteral("PlanDataChanged"), e);
    }
    SetWarnings();
    s.lstWarningsVisible = true;
}

void PlanRecalculation::ClearWarnings() {
    AddTrace(TraceSeparatorDashes());
    // A plan that has not been saved yet has a null id, so the trace names it "New Plan".
    const QVariant id = m_c.plan().value(Fld::PlanId);
    AddTrace(QStringLiteral("Data Module -> Clear Warnings -> ") +
             (id.isNull() ? QStringLiteral("New Plan") : id.toString()));
    // One reading of the plan's rows removes every text; the list is the same as after one
    // ClearWarning per text.
    m_w.ClearWarnings(PlanTexts::ClearedTexts());
    m_w.ClearPlanHighlights();
}

void PlanRecalculation::SetWarnings() {
    AddTrace(QStringLiteral("Data Module -> Set Warnings"));
    // A failure that escapes a step ends the pass; the remaining steps do not run.
    // The pass's warnings are written and the list refilled once, at its end.
    try {
        m_w.Gathered([&] {
            GetPlanData();
            CheckIgnoreTables();
            CheckDeparture();
            // The calculation steps run between the checks; CheckResidualLimit comes after
            // GetResidualNitrogen and reads the plan's RNT and the state's cmbBT as the earlier
            // steps of this pass left them.
            m_calc.CalculateSurfaceInterval();
            m_calc.BottomTimeChanged();
            CheckPlanHints();
            m_calc.GetResidualNitrogen();
            CheckResidualLimit();
            m_w.ShowWarnings();
        });
    } catch (const DataError& e) {
        IgnoreCaught(QStringLiteral("SetWarnings"), e);
    }
}

// Only the given parameters whose names the dataset's definition declares are set, and the others
// are ignored; a declared parameter that is not given keeps its previous value. If a name is given
// twice, the later pair is set last and wins.
void PlanRecalculation::reopenIfDeclared(DatasetName name, bool main, const PlanParams& params) {
    // When main is true the main store is used, otherwise the table store.
    DataModule& dm = main ? static_cast<DataModule&>(m_c.main) : static_cast<DataModule&>(m_c.rdp);
    if (!dm.hasDataset(name))
        return; // a list of a screen that is not part of this build
    Dataset& ds = dm.ds(name);
    ds.close();
    for (const ParamDef& p : ds.definition().params)
        for (const auto& [given, value] : params)
            if (p.name == given)
                ds.setParam(given, value);
    ds.open();
}

void PlanRecalculation::reopenList(DatasetName name, bool main, const PlanParams& params) {
    const QString n = name.text();
    DataModule& dm = main ? static_cast<DataModule&>(m_c.main) : static_cast<DataModule&>(m_c.rdp);
    if (!dm.hasDataset(name))
        return;
    const Dataset& ds = dm.ds(name);
    // Another screen may have reopened the shared dataset with other parameters, or closed it.
    bool current = ds.isOpen() && m_lists.contains(n) && m_lists.value(n) == params;
    for (auto p = params.cbegin(); current && p != params.cend(); ++p)
        current = ds.param(p->first) == p->second;
    if (current)
        return;
    // The entry is removed before the reopen and added back only after it, so a reopen that throws
    // leaves the list unrecorded and the next pass tries it again.
    m_lists.remove(n);
    reopenIfDeclared(name, main, params);
    m_lists.insert(n, params);
}

void PlanRecalculation::loadBuddies() {
    DivePlanState& s = m_c.state;
    // This key is not a dataset name, but it shares m_lists with the dataset names used by
    // reopenList.
    const QString key = QStringLiteral("cmbBuddies");
    const PlanParams params{{Prm::ActiveDiver, s.activeDiversOnly}, {Prm::DiverId, s.currentDiverId}};
    if (m_lists.contains(key) && m_lists.value(key) == params)
        return;
    m_lists.remove(key);
    // Both lists are emptied before the search, so a search that fails, or a store without
    // qryBuddySearch, leaves them empty. In the second case the key is not recorded, so each call
    // clears them again.
    s.buddyMatches.clear();
    s.cmbBuddies.clear();
    if (!m_c.main.hasDataset(Qry::qryBuddySearch))
        return;
    // Unreadable rows are left out silently, as the whole list's failure is.
    s.cmbBuddies = DiverPage::FindBuddy(m_c.main, s.activeDiversOnly, s.currentDiverId, QString(), QString());
    m_lists.insert(key, params);
}

void PlanRecalculation::GetPlanData() {
    DivePlanState& s = m_c.state;
    // A call made while a pass is already running returns at once instead of reopening the lists a
    // second time.
    if (s.busy)
        return;
    s.busy = true;
    // The flag is cleared even when a list fails to reopen, so later passes still refresh them.
    struct ClearBusy {
        DivePlanState& s;
        ~ClearBusy() { s.busy = false; }
    } clear{s};
    AddTrace(QStringLiteral("Dive Plan -> Get Plan Data ") + QString::number(s.currentDiverId));
    reopenList(Qry::qryPlanOperators, true, {});
    reopenList(Qry::qryDiverEquipment, true, {{Prm::DiverId, s.currentDiverId}});
    reopenList(Qry::qryHoliday, true, {{Prm::DiverId, s.currentDiverId}});
    // false selects the table store for the table-organisation list.
    reopenList(Qry::qryDiveTableOrg, false, {});
    try {
        // One page of the buddies, searched as the user types, instead of the whole register.
        loadBuddies();
    } catch (const DataError& e) {
        IgnoreCaught(QStringLiteral("GetPlanData"), e);
    }
    // The index is -1 when there are no mixes to pick, otherwise it is the first entry.
    s.cmbEANxIndex = s.cmbEANx.isEmpty() ? -1 : 0;
}

void PlanRecalculation::EnablePlanControls(bool enabled) {
    m_c.state.controlsEnabled = enabled;
}

void PlanRecalculation::CheckIgnoreTables() {
    try {
        if (m_c.plan().asBoolean(Fld::IgnoreRDP)) {
            m_w.AddWarning(PlanTexts::NotUsingTables);
            // This check only ever sets the yellow mark to true and never clears it.
            m_c.state.shpIgnoreYellow = true;
        }
    } catch (const DataError& e) {
        IgnoreCaught(QStringLiteral("CheckIgnoreTables"), e);
    }
}

void PlanRecalculation::CheckDeparture() {
    try {
        Dataset& plan = m_c.plan();
        Dataset& q =
            m_c.reopen(m_c.mainDs(Qry::qryFlightCheck), {{Prm::AutoDiverId, plan.value(Fld::DiverId)}});
        // Both times are read before the query is closed; if either is invalid, no warning is
        // added.
        const QDateTime depart = q.asDateTime(Fld::FlyDepart);
        const QDateTime timeOut = plan.asDateTime(Fld::TimeOut);
        q.close();
        if (!depart.isValid() || !timeOut.isValid())
            return; // no departure date: nothing to check
        const DepartureCheck c = CheckDepartureTimes(depart, timeOut);
        if (c.within24Hours)
            m_w.AddWarning(PlanTexts::WithinDeparture);
        if (c.afterDeparture)
            m_w.AddWarning(PlanTexts::AfterDepartureText(FormatDateText(depart.date(), m_c.locale)));
        // The three highlights are added once, even when both warnings apply.
        if (c.within24Hours || c.afterDeparture) {
            m_w.highlight(PlanMark::ArriveDate);
            m_w.highlight(PlanMark::ArriveTime);
            m_w.highlight(PlanMark::TimeOut);
        }
    } catch (const DataError& e) {
        IgnoreCaught(QStringLiteral("CheckDeparture"), e);
    }
}

void PlanRecalculation::CheckPlanHints() {
    Dataset& plan = m_c.plan();
    try {
        // A leader or buddy value of 0 means none is set; each of the five checks below has its
        // own try block, so a failing field skips only its own check.
        if (plan.asInteger(Fld::GroupLeader) == 0) {
            m_w.AddWarning(PlanTexts::NoLeader);
            m_w.highlight(PlanMark::Leader);
        }
    } catch (const DataError& e) {
        IgnoreCaught(QStringLiteral("CheckPlanHints"), e);
    }
    try {
        if (plan.asInteger(Fld::Buddy) == 0) {
            m_w.AddWarning(PlanTexts::NoBuddy);
            m_w.highlight(PlanMark::Buddies);
        }
    } catch (const DataError& e) {
        IgnoreCaught(QStringLiteral("CheckPlanHints"), e);
    }
    try {
        const int depth = WholeNumberOr(plan.asString(Fld::Depth), 0);
        const int ascent = WholeNumberOr(plan.asString(Fld::Ascent), 0);
        const int descent = WholeNumberOr(plan.asString(Fld::Descent), 0);
        for (const QString& hint : RateHints(plan.asString(Fld::Measure), depth, ascent, descent)) {
            m_w.AddWarning(hint);
            m_w.highlight(PlanMark::DepthList);
            // Each hint highlights the depth list. It also highlights Ascent when its text starts
            // with "HINT - Ascent", and Descent in every other case.
            m_w.highlight(hint.startsWith(QLatin1String("HINT - Ascent")) ? PlanMark::Ascent
                                                                          : PlanMark::Descent);
        }
    } catch (const DataError& e) {
        IgnoreCaught(QStringLiteral("CheckPlanHints"), e);
    }
    try {
        const QDateTime timeIn = plan.asDateTime(Fld::TimeIn);
        const QDateTime timeOut = plan.asDateTime(Fld::TimeOut);
        const int ownId = plan.asInteger(Fld::PlanId);
        // Only the diver's dives that can overlap this one are read.
        Dataset& q = m_c.reopen(m_c.mainDs(Qry::qryAlreadyDivingAround),
                                {{Prm::DiverId, m_c.state.currentDiverId},
                                 {Prm::EarliestEnd, std::min(timeIn, timeOut)},
                                 {Prm::PlanTimeIn, timeIn},
                                 {Prm::PlanTimeOut, timeOut}});
        for (q.first(); !q.eof(); q.next()) {
            // The stored copy of this plan may still hold its old times; it never overlaps itself.
            if (ownId != 0 && q.asInteger(Fld::PlanId) == ownId)
                continue;
            const QDateTime from = q.asDateTime(Fld::TimeIn);
            const QDateTime to = q.asDateTime(Fld::TimeOut);
            // Both the plan's time in and its time out are tested against each earlier dive. When
            // both lie within one dive, for example a plan from 10:15 to 10:45 against a dive from
            // 10:00 to 11:00, AddWarning is called twice.
            for (const QDateTime& t : {timeIn, timeOut}) {
                if (StrictlyBetween(t, from, to)) {
                    m_w.AddWarning(PlanTexts::AlreadyDiving);
                    m_w.highlight(PlanMark::ArriveTime);
                    m_w.highlight(PlanMark::ArriveDate);
                }
            }
        }
        q.close();
    } catch (const DataError& e) {
        IgnoreCaught(QStringLiteral("CheckPlanHints"), e);
    }
    try {
        if (plan.asInteger(Fld::DiveTableOrgId) == 1) {
            m_w.AddWarning(PlanTexts::DummyTables);
            m_c.state.redBackground = true;
        } else {
            // Any organisation id other than 1 clears the red background; if reading the id
            // throws, the background keeps its previous value.
            m_c.state.redBackground = false;
        }
    } catch (const DataError& e) {
        IgnoreCaught(QStringLiteral("CheckPlanHints"), e);
    }
}

void PlanRecalculation::CheckResidualLimit() {
    try {
        Dataset& plan = m_c.plan();
        // raise adds the warning and its three highlights, then calls ShowWarnings again inside
        // the gathered pass.
        const auto raise = [&] {
            m_w.AddWarning(PlanTexts::RntExceeds);
            m_w.highlight(PlanMark::DepthList);
            m_w.highlight(PlanMark::ResidualNitrogen);
            m_w.highlight(PlanMark::PressureGroup);
            m_w.ShowWarnings();
        };
        if (m_c.state.cmbBT.isEmpty()) {
            int rnt = 0;
            // When cmbBT is empty, RNT must parse as a whole number. For example, "abc" throws;
            // the catch at the end then also skips the depth checks below, while "5" calls raise.
            if (!ToWholeNumber(plan.asString(Fld::RNT), &rnt))
                throw DataError(
                    QStringLiteral("'%1' is not a valid integer value").arg(plan.asString(Fld::RNT)));
            if (rnt > 0)
                raise();
        }
        const int depth = plan.asInteger(Fld::Depth);
        // A dive counts as repetitive when its starting pressure group is anything other than the
        // not-available text.
        const bool repetitive = plan.asString(Fld::StartPG) != PlanTexts::NotAvailable;
        const QString measure = plan.asString(Fld::Measure);
        // These depth tests run on their own, after the RNT test, so one pass can call raise twice
        // and add the warning twice.
        if (depth == 42 && repetitive && measure == QLatin1String("Metric"))
            raise();
        if (depth == 140 && repetitive && measure == QLatin1String("Imperial"))
            raise();
    } catch (const DataError& e) {
        IgnoreCaught(QStringLiteral("CheckResidualLimit"), e);
    }
}
