/*
 * A screen of emergency sheets for the divers of a chosen day, run by EmergencyEngine. The month
 * view and the diver list feed DaySelected and DiverClicked. The engine's stateChanged signal
 * calls render, which copies the state into the calendar, the diver list, the photo, the warnings
 * and the instructions. The other fields are read-only edits and check boxes bound to the engine's
 * emergency dataset and stepped through with a RecordNavigator. The incident notes are the only
 * editable field, and PostIncident runs when that memo loses focus and when the screen is hidden.
 * Quick print hands the engine's report to a replaceable handler and reports a DataError through
 * UiServices.
 */
#include "Emergency.h"
#include "ReportOutput.h"
#include "ScheduleWindows.h"
#include "app/UiServices.h"
#include "base/Trace.h"
#include "data/DataError.h"
#include "data/Dataset.h"
#include "schedule/EmergencyInfo.h"
#include "schedule/ReportTexts.h"
#include "schedule/ScheduleTexts.h"
#include "widgets/BuddyLabel.h"
#include "widgets/EnterAsTab.h"
#include "widgets/FieldBinders.h"
#include "planning/SurfaceIntervalText.h"
#include "store/MainDataModule.h"
#include "widgets/PictureBox.h"
#include "widgets/RecordNavigator.h"
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringListModel>
#include <QToolButton>
#include <QVBoxLayout>
#include "store/DeclaredNames.h"

namespace {
// One row of the field grid: the edit's object name, its label text and the dataset field bound to
// it.
struct EditField {
    const char* name;
    const char* label;
    FieldName field;
};
// Three label and field pairs to a line, as they are grouped on the sheet.
const EditField kEdits[] = {
    {"edtFirstName", "First Name", Fld::FirstName},
    {"edtLastName", "Last Name", Fld::LastName},
    {"edtLevel", "Level", Fld::DiverLevelDesc},
    {"edtDives", "Dives", Fld::Dives},
    {"edtDiveNo", "Dive No", Fld::DiveNumber},
    {"edtDepth", "Depth", Fld::Depth},
    {"edtPG", "Pressure Grp", Fld::PressureGroup},
    {"edtIntHours", "Surface Int Hours", Fld::SurfaceIntHours},
    {"edtIntMins", "Surface Int Mins", Fld::SurfaceIntMins},
    {"edtStartPG", "Start Pressure Grp", Fld::StartPG},
    {"edtEANx", "EANx", Fld::EANx},
    {"edtMeasure", "Measurement", Fld::Measure},
    {"edtSafety", "Safety Stop", Fld::SafetyStopMins},
    {"edtSiteName", "Site Name", Fld::SiteName},
    {"edtLocation", "Site Location", Fld::Location},
    {"edtDepthM", "Site Depth M", Fld::DepthM},
    {"edtDepthF", "Site Depth F", Fld::DepthF},
    {"edtArrive", "Flight Arrived", Fld::FlyArrive},
    {"edtDepart", "Flight Leaving", Fld::FlyDepart},
    {"edtInsureCo", "Insure Company", Fld::InsureCo},
    {"edtInsureContact", "Insure Contact", Fld::ContactNo},
    {"edtPolNo", "Insure Pol No", Fld::InsurePolNo},
};
// Each grid line holds this many label and edit pairs, and each pair takes two columns. With the
// 22 entries of kEdits, that makes rows 0 to 10 in columns 0 to 3.
constexpr int kPairsPerLine = 2;

// With tabChangesFocus, Tab leaves the memo instead of inserting a tab character, so keyboard
// movement through the screen passes over it.
QPlainTextEdit* memo(const QString& name, bool readOnly, QWidget* parent) {
    auto* m = new QPlainTextEdit(parent);
    m->setObjectName(name);
    m->setReadOnly(readOnly);
    m->setTabChangesFocus(true);
    return m;
}

// A check box that shows its field and cannot be changed.
QCheckBox* shownCheck(const QString& name, const QString& text, QWidget* parent) {
    auto* c = new QCheckBox(text, parent);
    c->setObjectName(name);
    // Without mouse events or focus, a click or a key press cannot toggle the box, but its binder
    // can still set it.
    c->setAttribute(Qt::WA_TransparentForMouseEvents);
    c->setFocusPolicy(Qt::NoFocus);
    c->setStyleSheet(QStringLiteral("QCheckBox { color: white; }"));
    return c;
}
} // namespace

TfrmEmergency::TfrmEmergency(TdtmMain& dm, UiServices& ui, QWidget* parent)
    : QWidget(parent), m_ui(ui), m_engine(std::make_unique<EmergencyEngine>(dm, ui)) {
    AddTrace(ScheduleTexts::Trace::EmergencyCreation);
    setObjectName(QStringLiteral("frmEmergency"));
    setWindowTitle(ScheduleTexts::EmergencyCaption);
    TakeWindowColour(this);
    setStyleSheet(QStringLiteral("QLabel { color: white; }"));
    Dataset& e = m_engine->emergency();

    calPlannedDate = new QCalendarWidget(this);
    calPlannedDate->setObjectName(QStringLiteral("calPlannedDate"));
    calPlannedDate->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    calPlannedDate->setMaximumHeight(180);
    NameMonthViewParts(calPlannedDate, QStringLiteral("Dive Date"));
    lstDivers = new QListView(this);
    lstDivers->setObjectName(QStringLiteral("lstDivers"));
    lstDivers->setUniformItemSizes(true); // a register of many thousand divers stays quick
    lstDivers->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_divers = new QStringListModel(this);
    lstDivers->setModel(m_divers);
    imgDiver = new PictureBox(QStringLiteral("imgDiver"), this);
    // The photo has a fixed height, so a large or small picture does not resize the left column.
    imgDiver->setFixedHeight(120);
    // Its place stays while it is hidden, so the list above does not jump.
    QSizePolicy keep(QSizePolicy::Expanding, QSizePolicy::Fixed);
    keep.setRetainSizeWhenHidden(true);
    imgDiver->setSizePolicy(keep);
    imgDiver->hide();
    memIncident = memo(QStringLiteral("memIncident"), false, this);
    memInstructions = memo(QStringLiteral("memInstructions"), true, this);
    memInstructions->setAccessibleName(QStringLiteral("Emergency Instructions"));
    auto* memContact = memo(QStringLiteral("memContact"), true, this);
    auto* memSiteNotes = memo(QStringLiteral("memSiteNotes"), true, this);
    lstWarnings = new QListWidget(this);
    lstWarnings->setObjectName(QStringLiteral("lstWarnings"));
    // Warnings are shown in alphabetical order, whatever order the state lists them in.
    lstWarnings->setSortingEnabled(true);
    // A warning is read whole: long ones wrap instead of scrolling sideways.
    lstWarnings->setWordWrap(true);
    lstWarnings->setResizeMode(QListView::Adjust);
    lstWarnings->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    btnPrint = new QPushButton(QStringLiteral("QUICK PRINT"), this);
    btnPrint->setObjectName(QStringLiteral("btnPrint"));
    btnPrint->setToolTip(QStringLiteral("print emergency information directly to the printer"));
    // The navigator gets five button names. Index 4 is the delete button, and indexes 0 to 3 are
    // first, previous, next and last.
    auto* nav = new RecordNavigator(e, ui,
                                    {QStringLiteral("btnFirst"), QStringLiteral("btnPrevious"),
                                     QStringLiteral("btnNext"), QStringLiteral("btnLast"),
                                     QStringLiteral("btnDeleteEmergency")},
                                    {}, this);
    nav->button(4)->hide(); // nothing is deleted here
    // The four visible navigation buttons take their tooltips as accessible names.
    for (int i = 0; i < 4; ++i)
        nav->button(i)->setAccessibleName(nav->button(i)->toolTip());

    // The left column: day, diver, photo.
    auto* left = new QVBoxLayout;
    left->addWidget(
        BuddyLabel(QStringLiteral("lblDiveDate"), QStringLiteral("Dive Date"), calPlannedDate, this));
    left->addWidget(calPlannedDate);
    left->addWidget(
        BuddyLabel(QStringLiteral("lblDiverName"), QStringLiteral("Diver Name"), lstDivers, this));
    left->addWidget(lstDivers, 1);
    left->addWidget(
        BuddyLabel(QStringLiteral("lblDiverPhoto"), QStringLiteral("Diver Photo"), imgDiver, this));
    left->addWidget(imgDiver);

    // The fields, three to a line, then the yes/no fields.
    auto* fields = new QGridLayout;
    fields->setHorizontalSpacing(6);
    fields->setVerticalSpacing(3);
    int i = 0;
    for (const EditField& f : kEdits) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QLatin1String(f.name));
        edit->setReadOnly(true);
        const FieldName field = f.field;
        // The two surface interval parts are shown as formatted text from the whole row. Every
        // other field is shown as its plain value.
        if (field == Fld::SurfaceIntHours || field == Fld::SurfaceIntMins)
            // A first dive's interval since the reference date reads as a new sequence.
            new ShownTextBinder(e, field, edit, [&dm, field](const Dataset& row) {
                // The repetitive window is looked up for the row's dive table organisation. Both
                // parts are formatted from their own value together with the hours value.
                const int window = RepetitiveWindowHours(dm.rdp(), row.value(Fld::DiveTableOrgId));
                return SurfaceIntervalPartText(row.value(field), row.value(Fld::SurfaceIntHours),
                                               window, IntervalRoom::Narrow);
            });
        else
            new LineEditBinder(e, field, edit);
        // A long value is read from its start.
        connect(edit, &QLineEdit::textChanged, edit, [edit] { edit->setCursorPosition(0); });
        // For example, i = 7 (edtIntHours) gives row 3 and column 2. The label goes in column 2
        // and the edit in column 3.
        const int row = i / kPairsPerLine, col = (i % kPairsPerLine) * 2;
        fields->addWidget(BuddyLabel({}, QLatin1String(f.label), edit, this), row, col, Qt::AlignRight);
        fields->addWidget(edit, row, col + 1);
        ++i;
    }
    auto* chkStaff = shownCheck(QStringLiteral("chkStaff"), QStringLiteral("Staff"), this);
    auto* chkActive = shownCheck(QStringLiteral("chkActive"), QStringLiteral("Active"), this);
    auto* chkIgnoreRDP = shownCheck(QStringLiteral("chkIgnoreRDP"), QStringLiteral("RDP Ignored ?"), this);
    // The RDP-ignored box stays hidden but is still bound, so its field is kept up to date without
    // being shown.
    chkIgnoreRDP->hide();
    new CheckBoxBinder(e, Fld::Staff, chkStaff);
    new CheckBoxBinder(e, Fld::Active, chkActive);
    new CheckBoxBinder(e, Fld::IgnoreRDP, chkIgnoreRDP);
    auto* checks = new QHBoxLayout;
    checks->addWidget(chkStaff);
    checks->addWidget(chkActive);
    checks->addWidget(chkIgnoreRDP);
    checks->addStretch();
    // With 22 entries, (22 + 1) / 2 = 11, so the check boxes sit on row 11, starting at the first
    // edit column.
    fields->addLayout(checks, (i + kPairsPerLine - 1) / kPairsPerLine, 1, 1, 5);
    // Only the edit columns 1 and 3 stretch, so the labels keep their natural width.
    for (int c = 1; c < kPairsPerLine * 2; c += 2)
        fields->setColumnStretch(c, 1);
    new MemoBinder(e, Fld::Emergency, memContact);
    new MemoBinder(e, Fld::SiteNotes, memSiteNotes);
    new MemoBinder(e, Fld::Incident, memIncident);

    auto* memos = new QGridLayout;
    memos->addWidget(BuddyLabel({}, QStringLiteral("Emergency Contact Information"), memContact, this), 0, 0);
    memos->addWidget(BuddyLabel({}, QStringLiteral("Site Notes"), memSiteNotes, this), 0, 1);
    memos->addWidget(BuddyLabel({}, QStringLiteral("Hints and Warnings"), lstWarnings, this), 0, 2);
    memos->addWidget(memContact, 1, 0);
    memos->addWidget(memSiteNotes, 1, 1);
    memos->addWidget(lstWarnings, 1, 2);
    memos->addWidget(
        BuddyLabel(QStringLiteral("lblIncident"), QStringLiteral("Incident Notes"), memIncident, this), 2, 0);
    memos->addWidget(memIncident, 3, 0, 1, 2);
    // The instructions fill the right column beside the incident notes, across rows 2 and 3.
    // Column 2 gets twice the stretch of each of the other two.
    memos->addWidget(memInstructions, 2, 2, 2, 1);
    memos->setColumnStretch(0, 1);
    memos->setColumnStretch(1, 1);
    memos->setColumnStretch(2, 2);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(nav);
    buttons->addStretch();
    buttons->addWidget(btnPrint);

    auto* title = new QLabel(ScheduleTexts::EmergencyCaption, this);
    title->setObjectName(QStringLiteral("lblTitle"));
    title->setStyleSheet(QStringLiteral("color: #FF6060; font-weight: bold; font-size: 16px;"));
    auto* right = new QVBoxLayout;
    right->addWidget(title);
    right->addLayout(fields);
    right->addLayout(memos, 1);
    right->addLayout(buttons);
    auto* outer = new QHBoxLayout(this);
    outer->addLayout(left, 0);
    outer->addLayout(right, 1);

    auto* enter = new EnterAsTab(this);
    enter->watch(this);
    // The incident memo's focus-out is caught by eventFilter below.
    memIncident->installEventFilter(this);

    connect(calPlannedDate, &QCalendarWidget::selectionChanged, this, [this] {
        if (!m_rendering)
            m_engine->DaySelected(calPlannedDate->selectedDate());
    });
    connect(lstDivers, &QListView::clicked, this,
            [this](const QModelIndex& index) { m_engine->DiverClicked(index.data().toString()); });
    // From the keyboard too: Enter on a name reads that diver's dives.
    connect(lstDivers, &QListView::activated, this, [this](const QModelIndex& index) {
        // This path reaches the engine only when no mouse button is held. Mouse clicks use the
        // clicked connection above.
        if (QApplication::mouseButtons() == Qt::NoButton)
            m_engine->DiverClicked(index.data().toString());
    });
    connect(btnPrint, &QPushButton::clicked, this, &TfrmEmergency::onPrint);
    connect(m_engine.get(), &EmergencyEngine::stateChanged, this, &TfrmEmergency::render);
    // By default, the report goes straight to the printer through ReportOutput, without a printer
    // dialog.
    m_print = [this](const ReportDocument& report) { ReportOutput(this).PrintDirect(report); };
    // The first render shows the engine's starting state before Open is called.
    render();
}

TfrmEmergency::~TfrmEmergency() = default;

// Opens the engine at today's date and returns whatever text the engine's Open gives back.
QString TfrmEmergency::Open() {
    return m_engine->Open(QDate::currentDate());
}

bool TfrmEmergency::eventFilter(QObject* watched, QEvent* event) {
    // Notes typed in are written as soon as the memo is left.
    if (watched == memIncident && event->type() == QEvent::FocusOut)
        m_engine->PostIncident();
    return QWidget::eventFilter(watched, event);
}

void TfrmEmergency::hideEvent(QHideEvent* event) {
    // Hiding the screen posts the notes too, so text typed just before another screen takes this
    // one's place is written.
    m_engine->PostIncident();
    QWidget::hideEvent(event);
}

void TfrmEmergency::render() {
    m_rendering = true;
    const EmergencyState& s = m_engine->state();
    if (s.monthView.isValid() && calPlannedDate->selectedDate() != s.monthView)
        calPlannedDate->setSelectedDate(s.monthView);
    // The model is replaced only when the names differ, because setStringList resets the model and
    // loses the list's current item.
    if (m_divers->stringList() != s.lstDivers)
        m_divers->setStringList(s.lstDivers);
    imgDiver->setVisible(s.imgDiverVisible);
    imgDiver->setImage(s.diverPicture);
    // The warnings are cleared and refilled on every render, and sorting puts them back in order.
    lstWarnings->clear();
    lstWarnings->addItems(s.lstWarnings);
    // The instructions are replaced only when the text changed, so an unchanged text keeps its
    // scroll position.
    if (memInstructions->toPlainText() != s.memInstructions)
        memInstructions->setPlainText(s.memInstructions);
    m_rendering = false;
}

void TfrmEmergency::onPrint() {
    try {
        // A DataError raised while building or printing the report is shown as the print-failed
        // message, and the screen stays as it is.
        m_print(m_engine->QuickPrintReport());
    } catch (const DataError&) {
        m_ui.error(ReportTexts::EmergencyPrintFailed);
    }
}
