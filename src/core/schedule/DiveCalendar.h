#pragma once
#include "DayPlan.h"
#include <QHash>
#include <QImage>
#include <QLocale>
#include <QObject>
#include <QStringList>

class Dataset;
class TdtmMain;

// What the calendar screen shows besides its bound edits. Names follow the screen's controls.
struct DiveCalState {
    QStringList cmbBoats;
    QString boatName;            // the chosen boat; empty while none is chosen
    QDate plannedDate;           // the day last picked in the month view
    QDate plannerDay;            // the day the planner shows
    QDate monthView;             // the day the month view is on
    QList<DayPlanItem> items;    // the planner's items, key PlanId, text the diver's name
    int selectedPlanId = 0;      // the item whose plan is the current calendar row
    bool detailsVisible = false; // the four edits with their labels, imgDiver and btnPrint
    QImage diverPicture;         // the current row's picture, or the placeholder
};

// The dive calendar without widgets: one boat, one day, read only. The plans of the day are the
// rows of qryCalendarDay; the current row is the selected item's plan.
class DiveCalEngine : public QObject {
    Q_OBJECT
public:
    explicit DiveCalEngine(TdtmMain& dm, QObject* parent = nullptr);

    const DiveCalState& state() const { return m_state; }
    Dataset& calendar() const;

    // The opening's own steps: today in the planner and the month view, the boat list refilled
    // and no boat chosen. No plans are read until a boat is chosen.
    void Open(const QDate& today);
    void BoatChanged(const QString& boat);
    void DaySelected(const QDate& day);
    // A click on an item: its plan becomes the current row.
    void SelectItem(int planId);

    // The print step's header line, for the day shown and the chosen boat.
    QString PrintHeader(const QLocale& locale = QLocale::system()) const;
    // The picture the zoom window is to show.
    QImage ZoomPicture() const;

signals:
    void stateChanged();

private:
    void CheckCalendar();
    void CheckCalendarItems();
    void calendarDataChanged();

    TdtmMain& m_dm;
    DiveCalState m_state;
    QHash<int, int> m_rowOfPlan; // PlanId -> row of the calendar dataset
};
