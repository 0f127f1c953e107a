// The dive calendar: which plans of a boat a day holds, the selected one and its picture.
#include "DiveCalendar.h"
#include "data/DataFailure.h"
#include "ScheduleTexts.h"
#include "base/Trace.h"
#include "data/Dataset.h"
#include "data/StoreValues.h"
#include "schedule/DivePhotos.h"
#include "store/MainDataModule.h"
#include "store/DeclaredNames.h"

namespace T = ScheduleTexts::Trace;

// Only a change notification whose field name is empty reloads the picture; one that names a field
// is ignored.
DiveCalEngine::DiveCalEngine(TdtmMain& dm, QObject* parent) : QObject(parent), m_dm(dm) {
    calendar().onDataChange(this, [this](const QString& field) {
        if (field.isEmpty())
            calendarDataChanged();
    });
}

Dataset& DiveCalEngine::calendar() const {
    return m_dm.ds(Qry::qryCalendarDay);
}

void DiveCalEngine::Open(const QDate& today) {
    m_state.plannerDay = today;
    m_state.plannedDate = today;
    // Rebuilds the items for today from the calendar dataset as it stands; a closed dataset yields
    // no items and hides the details.
    CheckCalendarItems();
    m_state.monthView = today;
    m_state.cmbBoats.clear();
    Dataset& boats = m_dm.ds(Qry::qryBoatList);
    boats.close();
    boats.open();
    for (boats.first(); !boats.eof(); boats.next())
        m_state.cmbBoats << boats.asString(Fld::Description);
    // With the name empty, CheckCalendar closes the calendar and returns early, so no plans are
    // read until BoatChanged gives a boat.
    m_state.boatName.clear();
    emit stateChanged();
}

void DiveCalEngine::BoatChanged(const QString& boat) {
    AddTrace(T::BoatChange);
    m_state.boatName = boat;
    // Reads the chosen boat's plans for plannerDay; CheckCalendar also turns them into items.
    CheckCalendar();
    emit stateChanged();
}

void DiveCalEngine::DaySelected(const QDate& day) {
    // The day is taken before the plans are read, as they are read for that day only.
    m_state.plannedDate = day;
    m_state.plannerDay = day;
    m_state.monthView = day;
    CheckCalendar();
    // When no boat is chosen, CheckCalendar returns before its own item pass; this pass then
    // rebuilds the items from the closed dataset, so the planner empties instead of keeping the
    // previous day's items.
    CheckCalendarItems();
    emit stateChanged();
}

void DiveCalEngine::CheckCalendar() {
    AddTrace(T::CheckCalendar);
    Dataset& cal = calendar();
    try {
        // Closing first drops the previous boat's or day's rows, even when no new read follows.
        cal.close();
        if (m_state.boatName.isEmpty())
            return; // no boat chosen: nothing is read
        const QDate& day = m_state.plannerDay;
        cal.setParam(Prm::BoatName, m_state.boatName);
        // EarliestIn starts a day before PlanDateA: for day D the window values are D-1 00:00, D
        // 00:00 and D+1 00:00.
        cal.setParam(Prm::EarliestIn, StoreValues::WallClock(day.addDays(-1), QTime(0, 0)));
        cal.setParam(Prm::PlanDateA, StoreValues::WallClock(day, QTime(0, 0)));
        cal.setParam(Prm::PlanDateB, StoreValues::WallClock(day.addDays(1), QTime(0, 0)));
        cal.open();
        CheckCalendarItems();
    } catch (const DataError& e) {
        // A failing query ends the step; the planner keeps what it showed.
        IgnoreCaught(QStringLiteral("Calendar -> Check Calendar"), e);
    }
}

void DiveCalEngine::CheckCalendarItems() {
    AddTrace(T::CheckCalendarItems);
    Dataset& cal = calendar();
    m_state.items.clear();
    m_rowOfPlan.clear();
    if (cal.isOpen()) {
        for (int row = 0; row < cal.recordCount(); ++row) {
            DayPlanItem item;
            item.key = cal.valueAt(row, Fld::PlanId).toInt();
            item.start = cal.valueAt(row, Fld::TimeIn).toDateTime();
            item.end = cal.valueAt(row, Fld::TimeOut).toDateTime();
            item.text = cal.valueAt(row, Fld::DiverName).toString();
            // Rows whose span misses plannerDay are dropped here and get no entry in m_rowOfPlan,
            // so they cannot be selected; two kept rows with one PlanId leave the later row in the
            // map.
            if (!ItemOnDay(item, m_state.plannerDay))
                continue;
            m_state.items << item;
            m_rowOfPlan.insert(item.key, row);
        }
    }
    // LayOutLanes keeps the list order, so the first item below is still the first kept row.
    LayOutLanes(m_state.items);
    m_state.detailsVisible = !m_state.items.isEmpty();
    // With items, the first is selected, which moves the cursor to its row and loads its picture;
    // without items, no plan is selected.
    if (m_state.detailsVisible)
        SelectItem(m_state.items.first().key);
    else
        m_state.selectedPlanId = 0;
}

void DiveCalEngine::SelectItem(int planId) {
    // An unknown key is ignored.
    const auto row = m_rowOfPlan.constFind(planId);
    if (row == m_rowOfPlan.constEnd())
        return;
    Dataset& cal = calendar();
    // When the plan is already both selected and on the current row, nothing moves and no signal
    // is sent.
    if (cal.recNo() == *row && m_state.selectedPlanId == planId)
        return;
    m_state.selectedPlanId = planId;
    cal.moveTo(*row); // the data-change handler loads the picture
    emit stateChanged();
}

void DiveCalEngine::calendarDataChanged() {
    Dataset& cal = calendar();
    // A closed dataset, or one with no current row, has no picture to load; the previous picture
    // stays.
    if (!cal.isOpen() || cal.recNo() < 0)
        return;
    AddTrace(T::CalendarDataChanged);
    QImage picture;
    try {
        const QString path = cal.asString(Fld::DiverImage);
        // Paths shorter than two characters are not tried; such a path, an unreadable file or a
        // DataError all end in the placeholder from noImagePath.
        if (path.size() >= 2)
            picture = LoadPicture(path);
    } catch (const DataError& e) {
        IgnoreCaught(QStringLiteral("Calendar -> Diver picture"), e);
    }
    if (picture.isNull())
        picture = LoadPicture(m_dm.paths().noImagePath());
    m_state.diverPicture = picture;
}

QString DiveCalEngine::PrintHeader(const QLocale& locale) const {
    AddTrace(T::CalendarPrint);
    // The day is written in the locale's short date format.
    return ScheduleTexts::CalendarPrintHeader(locale.toString(m_state.plannerDay, QLocale::ShortFormat),
                                              m_state.boatName);
}

QImage DiveCalEngine::ZoomPicture() const {
    AddTrace(T::CalendarZoom);
    return m_state.diverPicture;
}
