#pragma once
#include "schedule/BoatPlanRules.h"
#include <QDialog>

class QCalendarWidget;
class QListWidget;
class QPushButton;
class UiServices;

// TfrmBoatPlan: the day and the boat of a boat plan, then one print; the dialog then closes.
class TfrmBoatPlan : public QDialog {
    Q_OBJECT
public:
    TfrmBoatPlan(TdtmMain& dm, UiServices& ui, QWidget* parent = nullptr);

    // Each opening: today and the first boat; the caller then shows the dialog modally.
    void Prepare();
    BoatPlanEngine& engine() { return m_engine; }
    // Where the report goes; the default is the report output with its setup dialog.
    void setReportRunner(BoatPlanEngine::RunReport run) { m_run = std::move(run); }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void render();
    void onPrint();

    BoatPlanEngine m_engine;
    QCalendarWidget* calPlannedDate;
    QListWidget* lstBoats;
    QPushButton* btnPrint;
    BoatPlanEngine::RunReport m_run;
    bool m_rendering = false;
};
