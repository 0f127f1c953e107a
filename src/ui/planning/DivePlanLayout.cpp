// The controls of the plan screen and where they sit in the 869 by 654 content panel.
#include "DivePlan.h"
#include "app/SharedState.h"
#include "store/DeclaredNames.h"
#include "widgets/BuddyLabel.h"
#include "widgets/DatasetGrid.h"
#include "widgets/FileNameEdit.h"
#include "widgets/GlassButton.h"
#include "widgets/PictureBox.h"
#include "widgets/TabOrder.h"
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QStyle>
#include <QTimeEdit>

namespace {

// Height of every single-line field, check box and combo on the screen; the left column steps 26
// pixels per row, leaving 4 pixels between fields, and the calculation rows step 28.
const int RowH = 22;

// Captions sit 3 pixels below the row's top and are 16 pixels tall, so the text lines up with a
// RowH-tall field at the same y. The default width of 88 fits the left column: a caption at x 12
// ends at 100, just before the fields at x 104.
QLabel* Label(QWidget* parent, const QString& name, const QString& text, int x, int y, int w = 88)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setGeometry(x, y + 3, w, 16);
    // Only this caption's palette is changed to white text; the parent's palette and the other
    // children keep theirs.
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, Qt::white);
    l->setPalette(p);
    return l;
}

// The object name is what findChild, orderTabs and nameControls look the control up by, so it must
// be unique on the screen.
QComboBox* Combo(QWidget* parent, const QString& name, int x, int y, int w)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(name);
    c->setGeometry(x, y, w, RowH);
    return c;
}

// Read-only edits hold values the screen fills in (surface interval, sequence, pressure groups,
// time out, last dives) rather than values the user types.
QLineEdit* Edit(QWidget* parent, const QString& name, int x, int y, int w, bool readOnly = false)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setGeometry(x, y, w, RowH);
    e->setReadOnly(readOnly);
    return e;
}

// Check boxes get the same white text as the captions so they read on the dark panel.
QCheckBox* Check(QWidget* parent, const QString& name, const QString& text, int x, int y, int w)
{
    auto* c = new QCheckBox(text, parent);
    c->setObjectName(name);
    c->setGeometry(x, y, w, RowH);
    QPalette p = c->palette();
    p.setColor(QPalette::WindowText, Qt::white);
    c->setPalette(p);
    return c;
}

// All buttons are 30 pixels tall; the default width of 42 with a 46-pixel step gives the 4-pixel
// gap in the top row (12, 58), and larger steps such as 58 to 114 separate groups of buttons.
GlassButton* Button(QWidget* parent, const QString& name, const QString& hint, QStyle::StandardPixmap icon, int x, int y,
                    int w = 42)
{
    auto* b = new GlassButton(parent);
    b->setObjectName(name);
    b->setToolTip(hint);
    b->setAccessibleName(hint); // an icon button is named by its hint
    // The icon comes from the parent's style, so parent must not be null here; the buttons follow
    // whatever style the platform supplies.
    b->setIcon(parent->style()->standardIcon(icon));
    b->setGeometry(x, y, w, 30);
    b->setCursor(Qt::PointingHandCursor);
    // A click leaves the focus where it was (the time-in picker keeps its edited flag for the
    // Save button); Tab still reaches the button.
    b->setFocusPolicy(Qt::TabFocus);
    return b;
}

// A frame drawn in the accent colour around a group of controls.
QFrame* Shape(QWidget* parent, const QString& name, int x, int y, int w, int h)
{
    auto* f = new QFrame(parent);
    f->setObjectName(name);
    f->setGeometry(x, y, w, h);
    f->setFrameShape(QFrame::Box);
    QPalette p = f->palette();
    p.setColor(QPalette::WindowText, AppColours::Accent());
    f->setPalette(p);
    // lower() moves the frame below all of its siblings, so it never covers a control inside it,
    // whichever is created first.
    f->lower();
    return f;
}

} // namespace

// The order matters: the frames and builders create and store every control pointer, and
// nameControls runs last because it reads those pointers and finds captions by object name. Before
// the builders run, the pointers are null and those entries would be skipped.
void TfrmDivePlan::buildControls()
{
    // The 11-pixel Tahoma font is set on the screen itself, so children inherit it; the bold
    // captions copy it and only add bold.
    QFont f(QStringLiteral("Tahoma"));
    f.setPixelSize(11);
    setFont(f);
    // The size matches the frames: shpTop starts at x 4 and is 861 wide, ending at 865 and leaving
    // a 4-pixel margin on each side of the 869-pixel panel.
    resize(869, 654);
    Shape(this, QStringLiteral("shpTop"), 4, 2, 861, 96);
    Shape(this, QStringLiteral("shpLeft"), 4, 102, 428, 548);
    Shape(this, QStringLiteral("shpLastDives"), 436, 380, 429, 60);
    Shape(this, QStringLiteral("shpLog"), 436, 444, 429, 206);
    buildTopRow();
    buildLeftColumn();
    buildCalculation();
    buildLogDetails();
    nameControls();
}

// Tab runs through the screen as it is read: the top row, the plan's fields on the left, the
// calculation beside them, then the notes and hints below the fields and the log's details.
void TfrmDivePlan::orderTabs()
{
    // Each name looked up here must be a child created by buildControls, because the result is
    // dereferenced without a check.
    const auto at = [this](const char* name) { return findChild<QWidget*>(QLatin1String(name))->geometry(); };
    const QRect left = at("shpLeft");
    // The comments caption splits shpLeft into the fields above it and the notes below. The left
    // column has 13 rows from y 108, so the caption sits at 108 + 13 × 26 = 446 and its geometry
    // top is 449.
    const int notesTop = at("lblComments").top();
    // QRect::bottom() is the last row inside the rectangle (top + height − 1), hence the + 1. For
    // shpLeft that is 102 + 548 − 1 = 649, giving a notes region of 649 − 449 + 1 = 201 pixels.
    // The calculation and last-dives frames are joined into one region.
    OrderTabsByPosition(this, {at("shpTop"), QRect(left.left(), left.top(), left.width(), notesTop - left.top()),
                               at("shpCalc").united(at("shpLastDives")),
                               QRect(left.left(), notesTop, left.width(), left.bottom() - notesTop + 1), at("shpLog")});
}

// Each field is named by the caption beside it, so a screen reader finds it by those words.
void TfrmDivePlan::nameControls()
{
    // Each entry pairs a caption's object name with the field it captions; a field that spans two
    // controls lists only its first one here.
    const struct {
        const char* label;
        QWidget* field;
    } pairs[] = {{"lblDiver", cmbDiver},           {"lblTables", cmbTables},         {"lblMeasure", cmbMeasure},
                 {"lblEANx", cmbEANx},             {"lblHoliday", cmbHoliday},       {"lblDiveSite", cmbDiveSites},
                 {"lblEquipment", cmbEquipment},   {"lblLeader", cmbLeader},         {"lblBuddy", cmbBuddies},
                 {"lblTimeIn", calArriveDate},     {"lblTimeOut", edtTimeOut},       {"lblDiveOrg", cmbOrganisation},
                 {"lblCourse", cmbCourse1},        {"lblBoat", cmbBoat},             {"lblDiveNo", edtDiveNo},
                 {"lblAirTemp", edtAirTemp},       {"lblWaterTemp", edtWaterTemp},   {"lblVis", edtVis},
                 {"lblComments", memComments},     {"lblWarnings", lstWarnings},     {"lblSurfaceInt", edtSurfaceHours},
                 {"lblSeq", edtSeq},               {"lblDescent", edtDescent},       {"lblDepth", cmbDepths},
                 {"lblBT", cmbBT},                 {"lblSafetyStop", cmbSafetyStop}, {"lblAscent", edtAscent},
                 {"lblRNT", edtRNT},               {"lblMaxBT", edtMaxBT},           {"lblStartPG", edtStartPG},
                 {"lblPG", edtPG},                 {"lblLastLogged", edtLastLogged}, {"lblLastPlanned", edtLastPlanned},
                 {"lblVideo", edtVideo},           {"lblDiveComp", edtComp}};
    // An entry is skipped when no caption of that name exists or the field pointer is still null.
    for (const auto& p : pairs)
        if (auto* label = findChild<QLabel*>(QLatin1String(p.label)); label && p.field)
            NameByLabel(label, p.field);
    // Fields that share a caption with the one before them: the caption and what they hold.
    const struct {
        QWidget* field;
        const char* name;
    } shared[] = {{cmbOperator, "Dive Site operator"},
                  {calArriveTime, "Time In time"},
                  {edtSurfaceMins, "Surface Interval minutes"},
                  {edtDepth, "Depth"},
                  {edtBT, "Bottom Time"},
                  {edtSafety, "5m / 15ft stop"},
                  {cmbCourse2, "Course Dive 2"},
                  {edtLastLogPG, "Last Logged Dive PG"},
                  {edtLastLogDepth, "Last Logged Dive depth"},
                  {edtLastPlanPG, "Last Planned Dive PG"},
                  {edtLastPlanDepth, "Last Planned Dive depth"},
                  {edtVidLink, "Video file"},
                  {edtVidLink->lineEdit(), "Video file"},
                  {edtCompLink, "Comp file"},
                  {edtCompLink->lineEdit(), "Comp file"}};
    // edtVidLink and edtCompLink are dereferenced while the array above is built, so
    // buildLogDetails must have run before this method.
    for (const auto& f : shared)
        if (f.field)
            f.field->setAccessibleName(QLatin1String(f.name));
}

void TfrmDivePlan::buildTopRow()
{
    Label(this, QStringLiteral("lblDiver"), QStringLiteral("Diver"), 12, 8, 40);
    cmbDiver = Combo(this, QStringLiteral("cmbDiver"), 56, 8, 220);
    chkHideDivers = Check(this, QStringLiteral("chkHideDivers"), QStringLiteral("show active divers only"), 284, 8, 160);
    // The box starts checked, so the diver list first shows active divers only, as its caption
    // says.
    chkHideDivers->setChecked(true);
    chkHideDivers->setToolTip(QStringLiteral("click to switch between active and inactive divers"));
    Label(this, QStringLiteral("lblTables"), QStringLiteral("Dive Table"), 452, 8, 60);
    cmbTables = Combo(this, QStringLiteral("cmbTables"), 516, 8, 180);
    Label(this, QStringLiteral("lblMeasure"), QStringLiteral("Measure"), 706, 8, 50);
    cmbMeasure = Combo(this, QStringLiteral("cmbMeasure"), 760, 8, 96);
    // Imperial is index 0 and Metric is index 1; onMeasureChanged receives that index.
    cmbMeasure->addItems({QStringLiteral("Imperial"), QStringLiteral("Metric")});
    Label(this, QStringLiteral("lblEANx"), QStringLiteral("Breathing Mix %"), 666, 36, 90);
    cmbEANx = Combo(this, QStringLiteral("cmbEANx"), 760, 36, 96);
    // The breathing-mix choice starts disabled.
    cmbEANx->setEnabled(false);

    // The button row runs from y 62 to 92, inside shpTop, which spans y 2 to 98.
    const int y = 62;
    btnNew = Button(this, QStringLiteral("btnNew"), QStringLiteral("add new dive plan"), QStyle::SP_FileIcon, 12, y);
    btnSave = Button(this, QStringLiteral("btnSave"), QStringLiteral("save dive plan/log information"),
                     QStyle::SP_DialogSaveButton, 58, y);
    btnFirst = Button(this, QStringLiteral("btnFirst"), QStringLiteral("view first record"), QStyle::SP_MediaSkipBackward, 114, y);
    btnPrevious = Button(this, QStringLiteral("btnPrevious"), QStringLiteral("view previous record"),
                         QStyle::SP_MediaSeekBackward, 160, y);
    btnNext = Button(this, QStringLiteral("btnNext"), QStringLiteral("view next record"), QStyle::SP_MediaSeekForward, 206, y);
    btnLast = Button(this, QStringLiteral("btnLast"), QStringLiteral("view last record"), QStyle::SP_MediaSkipForward, 252, y);
    btnDelete = Button(this, QStringLiteral("btnDelete"), QStringLiteral("DELETE diver record !"), QStyle::SP_TrashIcon, 308, y);
    btnPrint = Button(this, QStringLiteral("btnPrint"), QStringLiteral("print dive plan/log information"),
                      QStyle::SP_FileDialogDetailedView, 364, y);
    btnSlideshow = Button(this, QStringLiteral("btnSlideshow"), QStringLiteral("view slideshow"), QStyle::SP_MediaPlay, 420, y);
    btnAddPhoto = Button(this, QStringLiteral("btnAddPhoto"), QStringLiteral("add a photo to the logged dive"),
                         QStyle::SP_DirOpenIcon, 466, y);
    // This button is wider than the others because it carries a text caption as well as its icon.
    btnLogIt = Button(this, QStringLiteral("btnLogIt"), QStringLiteral("log the dive"), QStyle::SP_DialogApplyButton, 520, y, 110);
    btnLogIt->setText(QStringLiteral("Add to Log"));
}

void TfrmDivePlan::buildLeftColumn()
{
    // Captions start at x 12 and fields at x 104; a full-width field ends at 424, inside shpLeft's
    // right edge at 432.
    const int lx = 12, cx = 104, w = 320;
    int y = 108;
    // row() returns the current y, then advances it by 26, so the rows fall at 108, 134, 160 and
    // so on.
    auto row = [&y] { const int r = y; y += 26; return r; };

    int r = row();
    Label(this, QStringLiteral("lblHoliday"), QStringLiteral("Holiday"), lx, r);
    cmbHoliday = Combo(this, QStringLiteral("cmbHoliday"), cx, r, w);
    r = row();
    chkActiveSites = Check(this, QStringLiteral("chkActiveSites"), QStringLiteral("show active dive sites only"), cx, r, w);
    chkActiveSites->setChecked(true);
    chkActiveSites->setToolTip(QStringLiteral("click to switch between active and inactive dive sites"));
    r = row();
    Label(this, QStringLiteral("lblDiveSite"), QStringLiteral("Dive Site"), lx, r);
    cmbOperator = Combo(this, QStringLiteral("cmbOperator"), cx, r, 156);
    // A split row: the operator box is 156 wide, and the site box starts 6 pixels after it at 266
    // with width 158, so it ends at 424 like the full-width fields.
    cmbDiveSites = Combo(this, QStringLiteral("cmbDiveSites"), cx + 162, r, w - 162);
    r = row();
    Label(this, QStringLiteral("lblEquipment"), QStringLiteral("Equipment"), lx, r);
    cmbEquipment = Combo(this, QStringLiteral("cmbEquipment"), cx, r, w);
    r = row();
    Label(this, QStringLiteral("lblLeader"), QStringLiteral("Dive Leader"), lx, r);
    cmbLeader = Combo(this, QStringLiteral("cmbLeader"), cx, r, w);
    r = row();
    Label(this, QStringLiteral("lblBuddy"), QStringLiteral("Dive Buddy"), lx, r);
    cmbBuddies = Combo(this, QStringLiteral("cmbBuddies"), cx, r, w);
    r = row();
    Label(this, QStringLiteral("lblTimeIn"), QStringLiteral("Time In"), lx, r);
    calArriveDate = new QDateEdit(this);
    calArriveDate->setObjectName(QStringLiteral("calArriveDate"));
    calArriveDate->setGeometry(cx, r, 120, RowH);
    calArriveDate->setCalendarPopup(true);
    // QDateEdit shows the special value text when its date equals the minimum, so "..." appears
    // instead of a date.
    calArriveDate->setSpecialValueText(QStringLiteral("...")); // no time in yet
    calArriveTime = new QTimeEdit(this);
    calArriveTime->setObjectName(QStringLiteral("calArriveTime"));
    calArriveTime->setGeometry(cx + 126, r, 90, RowH);
    // The time is shown in 24-hour hours and minutes.
    calArriveTime->setDisplayFormat(QStringLiteral("HH:mm"));
    r = row();
    Label(this, QStringLiteral("lblTimeOut"), QStringLiteral("Time Out"), lx, r);
    // Its width of 216 equals the date box (120) plus the 6-pixel gap plus the time box (90), so
    // Time Out lines up with Time In.
    edtTimeOut = Edit(this, QStringLiteral("edtTimeOut"), cx, r, 216, true);
    r = row();
    Label(this, QStringLiteral("lblDiveOrg"), QStringLiteral("Dive Org"), lx, r);
    cmbOrganisation = Combo(this, QStringLiteral("cmbOrganisation"), cx, r, w);
    r = row();
    Label(this, QStringLiteral("lblCourse"), QStringLiteral("Course Dive"), lx, r);
    cmbCourse1 = Combo(this, QStringLiteral("cmbCourse1"), cx, r, 156);
    cmbCourse2 = Combo(this, QStringLiteral("cmbCourse2"), cx + 162, r, w - 162);
    r = row();
    Label(this, QStringLiteral("lblBoat"), QStringLiteral("Boat"), lx, r);
    cmbBoat = Combo(this, QStringLiteral("cmbBoat"), cx, r, w);
    r = row();
    Label(this, QStringLiteral("lblDiveNo"), QStringLiteral("Dive Number"), lx, r);
    edtDiveNo = Edit(this, QStringLiteral("edtDiveNo"), cx, r, 60);
    r = row();
    // The temperature row places its captions by hand with narrower widths, so three caption and
    // field pairs fit between x 12 and 424.
    lblAirTemp = Label(this, QStringLiteral("lblAirTemp"), QStringLiteral("Air Temp"), lx, r, 50);
    edtAirTemp = Edit(this, QStringLiteral("edtAirTemp"), 62, r, 44);
    lblWaterTemp = Label(this, QStringLiteral("lblWaterTemp"), QStringLiteral("Water Temp"), 114, r, 66);
    edtWaterTemp = Edit(this, QStringLiteral("edtWaterTemp"), 180, r, 44);
    lblVis = Label(this, QStringLiteral("lblVis"), QStringLiteral("Visibility"), 232, r, 54);
    edtVis = Edit(this, QStringLiteral("edtVis"), 288, r, 136);

    // y is 446 here, just after the last row; the memo starts 20 pixels below its caption and is
    // 84 tall.
    auto* comments = Label(this, QStringLiteral("lblComments"), QStringLiteral("Comments and Notes"), lx, y, 200);
    memComments = new QPlainTextEdit(this);
    memComments->setObjectName(QStringLiteral("memComments"));
    memComments->setGeometry(lx, y + 20, 412, 84);
    // 110 covers the 20-pixel caption gap, the 84-pixel memo and a 6-pixel gap, putting the hints
    // caption at y 556.
    y += 110;
    auto* hints = Label(this, QStringLiteral("lblWarnings"), QStringLiteral("Hints and Warnings"), lx, y, 200);
    lstWarnings = new QListWidget(this);
    lstWarnings->setObjectName(QStringLiteral("lstWarnings"));
    // The list starts at 576 and stretches to y 646, giving a height of 70, just inside shpLeft's
    // bottom row at 649.
    lstWarnings->setGeometry(lx, y + 20, 412, 646 - (y + 20));
    // The two section captions differ from the field captions by being drawn bold in the accent
    // colour.
    for (QLabel* caption : {comments, hints}) {
        QPalette p = caption->palette();
        p.setColor(QPalette::WindowText, AppColours::Accent());
        caption->setPalette(p);
        QFont bold = caption->font();
        bold.setBold(true);
        caption->setFont(bold);
    }
}

void TfrmDivePlan::buildCalculation()
{
    // The box behind the calculation.
    Shape(this, QStringLiteral("shpCalc"), 436, 102, 429, 274);
    // Caption and field columns for the left half (446, 556) and the right half (662, 740) of the
    // calculation box.
    const int lx = 446, cx = 556, rx = 662, rcx = 740;
    // With these columns the captions are 556 − 446 − 4 = 106 pixels wide.
    const int lw = cx - lx - 4; // captions end before their fields
    // The HH and MM headings sit at y 101 (text at 104), just above the surface-interval hours and
    // minutes fields in the first row at 120.
    Label(this, QStringLiteral("lblHH"), QStringLiteral("HH"), cx + 8, 101, 20);
    Label(this, QStringLiteral("lblMM"), QStringLiteral("MM"), cx + 54, 101, 20);
    int y = 120;
    Label(this, QStringLiteral("lblSurfaceInt"), QStringLiteral("Surface Interval"), lx, y, lw);
    edtSurfaceHours = Edit(this, QStringLiteral("edtSurfaceHours"), cx, y, 40, true);
    Label(this, QStringLiteral("lblColon"), QStringLiteral(":"), cx + 42, y, 6);
    edtSurfaceMins = Edit(this, QStringLiteral("edtSurfaceMins"), cx + 48, y, 40, true);
    Label(this, QStringLiteral("lblSeq"), QStringLiteral("Dive Seq"), rx, y, 70);
    edtSeq = Edit(this, QStringLiteral("edtSeq"), rcx, y, 40, true);
    y += 30;
    Label(this, QStringLiteral("lblDescent"), QStringLiteral("Descent Time"), lx, y, lw);
    edtDescent = Edit(this, QStringLiteral("edtDescent"), cx, y, 50);
    y += 28;
    Label(this, QStringLiteral("lblDepth"), QStringLiteral("Depth"), lx, y, lw);
    cmbDepths = Combo(this, QStringLiteral("cmbDepths"), cx, y, 80);
    // The combo and the edit share one rectangle; the edit, created later, lies on top whenever
    // both are visible. The same holds for bottom time and the safety stop.
    edtDepth = Edit(this, QStringLiteral("edtDepth"), cx, y, 80);
    // These marks are hidden at build time and placed to the right of the field they qualify.
    lblLimit = Label(this, QStringLiteral("lblLimit"), QStringLiteral("LIMIT"), rx, y, 190);
    y += 28;
    Label(this, QStringLiteral("lblBT"), QStringLiteral("Bottom Time"), lx, y, lw);
    cmbBT = Combo(this, QStringLiteral("cmbBT"), cx, y, 80);
    edtBT = Edit(this, QStringLiteral("edtBT"), cx, y, 80);
    lblContingency = Label(this, QStringLiteral("lblContingency"), QStringLiteral("Contingency Only"), rx, y, 190);
    y += 28;
    Label(this, QStringLiteral("lblSafetyStop"), QStringLiteral("5m / 15ft stop"), lx, y, lw);
    cmbSafetyStop = Combo(this, QStringLiteral("cmbSafetyStop"), cx, y, 80);
    // Index i holds the text i + 1, so index 0 is "1" and index 19 is "20".
    for (int m = 1; m <= 20; ++m)
        cmbSafetyStop->addItem(QString::number(m));
    edtSafety = Edit(this, QStringLiteral("edtSafety"), cx, y, 80);
    lblRequired = Label(this, QStringLiteral("lblRequired"), QStringLiteral("Required"), rx, y, 190);
    // The three marks are made yellow and bold, then hidden.
    for (QLabel* mark : {lblLimit, lblContingency, lblRequired}) {
        QPalette p = mark->palette();
        p.setColor(QPalette::WindowText, Qt::yellow);
        mark->setPalette(p);
        QFont bold = mark->font();
        bold.setBold(true);
        mark->setFont(bold);
        mark->hide();
    }
    y += 28;
    Label(this, QStringLiteral("lblAscent"), QStringLiteral("Ascent Time"), lx, y, lw);
    edtAscent = Edit(this, QStringLiteral("edtAscent"), cx, y, 50);
    y += 28;
    Label(this, QStringLiteral("lblRNT"), QStringLiteral("RNT to add"), lx, y, lw);
    edtRNT = Edit(this, QStringLiteral("edtRNT"), cx, y, 50);
    Label(this, QStringLiteral("lblMaxBT"), QStringLiteral("Max BT"), rx, y, 70);
    edtMaxBT = Edit(this, QStringLiteral("edtMaxBT"), rcx, y, 50);
    y += 28;
    Label(this, QStringLiteral("lblStartPG"), QStringLiteral("PG"), lx, y, lw);
    edtStartPG = Edit(this, QStringLiteral("edtStartPG"), cx, y, 50, true);
    Label(this, QStringLiteral("lblPG"), QStringLiteral("PG"), rx, y, 70);
    edtPG = Edit(this, QStringLiteral("edtPG"), rcx, y, 50, true);
    // The rows ran 120, 150, 178, 206, 234, 262, 290 and 318, so y is now 346. That puts the marks
    // at 346 to 368, inside shpCalc, which ends at 376.
    y += 28;
    // The hidden marks of the plan and the shapes behind them.
    Shape(this, QStringLiteral("shpPlanMark"), lx - 2, y - 2, 150, RowH + 4)->hide();
    // The check box and its frame just above are built hidden.
    chkIgnoreRDP = Check(this, QStringLiteral("chkIgnoreRDP"), QStringLiteral("Ignore Dive Tables"), lx, y, 146);
    chkIgnoreRDP->hide();
    // This mark sits in the right-hand column at x 660, mirroring the plan mark on the left.
    Shape(this, QStringLiteral("shpLogMark"), rx - 2, y - 2, 150, RowH + 4)->hide();
    chkLogged = Check(this, QStringLiteral("chkLogged"), QStringLiteral("Logged Dive"), rx, y, 146);
    chkLogged->hide();
    // A 22-pixel square in the calculation box's top right (836 to 858 across), inside the frame's
    // right edge at 865.
    shpIgnore = new QFrame(this);
    shpIgnore->setObjectName(QStringLiteral("shpIgnore"));
    shpIgnore->setGeometry(836, 108, 22, 22);
    shpIgnore->setFrameShape(QFrame::Box);
    // Auto-fill paints the square with its palette's window colour rather than leaving it
    // transparent.
    shpIgnore->setAutoFillBackground(true);
    shpIgnore->hide();

    // The two last-dive rows, at 386 and 412, end by 434, inside shpLastDives, which spans 380 to
    // 440.
    y = 386;
    Label(this, QStringLiteral("lblLastLogged"), QStringLiteral("Last Logged Dive"), lx, y, lw);
    // Each row holds three read-only edits at x 556, 712 and 778, the last ending at 858.
    edtLastLogged = Edit(this, QStringLiteral("edtLastLogged"), cx, y, 150, true);
    edtLastLogPG = Edit(this, QStringLiteral("edtLastLogPG"), cx + 156, y, 60, true);
    edtLastLogDepth = Edit(this, QStringLiteral("edtLastLogDepth"), cx + 222, y, 80, true);
    y += 26;
    Label(this, QStringLiteral("lblLastPlanned"), QStringLiteral("Last Planned Dive"), lx, y, lw);
    edtLastPlanned = Edit(this, QStringLiteral("edtLastPlanned"), cx, y, 150, true);
    edtLastPlanPG = Edit(this, QStringLiteral("edtLastPlanPG"), cx + 156, y, 60, true);
    edtLastPlanDepth = Edit(this, QStringLiteral("edtLastPlanDepth"), cx + 222, y, 80, true);
}

void TfrmDivePlan::buildLogDetails()
{
    const int lx = 446;
    // The first log row is at 452, inside shpLog, which starts at 444.
    int y = 452;
    lblVideo = Label(this, QStringLiteral("lblVideo"), QStringLiteral("Video"), lx, y, 40);
    edtVideo = Edit(this, QStringLiteral("edtVideo"), lx + 44, y, 170);
    // FileNameEdit takes its object name in the constructor rather than through setObjectName.
    edtVidLink = new FileNameEdit(QStringLiteral("edtVidLink"), this);
    edtVidLink->setGeometry(lx + 220, y, 150, RowH);
    edtVidLink->setToolTip(QStringLiteral("select file to link to"));
    edtVidLink->setDialogTitle(QStringLiteral("Please select the Video File"));
    // Both link pickers offer only files matching *.kmz in their dialogs.
    edtVidLink->setNameFilter(QStringLiteral("*.kmz"));
    // The 30-pixel button starts 4 pixels above the 22-pixel row, so it overhangs the row equally
    // above and below; at x 822 with width 38 it ends at 860.
    btnVideo = Button(this, QStringLiteral("btnVideo"), QStringLiteral("show attached video clip"), QStyle::SP_MediaPlay,
                      lx + 376, y - 4, 38);
    y += 30;
    lblDiveComp = Label(this, QStringLiteral("lblDiveComp"), QStringLiteral("Comp"), lx, y, 40);
    edtComp = Edit(this, QStringLiteral("edtComp"), lx + 44, y, 170);
    edtCompLink = new FileNameEdit(QStringLiteral("edtCompLink"), this);
    edtCompLink->setGeometry(lx + 220, y, 150, RowH);
    edtCompLink->setToolTip(QStringLiteral("select file to link to"));
    edtCompLink->setDialogTitle(QStringLiteral("Please select the Dive Computer File"));
    edtCompLink->setNameFilter(QStringLiteral("*.kmz"));
    btnDiveComp = Button(this, QStringLiteral("btnDiveComp"), QStringLiteral("open attached dive computer information"),
                         QStyle::SP_ComputerIcon, lx + 376, y - 4, 38);
    y += 28;
    // The caption sits at y 510, below the two link rows.
    lblDiveImages = Label(this, QStringLiteral("lblDiveImages"), QStringLiteral("Dive Images"), lx, y, 100);
}
