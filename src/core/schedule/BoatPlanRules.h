#pragma once
#include "ReportDocument.h"
#include <QDate>
#include <QStringList>
#include <functional>

class TdtmMain;
class UiServices;

// What the boat plan dialog shows: the chosen day and the boats.
struct BoatPlanState {
    QDate chosenDay;
    QDate monthView;
    QStringList lstBoats;
    int selectedBoat = -1; // index in lstBoats, -1 for none
};

// The boat plan dialog without widgets: a day and a boat, then one print.
class BoatPlanEngine {
public:
    using RunReport = std::function<void(const ReportDocument&)>;

    BoatPlanEngine(TdtmMain& dm, UiServices& ui) : m_dm(dm), m_ui(ui) {}
    BoatPlanState& state() { return m_state; }

    // Each opening: today, every boat in list order, the first one selected.
    void Open(const QDate& today);
    void DaySelected(const QDate& day);
    // The plans of the boat on the chosen day go to `run` as the boat plan report; without any
    // (or without a boat) the warning "There are no divers for that boat on that date". The
    // query is closed afterwards in both cases. True when the report ran.
    bool Print(const QString& boat, const RunReport& run);

private:
    TdtmMain& m_dm;
    UiServices& m_ui;
    BoatPlanState m_state;
};
