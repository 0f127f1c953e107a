/*
 * Drives the equipment screen without widgets: it fills the diver chooser through DiverPage, turns
 * a chosen diver into an id, opens that diver's lists in qryEquipment and recomputes the
 * recommended ballast through Ballast::CalcBallastWeight whenever the current list moves or
 * changes. Everything the screen shows lives in m_state, and each change is announced with
 * stateChanged. The opening calls OpenLists before SelectCurrentDiver. A diver without lists gets
 * a new row and the add-equipment dialog, whose save or close settles that row. selectedDiverId,
 * set by GetEquipment, is what both saves write into DiverId.
 */
#include "EquipmentEngine.h"
#include "app/UnitOfWork.h"
#include "data/DataFailure.h"
#include "EquipmentTexts.h"
#include "DiverPage.h"
#include "app/SharedState.h"
#include "app/UiServices.h"
#include "base/Trace.h"
#include "data/DataError.h"
#include "data/Dataset.h"
#include "setup/ListEditing.h"
#include "store/DeclaredNames.h"
#include "store/MainDataModule.h"

using namespace EquipmentTexts;

// m_equipment is bound once to the module's qryEquipment, so every method here reads and posts
// that one dataset.
EquipmentEngine::EquipmentEngine(TdtmMain& dm, SharedState& shared, UiServices& ui, QObject* parent)
    : QObject(parent), m_dm(dm), m_shared(shared), m_ui(ui),
      m_equipment(dm.ds(Qry::qryEquipment)) {
    // dtsEquipmentDataChange: any move or field change of the current list recomputes.
    m_equipment.onDataChange(this, [this](const QString&) { CalcBallastWeight(); });
}

void EquipmentEngine::OpenLists() {
    for (const DatasetName name :
         {Qry::qryMasks, Qry::qryReg, Qry::qryFins, Qry::qrySnorkel, Qry::qryWetsuit, Qry::qryBCD, Qry::qryCylinder,
          Qry::qryComputer, Qry::qryDrysuit, Qry::qrySizes, Qry::qryWetSuitTypes, Qry::qryDrySuitTypes}) {
        Dataset& q = m_dm.ds(name);
        // Closing before opening makes each look-up list reread the store instead of keeping rows
        // from an earlier opening.
        q.close();
        q.open();
    }
    LoadDiverList();
}

QVector<DiverEntry> EquipmentEngine::DiversMatching(const QString& filter) {
    // The chooser page and the typed matches both come from this one search: it reads the shared
    // active-only switch, returns at most DiverPageRows names and gets TraceListRowSkipped as the
    // trace for rows it skips.
    return DiverPage::Find(m_dm, m_shared.activeDiversOnly, filter, TraceListRowSkipped, DiverPageRows);
}

void EquipmentEngine::LoadDiverList() {
    AddTrace(TraceLoadList);
    BusyCursor busy(m_ui);
    // After a reload no diver is chosen, so the shown text is cleared and the controls are
    // disabled.
    m_state.diverText.clear();
    EnableEquipmentControls(false);
    // This must come before the search, because DiversMatching reads the shared switch rather than
    // chkHideDivers.
    m_shared.activeDiversOnly = m_state.chkHideDivers;
    // An empty filter gives the first page of the chosen list.
    m_state.cmbDiver = DiversMatching(QString());
    m_state.diverMatches.clear();
    emit stateChanged();
}

void EquipmentEngine::HideDiversClicked(bool activeOnly) {
    m_state.chkHideDivers = activeOnly;
    LoadDiverList();
}

void EquipmentEngine::SearchDivers(const QString& typed) {
    m_state.diverText = typed;
    // Only the matches change here; the chosen diver and its list stay as they are until
    // ChooseDiver or ChooseDiverByName.
    m_state.diverMatches = DiversMatching(typed);
    emit stateChanged();
}

void EquipmentEngine::SelectCurrentDiver() {
    try {
        const QString name = m_shared.currentDiverName;
        // An empty shared name skips the search and goes straight to the fallback.
        const QVector<DiverEntry> exact = name.isEmpty() ? QVector<DiverEntry>() : DiversMatching(name);
        // Only the first match counts: when it carries a different name, the fallback runs even if
        // the exact name appears later in the page.
        if (!exact.isEmpty() && exact.first().name == name) {
            m_state.diverText = name;
            emit stateChanged();
            // The found id is passed on, so GetEquipment skips the name lookup.
            LoadDiversEquipment(exact.first().id);
            return;
        }
        // Not in this list: the first diver of the list becomes current, nothing is chosen.
        m_shared.FindCurrentDiver(m_state.cmbDiver);
    } catch (const DataError&) {
        // The opening goes on with nothing chosen.
    }
}

void EquipmentEngine::ChooseDiver(DiverEntry diver) {
    m_state.diverText = diver.name;
    // Clearing the matches closes the suggestion list once a diver is picked.
    m_state.diverMatches.clear();
    emit stateChanged();
    // A diver without a name cannot be told apart from the others: it is looked up by its
    // (empty) name like a typed one, which finds nobody.
    LoadDiversEquipment(diver.name.isEmpty() ? std::nullopt : std::optional<int>(diver.id));
}

void EquipmentEngine::ChooseDiverByName(const QString& name) {
    m_state.diverText = name;
    m_state.diverMatches.clear();
    emit stateChanged();
    // Without an id, GetEquipment looks the diver up by diverText through qryGetDiverId.
    LoadDiversEquipment(std::nullopt);
}

void EquipmentEngine::LoadDiversEquipment(std::optional<int> knownId) {
    AddTrace(TraceLoadEquipment);
    GetEquipment(knownId);
    // After a failed lookup the list is closed, so this call returns without touching the labels.
    CalcBallastWeight();
}

void EquipmentEngine::GetEquipment(std::optional<int> knownId) {
    AddTrace(TraceGetEquipment);
    try {
        int id = 0;
        if (knownId) {
            id = *knownId;
        } else {
            // Throwing here reaches the catch below, which closes the list, disables the controls
            // and warns.
            if (m_state.diverText.isEmpty())
                throw DataError(QStringLiteral("A diver without a name cannot be chosen"));
            Dataset& q = m_dm.ds(Qry::qryGetDiverId);
            q.close();
            q.setParam(Prm::DiverName, m_state.diverText);
            q.open();
            // Closing before the emptiness check means an unknown name leaves nothing of the
            // previous diver's list shown.
            m_equipment.close();
            if (q.isEmpty())
                throw DataError(QStringLiteral("No diver is named '%1'").arg(m_state.diverText));
            // When several divers share the name, the current row of the lookup decides the id.
            id = q.asInteger(Fld::AutoDiverId);
        }
        // Closed again for the known-id path, so the parameter is never changed on an open list.
        m_equipment.close();
        m_state.selectedDiverId = id;
        // Only a true return is traced, as the trace text followed by the name, a space and the
        // id, for example "... Diver changed to <name> 12".
        if (m_shared.trackDiver(id, m_state.diverText))
            AddTrace(TraceDiverChanged + m_state.diverText + QLatin1Char(' ') + QString::number(id));

        m_equipment.setParam(Prm::DiverId, id);
        m_equipment.open();
        // A diver without lists starts with the controls disabled; SaveNewEquipment enables them
        // once the new row is saved.
        if (m_equipment.isEmpty()) {
            EnableEquipmentControls(false);
            NewEquipment();
        } else {
            EnableEquipmentControls(true);
        }
    } catch (const DataError&) {
        // Whatever was shown before belongs to another diver: nothing stays editable.
        m_equipment.close();
        EnableEquipmentControls(false);
        m_ui.warning(CannotShow);
    }
}

void EquipmentEngine::EnableEquipmentControls(bool enable) {
    AddTrace(TraceEnable);
    // Only the state changes here; the screen applies it when stateChanged arrives.
    m_state.controlsEnabled = enable;
    emit stateChanged();
}

void EquipmentEngine::NewEquipment() {
    AddTrace(TraceNew);
    try {
        m_equipment.append();
    } catch (const DataError&) {
        return; // no diver's lists are open: there is nothing to add to
    }
    // This flag is what SaveDialogClosed checks before it drops the new row.
    m_state.saveDialogShown = true;
    emit stateChanged();
}

bool EquipmentEngine::SaveNewEquipment(const QString& name) {
    AddTrace(TraceDialogSave);
    try {
        ListEditing::NewRowSave save;
        // The typed name is the key text SaveNewRow gives the new row.
        save.keys << ListEditing::KeyText{Fld::EquipmentName, name};
        // The id is copied into both lambdas, so the row and the reread use the diver chosen when
        // the save began.
        const int diver = m_state.selectedDiverId;
        save.fillExtras = [diver](Dataset& ds) { ds.setValue(Fld::DiverId, diver); };
        // After the post the list is reopened for the same diver, so the saved row is read back
        // from the store.
        save.rerun = [diver](Dataset& ds) {
            ds.close();
            ds.setParam(Prm::DiverId, diver);
            ds.open();
        };
        ListEditing::SaveNewRow(m_equipment, save);
        // The controls are enabled even when the diver had no lists before this save.
        EnableEquipmentControls(true);
    } catch (const DataError&) {
        return false; // the dialog stays open with the row unsaved
    }
    // Cleared only after a successful save, so a later SaveDialogClosed leaves the saved row
    // alone.
    m_state.saveDialogShown = false;
    emit stateChanged();
    return true;
}

void EquipmentEngine::SaveDialogClosed() {
    // After a successful save the flag is already false, so the posted row is never cancelled.
    if (!m_state.saveDialogShown)
        return;
    m_state.saveDialogShown = false;
    // Only an unposted insert is dropped, for example when the dialog closes after a failed save.
    if (m_equipment.state() == Dataset::State::Insert)
        m_equipment.cancel();
    emit stateChanged();
}

void EquipmentEngine::Save() {
    AddTrace(TraceSave);
    // The edit, the DiverId write and the post run as one unit on the main database, with
    // SaveFailed as the text given for a failure.
    UnitOfWork unit(m_dm.dbDatabase(), m_ui);
    unit.run(
        [&] {
            m_equipment.edit();
            // DiverId is rewritten at every save, so the row stays with the diver shown.
            m_equipment.setValue(Fld::DiverId, m_state.selectedDiverId);
            m_equipment.post();
            unit.information(Saved);
        },
        EquipmentTexts::SaveFailed);
}

bool EquipmentEngine::Print(const std::function<void(int equipmentId)>& output) {
    AddTrace(TracePrint);
    // Without a list shown, or when the report's rows cannot be read, the user hears that it
    // cannot be printed rather than getting an empty report. Anything else is a fault.
    if (m_equipment.recNo() < 0) {
        m_ui.error(CannotPrint);
        return false;
    }
    try {
        // The report gets the current row's EquipmentId.
        output(m_equipment.asInteger(Fld::EquipmentId));
        return true;
    } catch (const DataError&) {
        m_ui.error(CannotPrint);
        return false;
    }
}

std::optional<Ballast::SuitFigures> EquipmentEngine::SuitRow(DatasetName query, ParamName param,
                                                             const QVariant& typeId, FieldName percent,
                                                             FieldName additional) {
    // Reads one suit type's figures; no row gives nullopt, and a null field keeps the SuitFigures
    // default.
    Dataset& q = m_dm.ds(query);
    // Closed first so the new type parameter is applied on the next open.
    q.close();
    q.setParam(param, typeId);
    q.open();
    if (q.isEmpty())
        return std::nullopt;
    Ballast::SuitFigures f;
    if (!q.isNull(percent))
        f.percent = q.asInteger(percent);
    if (!q.isNull(additional))
        f.additional = q.asInteger(additional);
    return f;
}

void EquipmentEngine::CalcBallastWeight() {
    AddTrace(TraceCalc);
    try {
        const Dataset& e = m_equipment;
        if (!e.isOpen() || e.recNo() < 0)
            return; // no list to read: the labels keep what they show
        Ballast::Input in;
        // The body weight goes on as text, so reading it as a number is up to Ballast.
        in.bodyWeight = e.asString(Fld::BodyWeight);
        in.wetsuit = e.asBoolean(Fld::Wetsuit);
        in.drysuit = e.asBoolean(Fld::DrySuit);
        in.heavyGarments = e.asBoolean(Fld::HeavyUnderGarments);
        in.freshWater = e.asBoolean(Fld::SaltWater);
        in.weightType = e.asString(Fld::WeightType);
        // The suit rows are read only for the one suit that counts.
        if (in.wetsuit && !in.drysuit)
            in.wetsuitType = SuitRow(Qry::qryWetSuitPPB, Prm::WetSuitType, e.value(Fld::WetsuitType),
                                     Fld::WetSuitPerc, Fld::WetSuitAdditional);
        // With both suits ticked neither row is read, and Ballast reports BothSuits, which is
        // traced below.
        if (in.drysuit && !in.wetsuit)
            in.drysuitType = SuitRow(Qry::qryDrySuitPPB, Prm::DrySuitType, e.value(Fld::DrySuitType),
                                     Fld::DrySuitPerc, Fld::DrySuitAdditional);
        const Ballast::Result r = Ballast::CalcBallastWeight(in);
        if (r.outcome == Ballast::Outcome::BothSuits)
            AddTrace(TraceBothSuits);
        // Where no weight can be recommended the label is emptied with the reason: the weight
        // of the list shown before must not pass for this one's.
        m_state.lblSuggestWeight = r.suggestWeight;
        m_state.lblSuggestWeightReason = r.reason;
        m_state.lblDiveWeight = r.diveWeightCaption;
        emit stateChanged();
    } catch (const DataError& e) {
        // A read failure is traced and the label is emptied with UnreadableReason, so the previous
        // list's weight is not left showing.
        IgnoreCaught(TraceCalc, e);
        m_state.lblSuggestWeight.clear();
        m_state.lblSuggestWeightReason = Ballast::UnreadableReason();
        emit stateChanged();
    }
}
