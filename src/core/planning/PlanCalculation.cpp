/*
 * Runs the dive-plan calculations against two stores: table-set lookups (rdpDs) and the diver's
 * own plans (mainDs). Lookups cover mixes, depths, bottom times, surface-interval credits,
 * residual nitrogen and pressure groups. Results go into the plan row (m_c.plan()) and the screen
 * state (m_c.state), and warnings go through m_w. The steps depend on each other's output.
 * CalculateSurfaceInterval writes StartPG, which GetResidualNitrogen reads to set RNT and MaxBT.
 * BottomTimeChanged adds that RNT to the bottom time before it searches the pressure group. Most
 * steps catch DataError, hand it to IgnoreCaught, and go on with defaults.
 */
#include "PlanCalculation.h"
#include "PlanArithmetic.h"
#include "PlanContext.h"
#include "PlanTexts.h"
#include "PlanWarningStore.h"
#include "base/Trace.h"
#include "data/DataError.h"
#include "data/DataFailure.h"
#include "data/Dataset.h"
#include "data/StoreValues.h"
#include "store/DeclaredNames.h"
#include "store/RDPDataModule.h"
#include <optional>

using namespace PlanArithmetic;

namespace {

// The reference when no previous dive exists: 31 December 1900.
QDateTime NoDiveReference() {
    // This reference is earlier than any plan, so an interval measured from it runs past any
    // window and starts a new sequence.
    return StoreValues::WallClock(QDate(1900, 12, 31), QTime(0, 0));
}

// Decimal text of a number read from the table store ("18", not "18.0").
QString NumberText(const QVariant& v) {
    // A null cell throws, which lets the per-row catches in the list builders skip just that row.
    if (v.isNull())
        throw DataError(QStringLiteral("no value"));
    const double d = v.toDouble();
    // Fifteen significant digits in 'g' form drop a trailing ".0": 18.0 gives "18", and 32.5 gives
    // "32.5".
    return QString::number(d, 'g', 15);
}
} // namespace

void PlanCalculation::BuildEANxList(const QString& measure) {
    AddTrace(QStringLiteral("Dive Plan -> Build EANx data -> ") + measure);
    try {
        Dataset& q = m_c.rdpDs(Qry::qryEANx);
        q.close();
        q.setParam(Prm::ImpOrMet, MeasurementCode(measure));
        q.setParam(Prm::DiveOrg, m_c.plan().value(Fld::DiveTableOrgId));
        m_c.traceUsingTable();
        q.open();
        // The list is cleared only after the query opens, so a failed open leaves the previous
        // list in place.
        m_c.state.cmbEANx.clear();
        m_c.state.cmbEANxIndex = -1;
        for (q.first(); !q.eof(); q.next())
            m_c.state.cmbEANx << NumberText(q.value(Fld::EANx));
        q.close();
    } catch (const DataError& e) {
        IgnoreCaught(QStringLiteral("BuildEANxList"), e);
        // Unlike the depth and bottom-time lists, a failure here reaches the caller, carrying the
        // plan text.
        throw DataError(PlanTexts::UnableToBuildEANx);
    }
}

void PlanCalculation::BuildDepths(const QString& measure, const QString& mix) {
    AddTrace(QStringLiteral("Dive Plan -> Build Depths -> ") + measure + QStringLiteral(" -> ") + mix);
    Dataset& q = m_c.rdpDs(Qry::qryDepths);
    q.close();
    q.setParam(Prm::ImpOrMet, MeasurementCode(measure));
    q.setParam(Prm::EANx, mix);
    q.setParam(Prm::DiveOrg, m_c.plan().asString(Fld::DiveTableOrgId));
    m_c.traceUsingTable();
    // A failed open is not caught here and reaches the caller. Only a bad row is skipped.
    q.open();
    m_c.state.cmbDepths.clear();
    for (q.first(); !q.eof(); q.next()) {
        try {
            m_c.state.cmbDepths << NumberText(q.value(Fld::Depth));
        } catch (const DataError& e) {
            IgnoreCaught(QStringLiteral("BuildDepths"), e);
            AddTrace(
                QStringLiteral("Dive Plan -> Error building depths list. Attempting to move to next value"));
        }
    }
    q.close();
}

void PlanCalculation::BuildBottomTimes(const QString& measure, const QString& mix, const QString& depth) {
    AddTrace(QStringLiteral("Dive Plan -> Build Bottom Time -> ") + measure + QStringLiteral(" -> ") + mix +
             QStringLiteral(" -> ") + depth);
    // The traced read fills the screen's bottom-time list and calls traceUsingTable once the
    // parameters are set.
    readBottomTimes(measure, mix, depth, &m_c.state.cmbBT, true);
}

QStringList PlanCalculation::ListedBottomTimes(const QString& measure, const QString& mix,
                                               const QString& depth) {
    QStringList times;
    // The untraced read fills a local list and leaves the screen state alone.
    readBottomTimes(measure, mix, depth, &times, false);
    return times;
}

void PlanCalculation::readBottomTimes(const QString& measure, const QString& mix, const QString& depth,
                                      QStringList* times, bool traced) {
    // With traced off, the hook is an empty function, which ReadBottomTimes checks for before
    // calling.
    ReadBottomTimes(
        m_c.rdpDs(Qry::qryBT), measure, mix, depth, m_c.plan().value(Fld::DiveTableOrgId), times,
        traced ? std::function<void()>([this] { m_c.traceUsingTable(); }) : std::function<void()>(), traced);
}

void ReadBottomTimes(Dataset& q, const QString& measure, const QString& mix, const QString& depth,
                     const QVariant& setId, QStringList* times, const std::function<void()>& paramsSet,
                     bool traced) {
    try {
        q.close();
        q.setParam(Prm::ImpOrMet, MeasurementCode(measure));
        q.setParam(Prm::EANx, mix);
        q.setParam(Prm::Depth, depth);
        q.setParam(Prm::DiveOrg, setId);
        // The hook runs after every parameter is set and before the query opens.
        if (paramsSet)
            paramsSet();
        q.open();
        // The target is cleared after the open succeeds. If the open fails, the outer catch leaves
        // the old contents in place.
        times->clear();
        for (q.first(); !q.eof(); q.next()) {
            try {
                *times << NumberText(q.value(Fld::BottomTimeMins));
            } catch (const DataError& e) {
                IgnoreCaught(QStringLiteral("readBottomTimes"), e);
                if (traced)
                    AddTrace(QStringLiteral(
                        "Dive Plan -> Error building BT list. Attempting to move to next value"));
            }
        }
    } catch (const DataError& e) {
        // A failure while setting parameters or opening ends the read quietly. The close below
        // still runs.
        IgnoreCaught(QStringLiteral("readBottomTimes"), e);
    }
    q.close();
}

QStringList ListedBottomTimes(TdtmRDP& rdp, const QString& measure, const QString& mix, const QString& depth,
                              const QVariant& setId) {
    QStringList times;
    // No trace hook is passed for this store-only read.
    ReadBottomTimes(rdp.ds(Qry::qryBT), measure, mix, depth, setId, &times);
    return times;
}

void PlanCalculation::LimitBottomTimes(int limit) {
    AddTrace(QStringLiteral("Dive Plan -> BT Limit = ") + QString::number(limit));
    try {
        // A StartPG other than NotAvailable marks the dive as repetitive. Only then are times
        // longer than the limit trimmed.
        const bool repetitive = m_c.plan().asString(Fld::StartPG) != PlanTexts::NotAvailable;
        for (const QString& removed : LimitBottomTimeItems(m_c.state.cmbBT, limit, repetitive))
            AddTrace(QStringLiteral("Dive Plan -> Removed BT ") + removed);
    } catch (const DataError& e) {
        IgnoreCaught(QStringLiteral("LimitBottomTimes"), e);
    }
}

// The order matters: depths depend on the mix, and bottom times depend on the mix and depth. A
// MaxBT that is not a whole number throws after the lists are rebuilt, so they stay untrimmed.
void PlanCalculation::RebuildPlanLists() {
    const DivePlanState& s = m_c.state;
    BuildEANxList(s.currentMeasure);
    BuildDepths(s.currentMeasure, s.currentMix);
    BuildBottomTimes(s.currentMeasure, s.currentMix, s.currentDepth);
    int limit = 0;
    if (!ToWholeNumber(m_c.plan().asString(Fld::MaxBT), &limit))
        throw DataError(
            QStringLiteral("'%1' is not a valid integer value").arg(m_c.plan().asString(Fld::MaxBT)));
    LimitBottomTimes(limit);
}

// The newest dive of the diver (logged or not) ending before the reference; fills the display
// texts and, when found, the chain fields of the plan.
bool PlanCalculation::findLastDive(bool logged, const QVariant& planId, const QDateTime& reference,
                                   QString* timeText, QString* groupText, QString* depthText) {
    Dataset& plan = m_c.plan();
    Dataset& q = m_c.mainDs(Qry::qryLastDiveBefore);
    bool found = false;
    try {
        q.close();
        // The dive must belong to the same diver, must not be the plan itself, must have the given
        // logged flag, and must end before the reference.
        q.setParam(Prm::DiverId, plan.value(Fld::DiverId));
        q.setParam(Prm::PlanId, planId);
        q.setParam(Prm::Logged, logged);
        q.setParam(Prm::Before, reference);
        // No previous dive starts a new sequence; a lookup that failed must not.
        m_c.openLookup(q, PlanTexts::PreviousDiveLookupFailed);
        if (q.isEmpty()) {
            *timeText = PlanTexts::NotAvailable;
            *groupText = PlanTexts::NoGroup;
        } else {
            *timeText = FormatDateTimeText(q.asDateTime(Fld::TimeOut), m_c.locale);
            // A found dive makes this plan the next in its chain, numbered one after it.
            plan.setValue(Fld::SeqNo, q.asInteger(Fld::SeqNo) + 1);
            plan.setValue(Fld::LastPlanId, q.value(Fld::PlanId));
            plan.setValue(Fld::LastDiveTableOrgId, q.asInteger(Fld::DiveTableOrgId));
            *groupText = QStringLiteral("PG:") + q.asString(Fld::PressureGroup);
            *depthText = q.asString(Fld::Depth) + QLatin1Char(' ') +
                         (q.asString(Fld::Measure) == QLatin1String("Metric") ? QStringLiteral("M")
                                                                              : QStringLiteral("F"));
            found = true;
        }
    } catch (const DataError& e) {
        // After a failure, chain fields written before the error stay in the plan.
        IgnoreCaught(QStringLiteral("findLastDive"), e);
        *timeText = PlanTexts::NotAvailable;
        *groupText = PlanTexts::NoGroup;
    }
    q.close();
    return found;
}

void PlanCalculation::CalculateLastDives() {
    AddTrace(QStringLiteral("Data -> Calculate Last Dives"));
    Dataset& plan = m_c.plan();
    DivePlanState& s = m_c.state;
    // The search reference is the plan's own time out, or the 1900 reference when it has none.
    QDateTime reference = plan.asDateTime(Fld::TimeOut);
    if (!reference.isValid())
        reference = NoDiveReference();

    s.edtLastLogged.clear();
    s.edtLastLogDepth.clear();
    findLastDive(true, plan.value(Fld::PlanId), reference, &s.edtLastLogged, &s.edtLastLogPG,
                 &s.edtLastLogDepth);

    s.edtLastPlanned.clear();
    s.edtLastPlanDepth.clear();
    const QVariant id = plan.value(Fld::PlanId);
    // Both searches write SeqNo and LastPlanId when they find a dive, so a planned dive found here
    // overwrites what the logged search wrote. A null plan id is sent as 0 for this search only.
    findLastDive(false, id.isNull() ? QVariant(0) : id, reference, &s.edtLastPlanned, &s.edtLastPlanPG,
                 &s.edtLastPlanDepth);

    AddTrace(QStringLiteral("Data -> Calculate Last Dives - Last Plan Id = ") +
             plan.asString(Fld::LastPlanId));
    // LastPlanId is still null when neither search found a dive. Storing 0 gives the row a value,
    // and the final editPlan reopens the saved row for the steps that set values next.
    if (plan.isNull(Fld::LastPlanId)) {
        m_c.editPlan();
        plan.setValue(Fld::LastPlanId, 0);
        m_c.savePlanRow();
        m_c.editPlan();
    }
}

// The previous dive as read back from the display texts.
struct PlanCalculation::PreviousDive {
    QDateTime reference;
    int depth = 0;
    bool unitChanged = false;
};

PlanCalculation::PreviousDive PlanCalculation::readPrevious(const QString& dateText, const QString& depthText,
                                                            const QString& code) const {
    PreviousDive p;
    // With no previous dive, depth stays 0 and unitChanged stays false. The 1900 reference then
    // loses any comparison with a found dive.
    if (dateText == PlanTexts::NotAvailable) {
        p.reference = NoDiveReference();
        return p;
    }
    // The text was written in the user's format, so it reads back to the same second.
    p.reference = ParseDateTimeText(dateText, m_c.locale);
    p.unitChanged = UnitChanged(depthText.right(1), code);
    // Drops the space and the unit letter; text that is not a number gives depth 0.
    p.depth = WholeNumberOr(depthText.left(depthText.size() - 2), 0);
    return p;
}

void PlanCalculation::CalculateSurfaceInterval() {
    AddTrace(QStringLiteral("Dive Plan -> Calculate Surface Interval"));
    try {
        CalculateLastDives();
        Dataset& plan = m_c.plan();
        DivePlanState& s = m_c.state;
        const QDateTime timeIn = plan.asDateTime(Fld::TimeIn);
        if (!timeIn.isValid())
            throw DataError(QStringLiteral("no time in"));
        const QString code = MeasurementCode(plan.asString(Fld::Measure));
        // A plan whose mix was never set is planned on air.
        const QString mix = QString::number(WholeNumberOr(plan.asString(Fld::EANx), 21));

        const PreviousDive logged = readPrevious(s.edtLastLogged, s.edtLastLogDepth, code);
        const PreviousDive planned = readPrevious(s.edtLastPlanned, s.edtLastPlanDepth, code);
        bool measurementChanged = false;
        // A previous dive in another system suppresses the reverse-profile warning below.
        if (logged.unitChanged || planned.unitChanged) {
            m_w.AddWarning(PlanTexts::MeasurementChanged);
            m_w.highlight(PlanMark::Measure);
            measurementChanged = true;
        }

        // Equal times choose the logged dive.
        const bool usePlan = planned.reference > logged.reference;
        const QDateTime reference = usePlan ? planned.reference : logged.reference;
        const QString groupText = usePlan ? s.edtLastPlanPG : s.edtLastLogPG;
        const int previousDepth = usePlan ? planned.depth : logged.depth;
        const int currentDepth = plan.asInteger(Fld::Depth);

        try {
            // The repetitive flag uses the StartPG the plan holds on entry, before this run
            // recalculates it further down.
            if (ReverseProfile(previousDepth, currentDepth,
                               plan.asString(Fld::StartPG) != PlanTexts::NotAvailable, measurementChanged)) {
                m_w.AddWarning(PlanTexts::ReverseProfile);
                m_w.highlight(PlanMark::DepthList);
            }
        } catch (const DataError& e) {
            IgnoreCaught(QStringLiteral("CalculateSurfaceInterval"), e);
        }

        const QString startGroup = CreditStartGroup(groupText);
        // Example: a time in 2.25 days after the reference gives days 2, hours 6, minutes 0. That
        // is stored as 54 hours and 0 minutes.
        const SurfaceInterval si = SplitSurfaceInterval(DaysBetween(timeIn, reference));
        try {
            plan.setValue(Fld::SurfaceIntHours, si.storedHours());
            plan.setValue(Fld::SurfaceIntMins, si.minutes);
        } catch (const DataError& e) {
            IgnoreCaught(QStringLiteral("CalculateSurfaceInterval"), e);
            plan.setValue(Fld::SurfaceIntHours, 0);
            plan.setValue(Fld::SurfaceIntMins, 0);
        }
        int hours = 0;
        try {
            // The hours are read back from the row, so the checks below use exactly what was
            // stored.
            hours = plan.asInteger(Fld::SurfaceIntHours);
        } catch (const DataError& e) {
            IgnoreCaught(QStringLiteral("CalculateSurfaceInterval"), e);
            hours = 0;
        }
        AddTrace(QStringLiteral("Dive Plan -> Surface Int = ") + QString::number(hours));
        const int window = m_c.repetitiveWindow();

        // A new sequence resets StartPG and SeqNo, overriding the SeqNo that findLastDive set.
        if (StartsNewSequence(hours, window)) {
            s.surfaceIntervalWhite = true;
            plan.setValue(Fld::StartPG, PlanTexts::NotAvailable);
            plan.setValue(Fld::SeqNo, 1);
        } else {
            s.surfaceIntervalWhite = false;
        }

        // Repetitiveness is read again because the reset above may have changed StartPG.
        const bool repetitive = plan.asString(Fld::StartPG) != PlanTexts::NotAvailable;
        const QString deep = DeepRepetitiveHint(code, currentDepth, hours, window, repetitive);
        if (!deep.isEmpty()) {
            m_w.AddWarning(deep);
            m_w.highlight(PlanMark::DepthList);
        }

        // Total minutes include whole days, so the credit bands are compared against the full
        // interval.
        const int intervalMinutes = si.totalMinutes();
        Dataset& q = m_c.rdpDs(Qry::qrySIntCredit);
        q.close();
        q.setParam(Prm::ImpOrMet, code);
        q.setParam(Prm::EANx, mix);
        q.setParam(Prm::StPG, startGroup);
        q.setParam(Prm::DiveOrg, plan.value(Fld::DiveTableOrgId));
        m_c.traceUsingTable();

        try {
            const int setId = plan.asInteger(Fld::DiveTableOrgId);
            // The comparison uses the LastDiveTableOrgId that findLastDive wrote from the previous
            // dive.
            if (TablesChangedWithin24Hours(setId, plan.asInteger(Fld::LastDiveTableOrgId), hours))
                m_w.AddWarning(PlanTexts::TablesChanged);
        } catch (const DataError& e) {
            IgnoreCaught(QStringLiteral("CalculateSurfaceInterval"), e);
        }

        m_c.openLookup(q, PlanTexts::CreditLookupFailed);
        // Credit rows are tried in the order the store returns them. The first band containing the
        // interval sets StartPG and stops the scan. Each row that misses sets NotAvailable, so a
        // scan with no match ends with NotAvailable. A query with no rows at all leaves StartPG as
        // it was.
        for (q.first(); !q.eof(); q.next()) {
            const int from = WholeNumberOr(q.asString(Fld::StSI_Mins), 0);
            const int to = WholeNumberOr(q.asString(Fld::EndSI_Mins), 0);
            if (InCreditBand(from, to, intervalMinutes)) {
                plan.setValue(Fld::StartPG, q.asString(Fld::EdPG));
                break;
            }
            plan.setValue(Fld::StartPG, PlanTexts::NotAvailable);
        }
        q.close();
    } catch (const DataError& e) {
        IgnoreCaught(QStringLiteral("CalculateSurfaceInterval"), e);
    }
}

void PlanCalculation::CheckRepetitiveWindow() {
    Dataset& plan = m_c.plan();
    const int window = m_c.repetitiveWindow();
    int shown = 0;
    // If the stored hours are not a whole number, nothing changes.
    if (!ToWholeNumber(plan.asString(Fld::SurfaceIntHours), &shown))
        return;
    // Hours from 0 up to the window, both included, keep the sequence. Anything else resets
    // StartPG and SeqNo, with the row put in edit mode first.
    if (window >= shown && shown >= 0) {
        m_c.state.surfaceIntervalWhite = false;
    } else {
        m_c.state.surfaceIntervalWhite = true;
        m_c.editPlan();
        plan.setValue(Fld::StartPG, PlanTexts::NotAvailable);
        plan.setValue(Fld::SeqNo, 1);
    }
}

void PlanCalculation::GetResidualNitrogen() {
    AddTrace(QStringLiteral("Dive Plan -> Get Residual Nitrogen"));
    Dataset& plan = m_c.plan();
    // These stay "0" when the lookup returns no row, so a first dive is stored with no residual
    // time.
    QString rnt = QStringLiteral("0"), maxBT = QStringLiteral("0");
    Dataset& q = m_c.rdpDs(Qry::qryResidualNitrogen);
    // A failure while setting parameters is swallowed, and the lookup is still opened with
    // whatever parameters were set.
    try {
        q.close();
        q.setParam(Prm::ImpOrMet, MeasurementCode(plan.asString(Fld::Measure)));
        q.setParam(Prm::NextDepth, m_c.state.currentDepth);
        q.setParam(Prm::PGAfterSI, plan.value(Fld::StartPG));
        q.setParam(Prm::DiveOrg, plan.value(Fld::DiveTableOrgId));
        m_c.traceUsingTable();
    } catch (const DataError& e) {
        IgnoreCaught(QStringLiteral("GetResidualNitrogen"), e);
    }
    // Only a missing row means "nothing to add" (a first dive): a lookup that could not run has
    // no answer, and a repetitive dive must not be saved as if it owed no time.
    m_c.openLookup(q, PlanTexts::ResidualLookupFailed);
    if (!q.isEmpty()) {
        q.first();
        // The first row wins when the set holds rows of several mixes. A cell without a figure
        // counts as the missing row does.
        const bool read = IgnoreDataFailure(QStringLiteral("GetResidualNitrogen"), [&] {
            const QString r = NumberText(q.value(Fld::RNT));
            const QString m = NumberText(q.value(Fld::MaxBT));
            rnt = r;
            maxBT = m;
        });
        int limit = 0;
        // The bottom-time list is trimmed only when the limit was read and is a whole number. A
        // value such as "45.5" neither trims the list nor is stored below.
        if (read && ToWholeNumber(maxBT, &limit))
            LimitBottomTimes(limit);
    }
    q.close();
    int r = 0, m = 0;
    // Both values must be whole numbers to be written. Otherwise RNT and MaxBT keep their previous
    // values.
    if (ToWholeNumber(rnt, &r) && ToWholeNumber(maxBT, &m)) {
        plan.setValue(Fld::RNT, QString::number(r));
        plan.setValue(Fld::MaxBT, QString::number(m));
    }
}

void PlanCalculation::BottomTimeChanged() {
    AddTrace(QStringLiteral("Dive Plan -> Bottom Time Changed"));
    Dataset& plan = m_c.plan();
    int bottomTime = 0;
    try {
        // A bottom time that cannot be read ends the step with no search.
        bottomTime = plan.asInteger(Fld::BottomTime);
    } catch (const DataError& e) {
        IgnoreCaught(QStringLiteral("BottomTimeChanged"), e);
        return;
    }
    const int rnt = WholeNumberOr(plan.asString(Fld::RNT), 0);
    AddTrace(QStringLiteral("Dive Plan -> RNT = ") + QString::number(rnt));
    // Example: a bottom time of 30 plus RNT 12 searches the group for "42".
    m_c.state.currentTotalTime = QString::number(bottomTime + rnt);
    const DivePlanState& s = m_c.state;
    GetPressureGroup(s.currentMeasure, s.currentMix, s.currentDepth, s.currentTotalTime);
}

namespace {
// One search of the pressure group, from the time asked for a minute at a time: the depth's
// cells are read once (not one query per minute), and the limit of the depth once.
struct GroupSearch {
    // One row of the depth's table: its time, its group and its mark letter.
    struct Cell {
        double time = 0;
        QString group;
        QString mark;
    };
    bool loaded = false;
    QList<Cell> cells;
    // This is optional so the limit is queried only once per search, even when that limit is 0.
    std::optional<int> maximum;
    // Points into cells, which are not changed after loading, so the pointer stays valid for the
    // whole search.
    const Cell* last = nullptr; // the cell of the last lookup

    // The first cell of the time, as the store orders them; a time that is not a number counts
    // as 0, as the store's cast makes it.
    const Cell* find(const QString& time) const {
        bool ok = false;
        // The match is exact, so "42" finds a cell whose time is 42.0.
        double t = time.trimmed().toDouble(&ok);
        if (!ok)
            t = 0;
        for (const Cell& c : cells)
            if (c.time == t)
                return &c;
        return nullptr;
    }
};
// The search under way; the steps of one search call each other.
thread_local GroupSearch* t_search = nullptr;
} // namespace

void PlanCalculation::GetPressureGroup(const QString& measure, const QString& mix, const QString& depth,
                                       const QString& time) {
    // Every minute tried adds and shows warnings; the store hears of them once, at the end.
    m_w.Gathered([&] { searchPressureGroup(measure, mix, depth, time); });
}

void PlanCalculation::searchPressureGroup(const QString& measure, const QString& mix, const QString& depth,
                                          const QString& time) {
    AddTrace(QStringLiteral("Dive Plan -> Get Pressure Group"));
    AddTrace(QStringLiteral("Dive Plan -> Measure = ") + measure + QStringLiteral(" EANx = ") + mix +
             QStringLiteral(" Depth = ") + depth + QStringLiteral(" BT = ") + time);
    Dataset& plan = m_c.plan();
    GroupSearch own;
    // Only the outermost call installs its local state. The guard clears it on every exit,
    // including a thrown error, so the next search reloads its cells.
    const bool outermost = t_search == nullptr;
    if (outermost)
        t_search = &own;
    struct EndOfSearch {
        bool outermost;
        ~EndOfSearch() {
            if (outermost)
                t_search = nullptr;
        }
    } endOfSearch{outermost};
    // Recursive calls pass the same measure, mix and depth, so the shared cells stay valid for
    // them.
    GroupSearch& g = *t_search;
    try {
        m_c.traceUsingTable();
        if (!g.loaded) {
            Dataset& q = m_c.rdpDs(Qry::qryPGCells);
            q.close();
            q.setParam(Prm::ImpOrMet, MeasurementCode(measure));
            q.setParam(Prm::EANx, mix);
            q.setParam(Prm::Depth, depth);
            q.setParam(Prm::DiveOrg, plan.value(Fld::DiveTableOrgId));
            q.open();
            for (q.first(); !q.eof(); q.next())
                g.cells << GroupSearch::Cell{q.asFloat(Fld::BottomTimeMins), q.asString(Fld::PressureGroup),
                                             q.asString(Fld::SafetyStop)};
            q.close();
            g.loaded = true;
        }
        g.last = g.find(time);
        // A cell that is found writes its group even when that group is empty.
        if (g.last)
            plan.setValue(Fld::PressureGroup, g.last->group);
        if (!g.last || g.last->group.isEmpty()) {
            // A total time between two listed times takes the next longer one, a minute at a time.
            AddTrace(QStringLiteral("Dive Plan -> Unable to find time for this depth, trying next value"));
            // Example: "42" is not listed, so 43, 44 and onward are tried until a listed time has
            // a group. Unreadable text starts the search from 1.
            const int next = WholeNumberOr(time, 0) + 1;
            if (!g.maximum)
                g.maximum = MaxTimeForDepth(plan.asInteger(Fld::Depth), plan.asString(Fld::Measure).left(1));
            // SearchGoesOn bounds the recursion. When MaxTimeForDepth returns 0, it stops at the
            // first step.
            if (SearchGoesOn(next, *g.maximum, depth)) {
                AddTrace(QStringLiteral("Dive Plan -> Trying BT = ") + QString::number(next));
                searchPressureGroup(measure, mix, depth, QString::number(next));
            }
        }
    // The marks of the cell found by the last lookup.
        const QString mark = g.last ? g.last->mark : QString();
        if (mark == QLatin1String("Y")) {
            // Only the "Y" mark sets the required label in the screen state.
            m_c.state.lblRequired = true;
            m_w.AddWarning(PlanTexts::SafetyStopRequired);
        } else if (mark == QLatin1String("X")) {
            m_w.AddWarning(PlanTexts::NoDecoLimit);
            m_w.AddWarning(PlanTexts::SafetyStopRequired);
        } else if (mark == QLatin1String("C")) {
            m_w.AddWarning(PlanTexts::Contingency);
            m_w.AddWarning(PlanTexts::NoDecoLimit);
            m_w.AddWarning(PlanTexts::SafetyStopRequired);
        }
    } catch (const DataError& e) {
        IgnoreCaught(QStringLiteral("GetPressureGroup"), e);
        m_w.AddWarning(PlanTexts::UnablePressureGroup);
    }
    // These checks run even after a caught failure, so a failed search still ends with the
    // end-group or no-bottom-time warning.
    if (plan.asInteger(Fld::BottomTime) != 0) {
        m_w.AddWarning(PlanTexts::EndPressureGroupText(plan.asString(Fld::PressureGroup)));
    } else {
        plan.setValue(Fld::PressureGroup, QString());
        m_w.AddWarning(PlanTexts::BottomTimeNotSelected);
    }
    // A bottom time with no group, for example when no listed time was found, is reset to 0.
    if (plan.asString(Fld::PressureGroup).isEmpty())
        plan.setValue(Fld::BottomTime, 0);
    if (plan.asInteger(Fld::Depth) == 0)
        m_w.AddWarning(PlanTexts::DepthNotSelected);
    m_w.ShowWarnings();
}

// Every row of the set is scanned here rather than filtered in the query. The last matching row
// wins; no match or a failure gives 0.
int PlanCalculation::MaxTimeForDepth(int depth, const QString& letter) {
    try {
        Dataset& q = m_c.rdpDs(Qry::qryMaxTimeDepth);
        q.close();
        q.setParam(Prm::DiveOrg, m_c.plan().value(Fld::DiveTableOrgId));
        m_c.traceUsingTable();
        q.open();
        int result = 0;
        // The air tables give the limit whatever the plan's mix.
        for (q.first(); !q.eof(); q.next())
            if (q.asString(Fld::ImpOrMet) == letter && q.asFloat(Fld::EANx) == 21.0 &&
                q.asFloat(Fld::Depth) == depth)
                result = int(q.asFloat(Fld::MaxOfBottomTimeMins));
        q.close();
        return result;
    } catch (const DataError& e) {
        IgnoreCaught(QStringLiteral("MaxTimeForDepth"), e);
        return 0;
    }
}

void PlanCalculation::CalculateTimeOut() {
    try {
        Dataset& plan = m_c.plan();
        const QDateTime timeIn = plan.asDateTime(Fld::TimeIn);
        // Without a valid time in, the stored time out is left as it is.
        if (!timeIn.isValid())
            return;
        // Fields are read as text, so a value that is not a whole number counts as 0 minutes.
        const int ascent = WholeNumberOr(plan.asString(Fld::Ascent), 0);
        const int descent = WholeNumberOr(plan.asString(Fld::Descent), 0);
        const int safety = WholeNumberOr(plan.asString(Fld::SafetyStopMins), 0);
        const int bottom = WholeNumberOr(plan.asString(Fld::BottomTime), 0);
        plan.setValue(Fld::TimeOut, TimeOutFor(timeIn, ascent, descent, safety, bottom));
    } catch (const DataError& e) {
        IgnoreCaught(QStringLiteral("CalculateTimeOut"), e);
    }
}

void PlanCalculation::TimeInChanged() {
    // The flag is cleared before anything else, even when a later step fails.
    m_c.state.timeInEdited = false;
    try {
        // The time-in pickers left the row in edit mode.
        m_c.editPlan();
        // The previous-dive chain is refreshed before the pressure group is recalculated. An error
        // in any step skips the rest, including the saves.
        CalculateLastDives();
        BottomTimeChanged();
        for (int i = 0; i < 3; ++i)
            m_c.savePlanRow();
    } catch (const DataError& e) {
        IgnoreCaught(QStringLiteral("TimeInChanged"), e);
    }
}
