/*
 * Runs a modal dialog that collects a new plan's dive number, date and time, and measure. The
 * dialog holds no values of its own: the engine's DivePlanState dialog fields carry them. Showing
 * the dialog marks today, lets the engine fill those fields, and then render copies them into the
 * controls. A picked day goes to the engine, which sets the date-time text. Save copies the
 * controls back and closes only when the engine accepts them. Any other close asks the engine to
 * cancel once the dialog has been shown.
 */
#include "NewPlan.h"
#include "app/SharedState.h"
#include "app/UiServices.h"
#include "base/Trace.h"
#include "planning/DivePlanEngine.h"
#include "widgets/BuddyLabel.h"
#include "widgets/GlassButton.h"
#include <QCalendarWidget>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QTextCharFormat>

TfrmNewPlan::TfrmNewPlan(DivePlanEngine& engine, UiServices& ui, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), m_engine(engine), m_ui(ui)
{
    setObjectName(QStringLiteral("frmNewPlan"));
    AddTrace(QStringLiteral("New Dive Plan -> Form Creation"));
    // Every construction leaves recalculation running, whatever an earlier dialog left in the
    // state.
    m_engine.state().SuspendRecalculation = false;
    setWindowTitle(QStringLiteral("Plan a new dive"));
    setModal(true);
    QFont f(QStringLiteral("Tahoma"));
    f.setPixelSize(11);
    setFont(f);
    setFixedSize(420, 250);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, AppColours::Window());
    pal.setColor(QPalette::WindowText, Qt::white);
    setPalette(pal);

    calPlannedDate = new QCalendarWidget(this);
    calPlannedDate->setObjectName(QStringLiteral("calPlannedDate"));
    calPlannedDate->setGeometry(10, 10, 240, 190);
    calPlannedDate->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    lblDiveNo = new QLabel(QStringLiteral("Dive Number"), this);
    lblDiveNo->setObjectName(QStringLiteral("lblDiveNo"));
    lblDiveNo->setGeometry(262, 12, 140, 16);
    edtDiveNo = new QLineEdit(this);
    edtDiveNo->setObjectName(QStringLiteral("edtDiveNo"));
    edtDiveNo->setGeometry(262, 30, 80, 22);
    lblDiveNum = new QLabel(QStringLiteral("Measure"), this);
    lblDiveNum->setObjectName(QStringLiteral("lblDiveNum"));
    lblDiveNum->setGeometry(262, 62, 140, 16);
    cmbMeasure = new QComboBox(this);
    cmbMeasure->setObjectName(QStringLiteral("cmbMeasure"));
    cmbMeasure->setGeometry(262, 80, 140, 22);
    cmbMeasure->addItems({QStringLiteral("Metric"), QStringLiteral("Imperial")});
    cmbMeasure->setCurrentIndex(-1); // nothing chosen yet shows nothing
    edtPlanDateTime = new QLineEdit(this);
    edtPlanDateTime->setObjectName(QStringLiteral("edtPlanDateTime"));
    edtPlanDateTime->setGeometry(10, 212, 240, 24);
    btnSave = new GlassButton(this);
    btnSave->setObjectName(QStringLiteral("btnSave"));
    btnSave->setToolTip(QStringLiteral("save and use the information"));
    btnSave->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    btnSave->setGeometry(330, 200, 72, 36);
    btnSave->setCursor(Qt::PointingHandCursor);
    // A screen reader finds every control by the words a user sees beside it.
    NameByLabel(lblDiveNo, edtDiveNo);
    NameByLabel(lblDiveNum, cmbMeasure);
    NameMonthViewParts(calPlannedDate, QStringLiteral("Planned date"));
    edtPlanDateTime->setAccessibleName(QStringLiteral("Date and time"));
    btnSave->setAccessibleName(QStringLiteral("Save"));

    connect(calPlannedDate, &QCalendarWidget::clicked, this, &TfrmNewPlan::onDayPicked);
    connect(calPlannedDate, &QCalendarWidget::activated, this, &TfrmNewPlan::onDayPicked);
    // activated fires only on a user's choice, so render's setCurrentIndex never writes back into
    // the state.
    connect(cmbMeasure, &QComboBox::activated, this,
            [this](int i) { m_engine.state().dialogMeasureText = cmbMeasure->itemText(i); });
    connect(btnSave, &QAbstractButton::clicked, this, &TfrmNewPlan::onSave);
}

void TfrmNewPlan::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The calendar shows and marks today.
    const QDate today = QDate::currentDate();
    QTextCharFormat mark;
    mark.setFontWeight(QFont::Bold);
    mark.setForeground(QColor(0x1B, 0x28, 0x59));
    // A null date clears every date format, so a bold mark left from an earlier showing on another
    // day is removed.
    calPlannedDate->setDateTextFormat(QDate(), QTextCharFormat());
    calPlannedDate->setDateTextFormat(today, mark);
    calPlannedDate->setSelectedDate(today);
    calPlannedDate->setFocus(Qt::OtherFocusReason);
    // The engine must fill the dialog fields before render reads them, so render comes last.
    m_engine.NewPlanDialogShowing();
    render();
}

void TfrmNewPlan::render()
{
    const DivePlanState& s = m_engine.state();
    edtDiveNo->setText(s.dialogDiveNoText);
    edtPlanDateTime->setText(s.dialogDateTimeText);
    // Only an exact match selects an item; an empty or unknown measure text gives -1.
    const int i = cmbMeasure->findText(s.dialogMeasureText, Qt::MatchExactly);
    if (i >= 0)
        cmbMeasure->setCurrentIndex(i); // otherwise the selection stays as it was
}

void TfrmNewPlan::onDayPicked(const QDate& day)
{
    // The engine formats the day into dialogDateTimeText, and the field shows that result rather
    // than the raw date.
    m_engine.NewPlanDialogDatePicked(day);
    edtPlanDateTime->setText(m_engine.state().dialogDateTimeText);
}

void TfrmNewPlan::onSave()
{
    DivePlanState& s = m_engine.state();
    s.dialogDiveNoText = edtDiveNo->text();
    s.dialogDateTimeText = edtPlanDateTime->text();
    // Index -1 means no measure was chosen, so the state's measure text is kept as it was.
    if (cmbMeasure->currentIndex() >= 0)
        s.dialogMeasureText = cmbMeasure->currentText();
    // When the engine refuses the values, the dialog stays open with what the user typed.
    if (m_engine.NewPlanDialogSave())
        accept();
}

// Runs for Save's accept and for Escape, the close button or reject alike.
void TfrmNewPlan::done(int result)
{
    // Closed without a save: the inserted row is discarded and recalculation resumes.
    if (result != QDialog::Accepted && m_engine.state().newPlanDialogShown)
        m_engine.NewPlanDialogCancel();
    // Cancelling first means the engine has already discarded the inserted row by the time exec
    // returns to the caller.
    QDialog::done(result);
}
