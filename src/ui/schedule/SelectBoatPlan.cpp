/*
 * A modal dialog to pick a day and a boat, then print that boat plan once. BoatPlanEngine holds
 * the rules and the state. The calendar feeds it the chosen day, and render copies its state back
 * into the calendar and the boat list. Print hands the report to m_run, which by default runs the
 * report output with its setup dialog. Prepare must run before each showing.
 */
#include "SelectBoatPlan.h"
#include "ReportOutput.h"
#include "ScheduleWindows.h"
#include "base/Trace.h"
#include "schedule/ScheduleTexts.h"
#include "widgets/BuddyLabel.h"
#include <QCalendarWidget>
#include <QGridLayout>
#include <QListWidget>
#include <QPushButton>

TfrmBoatPlan::TfrmBoatPlan(TdtmMain& dm, UiServices& ui, QWidget* parent)
    : QDialog(parent), m_engine(dm, ui) {
    AddTrace(ScheduleTexts::Trace::BoatPlanCreation);
    setObjectName(QStringLiteral("frmBoatPlan"));
    setWindowTitle(ScheduleTexts::BoatPlanCaption);
    // Only the close box.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);
    TakeWindowColour(this);
    setStyleSheet(QStringLiteral("QLabel { color: white; }"));

    calPlannedDate = new QCalendarWidget(this);
    calPlannedDate->setObjectName(QStringLiteral("calPlannedDate"));
    calPlannedDate->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    NameMonthViewParts(calPlannedDate, QStringLiteral("Dive Date"));
    lstBoats = new QListWidget(this);
    lstBoats->setObjectName(QStringLiteral("lstBoats"));
    btnPrint = new QPushButton(QStringLiteral("Print"), this);
    btnPrint->setObjectName(QStringLiteral("btnPrint"));
    btnPrint->setToolTip(QStringLiteral("print the boat plan"));

    auto* grid = new QGridLayout(this);
    grid->addWidget(
        BuddyLabel(QStringLiteral("lblDiveDate"), QStringLiteral("Dive Date"), calPlannedDate, this), 0, 0);
    grid->addWidget(BuddyLabel(QStringLiteral("lblBoat"), QStringLiteral("Boat"), lstBoats, this), 0, 1);
    grid->addWidget(calPlannedDate, 1, 0);
    grid->addWidget(lstBoats, 1, 1);
    grid->addWidget(btnPrint, 2, 1, Qt::AlignRight);
    grid->setColumnStretch(1, 1);

    // The default runner ignores Run's result.
    m_run = [this](const ReportDocument& report) { ReportOutput(this).Run(report); };
    connect(calPlannedDate, &QCalendarWidget::selectionChanged, this, [this] {
        // m_rendering is set while render writes the calendar, so the selection change that this
        // writing causes is not fed back into the engine.
        if (!m_rendering)
            m_engine.DaySelected(calPlannedDate->selectedDate());
    });
    connect(btnPrint, &QPushButton::clicked, this, &TfrmBoatPlan::onPrint);
    resize(560, 300);
}

void TfrmBoatPlan::Prepare() {
    m_engine.Open(QDate::currentDate());
    render();
}

void TfrmBoatPlan::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Focus goes to the calendar on each showing, so the day can be picked by keyboard.
    calPlannedDate->setFocus();
}

void TfrmBoatPlan::render() {
    m_rendering = true;
    const BoatPlanState& s = m_engine.state();
    calPlannedDate->setSelectedDate(s.monthView);
    lstBoats->clear();
    lstBoats->addItems(s.lstBoats);
    lstBoats->setCurrentRow(s.selectedBoat);
    m_rendering = false;
}

void TfrmBoatPlan::onPrint() {
    const QListWidgetItem* boat = lstBoats->currentItem();
    // The dialog closes after the print or the warning, and also when the report fails.
    struct CloseAfter {
        QDialog* d;
        // Runs on any way out of onPrint, including an exception from Print, so the dialog is
        // accepted in every case.
        ~CloseAfter() { d->accept(); }
    } closeAfter{this};
    // With no boat selected, the engine receives an empty name.
    m_engine.Print(boat ? boat->text() : QString(), m_run);
}
