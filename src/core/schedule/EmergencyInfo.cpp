// The emergency screen: one diver's dives of a day, their warnings and the incident notes.
#include "EmergencyInfo.h"
#include "data/DataFailure.h"
#include "NameOrder.h"
#include "Reports.h"
#include "ScheduleTexts.h"
#include "app/UiServices.h"
#include "base/Trace.h"
#include "data/Dataset.h"
#include "schedule/DivePhotos.h"
#include "store/MainDataModule.h"
#include "store/DeclaredNames.h"

namespace T = ScheduleTexts::Trace;

namespace {
constexpr FieldName kIncident = Fld::Incident;

// Names and warnings in the order of the user's language.
void sortAlphabetically(QStringList& list) {
    SortNames(list);
}
} // namespace

// A change notification without a field name re-reads the picture and the warnings for the current
// row; one that names a field is ignored.
EmergencyEngine::EmergencyEngine(TdtmMain& dm, UiServices& ui, QObject* parent)
    : QObject(parent), m_dm(dm), m_ui(ui) {
    emergency().onDataChange(this, [this](const QString& field) {
        if (field.isEmpty())
            emergencyDataChanged();
    });
    // Every change of screen closes the main store, and a close drops an unsaved row: the notes
    // are written first.
    connect(&m_dm.dbDatabase(), &Connection::closing, this, [this] { PostIncident(); });
}

Dataset& EmergencyEngine::emergency() const {
    return m_dm.ds(Qry::qryEmergency);
}

QString EmergencyEngine::Open(const QDate& today) {
    m_state.chosenDay = today;
    m_state.monthView = today;
    m_state.lstDivers.clear();
    Dataset& divers = m_dm.ds(Qry::qryDiverList);
    divers.close();
    // Only active divers are listed, as qryEmergency itself matches only Active = 1.
    divers.setParam(Prm::ActiveDiver, true);
    divers.open();
    for (int row = 0; row < divers.recordCount(); ++row)
        m_state.lstDivers << divers.valueAt(row, Fld::DiverName).toString();
    divers.close();
    sortAlphabetically(m_state.lstDivers);

    Dataset& info = m_dm.ds(Qry::qryEmergencyInfo);
    info.close();
    info.open();
    // The instructions and the numbers come from the row that is current once qryEmergencyInfo
    // opens.
    m_state.memInstructions = info.asString(Fld::EmergencyInfo);
    // A number that is not set is left out rather than shown as an empty gap.
    QStringList numbers;
    // For example, numbers "A", "" and "C" give "A - C"; with none set, the label is empty.
    for (const FieldName f : {Fld::EmergencyTel1, Fld::EmergencyTel2, Fld::EmergencyTel3}) {
        const QString n = info.asString(f);
        if (!n.isEmpty())
            numbers << n;
    }
    emit stateChanged();
    return numbers.join(QStringLiteral(" - "));
}

void EmergencyEngine::DaySelected(const QDate& day) {
    AddTrace(T::EmergencyDay);
    m_state.chosenDay = day;
    m_state.monthView = day;
    emit stateChanged();
}

void EmergencyEngine::DiverClicked(const QString& diverName) {
    AddTrace(T::EmergencyDiver);
    // The shown dive's notes are written before the dataset is read again for another diver.
    PostIncident();
    try {
        // The plans are read for chosenDay, the day DaySelected last remembered.
        Dataset& e = OpenEmergency(m_dm, diverName, m_state.chosenDay);
        if (!e.isEmpty())
            e.first();
    } catch (const DataError& e) {
        // A failing query leaves the screen empty; nothing is said.
        IgnoreCaught(QStringLiteral("Emergency -> Diver"), e);
    }
    emit stateChanged();
}

bool EmergencyEngine::PostIncident() {
    Dataset& e = emergency();
    // Only a row in edit state can hold unsaved notes; otherwise there is nothing to write, and
    // that counts as success.
    if (e.state() != Dataset::State::Edit)
        return true;
    try {
        // An unchanged edit is cancelled, so the dataset leaves edit state without a write.
        if (e.modified())
            e.post();
        else
            e.cancel();
        return true;
    } catch (const DataError& ex) {
        // The store's message is appended to the shown error.
        m_ui.error(ScheduleTexts::IncidentNotSaved + ex.message());
        return false;
    }
}

void EmergencyEngine::emergencyDataChanged() {
    Dataset& e = emergency();
    if (!e.isOpen())
        return;
    AddTrace(T::EmergencyDataChanged);
    QImage picture;
    try {
        // With no current row the path is empty, so the placeholder is shown.
        const QString path = e.recNo() < 0 ? QString() : e.asString(Fld::DiverImage);
        if (path.size() >= 2)
            picture = LoadPicture(path);
    } catch (const DataError& e) {
        IgnoreCaught(QStringLiteral("Emergency -> Diver picture"), e);
    }
    if (picture.isNull())
        picture = LoadPicture(m_dm.paths().noImagePath());
    m_state.diverPicture = picture;
    // The picture is shown after every read, even when no dive was found.
    m_state.imgDiverVisible = true;

    m_state.lstWarnings.clear();
    try {
        Dataset& w = m_dm.ds(Qry::qryWarnings);
        w.close();
        // With no current row, PlanId is passed as a null value.
        w.setParam(Prm::PlanId, e.recNo() < 0 ? QVariant() : e.value(Fld::PlanId));
        w.open();
        for (int row = 0; row < w.recordCount(); ++row)
            m_state.lstWarnings << w.valueAt(row, Fld::WarningText).toString();
        // Warnings are sorted in the same order as the diver names.
        sortAlphabetically(m_state.lstWarnings);
    } catch (const DataError& e) {
        IgnoreCaught(QStringLiteral("Emergency -> Warnings"), e);
    }
    emit stateChanged();
}

ReportDocument EmergencyEngine::QuickPrintReport() {
    AddTrace(T::EmergencyPrint);
    // Unsaved notes are written first; if that save fails, the failure is reported but the report
    // is still built.
    PostIncident();
    return EmergencyReportFromCurrent(m_dm);
}
