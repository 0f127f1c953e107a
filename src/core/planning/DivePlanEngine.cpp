#include "DivePlanEngine.h"
#include "PlanArithmetic.h"
#include "PlanTexts.h"
#include "app/UiServices.h"
#include "base/Trace.h"
#include "data/DataError.h"
#include "data/DataFailure.h"
#include "data/Dataset.h"
#include "records/DiverPage.h"
#include "setup/ListEditing.h"
#include "store/DeclaredNames.h"
#include "store/MainDataModule.h"
#include <QImageReader>
#include <optional>

using namespace PlanArithmetic;

namespace {
const QString NoImageAvailable = QStringLiteral("No Image Available");
const QString TraceDiverListRowSkipped =
    QStringLiteral("Dive Plan -> Error building diver list. Attempting to move to next value");
}

DivePlanEngine::DivePlanEngine(TdtmMain& main, UiServices& ui, LocaleFormats locale, QObject* parent)
    : DivePlanEngine(main, nullptr, std::make_unique<SharedState>(), ui, std::move(locale), parent) {}

DivePlanEngine::DivePlanEngine(TdtmMain& main, SharedState& shared, UiServices& ui, LocaleFormats locale,
                               QObject* parent)
    : DivePlanEngine(main, &shared, nullptr, ui, std::move(locale), parent) {}

DivePlanEngine::DivePlanEngine(TdtmMain& main, SharedState* shared, std::unique_ptr<SharedState> own,
                               UiServices& ui, LocaleFormats locale, QObject* parent)
    : QObject(parent), m_ownShared(std::move(own)), m_shared(shared ? *shared : *m_ownShared),
      m_unit(main.dbDatabase(), ui), m_context(main, main.rdp(), m_state, m_unit, std::move(locale)),
      m_warnings(m_context),
      m_calc(m_context, m_warnings), m_recalc(m_context, m_warnings, m_calc),
      m_records(m_context, m_calc, m_recalc) {
    m_unit.afterFailure = [this](const QString& reason) { recoverFromFailure(reason); };
    // A refused save says so; a failure the calculation passes on on purpose ("Unable to build
    // EANx list") reaches the user in its own words.
    m_unit.describe = [this](const DataError& e) {
        if (m_unit.lostConnection())
            return PlanTexts::PlanNotSavedKept;
        return e.failsTheUnit() ? PlanTexts::PlanNotSaved : e.message();
    };
    m_context.laterPlans = [this](int changed, const QDateTime& from, const QDateTime& reach) {
        m_records.FollowLaterPlans(changed, from, reach);
    };
    plan().onBeforePost(this, [this] { planUpdate(); });
    if (main.hasDataset(Qry::qryPlanPhotos))
        main.ds(Qry::qryPlanPhotos).onDataChange(this, [this](const QString& field) {
            if (field.isEmpty())
                DiveImageChanged();
        });
    plan().onDataChange(this, [this](const QString& field) {
        if (field.isEmpty() || field == Fld::Logged)
            planChanged();
    });
}

DivePlanEngine::~DivePlanEngine() = default;

template <typename F> bool DivePlanEngine::event(F&& f) {
    struct Notify {
        DivePlanEngine* e;
        ~Notify() { emit e->stateChanged(); }
    } notify{this};
    const bool done = m_unit.run(std::forward<F>(f));
    if (done && !m_unit.running())
        m_state.storeFailure.clear();
    return done;
}

void DivePlanEngine::recoverFromFailure(const QString& reason) {
    DivePlanState& s = m_state;
    s.storeFailure = reason;
    if (m_unit.lostConnection()) {
        // The server could not be reached: the plan keeps the user's change, unsaved, so that
        // Save writes it once the server is back; nothing is read from a store out of reach.
        IgnoreDataFailure(QStringLiteral("Dive Plan -> Warnings after a lost connection"),
                          [&] { m_warnings.ShowWarnings(); });
        return;
    }
    Dataset& p = plan();
    // The screen shows the plan and its warnings as stored, not what was rolled back. A new
    // plan's row stays for the dialog, which is still open, to try again.
    IgnoreDataFailure(QStringLiteral("Dive Plan -> Reload after a failed save"), [&] {
        if (p.state() == Dataset::State::Insert && s.newPlanDialogShown)
            return;
        if (p.state() != Dataset::State::Browse)
            p.cancel();
        p.reload();
        if (s.newPlanDialogShown) {
            s.SuspendRecalculation = true;
            p.insert();
            p.setValue(Fld::Logged, false);
            p.setValue(Fld::IgnoreRDP, false);
        }
    });
    m_warnings.ShowWarnings();
}

void DivePlanEngine::planUpdate() {
    struct Nested {
        int& d;
        explicit Nested(int& v) : d(v) { ++d; }
        ~Nested() { --d; }
    } nested(m_context.updateDepth);
    DivePlanState& s = m_state;
    Dataset& p = plan();
    if (!s.SuspendRecalculation) {
        m_recalc.PlanDataChanged();
        s.currentMeasure = p.asString(Fld::Measure);
        // Each value falls back on its own: a plan that was never given a mix keeps its depth.
        s.currentMix = QString::number(WholeNumberOr(p.asString(Fld::EANx), 21));
        s.currentDepth = QString::number(WholeNumberOr(p.asString(Fld::Depth), 0));
    }
    m_calc.CalculateTimeOut();
}

void DivePlanEngine::planChanged() {
    IgnoreDataFailure(QStringLiteral("Dive Plan -> Plan changed"),
                      [&] { m_state.logButtonVisible = !plan().asBoolean(Fld::Logged); });
}

void DivePlanEngine::DiveImageChanged() {
    if (m_state.SuspendRecalculation)
        return;
    TdtmMain& dm = m_context.main;
    const QString placeholder = dm.paths().noImagePath();
    QString shown;
    try {
        const Dataset& photos = dm.ds(Qry::qryPlanPhotos);
        const QString path = photos.isOpen() && photos.recNo() >= 0 ? photos.asString(Fld::Path) : QString();
        // A file that cannot be read as a picture shows the placeholder like a missing path.
        if (path.size() >= 2 && QImageReader(path).canRead())
            shown = path;
    } catch (const DataError& e) {
        IgnoreCaught(QStringLiteral("Dive Plan -> Dive image"), e);
    }
    dm.CurrentPicturePath = shown.isEmpty() ? NoImageAvailable : shown;
    m_state.imgDiveImage = shown.isEmpty() ? placeholder : shown;
    emit stateChanged();
}

DiveProfile DivePlanEngine::PlanProfile() {
    Dataset& p = plan();
    if (!p.isOpen() || p.isEmpty())
        return {};
    auto whole = [&p](FieldName field) { return WholeNumberOr(p.asString(field), 0); };
    DiveProfileInput in{whole(Fld::Descent), whole(Fld::Depth),          whole(Fld::BottomTime),
                        whole(Fld::Ascent),  whole(Fld::SafetyStopMins), p.asString(Fld::Measure)};
    QString mix = p.asString(Fld::EANx);
    if (mix.isEmpty())
        mix = QStringLiteral("21");
    const QStringList listed = in.depth > 0 ? m_calc.ListedBottomTimes(in.measure, mix, QString::number(in.depth))
                                            : QStringList();
    DiveProfile profile = PlannedProfile(in, listed);
    // The limit that applies to this dive is the one the screen shows as Max BT: on a repetitive
    // dive the residual nitrogen shortens the table's limit for the depth.
    int maxBT = 0;
    if (in.depth > 0 && ToWholeNumber(m_state.MaxBTShown(p.asString(Fld::MaxBT)), &maxBT) && maxBT > 0)
        profile.noDecoLimit = maxBT;
    return profile;
}

bool DivePlanEngine::SwitchDiver(int diverId, const QString& diverName, bool logMode) {
    bool dialog = false;
    event([&] {
        m_state.currentDiverId = diverId;
        m_state.diverName = diverName;
        m_state.logMode = logMode;
        dialog = m_records.SwitchDiver();
    });
    return dialog;
}

void DivePlanEngine::LoadDiverList() {
    event([&] {
        AddTrace(QStringLiteral("Dive Plan -> Load Diver List"));
        // The cursor stays busy for the steps that follow; only a failure here restores it.
        m_context.ui.setBusy(true);
        DivePlanState& s = m_state;
        s.diverText.clear();
        s.diverChosen = false;
        s.diverMatches.clear();
        // A new opening or another setting: the screen's lists are read again.
        m_recalc.ListsMayHaveChanged();
        try {
            m_recalc.EnablePlanControls(false);
            m_shared.activeDiversOnly = s.activeDiversOnly;
            s.cmbDiver = DiverPage::Find(m_context.main, s.activeDiversOnly, QString(), TraceDiverListRowSkipped);
        } catch (const DataError& e) {
            m_context.ui.setBusy(false);
            IgnoreCaught(QStringLiteral("Dive Plan -> Load Diver List"), e);
        }
    });
}

void DivePlanEngine::HideDiversClicked(bool activeOnly) {
    m_state.activeDiversOnly = activeOnly;
    LoadDiverList();
}

void DivePlanEngine::SearchDivers(const QString& typed) {
    event([&] {
        m_state.diverText = typed;
        try {
            m_state.diverMatches =
                DiverPage::Find(m_context.main, m_state.activeDiversOnly, typed, TraceDiverListRowSkipped);
        } catch (const DataError& e) {
            m_state.diverMatches.clear(); // nothing to offer; the typed text stays
            IgnoreCaught(QStringLiteral("Dive Plan -> Search divers"), e);
        }
    });
}

void DivePlanEngine::SearchBuddies(const QString& typed) {
    event([&] {
        try {
            m_state.buddyMatches = DiverPage::FindBuddy(m_context.main, m_state.activeDiversOnly,
                                                        m_state.currentDiverId, typed, QString());
        } catch (const DataError& e) {
            m_state.buddyMatches.clear(); // nothing to offer; the typed text stays
            IgnoreCaught(QStringLiteral("Dive Plan -> Search buddies"), e);
        }
    });
}

void DivePlanEngine::BuddyChosen(const DiverEntry& buddy) {
    event([&] {
        m_state.buddyMatches.clear();
        try {
            Dataset& p = plan();
            if (!p.isOpen() || p.recNo() < 0 || p.value(Fld::Buddy) == QVariant(buddy.id))
                return;
            m_context.editPlan();
            p.setValue(Fld::Buddy, buddy.id);
        } catch (const DataError& e) {
            IgnoreCaught(QStringLiteral("Dive Plan -> Buddy chosen"), e);
        }
    });
}

std::optional<DiverEntry> DivePlanEngine::BuddyByName(const QString& name) {
    try {
        const QVector<DiverEntry> page = DiverPage::FindBuddy(m_context.main, m_state.activeDiversOnly,
                                                              m_state.currentDiverId, name, QString(), 1);
        if (!page.isEmpty() && page.first().name == name)
            return page.first();
    } catch (const DataError& e) {
        IgnoreCaught(QStringLiteral("Dive Plan -> Buddy by name"), e);
    }
    return std::nullopt;
}

QString DivePlanEngine::BuddyName(const QVariant& diverId) {
    if (diverId.isNull())
        return {};
    const int id = diverId.toInt();
    // Read by key, not from the page: the page may still be that of the diver shown before.
    try {
        Dataset& q = m_context.main.ds(Qry::qryBuddyName);
        q.close();
        q.setParam(Prm::ActiveDiver, m_state.activeDiversOnly);
        q.setParam(Prm::DiverId, m_state.currentDiverId);
        q.setParam(Prm::AutoDiverId, id);
        q.open();
        const QString name = q.isEmpty() ? QString() : q.asString(Fld::DiverName);
        q.close();
        return name;
    } catch (const DataError& e) {
        IgnoreCaught(QStringLiteral("Dive Plan -> Buddy name"), e);
        return {};
    }
}

bool DivePlanEngine::ChooseDiver(DiverEntry diver) {
    // A diver without a name cannot be told apart from the others: it is looked up by its
    // (empty) name like a typed one.
    if (diver.name.isEmpty())
        return ChooseDiverByName(diver.name);
    return changeDiver(diver.id, diver.name);
}

bool DivePlanEngine::ChooseDiverByName(const QString& name) {
    int id = 0;
    try {
        Dataset& q = m_context.main.ds(Qry::qryGetDiverId);
        q.close();
        q.setParam(Prm::DiverName, name);
        q.open();
        id = q.asInteger(Fld::AutoDiverId);
        q.close();
    } catch (const DataError& e) {
        // nobody by that name: the plans of diver 0, which are none
        IgnoreCaught(QStringLiteral("Dive Plan -> Get diver id"), e);
    }
    return changeDiver(id, name);
}

bool DivePlanEngine::SelectCurrentDiver() {
    std::optional<DiverEntry> found;
    try {
        const QString name = m_shared.currentDiverName;
        // The exact name sorts first in its page, however many names contain it.
        const QVector<DiverEntry> exact =
            name.isEmpty() ? QVector<DiverEntry>()
                           : DiverPage::Find(m_context.main, m_state.activeDiversOnly, name, TraceDiverListRowSkipped);
        if (!exact.isEmpty() && exact.first().name == name)
            found = exact.first();
        else
            m_shared.FindCurrentDiver(m_state.cmbDiver); // the first diver becomes current; nothing is chosen
    } catch (const DataError& e) {
        // the opening goes on with nothing chosen
        IgnoreCaught(QStringLiteral("Dive Plan -> Select current diver"), e);
    }
    // The change of diver reports its own failures ("Unable to build EANx list").
    return found ? ChooseDiver(*found) : false;
}

bool DivePlanEngine::changeDiver(int id, const QString& name) {
    DivePlanState& s = m_state;
    s.diverText = name;
    s.diverMatches.clear();
    s.diverChosen = true;
    if (m_shared.trackCurrentDiver) {
        m_shared.setCurrentDiver(id, name);
        AddTrace(QStringLiteral("Dive Plan -> Diver changed to ") + name + QLatin1Char(' ') + QString::number(id));
    }
    const bool newPlan = SwitchDiver(id, name, m_shared.logMode);
    const Dataset& p = plan();
    const bool none = !p.isOpen() || p.isEmpty();
    return none && !newPlan && m_shared.trackCurrentDiver;
}

void DivePlanEngine::TimeInEntered() {
    m_state.timeInEdited = true;
}

void DivePlanEngine::TimeInLeft(const QDateTime& timeIn) {
    event([&] {
        IgnoreDataFailure(QStringLiteral("Dive Plan -> Time In"), [&] {
            m_context.editPlan();
            plan().setValue(Fld::TimeIn, timeIn);
        });
        m_calc.TimeInChanged();
    });
}

void DivePlanEngine::TablesChanged(int diveTableOrgId) {
    event([&] {
        AddTrace(QStringLiteral("Dive Plan -> Tables changed"));
        Dataset& p = plan();
        m_context.editPlan();
        p.setValue(Fld::DiveTableOrgId, diveTableOrgId); // the list's bound field
        m_state.cmbEANxIndex = -1;
        m_state.currentMeasure = p.asString(Fld::Measure);
        p.setValue(Fld::Depth, 0);
        p.setValue(Fld::BottomTime, 0);
        p.setValue(Fld::SafetyStopMins, 0);
        p.setValue(Fld::PressureGroup, QString());
        m_records.SavePlan();
        const DivePlanState& s = m_state;
        m_calc.BuildEANxList(s.currentMeasure);
        m_calc.BuildDepths(s.currentMeasure, s.currentMix);
        m_calc.BuildBottomTimes(s.currentMeasure, s.currentMix, s.currentDepth);
        m_context.editPlan();
    });
}

void DivePlanEngine::MeasurementChanged(const QString& measure) {
    event([&] {
        AddTrace(QStringLiteral("Dive Plan -> Measurement changed"));
        Dataset& p = plan();
        const bool hadBottomTime = WholeNumberOr(p.asString(Fld::BottomTime), 0) > 0;
        m_context.editPlan();
        p.setValue(Fld::Measure, measure); // the list's bound field
        m_state.cmbEANxIndex = -1;
        m_state.currentMeasure = measure;
        m_calc.BuildEANxList(m_state.currentMeasure);
        m_calc.BuildDepths(m_state.currentMeasure, m_state.currentMix);
        p.setValue(Fld::Depth, 0);
        p.setValue(Fld::BottomTime, 0);
        p.setValue(Fld::PressureGroup, QString());
        m_records.SavePlan();
        m_context.editPlan();
        if (hadBottomTime)
            sayBottomTimeCleared();
    });
}

void DivePlanEngine::sayBottomTimeCleared() {
    m_warnings.AddWarning(PlanTexts::BottomTimeCleared);
    m_warnings.ShowWarnings();
}

void DivePlanEngine::DepthChanged(const QString& depthItem) {
    // Steps that fail to read are ignored inside; a save or a lookup without an answer fails the
    // whole event.
    event([&] {
        AddTrace(QStringLiteral("Dive Plan -> Depths Changed"));
        Dataset& p = plan();
        const bool hadBottomTime = WholeNumberOr(p.asString(Fld::BottomTime), 0) > 0;
        m_state.currentDepth = depthItem;
        m_context.editPlan();
        p.setValue(Fld::Depth, WholeNumberOr(depthItem, 0)); // the list's bound field
        m_calc.BuildBottomTimes(m_state.currentMeasure, m_state.currentMix, m_state.currentDepth);
        p.setValue(Fld::BottomTime, 0);
        p.setValue(Fld::PressureGroup, QString());
        m_context.savePlanRow();
        m_context.editPlan();
        m_calc.GetResidualNitrogen();
        int limit = 0;
        if (ToWholeNumber(p.asString(Fld::MaxBT), &limit))
            m_calc.LimitBottomTimes(limit);
        if (hadBottomTime)
            sayBottomTimeCleared();
    });
}

void DivePlanEngine::BottomTimeChosen(const QString& bottomTimeItem) {
    event([&] {
        m_context.editPlan();
        const int minutes = WholeNumberOr(bottomTimeItem, 0);
        plan().setValue(Fld::BottomTime, minutes);
        m_context.savePlanRow();
        if (minutes > 0)
            m_warnings.ClearWarning(PlanTexts::BottomTimeCleared);
    });
}

bool DivePlanEngine::refused(const QString& refusal) {
    if (refusal.isEmpty())
        return false;
    m_context.ui.warning(refusal);
    return true;
}

bool DivePlanEngine::setMinutes(PlanValue which, FieldName field, int minutes) {
    if (refused(PlanValueRefusal(which, minutes)))
        return false;
    return event([&] {
        m_context.editPlan();
        plan().setValue(field, minutes);
        m_context.savePlanRow();
        if (which == PlanValue::SafetyStop)
            m_context.editPlan();
    });
}

bool DivePlanEngine::SafetyStopChosen(int minutes) {
    return setMinutes(PlanValue::SafetyStop, Fld::SafetyStopMins, minutes);
}

bool DivePlanEngine::DescentLeft(int minutes) {
    return setMinutes(PlanValue::Descent, Fld::Descent, minutes);
}

bool DivePlanEngine::AscentLeft(int minutes) {
    return setMinutes(PlanValue::Ascent, Fld::Ascent, minutes);
}

bool DivePlanEngine::DescentLeft(const QString& text) {
    if (refused(PlanValueTextRefusal(PlanValue::Descent, text)))
        return false;
    return DescentLeft(WholeNumberOr(text, 0));
}

bool DivePlanEngine::AscentLeft(const QString& text) {
    if (refused(PlanValueTextRefusal(PlanValue::Ascent, text)))
        return false;
    return AscentLeft(WholeNumberOr(text, 0));
}

void DivePlanEngine::LeaderLeft(const QVariant& diverId) {
    event([&] {
        m_context.editPlan();
        plan().setValue(Fld::GroupLeader, diverId);
        m_context.savePlanRow();
    });
}

void DivePlanEngine::BuddyLeft(const QVariant& diverId) {
    event([&] {
        m_context.editPlan();
        plan().setValue(Fld::Buddy, diverId);
        m_context.savePlanRow();
    });
}

void DivePlanEngine::IgnoreTablesSwitched(bool checked) {
    event([&] {
        AddTrace(QStringLiteral("Dive Plan -> Ignore Recreational Dive Plan"));
        m_state.ignoreTablesMode = checked;
        IgnoreDataFailure(QStringLiteral("Dive Plan -> Ignore Recreational Dive Plan"), [&] {
            m_context.editPlan();
            plan().setValue(Fld::IgnoreRDP, checked); // the box's bound field
        });
    });
}

void DivePlanEngine::afterMove() {
    m_context.savePlanRow();
    // Lists that cannot be built after a move are left as they are.
    if (IgnoreDataFailure(QStringLiteral("Dive Plan -> Rebuild lists after a move"), [&] { m_calc.RebuildPlanLists(); }))
        m_calc.CheckRepetitiveWindow();
}

void DivePlanEngine::MovePlan(Move move) {
    event([&] {
        // A move that cannot be made is ignored; a pending edit that the move posts is not.
        const bool moved = IgnoreDataFailure(QStringLiteral("Dive Plan -> Move"), [&] {
            Dataset& p = plan();
            switch (move) {
            case Move::First:
                p.first();
                break;
            case Move::Previous:
                p.prior();
                break;
            case Move::Next:
                p.next();
                break;
            case Move::Last:
                p.last();
                break;
            }
        });
        if (moved)
            afterMove();
    });
}

bool DivePlanEngine::MoveToPlan(int planId) {
    bool found = false;
    event([&] {
        Dataset& p = plan();
        for (int i = 0; i < p.recordCount() && !found; ++i) {
            p.moveTo(i);
            found = p.asInteger(Fld::PlanId) == planId;
        }
        if (found)
            afterMove();
    });
    return found;
}

void DivePlanEngine::SaveButton() {
    event([&] { m_records.SaveButton(); });
}

namespace {
bool ShowsARow(const Dataset& p) {
    return p.isOpen() && !p.isEmpty() && p.recNo() >= 0;
}
} // namespace

void DivePlanEngine::SaveShownPlan() {
    const Dataset& p = plan();
    if (!ShowsARow(p) || p.state() == Dataset::State::Insert)
        return;
    event([&] { m_records.SavePlan(); });
}

bool DivePlanEngine::HasUnsavedEdit() const {
    const Dataset& p = plan();
    return ShowsARow(p) && p.state() == Dataset::State::Edit && p.modified();
}

bool DivePlanEngine::SaveBeforeLeaving() {
    return event([&] { m_records.SaveButton(); }) && !HasUnsavedEdit();
}

void DivePlanEngine::DropUnsavedEdit() {
    IgnoreDataFailure(QStringLiteral("Dive Plan -> Drop unsaved edit"), [&] {
        Dataset& p = plan();
        if (p.isOpen() && p.state() != Dataset::State::Browse)
            p.cancel();
    });
    emit stateChanged();
}

void DivePlanEngine::DeleteButton() {
    // Asked before the unit starts: no write lock is held while the question waits.
    if (m_context.ui.question(ListEditing::DeleteQuestion(), UiServices::QuestionIcon::Warning) != UiServices::Answer::Ok)
        return;
    event([&] {
        // The row that takes the deleted one's place is shown as it is stored, not with the
        // deleted plan's times and hints.
        if (m_records.DeleteConfirmed() && !m_state.newPlanDialogShown && !plan().isEmpty())
            afterMove();
    });
}

QList<int> DivePlanEngine::LogButton() {
    QList<int> logged;
    bool future = false;
    // A dive in the past is saved and logged in one unit. For one that ends in the future the
    // saves are committed first and the question is asked between units, so that no write lock
    // is held while it waits; declining keeps the saves, as it always did.
    const bool saved = event([&] {
        future = m_records.SaveBeforeLogging();
        if (!future)
            logged = m_records.LogConfirmed();
    });
    if (!saved || !future)
        return logged;
    if (m_context.ui.question(PlanTexts::LogFutureDiveQuestion) != UiServices::Answer::Ok)
        return logged;
    event([&] { logged = m_records.LogConfirmed(); });
    return logged;
}

bool DivePlanEngine::NewPlanButton() {
    bool dialog = false;
    event([&] { dialog = m_records.PlanNewDive(); });
    return dialog;
}

void DivePlanEngine::NewPlanDialogShowing() {
    event([&] { m_records.NewPlanDialogShowing(); });
}

void DivePlanEngine::NewPlanDialogDatePicked(const QDate& day) {
    event([&] { m_records.NewPlanDialogDatePicked(day); });
}

bool DivePlanEngine::NewPlanDialogSave() {
    bool closed = false;
    event([&] { closed = m_records.NewPlanDialogSave(); });
    return closed;
}

void DivePlanEngine::NewPlanDialogCancel() {
    event([&] {
        m_records.NewPlanDialogCancel();
        // Back on the plan that was current before New: its previous dives and hints again.
        if (!plan().isEmpty())
            afterMove();
    });
}
