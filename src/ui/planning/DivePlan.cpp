/*
 * Builds the dive plan screen and keeps it in step with a DivePlanEngine, which owns the plan
 * dataset and a DivePlanState. PlanLinks bind the controls to plan fields, and user actions reach
 * the engine through guarded(). Every change of engine state ends in render(), either through
 * stateChanged or at the end of a guarded call; render copies the state onto the controls and
 * touches a control only when its shown value differs. eventFilter turns focus leaving chosen
 * controls into recalculations, and m_eventDepth keeps focus moves made inside a handler from
 * starting further handlers. Peers supplies the optional print, slideshow, photo and zoom actions.
 */
#include "DivePlan.h"
#include "NewPlan.h"
#include "PlanBindings.h"
#include "app/SharedState.h"
#include "app/UiServices.h"
#include "base/Trace.h"
#include "data/DataError.h"
#include "data/DataFailure.h"
#include "data/Dataset.h"
#include "data/StoreValues.h"
#include "planning/DivePlanEngine.h"
#include "planning/SurfaceIntervalText.h"
#include "store/DeclaredNames.h"
#include "store/MainDataModule.h"
#include "store/RDPDataModule.h"
#include "widgets/DatasetGrid.h"
#include "widgets/DiverChooser.h"
#include "widgets/EnterAsTab.h"
#include "widgets/FileNameEdit.h"
#include "widgets/GlassButton.h"
#include "widgets/PictureBox.h"
#include "widgets/RecordNavigator.h"
#include "widgets/ScreenPalette.h"
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTimeEdit>
#include <optional>

namespace {
// Both Base and Button are set, so edits and combo boxes take the same colour.
void SetBase(QWidget* w, const QColor& c)
{
    QPalette p = w->palette();
    // render calls this for many controls on every pass; returning when both roles already match
    // avoids setting a palette that is no different.
    if (p.color(QPalette::Base) == c && p.color(QPalette::Button) == c)
        return;
    p.setColor(QPalette::Base, c);
    p.setColor(QPalette::Button, c);
    w->setPalette(p);
}

// Replaces a box's items only when its texts differ, so an unchanged list keeps its current
// selection.
void SetItems(QComboBox* c, const QStringList& items)
{
    QStringList now;
    for (int i = 0; i < c->count(); ++i)
        now << c->itemText(i);
    if (now == items)
        return;
    // Signals are blocked while the box is cleared and refilled, so the index changes this causes
    // raise no handlers.
    const QSignalBlocker block(c);
    c->clear();
    c->addItems(items);
}
} // namespace

// Uses the system's locale formats; the other constructor takes a given locale.
TfrmDivePlan::TfrmDivePlan(TdtmMain& dm, SharedState& shared, UiServices& ui, QWidget* parent)
    : TfrmDivePlan(dm, shared, ui, LocaleFormats::System(), parent)
{
}

TfrmDivePlan::TfrmDivePlan(TdtmMain& dm, SharedState& shared, UiServices& ui, const LocaleFormats& locale, QWidget* parent)
    : QWidget(parent),
      m_dm(dm),
      m_shared(shared),
      m_ui(ui),
      m_locale(std::make_unique<LocaleFormats>(locale)),
      m_engine(std::make_unique<DivePlanEngine>(dm, shared, ui, locale))
{
    setObjectName(QStringLiteral("frmDivePlan"));
    AddTrace(QStringLiteral("Dive Plan -> Form Creation"));
    // buildControls must come first: the choosers wrap cmbDiver and cmbBuddies, and every later
    // step uses the controls it makes.
    buildControls();
    m_diverChooser = new DiverChooser(cmbDiver);
    m_buddyChooser = new DiverChooser(cmbBuddies);

    // The photo grid and its navigator share the qryPlanPhotos dataset, so moving through the
    // navigator moves the grid's row.
    Dataset& photos = dm.ds(Qry::qryPlanPhotos);
    grdPhotos = new DatasetGrid(QStringLiteral("grdPhotos"), photos,
                                {{Fld::Description, QStringLiteral("Description")}}, false, this);
    grdPhotos->setGeometry(446, 530, 250, 84); // under its caption
    grdPhotos->setAccessibleName(QStringLiteral("Dive Images")); // a grid is named by its title
    grdPhotos->setColumnWidth(0, 220);
    navPhotos = new RecordNavigator(photos, ui,
                                    {QStringLiteral("btnFirstPhoto"), QStringLiteral("btnPriorPhoto"), QStringLiteral("btnNextPhoto"),
                                     QStringLiteral("btnLastPhoto"), QStringLiteral("btnDeletePhoto"),
                                     QStringLiteral("btnCancelPhoto"), QStringLiteral("btnSetBookmarkPhoto"),
                                     QStringLiteral("btnGoToBookmarkPhoto")},
                                    {}, this);
    navPhotos->setObjectName(QStringLiteral("navPhotos"));
    navPhotos->setGeometry(446, 618, 250, 28);
    imgDiveImage = new PictureBox(QStringLiteral("imgDiveImage"), this);
    imgDiveImage->setGeometry(704, 510, 154, 136);
    imgDiveImage->setToolTip(QStringLiteral("click to zoom"));
    imgDiveImage->setCursor(Qt::PointingHandCursor);
    imgDiveImage->setFrameShape(QFrame::Box);

    PaintInWindowColour(this, false);
    // The sequence box shows white figures on the window colour, after the screen is painted in
    // that colour.
    QPalette seq = edtSeq->palette();
    seq.setColor(QPalette::Base, AppColours::Window());
    seq.setColor(QPalette::Text, Qt::white);
    edtSeq->setPalette(seq);
    cmbMeasure->setCurrentIndex(0);

    // Order matters here: the profile is built before the tab order is set, the fields are bound
    // before the handlers are connected, and render runs last, once every control and link exists.
    buildProfile();
    orderTabs(); // every control is placed now
    bindPlan();
    connectHandlers();
    m_newPlan = new TfrmNewPlan(*m_engine, ui, this);
    auto* enterAsTab = new EnterAsTab(this);
    enterAsTab->watch(this);
    // Engine changes made outside guarded(), for instance from the new plan dialog, redraw the
    // screen through this signal.
    connect(m_engine.get(), &DivePlanEngine::stateChanged, this, &TfrmDivePlan::render);
    render();
}

TfrmDivePlan::~TfrmDivePlan() = default;

void TfrmDivePlan::setPeers(Peers peers)
{
    // Peers decide which of the print, slideshow and photo buttons are enabled, so the screen is
    // drawn again.
    m_peers = std::move(peers);
    render();
}

void TfrmDivePlan::bindPlan()
{
    Dataset& p = m_engine->plan();
    auto ds = [this](DatasetName name) -> Dataset& { return m_dm.ds(name); };
    using namespace PlanLinks;
    // Table organisations come from the RDP data module; every other lookup reads the main data
    // module through ds.
    Lookup(p, Fld::DiveTableOrgId, cmbTables, m_dm.rdp().ds(Qry::qryDiveTableOrg), Fld::DiveTableOrgId,
           Fld::DiveTableOrgDesc, false);
    ComboText(p, Fld::Measure, cmbMeasure);
    Lookup(p, Fld::HolidayId, cmbHoliday, ds(Qry::qryHoliday), Fld::HolidayId, Fld::HolidayName);
    Lookup(p, Fld::OperatorId, cmbOperator, ds(Qry::qryPlanOperators), Fld::OperatorId, Fld::CompanyName);
    Lookup(p, Fld::DiveSiteId, cmbDiveSites, ds(Qry::qrySiteList), Fld::DiveSiteId, Fld::SiteName);
    Lookup(p, Fld::EquipmentName, cmbEquipment, ds(Qry::qryDiverEquipment), Fld::EquipmentId,
           Fld::EquipmentName);
    Lookup(p, Fld::GroupLeader, cmbLeader, ds(Qry::qryLeaders), Fld::AutoDiverId, Fld::DiverName);
    // The buddy box holds one page of names; the stored buddy's name is shown even when it is
    // not on that page, and nothing when the list would not hold that diver.
    new PlanFieldLink(p, Fld::Buddy, cmbBuddies, [this, &p] {
        // With no open plan or no current row, the key is empty and so is the name shown.
        const QVariant key = p.isOpen() && p.recNo() >= 0 ? p.value(Fld::Buddy) : QVariant();
        const QString name = m_engine->BuddyName(key);
        m_buddyShown = name.isEmpty() ? QVariant() : key;
        m_buddyChooser->setText(name);
    });
    DatePart(p, Fld::TimeIn, calArriveDate);
    TimePart(p, Fld::TimeIn, calArriveTime);
    DateTimeText(p, Fld::TimeOut, edtTimeOut, *m_locale);
    Lookup(p, Fld::OrganisationId, cmbOrganisation, ds(Qry::qryDiveOrg), Fld::OrganisationId,
           Fld::Organisation);
    Lookup(p, Fld::Course, cmbCourse1, ds(Qry::qryCourseByOrg), Fld::CourseId, Fld::CourseDesc);
    Lookup(p, Fld::Course2, cmbCourse2, ds(Qry::qryCourseByOrg), Fld::CourseId, Fld::CourseDesc);
    Lookup(p, Fld::Boat, cmbBoat, ds(Qry::qryBoatList), Fld::BoatId, Fld::Description);
    Text(p, Fld::DiveNumber, edtDiveNo, true);
    Text(p, Fld::AirTemp, edtAirTemp, true);
    Text(p, Fld::WaterTemp, edtWaterTemp, true);
    Text(p, Fld::Visibility, edtVis, true);
    Memo(p, Fld::Comments, memComments);
    // A first dive's interval (counted from the 1900 reference) reads "-"; the window of the
    // plan's set decides, so a change of set shows again too.
    auto showInterval = [this, &p] {
        const QVariant hours = p.value(Fld::SurfaceIntHours);
        const int window = RepetitiveWindowHours(m_dm.rdp(), p.value(Fld::DiveTableOrgId));
        // The hours value is passed as both part and reference, and the minutes are judged against
        // the hours too, so both boxes agree on the first-dive case.
        const QString h = SurfaceIntervalPartText(hours, hours, window, IntervalRoom::Narrow);
        const QString m =
            SurfaceIntervalPartText(p.value(Fld::SurfaceIntMins), hours, window, IntervalRoom::Narrow);
        // Setting only changed text avoids text-change signals from the two boxes on every field
        // change.
        if (edtSurfaceHours->text() != h)
            edtSurfaceHours->setText(h);
        if (edtSurfaceMins->text() != m)
            edtSurfaceMins->setText(m);
    };
    // Three links share one widget and one function, so a change to the hours, the minutes or the
    // table set redraws both interval boxes.
    for (const FieldName field : {Fld::SurfaceIntHours, Fld::SurfaceIntMins, Fld::DiveTableOrgId})
        new PlanFieldLink(p, field, edtSurfaceHours, showInterval);
    Text(p, Fld::StartPG, edtStartPG, false);
    Text(p, Fld::PressureGroup, edtPG, false);
    Text(p, Fld::SeqNo, edtSeq, false);
    Text(p, Fld::Descent, edtDescent, true);
    Text(p, Fld::Ascent, edtAscent, true);
    // The depth and bottom time links are kept so that render can refresh them after their lists
    // are replaced.
    m_depthLink = ComboText(p, Fld::Depth, cmbDepths);
    m_btLink = ComboText(p, Fld::BottomTime, cmbBT);
    ComboText(p, Fld::SafetyStopMins, cmbSafetyStop);
    // Depth, bottom time and safety stop are each bound twice, to a list and to a free edit;
    // render shows one set or the other by ignoreTablesMode.
    Text(p, Fld::Depth, edtDepth, true);
    Text(p, Fld::BottomTime, edtBT, true);
    Text(p, Fld::SafetyStopMins, edtSafety, true);
    Text(p, Fld::RNT, edtRNT, true);
    Text(p, Fld::MaxBT, edtMaxBT, true);
    Check(p, Fld::IgnoreRDP, chkIgnoreRDP);
    Check(p, Fld::Logged, chkLogged);
    Text(p, Fld::VidLink, edtVideo, true);
    Text(p, Fld::CompLink, edtComp, true);
}

void TfrmDivePlan::connectHandlers()
{
    connect(m_diverChooser, &DiverChooser::typed, m_engine.get(), &DivePlanEngine::SearchDivers);
    connect(m_diverChooser, &DiverChooser::chosen, this,
            [this](const DiverEntry& diver) { SwitchDiver([this, diver] { return m_engine->ChooseDiver(diver); }); });
    connect(m_diverChooser, &DiverChooser::confirmed, this, [this](const QString& name) {
        SwitchDiver([this, name] { return m_engine->ChooseDiverByName(name); });
    });
    connect(m_buddyChooser, &DiverChooser::typed, m_engine.get(), &DivePlanEngine::SearchBuddies);
    connect(m_buddyChooser, &DiverChooser::chosen, this,
            [this](const DiverEntry& buddy) { guarded([this, buddy] { m_engine->BuddyChosen(buddy); }); });
    connect(m_buddyChooser, &DiverChooser::confirmed, this, [this](const QString& name) {
        guarded([this, name] {
            if (const std::optional<DiverEntry> buddy = m_engine->BuddyByName(name))
                m_engine->BuddyChosen(*buddy);
        });
    });
    // Toggled, not clicked: a screen reader's or voice control's toggle changes the list too.
    connect(chkHideDivers, &QCheckBox::toggled, this, [this](bool activeOnly) {
        // render sets this box from the state, which raises toggled too; the comparison stops that
        // echo from reaching the engine again.
        if (activeOnly == m_engine->state().activeDiversOnly)
            return;
        m_engine->HideDiversClicked(activeOnly);
        // Pops one busy cursor level after the list changes.
        m_ui.setBusy(false);
    });
    connect(cmbTables, &QComboBox::activated, this, &TfrmDivePlan::onTablesClosedUp);
    connect(cmbMeasure, &QComboBox::activated, this, &TfrmDivePlan::onMeasureChanged);
    connect(cmbDepths, &QComboBox::activated, this, &TfrmDivePlan::onDepthChanged);
    connect(cmbBT, &QComboBox::activated, this, &TfrmDivePlan::onBottomTimeChosen);
    connect(cmbSafetyStop, &QComboBox::activated, this, &TfrmDivePlan::onSafetyStopChosen);
    connect(cmbOperator, &QComboBox::activated, this, &TfrmDivePlan::onDataChangeHandling);
    // Toggled: the box shows the plan with its signals blocked, so only a user's toggle (a click,
    // a key or the accessibility interface) arrives here.
    connect(chkIgnoreRDP, &QCheckBox::toggled, this, &TfrmDivePlan::onIgnoreRDP);
    // The pickers write the time in as it is edited; leaving them recalculates from it.
    auto writeTimeIn = [this] {
        // The picker's minimum date stands for no time in shown, so nothing is written while it is
        // shown.
        if (calArriveDate->date() == calArriveDate->minimumDate())
            return;
        const QTime t = calArriveTime->time();
        // Seconds are dropped: a picker at 14:37:52 writes 14:37.
        PlanFieldLink::WriteField(m_engine->plan(), Fld::TimeIn,
                                  StoreValues::WallClock(calArriveDate->date(), QTime(t.hour(), t.minute())));
    };
    connect(calArriveDate, &QDateEdit::dateChanged, this, writeTimeIn);
    connect(calArriveTime, &QTimeEdit::timeChanged, this, writeTimeIn);
    // These controls get the screen as their event filter, so eventFilter sees their focus
    // changes.
    for (QWidget* w : std::initializer_list<QWidget*>{calArriveDate, calArriveTime, edtDescent, edtAscent, cmbLeader,
                                                       cmbBuddies, cmbOrganisation})
        watchExit(w);

    connect(btnNew, &QAbstractButton::clicked, this, [this] {
        guarded([this] { m_engine->NewPlanButton(); });
    });
    connect(btnSave, &QAbstractButton::clicked, this, [this] { guarded([this] { m_engine->SaveButton(); }); });
    // The numbers 0 to 3 index the moves table in movePlan: First, Previous, Next and Last.
    connect(btnFirst, &QAbstractButton::clicked, this, [this] { movePlan(0); });
    connect(btnPrevious, &QAbstractButton::clicked, this, [this] { movePlan(1); });
    connect(btnNext, &QAbstractButton::clicked, this, [this] { movePlan(2); });
    connect(btnLast, &QAbstractButton::clicked, this, [this] { movePlan(3); });
    connect(btnDelete, &QAbstractButton::clicked, this, [this] {
        guarded([this] { m_engine->DeleteButton(); });
        // Pops one busy cursor level after the delete, whether it succeeded or failed.
        m_ui.setBusy(false);
    });
    connect(btnLogIt, &QAbstractButton::clicked, this, [this] { guarded([this] { m_engine->LogButton(); }); });
    connect(btnPrint, &QAbstractButton::clicked, this, &TfrmDivePlan::onPrint);
    connect(btnSlideshow, &QAbstractButton::clicked, this, &TfrmDivePlan::onSlideshow);
    connect(btnAddPhoto, &QAbstractButton::clicked, this, &TfrmDivePlan::onAddPhoto);
    connect(imgDiveImage, &PictureBox::clicked, this, &TfrmDivePlan::onZoom);
    connect(edtVidLink, &FileNameEdit::fileChosen, this, [this](const QString& path) {
        onLinkChosen(Fld::VidLink, QStringLiteral("Dive Plan -> Change Video Link"), path);
    });
    connect(edtCompLink, &FileNameEdit::fileChosen, this, [this](const QString& path) {
        onLinkChosen(Fld::CompLink, QStringLiteral("Dive Plan -> Change Dive Computer Link"), path);
    });
    connect(btnVideo, &QAbstractButton::clicked, this,
            [this] { openLink(Fld::VidLink, QStringLiteral("Sites -> Open Log Video File")); });
    connect(btnDiveComp, &QAbstractButton::clicked, this,
            [this] { openLink(Fld::CompLink, QStringLiteral("Sites -> Open Log Dive Computer File")); });
}

void TfrmDivePlan::watchExit(QWidget* w)
{
    w->installEventFilter(this);
}

bool TfrmDivePlan::eventFilter(QObject* watched, QEvent* event)
{
    // Every event other than a focus change passes through untouched.
    if (event->type() != QEvent::FocusIn && event->type() != QEvent::FocusOut)
        return QWidget::eventFilter(watched, event);
    const auto reason = static_cast<QFocusEvent*>(event)->reason();
    // Focus moved by a running handler, a popup or another window is not the user's doing.
    if (m_eventDepth > 0 || reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason)
        return QWidget::eventFilter(watched, event);
    QWidget* w = qobject_cast<QWidget*>(watched);
    // Focus lands on inner parts, such as a combo box's line edit, so the loop climbs to the
    // control that is a direct child of this screen. Focus outside the screen ends at null and is
    // ignored.
    while (w && w->parentWidget() != this)
        w = w->parentWidget();
    if (!w)
        return QWidget::eventFilter(watched, event);
    // The time pickers act on both entry and exit; the other watched controls act only when focus
    // leaves them.
    const bool in = event->type() == QEvent::FocusIn;
    if (w == calArriveDate || w == calArriveTime) {
        if (in)
            m_engine->TimeInEntered();
        else
            timeInLeft();
    } else if (!in) {
        if (w == edtDescent)
            guarded([this] { m_engine->DescentLeft(edtDescent->text()); });
        else if (w == edtAscent)
            guarded([this] { m_engine->AscentLeft(edtAscent->text()); });
        else if (w == cmbLeader)
            guarded([this] { m_engine->LeaderLeft(cmbLeader->currentIndex() < 0 ? QVariant() : cmbLeader->currentData()); });
        else if (w == cmbBuddies)
            guarded([this] {
                m_engine->BuddyLeft(m_buddyShown);
                // Typed text that chose nobody gives way to the stored buddy's name.
                m_buddyChooser->setText(m_engine->BuddyName(m_buddyShown));
            });
        else if (w == cmbOrganisation)
            onDataChangeHandling();
    }
    // The filter never consumes the event, so the controls still receive their focus changes.
    return QWidget::eventFilter(watched, event);
}

void TfrmDivePlan::timeInLeft()
{
    const QDate day = calArriveDate->date();
    if (day == calArriveDate->minimumDate())
        return; // no time in shown: nothing to recalculate from
    const QTime t = calArriveTime->time();
    guarded([this, day, t] { m_engine->TimeInLeft(StoreValues::WallClock(day, QTime(t.hour(), t.minute()))); });
}

void TfrmDivePlan::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Each showing of the screen puts focus on the holiday box.
    cmbHoliday->setFocus(Qt::OtherFocusReason);
}

void TfrmDivePlan::guarded(const std::function<void()>& work)
{
    QString failure;
    // While the depth is above zero, eventFilter ignores the focus moves that the work makes.
    ++m_eventDepth;
    try {
        // Only DataError is caught here; its message waits until after the redraw.
        work();
    } catch (const DataError& e) {
        failure = e.message(); // "Unable to build EANx list" reaches the user
    }
    --m_eventDepth;
    // The screen is drawn before the error box opens, so the box stands over the state the failed
    // work left.
    render();
    if (!failure.isEmpty())
        m_ui.error(failure);
    // afterEvent runs last, so a new plan dialog the work asked for opens only after the redraw
    // and any error.
    afterEvent();
}

bool TfrmDivePlan::mayLeave() {
    // A plan without unsaved edits may always be left.
    if (!m_engine->HasUnsavedEdit())
        return true;
    return OfferToSaveBeforeLeaving(
        m_ui,
        [this] {
            bool saved = false;
            // The save runs through guarded, so a DataError shows its message and leaves saved
            // false, which keeps the screen shown.
            guarded([this, &saved] { saved = m_engine->SaveBeforeLeaving(); });
            return saved;
        },
        [this] { m_engine->DropUnsavedEdit(); });
}

void TfrmDivePlan::afterEvent()
{
    // The visibility check keeps the modal dialog from opening a second time while it is already
    // showing, for instance from a guarded call made inside it.
    if (m_engine->state().newPlanDialogShown && !m_newPlan->isVisible())
        showNewPlanDialog();
}

void TfrmDivePlan::showNewPlanDialog()
{
    // The dialog is shown with the normal cursor; the opening's hourglass returns after it.
    int waits = 0;
    // Every override cursor level is popped and counted. For example, two levels mean two pops,
    // the dialog, then two pushes.
    while (QApplication::overrideCursor()) {
        QApplication::restoreOverrideCursor();
        ++waits;
    }
    m_newPlan->exec();
    for (int i = 0; i < waits; ++i)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    // The dialog works on the engine directly, so the screen is drawn again once it closes.
    render();
    // A cancelled new plan of a diver without plans leaves nothing to show; the user picks
    // another diver or presses New.
}

void TfrmDivePlan::render()
{
    const DivePlanState& s = m_engine->state();

    m_diverChooser->setItems(s.cmbDiver);
    m_diverChooser->setText(s.diverText);
    m_diverChooser->setMatches(s.diverMatches);
    m_buddyChooser->setItems(s.cmbBuddies);
    m_buddyChooser->setMatches(s.buddyMatches);
    if (chkHideDivers->isChecked() != s.activeDiversOnly)
        chkHideDivers->setChecked(s.activeDiversOnly);
    SetItems(cmbEANx, s.cmbEANx);
    // An index past the list's end gives no selection: index 5 with three items sets -1.
    cmbEANx->setCurrentIndex(s.cmbEANxIndex < cmbEANx->count() ? s.cmbEANxIndex : -1);
    SetItems(cmbDepths, s.cmbDepths);
    SetItems(cmbBT, s.cmbBT);
    // Replacing the items can lose the selection, so the links show the plan's value again.
    m_depthLink->refresh();
    m_btLink->refresh();
    // No current plan: the bound box stays as it is.
    IgnoreDataFailure(QStringLiteral("Dive Plan -> Show Max BT"), [&] {
        const QString maxBT = s.MaxBTShown(m_engine->plan().asString(Fld::MaxBT));
        if (edtMaxBT->text() != maxBT) {
            const QSignalBlocker shownOnly(edtMaxBT); // the screen's showing is not an edit
            edtMaxBT->setText(maxBT);
        }
    });

    // The six boxes for the last logged and last planned dives are set only when their text
    // differs.
    const std::pair<QLineEdit*, QString> previous[] = {
        {edtLastLogged, s.edtLastLogged},   {edtLastLogPG, s.edtLastLogPG},   {edtLastLogDepth, s.edtLastLogDepth},
        {edtLastPlanned, s.edtLastPlanned}, {edtLastPlanPG, s.edtLastPlanPG}, {edtLastPlanDepth, s.edtLastPlanDepth}};
    for (const auto& [edit, text] : previous)
        if (edit->text() != text)
            edit->setText(text);

    QStringList shown;
    for (int i = 0; i < lstWarnings->count(); ++i)
        shown << lstWarnings->item(i)->text();
    // The list is rebuilt only when its texts differ, so an unchanged list keeps its selection and
    // scroll position.
    if (shown != s.lstWarnings) {
        lstWarnings->clear();
        lstWarnings->addItems(s.lstWarnings);
    }
    lstWarnings->setVisible(s.lstWarningsVisible);

    // Each mark colours the controls that show what it concerns; white is their normal colour.
    const std::pair<PlanMark, QWidget*> marked[] = {
        {PlanMark::ArriveDate, calArriveDate},   {PlanMark::ArriveTime, calArriveTime},
        {PlanMark::TimeOut, edtTimeOut},         {PlanMark::Leader, cmbLeader},
        {PlanMark::Buddies, cmbBuddies},         {PlanMark::Measure, cmbMeasure},
        {PlanMark::DepthList, cmbDepths},        {PlanMark::BottomTimeList, cmbBT},
        {PlanMark::SafetyStopList, cmbSafetyStop}, {PlanMark::PressureGroup, edtPG},
        {PlanMark::ResidualNitrogen, edtRNT},    {PlanMark::Ascent, edtAscent},
        {PlanMark::Descent, edtDescent}};
    // A marked control turns yellow and every other listed control goes back to white, so marks
    // cleared in the state clear on screen too.
    for (const auto& [mark, w] : marked)
        SetBase(w, s.isHighlighted(mark) ? QColor(255, 255, 0) : QColor(Qt::white));
    // These two are never marked; they are always drawn white.
    for (QWidget* w : std::initializer_list<QWidget*>{chkIgnoreRDP, edtMaxBT})
        SetBase(w, Qt::white);
    lblLimit->setVisible(s.lblLimit);
    lblContingency->setVisible(s.lblContingency);
    lblRequired->setVisible(s.lblRequired);
    // The shape is drawn yellow only when it is shown; when not yellow it is hidden.
    QPalette ig = shpIgnore->palette();
    ig.setColor(QPalette::Window, s.shpIgnoreYellow ? QColor(255, 255, 0) : QColor(Qt::white));
    shpIgnore->setPalette(ig);
    shpIgnore->setVisible(s.shpIgnoreYellow);

    // Buttons that work on the current plan wait for one; a new plan needs a chosen diver.
    const Dataset& p = m_engine->plan();
    // A plan needs an open dataset and a current row before the record buttons work.
    const bool hasRow = p.isOpen() && p.recNo() >= 0;
    for (QWidget* b : std::initializer_list<QWidget*>{btnSave, btnDelete, btnFirst, btnPrevious, btnNext, btnLast, btnLogIt})
        b->setEnabled(hasRow);
    btnNew->setEnabled(s.diverChosen);
    // Print and add photo need both a row and a peer; the slideshow needs only its peer.
    btnPrint->setEnabled(hasRow && bool(m_peers.print));
    btnSlideshow->setEnabled(bool(m_peers.slideshow));
    btnAddPhoto->setEnabled(hasRow && bool(m_peers.addPhoto));

    QPalette bg = palette();
    // Red needs both the state's flag and a current row; the palette is set only when the colour
    // changes.
    const QColor back = s.redBackground && hasRow ? QColor(255, 0, 0) : AppColours::Window();
    if (bg.color(QPalette::Window) != back) {
        bg.setColor(QPalette::Window, back);
        setPalette(bg);
    }
    // A new sequence draws its interval in white, the mark of a first dive; the box takes the
    // panel's colour then, so that the white figures stay readable.
    for (QLineEdit* e : {edtSurfaceHours, edtSurfaceMins}) {
        QPalette ep = e->palette();
        // In white mode the box takes the window colour; otherwise it takes the application's
        // normal base colour.
        ep.setColor(QPalette::Text, s.surfaceIntervalWhite ? QColor(Qt::white) : QColor(Qt::black));
        ep.setColor(QPalette::Base, s.surfaceIntervalWhite ? AppColours::Window()
                                                           : QGuiApplication::palette().color(QPalette::Base));
        e->setPalette(ep);
    }

    // Ignore-tables mode shows free edits instead of the three table lists.
    const bool free = s.ignoreTablesMode;
    // The free edits and the table lists are always shown opposite each other.
    cmbDepths->setVisible(!free);
    cmbBT->setVisible(!free);
    cmbSafetyStop->setVisible(!free);
    edtDepth->setVisible(free);
    edtBT->setVisible(free);
    edtSafety->setVisible(free);

    for (QWidget* w : std::initializer_list<QWidget*>{
             cmbHoliday, cmbOperator, cmbDiveSites, cmbEquipment, cmbLeader, cmbBuddies, cmbBoat, cmbOrganisation, cmbTables,
             cmbCourse1, cmbCourse2, calArriveDate, calArriveTime, edtDiveNo, edtWaterTemp, edtAirTemp, edtVis, memComments,
             lstWarnings, cmbMeasure, cmbBT, cmbDepths, cmbSafetyStop, edtDepth, edtBT, edtSafety, edtSurfaceHours,
             edtSurfaceMins, edtStartPG, chkLogged, chkActiveSites, grdPhotos, edtVidLink, edtCompLink, edtVideo, edtComp})
        w->setEnabled(s.controlsEnabled);

    // In log mode the log button is hidden, whatever the state says.
    btnLogIt->setVisible(!m_shared.logMode && s.logButtonVisible);
    showDiveImage();
    renderProfile();
}

void TfrmDivePlan::movePlan(int how)
{
    // how must be 0 to 3; it indexes this table directly.
    static const DivePlanEngine::Move moves[] = {DivePlanEngine::Move::First, DivePlanEngine::Move::Previous,
                                                 DivePlanEngine::Move::Next, DivePlanEngine::Move::Last};
    guarded([this, how] { m_engine->MovePlan(moves[how]); });
}

void TfrmDivePlan::onTablesClosedUp(int index)
{
    // The key is read from the item's data, not its text; toInt gives 0 when the data is not a
    // number.
    const QVariant key = cmbTables->itemData(index);
    guarded([this, key] {
        // The focus moves inside guarded, so the focus change it causes is ignored by eventFilter.
        cmbMeasure->setFocus(Qt::OtherFocusReason);
        m_engine->TablesChanged(key.toInt());
    });
}

void TfrmDivePlan::onMeasureChanged(int index)
{
    const QString measure = cmbMeasure->itemText(index);
    guarded([this, measure] {
        cmbDepths->setFocus(Qt::OtherFocusReason);
        m_engine->MeasurementChanged(measure);
    });
}

void TfrmDivePlan::onDepthChanged(int index)
{
    const QString depth = cmbDepths->itemText(index);
    guarded([this, depth] { m_engine->DepthChanged(depth); });
    // Here the focus moves after guarded returns, to the next list in the table order.
    cmbBT->setFocus(Qt::OtherFocusReason);
}

void TfrmDivePlan::onBottomTimeChosen(int index)
{
    const QString bt = cmbBT->itemText(index);
    guarded([this, bt] { m_engine->BottomTimeChosen(bt); });
    cmbSafetyStop->setFocus(Qt::OtherFocusReason);
}

void TfrmDivePlan::onSafetyStopChosen(int index)
{
    // Text that is not a number gives 0 minutes.
    const int minutes = cmbSafetyStop->itemText(index).toInt();
    guarded([this, minutes] { m_engine->SafetyStopChosen(minutes); });
}

void TfrmDivePlan::onDataChangeHandling()
{
    // Operator and organisation changes only ask the engine to recalculate from the plan's data.
    guarded([this] { m_engine->recalculation().PlanDataChanged(); });
}

void TfrmDivePlan::onIgnoreRDP(bool checked)
{
    guarded([this, checked] { m_engine->IgnoreTablesSwitched(checked); });
}

void TfrmDivePlan::onLinkChosen(FieldName field, const QString& trace, const QString& path) {
    guarded([this, field, trace, path] {
        AddTrace(trace);
        // One unit of work like every other event of the screen: a refused save is said.
        m_engine->unitOfWork().run([&] {
            Dataset& p = m_engine->plan();
            // The plan is put into edit only from browse; a plan already in edit or insert keeps
            // its state.
            if (p.state() == Dataset::State::Browse)
                p.edit();
            p.setValue(field, path);
            // The link and the save form one unit of work, so a refused save is reported through
            // that unit's handling.
            m_engine->records().SavePlan();
        });
    });
}

void TfrmDivePlan::openLink(FieldName field, const QString& trace) {
    AddTrace(trace);
    const QString path = m_engine->plan().asString(field);
    // An empty link gives a warning and opens nothing.
    if (path.isEmpty()) {
        m_ui.warning(QStringLiteral("Unable to open linked file"));
        return;
    }
    m_ui.openWithDesktop(path); // the outcome is not checked
}

void TfrmDivePlan::onPrint()
{
    AddTrace(QStringLiteral("Dive Plan -> Print"));
    const QString cannotPrint = QStringLiteral("Unable to print the dive log");
    // Without a print peer the user gets the same message as for a failed report.
    if (!m_peers.print) {
        m_ui.error(cannotPrint);
        return;
    }
    try {
        // The report is asked for by the current plan's PlanId.
        m_peers.print(m_engine->plan().asInteger(Fld::PlanId));
    } catch (const DataError&) {
        // A report whose rows cannot be read is said, never printed empty.
        m_ui.error(cannotPrint);
    }
}

void TfrmDivePlan::onSlideshow()
{
    AddTrace(QStringLiteral("Dive Plan -> View Slide Show"));
    if (m_peers.slideshow)
        m_peers.slideshow();
}

void TfrmDivePlan::onAddPhoto()
{
    AddTrace(QStringLiteral("Dive Plan -> Add Photo to dive plan/log"));
    if (m_peers.addPhoto)
        m_peers.addPhoto();
}

void TfrmDivePlan::onZoom()
{
    AddTrace(QStringLiteral("Dive Plan -> Zoom Diver Image"));
    // The peer gets the picture the box now shows.
    if (m_peers.zoom)
        m_peers.zoom(imgDiveImage->image());
}

void TfrmDivePlan::showDiveImage()
{
    // The picture follows the grid's own hidden flag, not its visibility, so it is right even
    // while the screen itself is hidden.
    imgDiveImage->setVisible(!grdPhotos->isHidden()); // log mode only
    const QString& path = m_engine->state().imgDiveImage;
    // The last path shown is kept, so render does not reload the file on every pass.
    if (path == m_shownDiveImage)
        return;
    m_shownDiveImage = path;
    QImage picture;
    // An empty path shows an empty picture; a path that fails to load shows the data module's
    // no-image picture instead.
    if (!path.isEmpty() && !picture.load(path))
        picture.load(m_dm.paths().noImagePath()); // gone since the engine looked
    imgDiveImage->setImage(picture);
}
