// The boat plan dialog: the day and the boat chosen, the plans printed or the warning given.
#include "BoatPlanRules.h"
#include "ReportTexts.h"
#include "Reports.h"
#include "ScheduleTexts.h"
#include "app/UiServices.h"
#include "base/Trace.h"
#include "store/MainDataModule.h"
#include "store/DeclaredNames.h"

void BoatPlanEngine::Open(const QDate& today) {
    m_state.monthView = today;
    m_state.chosenDay = today;
    m_state.lstBoats.clear();
    Dataset& boats = m_dm.ds(Qry::qryBoatList);
    boats.close();
    boats.open();
    for (boats.first(); !boats.eof(); boats.next())
        m_state.lstBoats << boats.asString(Fld::Description);
    boats.close();
    m_state.selectedBoat = m_state.lstBoats.isEmpty() ? -1 : 0;
}

void BoatPlanEngine::DaySelected(const QDate& day) {
    AddTrace(ScheduleTexts::Trace::BoatPlanDay);
    m_state.chosenDay = day;
    m_state.monthView = day;
}

bool BoatPlanEngine::Print(const QString& boat, const RunReport& run) {
    AddTrace(ScheduleTexts::Trace::BoatPlanPrint);
    Dataset& plan = m_dm.ds(Qry::qryBoatPlan);
    struct CloseAfter {
        Dataset& ds;
        ~CloseAfter() { ds.close(); }
    } closeAfter{plan};
    // Without a boat to choose there is nobody to list: the same warning as an empty day.
    if (boat.isEmpty() || OpenBoatPlan(m_dm, boat, m_state.chosenDay).isEmpty()) {
        m_ui.warning(ReportTexts::NoBoatPlanDivers);
        return false;
    }
    run(BoatPlanReportFromOpen(m_dm, m_state.chosenDay));
    return true;
}
