/*
 * A screen that shows DiveCalEngine's state for one boat and one day: a boat combo, a month view,
 * a day planner and the read-only details of the selected entry. Boat, day and item choices go to
 * the engine through BoatChanged, DaySelected and SelectItem. The engine's stateChanged signal
 * calls render, which copies the state back into the widgets. While render runs, m_rendering is
 * set, so the combo and calendar signals that this copying fires are not sent back as new choices.
 * Picture zoom and printing go through replaceable handlers, and printing defaults to a landscape
 * printer dialog.
 */
#include "DiveCal.h"
#include "ScheduleWindows.h"
#include "app/UiServices.h"
#include "base/Trace.h"
#include "data/Dataset.h"
#include "schedule/DiveCalendar.h"
#include "schedule/ScheduleTexts.h"
#include "store/MainDataModule.h"
#include "widgets/BuddyLabel.h"
#include "widgets/DayPlanner.h"
#include "widgets/EnterAsTab.h"
#include "widgets/FieldBinders.h"
#include "widgets/PictureBox.h"
#include <QCalendarWidget>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>
#include "store/DeclaredNames.h"

namespace {
// Makes a named read-only line edit for one detail field. Its cursor is put back at the start
// after every text change.
QLineEdit* readOnlyEdit(const QString& name, QWidget* parent) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setReadOnly(true);
    // A long value is read from its start.
    QObject::connect(e, &QLineEdit::textChanged, e, [e] { e->setCursorPosition(0); });
    return e;
}
} // namespace

TfrmDiveCal::TfrmDiveCal(TdtmMain& dm, QWidget* parent)
    : QWidget(parent), m_dm(dm), m_engine(std::make_unique<DiveCalEngine>(dm)) {
    AddTrace(ScheduleTexts::Trace::CalendarCreation);
    setObjectName(QStringLiteral("frmDiveCal"));
    setWindowTitle(ScheduleTexts::CalendarCaption);
    TakeWindowColour(this);
    // Every label on this screen, including the buddy labels, is drawn in white over the window
    // colour.
    setStyleSheet(QStringLiteral("QLabel { color: white; }"));

    cmbBoats = new QComboBox(this);
    cmbBoats->setObjectName(QStringLiteral("cmbBoats"));
    cmbBoats->setMinimumWidth(200);
    calPlannedDate = new QCalendarWidget(this);
    calPlannedDate->setObjectName(QStringLiteral("calPlannedDate"));
    NameMonthViewParts(calPlannedDate, QStringLiteral("Dive Date"));
    calPlannedDate->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    calPlannedDate->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    calPlanner = new DayPlanner(this);
    calPlanner->setObjectName(QStringLiteral("calPlanner"));
    calPlanner->setAccessibleName(ScheduleTexts::CalendarCaption);
    edtDiver = readOnlyEdit(QStringLiteral("edtDiver"), this);
    edtSite = readOnlyEdit(QStringLiteral("edtSite"), this);
    edtCourse = readOnlyEdit(QStringLiteral("edtCourse"), this);
    edtCaptain = readOnlyEdit(QStringLiteral("edtCaptain"), this);
    lblDiver = BuddyLabel(QStringLiteral("lblDiver"), QStringLiteral("Diver"), edtDiver, this);
    lblSite = BuddyLabel(QStringLiteral("lblSite"), QStringLiteral("Site"), edtSite, this);
    lblCourse = BuddyLabel(QStringLiteral("lblCourse"), QStringLiteral("Course"), edtCourse, this);
    lblCaptain = BuddyLabel(QStringLiteral("lblCaptain"), QStringLiteral("Boat Captain"), edtCaptain, this);
    imgDiver = new PictureBox(QStringLiteral("imgDiver"), this);
    imgDiver->setToolTip(QStringLiteral("click to zoom"));
    imgDiver->setAccessibleName(QStringLiteral("click to zoom"));
    imgDiver->setCursor(Qt::PointingHandCursor);
    imgDiver->setMinimumHeight(150);
    btnPrint = new QPushButton(QStringLiteral("Print"), this);
    btnPrint->setObjectName(QStringLiteral("btnPrint"));
    btnPrint->setToolTip(QStringLiteral("print the calendar"));

    // The four detail edits are filled from the engine's calendar dataset through binders, not by
    // render. render only shows or hides them.
    Dataset& cal = m_engine->calendar();
    new LineEditBinder(cal, Fld::DiverName, edtDiver);
    new LineEditBinder(cal, Fld::SiteName, edtSite);
    new LineEditBinder(cal, Fld::CourseDesc, edtCourse);
    new LineEditBinder(cal, Fld::Captain, edtCaptain);

    auto* title = new QLabel(ScheduleTexts::CalendarCaption, this);
    title->setObjectName(QStringLiteral("lblTitle"));
    title->setStyleSheet(QStringLiteral("color: #9DB9EB; font-weight: bold; font-size: 16px;"));
    auto* boatRow = new QHBoxLayout;
    boatRow->addWidget(
        BuddyLabel(QStringLiteral("lblBoats"), QStringLiteral("Boat / Group"), cmbBoats, this));
    boatRow->addWidget(cmbBoats);
    boatRow->addStretch();

    auto* details = new QFormLayout;
    details->addRow(lblDiver, edtDiver);
    details->addRow(lblSite, edtSite);
    details->addRow(lblCourse, edtCourse);
    details->addRow(lblCaptain, edtCaptain);
    auto* left = new QVBoxLayout;
    left->addWidget(calPlannedDate);
    left->addLayout(details);
    left->addWidget(imgDiver, 1);
    left->addWidget(btnPrint, 0, Qt::AlignLeft);
    left->addStretch(); // the month view keeps its size while the details are hidden
    auto* body = new QHBoxLayout;
    body->addLayout(left, 0);
    body->addWidget(calPlanner, 1);
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(title);
    outer->addLayout(boatRow);
    outer->addLayout(body, 1);
    // Tab goes from the boat combo to the month view, then into the day planner.
    setTabOrder(cmbBoats, calPlannedDate);
    setTabOrder(calPlannedDate, calPlanner);

    auto* enter = new EnterAsTab(this);
    enter->watch(this);

    // Any way of choosing counts: the mouse, the keys, or an assistive tool setting the item.
    connect(cmbBoats, &QComboBox::currentIndexChanged, this, [this](int index) {
        // Clearing the combo or setting index -1 fires this with a negative index, which is
        // ignored. Changes made by render are ignored through m_rendering.
        if (!m_rendering && index >= 0)
            m_engine->BoatChanged(cmbBoats->itemText(index));
    });
    connect(calPlannedDate, &QCalendarWidget::selectionChanged, this, [this] {
        if (!m_rendering)
            m_engine->DaySelected(calPlannedDate->selectedDate());
    });
    connect(calPlanner, &DayPlanner::itemSelected, this, [this](int key) { m_engine->SelectItem(key); });
    connect(imgDiver, &PictureBox::clicked, this, [this] {
        const QImage picture = m_engine->ZoomPicture();
        if (m_zoom)
            m_zoom(picture);
    });
    connect(btnPrint, &QPushButton::clicked, this, &TfrmDiveCal::onPrint);
    connect(m_engine.get(), &DiveCalEngine::stateChanged, this, &TfrmDiveCal::render);
    // The default handler asks for a high-resolution landscape printer and prints only when the
    // print dialog is accepted. Cancelling prints nothing.
    m_print = [this](DayPlanner& planner, const QString& header) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setPageOrientation(QPageLayout::Landscape);
        QPrintDialog dialog(&printer, this);
        if (dialog.exec() == QDialog::Accepted)
            planner.print(printer, header, ScheduleTexts::CalendarJobName);
    };
    // The first render shows the engine's starting state before Open is called.
    render();
}

TfrmDiveCal::~TfrmDiveCal() = default;

// The engine receives today's date, and its state reaches the widgets through stateChanged and
// render.
void TfrmDiveCal::Open() {
    m_engine->Open(QDate::currentDate());
}

void TfrmDiveCal::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Each time the screen is shown, the focus starts on the boat combo.
    cmbBoats->setFocus();
}

void TfrmDiveCal::render() {
    m_rendering = true;
    const DiveCalState& s = m_engine->state();
    // The combo is rebuilt only when the count differs or any item text differs in order. For
    // example, state ["A","B"] against combo ["A","C"] triggers a clear and refill, while equal
    // lists keep the existing items.
    if (cmbBoats->count() != s.cmbBoats.size() || [&] {
            for (int i = 0; i < s.cmbBoats.size(); ++i)
                if (cmbBoats->itemText(i) != s.cmbBoats.at(i))
                    return true;
            return false;
        }()) {
        cmbBoats->clear();
        cmbBoats->addItems(s.cmbBoats);
    }
    // An empty boat name clears the selection. A name that is not in the list also gives -1 from
    // findText, so nothing is selected either.
    cmbBoats->setCurrentIndex(s.boatName.isEmpty() ? -1 : cmbBoats->findText(s.boatName));
    // An invalid month view leaves the calendar's selection as it is. The selection is set only
    // when it differs from the state.
    if (s.monthView.isValid() && calPlannedDate->selectedDate() != s.monthView)
        calPlannedDate->setSelectedDate(s.monthView);
    calPlanner->setDay(s.plannerDay);
    // The items are replaced when the count or the day differs, or when any key differs at the
    // same position. For example, keys [3,5] against [3,7] trigger a replace. The same keys with
    // changed text do not.
    if (calPlanner->items().size() != s.items.size() || calPlanner->day() != s.plannerDay || [&] {
            for (int i = 0; i < s.items.size(); ++i)
                if (calPlanner->items().at(i).key != s.items.at(i).key)
                    return true;
            return false;
        }())
        calPlanner->setItems(s.items);
    // The selected key is applied after the items, so it refers to the list now shown.
    calPlanner->setSelectedKey(s.selectedPlanId);
    // All ten detail widgets, the print button among them, are shown or hidden together by
    // detailsVisible.
    for (QWidget* w : std::initializer_list<QWidget*>{edtDiver, edtSite, edtCourse, edtCaptain, lblDiver,
                                                      lblSite, lblCourse, lblCaptain, imgDiver, btnPrint})
        w->setVisible(s.detailsVisible);
    imgDiver->setImage(s.diverPicture);
    m_rendering = false;
}

void TfrmDiveCal::onPrint() {
    // The header is taken from the engine before the handler check, even when no print handler is
    // set.
    const QString header = m_engine->PrintHeader();
    if (m_print)
        m_print(*calPlanner, header);
}
