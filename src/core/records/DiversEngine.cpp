/*
 * Drives the divers screen over the shared main store: it opens the diver list and its look-up
 * lists, follows the current diver through data-change handlers, and turns user actions into edits
 * and posts on the diver and holiday datasets. Whatever the screen shows lives in m_state and is
 * announced through stateChanged. The selected diver is shared with other screens through
 * SharedState, whose tracking is switched off during Open. DiversDataChange is the hub that the
 * diver, version and plan lists lead to.
 */
#include "DiversEngine.h"
#include "app/UnitOfWork.h"
#include "data/DataFailure.h"
#include "DiverNames.h"
#include "DiverRules.h"
#include "DiverTexts.h"
#include "app/SharedState.h"
#include "app/UiServices.h"
#include "base/Trace.h"
#include "data/DataError.h"
#include "data/Dataset.h"
#include "data/StoreValues.h"
#include "setup/ListEditing.h"
#include "store/MainDataModule.h"
#include "store/RDPDataModule.h"
#include <QImageReader>
#include "store/DeclaredNames.h"
#include <algorithm>

namespace {
constexpr FieldName kId = Fld::AutoDiverId;
constexpr FieldName kFirst = Fld::FirstName;
constexpr FieldName kLast = Fld::LastName;
constexpr FieldName kFull = Fld::FullName;

// Closing before opening makes a dataset that is already open re-read its rows with its current
// parameters.
void Reopen(Dataset& ds) {
    ds.close();
    ds.open();
}

// Look-up lists fail alone: a broken list leaves its box empty, not the screen closed.
template <typename F> void Quietly(F&& f) {
    IgnoreDataFailure(QStringLiteral("Divers -> Look-up list"), std::forward<F>(f));
}
} // namespace

DiversEngine::DiversEngine(TdtmMain& dm, SharedState& shared, UiServices& ui, QObject* parent)
    : QObject(parent), m_dm(dm), m_shared(shared), m_ui(ui) {
    divers().onDataChange(this, [this](const QString& field) {
        // Typing in a name box changes nothing this refresh shows but the name.
        static constexpr FieldName shown[] = {Fld::DOB, Fld::DiverImage, Fld::Specialities, Fld::Staff,
                                              Fld::DiveOrg, kFull};
        // An empty field name stands for a row change such as a move or a reopen and always
        // refreshes; a field edit refreshes only for the six listed fields.
        if (field.isEmpty() || std::any_of(std::begin(shown), std::end(shown), [&](FieldName n) { return field == n; }))
            DiversDataChange();
    });
    // The version list and the plan screen's diver list share the handler; it always reads
    // the diver row, and does nothing while that list is closed.
    for (const DatasetName other : {Qry::qryVersions, Qry::qryDiverPlan})
        if (m_dm.hasDataset(other))
            m_dm.ds(other).onDataChange(this,
                    [this](const QString& field) {
                        // Only row changes refresh; field edits in these lists do not.
                        if (field.isEmpty())
                            DiversDataChange();
                    });
    Dataset& org = m_dm.ds(Qry::qryDiveOrg);
    // Each row change of the organisation list reloads the level choices, including the moves that
    // followDiveOrg makes.
    org.onDataChange(this, [this](const QString& field) {
        if (field.isEmpty())
            DiveOrgDataChange();
    });
}

Dataset& DiversEngine::divers() const {
    return m_dm.ds(Qry::qryDivers);
}

Dataset& DiversEngine::holidays() const {
    return m_dm.ds(Qry::qryHoliday);
}

void DiversEngine::openDivers() {
    Dataset& q = divers();
    q.close();
    q.setParam(Prm::ActiveDiver, m_shared.activeDiversOnly);
    q.setParam(Prm::ShowStaff, m_shared.staffOnly);
    q.setParam(Prm::Filter, m_state.filter);
    q.setParam(Prm::MaxRows, ListRows);
    q.open();
    // Holding ListRows rows or more marks the list as capped, which lets walkToDiver narrow it by
    // last name.
    m_state.listCapped = q.recordCount() >= ListRows;
}

// Tests match on each loaded row and leaves the cursor on the first hit. When nothing matches and
// the list was capped, it narrows the list to lastName and walks again. That narrowing replaces
// m_state.filter, so the list the user sees stays filtered by that name.
bool DiversEngine::walkToDiver(const std::function<bool(const Dataset&)>& match, const QString& lastName) {
    Dataset& q = divers();
    const auto walk = [&] {
        for (q.first(); !q.eof(); q.next())
            if (match(q))
                return true;
        return false;
    };
    if (walk())
        return true;
    // Beyond the rows a long register loads: search by the last name and look again.
    if (!m_state.listCapped || lastName.isEmpty())
        return false;
    m_state.filter = lastName;
    openDivers();
    return walk();
}

// Tracking stays off while the lists open and the cursor walks, then comes back on before a single
// DiversDataChange, so only the final row is reported to SharedState.
void DiversEngine::Open() {
    m_shared.trackCurrentDiver = false;
    // The switches show the settings the list is opened with; another screen may have changed them.
    m_state.chkHideDivers = m_shared.activeDiversOnly;
    m_state.chkHideStaff = m_shared.staffOnly;
    Quietly([&] {
        Dataset& v = m_dm.ds(Qry::qryVerifyDiver);
        v.close();
        v.setParam(Prm::ActiveDiver, m_shared.activeDiversOnly);
        v.open();
    });
    Quietly([&] { Reopen(m_dm.ds(Qry::qryDiveOrg)); });
    Quietly([&] { openDivers(); });
    for (const DatasetName name : {Qry::qryInsureList, Qry::qryCountries, Qry::qryDiverMeasure})
        Quietly([&] { Reopen(m_dm.ds(name)); });
    Quietly([&] { Reopen(m_dm.rdp().ds(Qry::qryDiveTableOrg)); });

    Quietly([&] {
        Dataset& q = divers();
        const int id = m_shared.currentDiverId;
        const QString traceLine = QStringLiteral("Main -> Diver changed to ") + m_shared.currentDiverName +
                                  QLatin1Char(' ') + QString::number(id);
        QString lastName;
        // The current diver's last name is fetched by key so that walkToDiver can narrow a capped
        // list to it; with no id it stays empty and no narrowing happens.
        if (id > 0) {
            Dataset& one = m_dm.ds(Qry::qryDiverName);
            one.close();
            one.setParam(Prm::AutoDiverId, id);
            one.open();
            lastName = one.asString(kLast);
            one.close();
        }
        const bool found = walkToDiver(
            [&](const Dataset& d) {
                AddTrace(traceLine);
                return d.asInteger(kId) == id;
            },
            lastName);
        // Not found: the cursor goes back to the first row, and every loaded row's key and full
        // name are passed to SharedState::FindCurrentDiver.
        if (!found) {
            QVector<DiverEntry> list;
            for (q.first(); !q.eof(); q.next())
                list.push_back({q.asInteger(kId), q.asString(kFull)});
            q.first();
            m_shared.FindCurrentDiver(list);
        }
    });
    m_shared.trackCurrentDiver = true;
    DiversDataChange();
}

// The switches are copied into SharedState before the reopen, so other screens open with the same
// settings. A failed open leaves the list closed, and DiversDataChange then returns early.
void DiversEngine::RefreshDiverList() {
    AddTrace(QStringLiteral("Divers -> ReQuery Diver Information"));
    BusyCursor busy(m_ui);
    m_shared.activeDiversOnly = m_state.chkHideDivers;
    m_shared.staffOnly = m_state.chkHideStaff;
    try {
        openDivers();
    } catch (const DataError&) {
        // The list stays closed; the grid shows it empty.
    }
    emit stateChanged();
}

void DiversEngine::HideDiversClicked(bool checked) {
    m_state.chkHideDivers = checked;
    RefreshDiverList();
}

void DiversEngine::HideStaffClicked(bool checked) {
    AddTrace(QStringLiteral("Divers -> Hide Staff"));
    m_state.chkHideStaff = checked;
    if (checked)
        m_state.chkHideDivers = true; // staff are listed active or inactive, never both
    RefreshDiverList();
    m_ui.processEvents();
}

void DiversEngine::SearchChanged(const QString& text) {
    // Unchanged text returns at once, so a repeated signal for the same text does not re-run the
    // query.
    if (text == m_state.filter)
        return;
    m_state.filter = text;
    RefreshDiverList();
}

bool DiversEngine::NewDiver() {
    AddTrace(QStringLiteral("Divers -> New Diver"));
    // The new diver is an active customer, so the list that is re-run after the save holds it.
    m_state.chkHideDivers = true;
    m_state.chkHideStaff = false;
    m_state.filter.clear();
    RefreshDiverList();
    // The append runs on the list that was just reopened; if it fails, the method returns false
    // and leaves the age state untouched.
    try {
        divers().append();
    } catch (const DataError&) {
        return false;
    }
    // The "0" is replaced at once by AgeLabel's result for NewDiverBirthDate, which may be empty
    // with a reason.
    m_state.saveDiverAge = QStringLiteral("0");
    SaveDiverDateChanged(NewDiverBirthDate());
    emit stateChanged();
    return true;
}

void DiversEngine::SaveDiverDateChanged(const QDate& dob) {
    const DiverRules::Shown age = DiverRules::AgeLabel(dob, m_today());
    m_state.saveDiverAge = age.text;
    m_state.saveDiverAgeReason = age.reason;
    emit stateChanged();
}

bool DiversEngine::SaveNewDiver(const QString& firstName, const QString& lastName, const QDate& dob) {
    AddTrace(QStringLiteral("Save Diver -> Save"));
    if (firstName.isEmpty() || lastName.isEmpty() || !dob.isValid()) {
        m_ui.information(DiverTexts::AllFields);
        return false;
    }
    m_state.newFirstName = firstName;
    m_state.newLastName = lastName;
    Dataset& q = divers();
    // stored is false when run could not complete the edits, and SaveFailed is the message given
    // for that.
    UnitOfWork unit(m_dm.dbDatabase(), m_ui);
    const bool stored = unit.run(
        [&] {
        q.edit();
        q.setValue(kFirst, firstName);
        q.setValue(kLast, lastName);
        // The date of birth is stored as that date at midnight wall-clock time.
        q.setValue(Fld::DOB, StoreValues::WallClock(dob, QTime(0, 0)));
        // Every list of divers by name reads the full name, so the new diver has one at once.
        q.setValue(kFull, DiverNames::FullName(firstName, lastName));
        // A diver without these two would be in no list at all; the list re-run below is the
        // one of active customers.
        q.setValue(Fld::Active, true);
        q.setValue(Fld::Staff, false);
        q.post();
        },
        DiverTexts::SaveFailed);
    if (!stored)
        return false; // said once; the dialog stays open with the row unsaved
    // The list reopens with the filter that NewDiver cleared, and the cursor moves to the new row.
    // A failure here is traced and ignored, because the row is already stored.
    IgnoreDataFailure(QStringLiteral("Save Diver -> Walk to the new diver"), [&] {
        openDivers();
        m_state.newDiverFound = walkToDiver(
            [&](const Dataset& d) {
                // The match is by both names rather than by key, so when two divers share the same
                // names, the first one in list order is chosen.
                return d.asString(kFirst) == firstName && d.asString(kLast) == lastName;
            },
            lastName);
    });
    emit stateChanged();
    return true;
}

bool DiversEngine::PostDiverRecord(const QString& firstName, const QString& lastName) {
    AddTrace(QStringLiteral("Divers -> Save"));
    Dataset& q = divers();
    UnitOfWork unit(m_dm.dbDatabase(), m_ui);
    return unit.run(
        [&] {
            q.edit();
            // A failure to set the full name is ignored, so the rest of the edit still posts.
            IgnoreDataFailure(QStringLiteral("Divers -> Full name"),
                              [&] { q.setValue(kFull, DiverNames::FullName(firstName, lastName)); });
            q.post();
            unit.information(DiverTexts::Saved);
        },
        DiverTexts::SaveFailed);
}

bool DiversEngine::DeleteDiver() {
    Dataset& q = divers();
    // A closed or empty list, or an inactive diver, goes straight to a plain delete; an active
    // diver is offered to be made inactive instead.
    if (!q.isOpen() || q.isEmpty() || !q.asBoolean(Fld::Active))
        return ListEditing::DeleteRecord(q, m_ui);
    const ListEditing::InsteadOfDelete inactive{DiverTexts::MakeInactiveInstead,
                                                [](Dataset& d) { d.setValue(Fld::Active, false); },
                                                DiverTexts::Saved, DiverTexts::SaveFailed};
    // When no delete is reported, the row may have been made inactive instead; the check below
    // reloads the list only in that case, and only while inactive divers are hidden.
    if (ListEditing::DeleteRecord(q, m_ui, inactive))
        return true;
    // A diver made inactive leaves the list of active divers.
    if (q.isOpen() && !q.isEmpty() && q.state() == Dataset::State::Browse && !q.asBoolean(Fld::Active) &&
        m_state.chkHideDivers)
        RefreshDiverList();
    return false;
}

void DiversEngine::PictureChosen(const QString& path) {
    AddTrace(QStringLiteral("Divers -> Diver Picture Changed"));
    Dataset& q = divers();
    // Only the path's ending is checked here, and what is stored is the path itself, not the
    // picture.
    if (DiverRules::IsJpegPath(path)) {
        Quietly([&] {
            q.edit();
            q.setValue(Fld::DiverImage, path);
            q.post();
        });
        return;
    }
    // Refused: the picture already stored stays, and so does its path.
    m_ui.warning(DiverTexts::BadPicture);
    emit stateChanged();
}

void DiversEngine::CheckDepartureDate(const QDate& shownArrive, const QDate& shownDepart) {
    // The shown dates decide whether to warn, but the new departure is computed from the stored
    // arrival; a row with no stored arrival keeps its departure.
    if (!DiverRules::DepartureBeforeArrival(shownArrive, shownDepart))
        return;
    m_ui.warning(DiverTexts::DepartureWarning);
    Quietly([&] {
        Dataset& q = divers();
        const QDateTime arrive = q.asDateTime(Fld::FlyArrive);
        if (!arrive.isValid())
            return;
        q.edit();
        q.setValue(Fld::FlyDepart, DiverRules::CorrectedDeparture(arrive));
        q.post();
    });
}

void DiversEngine::SpecialitiesEdited(const QString& text) {
    const DiverRules::StarsShown stars = DiverRules::SpecialityStarsShown(text);
    m_state.stars = stars.stars;
    m_state.starsReason = stars.reason;
    emit stateChanged();
}

// A closed holiday list is first opened for the current diver, and the new row is tied to that
// diver by DiverId.
bool DiversEngine::NewHoliday() {
    AddTrace(QStringLiteral("Divers -> New Holiday"));
    try {
        Dataset& h = holidays();
        if (!h.isOpen())
            reopenHolidays();
        h.append();
        h.setValue(Fld::DiverId, divers().asInteger(kId));
    } catch (const DataError&) {
        return false;
    }
    return true;
}

void DiversEngine::SaveHoliday(const QString& description) {
    Quietly([&] {
        Dataset& h = holidays();
        h.edit();
        h.setValue(Fld::HolidayName, description); // an empty name is allowed
        h.post();
        // Reopening after the post shows the stored row; WalkToRow then moves the cursor to a row
        // with that name.
        Reopen(h);
        ListEditing::WalkToRow(h, {{Fld::HolidayName, description}});
    });
}

void DiversEngine::reopenHolidays() {
    Dataset& h = holidays();
    h.close();
    h.setParam(Prm::DiverId, divers().asInteger(kId));
    h.open();
}

void DiversEngine::showPicture() {
    // Starts from the fallback picture with the image visible; a stored path shorter than two
    // characters, or one that QImageReader cannot read, keeps the fallback.
    const QString fallback = m_dm.paths().noImagePath();
    m_state.picturePath = fallback;
    m_state.imgDiverVisible = true;
    const QString path = divers().asString(Fld::DiverImage);
    if (path.size() < 2)
        return;
    if (QImageReader(path).canRead())
        m_state.picturePath = path;
}

void DiversEngine::followDiveOrg() {
    // The organisation box shows the diver's organisation and so moves the list to it; the
    // level choices follow through that list's change handler.
    Dataset& org = m_dm.ds(Qry::qryDiveOrg);
    if (!org.isOpen())
        return;
    const QVariant key = divers().value(Fld::DiveOrg);
    // A null organisation matches no row and leaves the list where it was; otherwise the first row
    // whose OrganisationId equals the diver's key is taken.
    for (int r = 0; r < org.recordCount(); ++r)
        if (!key.isNull() && org.valueAt(r, Fld::OrganisationId).toInt() == key.toInt()) {
            org.moveTo(r);
            return;
        }
}

void DiversEngine::DiversDataChange() {
    Dataset& q = divers();
    // A closed list (every change of screen closes the store) has no diver to show.
    if (!q.isOpen())
        return;
    // While tracking is on, each row change reports the diver's key and full name; a row whose key
    // cannot be read reports 0 with an empty name.
    if (m_shared.trackCurrentDiver) {
        try {
            const int id = q.asInteger(kId);
            const QString name = q.asString(kFull);
            m_shared.trackDiver(id, name);
            AddTrace(QStringLiteral("Data -> Diver changed to ") + name + QLatin1Char(' ') +
                     QString::number(id));
        } catch (const DataError&) {
            m_shared.trackDiver(0, QString());
        }
    }
    const QDateTime dob = q.asDateTime(Fld::DOB);
    // An invalid stored date of birth is passed as an invalid date, which gives an empty label
    // with its reason.
    const DiverRules::Shown age = DiverRules::AgeLabel(dob.isValid() ? dob.date() : QDate(), m_today());
    m_state.lblAge = age.text;
    m_state.lblAgeReason = age.reason;
    Quietly([&] { showPicture(); });
    const DiverRules::StarsShown stars = DiverRules::SpecialityStarsShown(q.asString(Fld::Specialities));
    m_state.stars = stars.stars;
    m_state.starsReason = stars.reason;
    m_state.lblDepartVisible = !q.asBoolean(Fld::Staff);
    Quietly([&] {
        const int id = q.asInteger(kId);
        Dataset& h = holidays();
        // Holidays are re-read when the list is closed, when it was opened for another diver, or
        // when it is only browsing; a holiday row being edited for the same diver is kept.
        if (!h.isOpen() || h.param(Prm::DiverId).toInt() != id ||
            h.state() == Dataset::State::Browse)
            reopenHolidays();
    });
    Quietly([&] { followDiveOrg(); });
    emit stateChanged();
}

void DiversEngine::DiveOrgDataChange() {
    Dataset& org = m_dm.ds(Qry::qryDiveOrg);
    if (!org.isOpen())
        return; // the store is closing; nothing to follow
    Quietly([&] {
        Dataset& levels = m_dm.ds(Qry::qryDiverLevel);
        levels.close();
        // The levels follow whichever organisation row the list now sits on.
        levels.setParam(Prm::DiveOrg, org.value(Fld::OrganisationId));
        levels.open();
    });
}
