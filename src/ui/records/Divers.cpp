/*
 * The divers screen, laid out as a list column, a personal column and a diving column above a row
 * of buttons. Most controls are tied to fields of the engine's divers dataset by binders.
 * DiversEngine keeps the screen's logic and a DiversState. Each stateChanged runs render, which
 * copies that state into the check boxes, search box, labels, stars and picture. Searches, filter
 * toggles, picture choices, specialities and leaving the arrival and departure controls all go to
 * the engine. New divers and holidays are named in modal save dialogs, and closing one of those
 * cancels the inserted row.
 */
#include "Divers.h"
#include "SaveDiver.h"
#include "SaveHols.h"
#include "app/SharedState.h"
#include "app/UiServices.h"
#include "base/Trace.h"
#include "data/DataError.h"
#include "data/Dataset.h"
#include "records/DiverTexts.h"
#include "records/DiversEngine.h"
#include "schedule/ReportOutput.h"
#include "schedule/Reports.h"
#include "setup/ListEditing.h"
#include "setup/SettingsListPage.h"
#include "setup/SettingsRules.h"
#include "store/DeclaredNames.h"
#include "store/MainDataModule.h"
#include "store/RDPDataModule.h"
#include "widgets/DatasetGrid.h"
#include "widgets/FieldBinders.h"
#include "widgets/FileNameEdit.h"
#include "widgets/PictureBox.h"
#include "widgets/RecordNavigator.h"
#include "widgets/ScreenPalette.h"
#include "widgets/StarRating.h"
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace {
QLabel* Label(const QString& text, QWidget* parent) {
    // Labels take the settings pages' style, so all screens label their fields alike.
    return SettingsListPage::MakeLabel(text, parent);
}

// A row of a form holding several controls; the first is named by the row's label.
QWidget* Row(QWidget* parent, std::initializer_list<QWidget*> controls, bool stretch = true) {
    // Zero margins line the row's controls up with the single controls in the other form rows. The
    // stretch keeps them to the left.
    auto* w = new QWidget(parent);
    auto* l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    for (QWidget* c : controls)
        l->addWidget(c);
    if (stretch)
        l->addStretch();
    return w;
}

// The label names its field for screen readers (a form row does not make it the buddy).
void AddRow(QFormLayout* form, QLabel* label, QWidget* field, QWidget* named = nullptr) {
    // When the field is a Row widget, the control given as named gets the label instead, because
    // the row itself takes no focus.
    label->setBuddy(named ? named : field);
    form->addRow(label, field);
}

QFormLayout* Form() {
    auto* f = new QFormLayout;
    f->setLabelAlignment(Qt::AlignRight);
    f->setVerticalSpacing(3);
    // Fields widen with the column, while fixed-size controls keep their size.
    f->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    return f;
}
} // namespace

TfrmDivers::TfrmDivers(TdtmMain& dm, SharedState& shared, UiServices& ui, QWidget* parent)
    : QWidget(parent), m_dm(dm), m_shared(shared), m_ui(ui),
      m_engine(std::make_unique<DiversEngine>(dm, shared, ui)) {
    AddTrace(QStringLiteral("Divers -> Form Creation"));
    setObjectName(QStringLiteral("TfrmDivers"));
    PaintInWindowColour(this, true);
    build();
    // The save dialogs are children of the screen and share its engine. They are created after
    // build, so their signals can reach controls that already exist.
    m_saveDiver = new TfrmSaveDiver(*m_engine, this);
    m_saveHols = new TfrmSaveHols(*m_engine, this);
    // After a new diver is saved, focus goes to the eMail box, the first field left to fill.
    connect(m_saveDiver, &TfrmSaveDiver::saved, this, [this] { edtEmail->setFocus(); });
    // Closed with its close box: the unnamed row is dropped rather than posted blank later.
    connect(m_saveDiver, &QDialog::rejected, this, [this] {
        Dataset& d = m_engine->divers();
        // Only an inserted row is cancelled. A diver already stored and being edited is left in
        // its state.
        if (d.state() == Dataset::State::Insert)
            d.cancel();
    });
    connect(m_saveHols, &QDialog::rejected, this, [this] {
        Dataset& h = m_engine->holidays();
        if (h.state() == Dataset::State::Insert)
            h.cancel();
    });
    // Connected before the first render, so every later state change redraws the screen.
    connect(m_engine.get(), &DiversEngine::stateChanged, this, &TfrmDivers::render);
    render();
}

TfrmDivers::~TfrmDivers() = default;

void TfrmDivers::setPeers(Peers peers) {
    m_peers = std::move(peers);
}

void TfrmDivers::build() {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(6, 6, 6, 6);
    auto* body = new QHBoxLayout;
    // The list column has a fixed width and no stretch. The personal and diving columns share the
    // rest equally.
    body->addWidget(buildListColumn(), 0);
    body->addWidget(buildPersonColumn(), 1);
    body->addWidget(buildDivingColumn(), 1);
    outer->addLayout(body, 1);

    auto* buttons = new QHBoxLayout;
    const auto button = [this, buttons](const char* name, const QString& caption, const QString& hint) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        b->setToolTip(hint);
        buttons->addWidget(b);
        return b;
    };
    btnNew = button("btnNew", QStringLiteral("New"), QStringLiteral("add new diver"));
    btnSave = button("btnSave", QStringLiteral("Save"), QStringLiteral("save diver information"));
    btnPrint = button("btnPrint", QStringLiteral("Print"), QStringLiteral("print diver information"));
    buttons->addStretch();
    auto* navigator = new RecordNavigator(m_engine->divers(), m_ui,
                                          {QStringLiteral("btnFirst"), QStringLiteral("btnPrevious"),
                                           QStringLiteral("btnNext"), QStringLiteral("btnLast"),
                                           QStringLiteral("btnDelete")},
                                          QStringLiteral("DELETE diver record !"), this);
    // The navigator's delete button runs the engine's DeleteDiver on the current diver.
    navigator->setDeleteAction([this] { m_engine->DeleteDiver(); });
    buttons->addWidget(navigator);
    outer->addLayout(buttons);

    connect(btnNew, &QPushButton::clicked, this, &TfrmDivers::onNew);
    connect(btnSave, &QPushButton::clicked, this,
            [this] { m_engine->PostDiverRecord(edtFirstName->text(), edtLastName->text()); });
    connect(btnPrint, &QPushButton::clicked, this, &TfrmDivers::onPrint);
}

QWidget* TfrmDivers::buildListColumn() {
    auto* col = new QWidget(this);
    col->setFixedWidth(232);
    auto* l = new QVBoxLayout(col);
    l->setContentsMargins(0, 0, 0, 0);

    // The grid's search bar: any part of a first or last name.
    edtSearch = new QLineEdit(col);
    edtSearch->setObjectName(QStringLiteral("edtSearchDivers"));
    edtSearch->setClearButtonEnabled(true);
    auto* search = Label(QStringLiteral("Search"), col);
    search->setBuddy(edtSearch);
    l->addWidget(Row(col, {search, edtSearch}, false));
    // textEdited ignores render's setText of the state's filter, so showing the filter does not
    // run the search again.
    connect(edtSearch, &QLineEdit::textEdited, this,
            [this](const QString& t) { m_engine->SearchChanged(t); });

    grdDivers = new DatasetGrid(QStringLiteral("grdDivers"), m_engine->divers(),
                                {{Fld::AutoDiverId, QStringLiteral("Id")},
                                 {Fld::FirstName, QStringLiteral("First Name")},
                                 {Fld::LastName, QStringLiteral("Last Name")}},
                                true, col);
    grdDivers->setAccessibleName(QStringLiteral("Divers"));
    // The Id column is 36 pixels and First Name is 80, to fit the column's fixed 232 pixels.
    grdDivers->setColumnWidth(0, 36);
    grdDivers->setColumnWidth(1, 80);
    grdDivers->verticalHeader()->hide();
    l->addWidget(grdDivers, 1);

    // The label stays empty and hidden until render finds the list capped.
    lblListCapped = Label(QString(), col);
    lblListCapped->setObjectName(QStringLiteral("lblDiverListCapped"));
    lblListCapped->setWordWrap(true);
    l->addWidget(lblListCapped);

    chkHideDivers = new QCheckBox(QStringLiteral("show active divers only"), col);
    chkHideDivers->setObjectName(QStringLiteral("chkHideDivers"));
    chkHideDivers->setToolTip(QStringLiteral("click to switch between active and inactive divers"));
    chkHideStaff = new QCheckBox(QStringLiteral("show staff only"), col);
    chkHideStaff->setObjectName(QStringLiteral("chkHideStaff"));
    chkHideStaff->setToolTip(QStringLiteral("click to switch between staff and customers"));
    for (QCheckBox* c : {chkHideDivers, chkHideStaff}) {
        c->setStyleSheet(QStringLiteral("color: white;"));
        l->addWidget(c);
    }
    // Toggled, not clicked: a screen reader's or voice control's toggle changes the lists too.
    // The screen's own showing of the state changes nothing.
    connect(chkHideDivers, &QCheckBox::toggled, this, [this](bool on) {
        // render's setChecked also emits toggled. With the state's value already true, setting the
        // box to true finds on equal to the state and calls nothing.
        if (on != m_engine->state().chkHideDivers)
            m_engine->HideDiversClicked(on);
    });
    connect(chkHideStaff, &QCheckBox::toggled, this, [this](bool on) {
        if (on == m_engine->state().chkHideStaff)
            return;
        m_engine->HideStaffClicked(on);
        // The divers grid is redrawn at once after the staff filter changes.
        grdDivers->viewport()->update();
    });

    Dataset& hols = m_engine->holidays();
    auto* grdHols =
        new DatasetGrid(QStringLiteral("grdHols"), hols,
                        {{Fld::HolidayName, QStringLiteral("Holidays")}}, false, col);
    grdHols->setAccessibleName(QStringLiteral("Holidays"));
    grdHols->verticalHeader()->hide();
    grdHols->setFixedHeight(110);
    l->addWidget(grdHols);
    // This navigator moves through and deletes holidays, not divers.
    auto* navHols = new RecordNavigator(hols, m_ui,
                                        {QStringLiteral("navHolsFirst"), QStringLiteral("navHolsPrior"),
                                         QStringLiteral("navHolsNext"), QStringLiteral("navHolsLast"),
                                         QStringLiteral("navHolsDelete")},
                                        QStringLiteral("delete holiday"), col);
    navHols->setObjectName(QStringLiteral("navHols"));
    btnHoliday = new QPushButton(QStringLiteral("Holiday"), col);
    btnHoliday->setObjectName(QStringLiteral("btnHoliday"));
    btnHoliday->setToolTip(QStringLiteral("add a holiday"));
    l->addWidget(Row(col, {navHols, btnHoliday}));
    connect(btnHoliday, &QPushButton::clicked, this, &TfrmDivers::onHoliday);
    return col;
}

QLineEdit* TfrmDivers::edit(QFormLayout* form, const char* name, const QString& label, FieldName field) {
    auto* e = new QLineEdit(this);
    e->setObjectName(QLatin1String(name));
    AddRow(form, Label(label, this), e);
    // Each box created here is bound to its field of the divers dataset.
    new LineEditBinder(m_engine->divers(), field, e);
    return e;
}

QComboBox* TfrmDivers::lookup(QFormLayout* form, const char* name, const QString& label, FieldName field,
                              DatasetName listName, FieldName key, FieldName shown, bool tableStore) {
    auto* c = new QComboBox(this);
    c->setObjectName(QLatin1String(name));
    c->setAccessibleName(label); // a combo box otherwise reports its item as its name
    AddRow(form, Label(label, this), c);
    // tableStore takes the list from the data module returned by rdp() instead of the main one.
    // Only the preferred tables list passes true.
    Dataset& list = tableStore ? m_dm.rdp().ds(listName) : m_dm.ds(listName);
    new LookupComboBinder(m_engine->divers(), field, c, list, key, shown);
    return c;
}

QCheckBox* TfrmDivers::check(const char* name, const QString& caption, FieldName field) {
    auto* c = new QCheckBox(caption, this);
    c->setObjectName(QLatin1String(name));
    c->setStyleSheet(QStringLiteral("color: white;"));
    new CheckBoxBinder(m_engine->divers(), field, c);
    return c;
}

QWidget* TfrmDivers::buildPersonColumn() {
    auto* col = new QWidget(this);
    auto* l = new QVBoxLayout(col);
    l->setContentsMargins(0, 0, 0, 0);
    QFormLayout* f = Form();
    edit(f, "edtDiverNo", QStringLiteral("Diver No"), Fld::DiverNo);
    edtFirstName = edit(f, "edtFirstName", QStringLiteral("First Name"), Fld::FirstName);
    edtLastName = edit(f, "edtLastName", QStringLiteral("Last Name"), Fld::LastName);
    edtEmail = edit(f, "edtEmail", QStringLiteral("eMail"), Fld::Email);
    edit(f, "edtMobile", QStringLiteral("Mobile"), Fld::Mobile);
    edit(f, "edtTel", QStringLiteral("Tel"), Fld::Tel);
    edit(f, "edtAddress1", QStringLiteral("Address"), Fld::Address1);
    static constexpr FieldName moreLines[] = {Fld::Address2, Fld::Address3, Fld::Address4};
    // Index i - 2 maps the boxes numbered 2 to 4 onto Address2 to Address4.
    for (int i = 2; i <= 4; ++i) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QStringLiteral("edtAddress%1").arg(i));
        // These rows have no label, so each box is named for screen readers directly.
        e->setAccessibleName(QStringLiteral("Address line %1").arg(i));
        f->addRow(QString(), e);
        new LineEditBinder(m_engine->divers(), moreLines[i - 2], e);
    }
    edit(f, "edtPostCodeZip", QStringLiteral("PCode / Zip"), Fld::PostCodeZip);
    lookup(f, "cmbCountry", QStringLiteral("Country"), Fld::Country,
           Qry::qryCountries, Fld::CountryId, Fld::Country);

    calDOB = new QDateEdit(this);
    calDOB->setObjectName(QStringLiteral("calDOB"));
    calDOB->setCalendarPopup(true);
    calDOB->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    calDOB->setAccessibleName(QStringLiteral("Date of Birth"));
    new DateTimeBinder(m_engine->divers(), Fld::DOB, calDOB);
    // Qt shows the special text "..." whenever the date equals the edit's minimum.
    calDOB->setSpecialValueText(QStringLiteral("..."));
    lblAge = Label(QStringLiteral("0"), this);
    lblAge->setObjectName(QStringLiteral("lblAge"));
    lblAge->setMinimumWidth(24);
    // The row holds the date and the age label, and the label names the date edit, which is the
    // part that takes focus.
    AddRow(f, Label(QStringLiteral("Date of Birth"), this), Row(this, {calDOB, lblAge}), calDOB);
    l->addLayout(f);

    auto* emergencyLabel = Label(QStringLiteral("In case of emergency, please contact"), col);
    auto* memEmergency = new QPlainTextEdit(col);
    memEmergency->setObjectName(QStringLiteral("memEmergency"));
    emergencyLabel->setBuddy(memEmergency);
    new MemoBinder(m_engine->divers(), Fld::Emergency, memEmergency);
    auto* notesLabel = Label(QStringLiteral("Notes"), col);
    auto* memNotes = new QPlainTextEdit(col);
    memNotes->setObjectName(QStringLiteral("memNotes"));
    notesLabel->setBuddy(memNotes);
    new MemoBinder(m_engine->divers(), Fld::Notes, memNotes);
    l->addWidget(emergencyLabel);
    l->addWidget(memEmergency, 1);
    l->addWidget(notesLabel);
    l->addWidget(memNotes, 1);
    return col;
}

QWidget* TfrmDivers::buildDivingColumn() {
    auto* col = new QWidget(this);
    auto* l = new QVBoxLayout(col);
    l->setContentsMargins(0, 0, 0, 0);

    auto* pictureLabel = Label(QStringLiteral("Diver Image"), col);
    imgDiver = new PictureBox(QStringLiteral("imgDiver"), col);
    imgDiver->setToolTip(QStringLiteral("click to zoom"));
    imgDiver->setAccessibleName(QStringLiteral("Diver Image"));
    imgDiver->setMinimumHeight(120);
    // The picture stays hidden until render shows it according to the state.
    imgDiver->setVisible(false);
    edtSelectPic = new FileNameEdit(QStringLiteral("edtSelectPic"), col);
    edtSelectPic->setToolTip(QStringLiteral("add an image for the diver"));
    edtSelectPic->lineEdit()->setAccessibleName(QStringLiteral("add an image for the diver"));
    edtSelectPic->setDialogTitle(QStringLiteral("Please select an image to load for the diver"));
    edtSelectPic->setDefaultSuffix(QStringLiteral("jpg"));
    edtSelectPic->setNameFilter(QStringLiteral("JPEG pictures (*.jpg *.jpeg *.JPG *.JPEG)"));
    l->addWidget(pictureLabel);
    l->addWidget(imgDiver, 1);
    l->addWidget(edtSelectPic);
    // A chosen file goes only to the engine, and the picture is shown when render sees a new path
    // in the state.
    connect(edtSelectPic, &FileNameEdit::fileChosen, this,
            [this](const QString& p) { m_engine->PictureChosen(p); });
    connect(imgDiver, &PictureBox::clicked, this, [this] {
        AddTrace(QStringLiteral("Divers -> Zoom Diver Image"));
        // With no zoom peer set, a click only adds the trace entry.
        if (m_peers.zoom)
            m_peers.zoom(imgDiver->image());
    });

    QFormLayout* f = Form();
    lookup(f, "cmbDiveOrg", QStringLiteral("Dive Org"), Fld::DiveOrg,
           Qry::qryDiveOrg, Fld::OrganisationId, Fld::Organisation);
    lookup(f, "cmbLevel", QStringLiteral("Level"), Fld::DiverLevelId,
           Qry::qryDiverLevel, Fld::DiverLevelId, Fld::DiverLevelDesc);
    edtSpeciality = new QLineEdit(this);
    edtSpeciality->setObjectName(QStringLiteral("edtSpeciality"));
    edtSpeciality->setAccessibleName(QStringLiteral("Specialities"));
    edtSpeciality->setMaximumWidth(48);
    new LineEditBinder(m_engine->divers(), Fld::Specialities, edtSpeciality);
    stars = new StarRating(QStringLiteral("imgStar"), this);
    AddRow(f, Label(QStringLiteral("Specialities"), this), Row(this, {edtSpeciality, stars}), edtSpeciality);
    // Each edit goes to the engine, whose state then carries the stars and their reason for
    // render.
    connect(edtSpeciality, &QLineEdit::textEdited, this,
            [this](const QString& t) { m_engine->SpecialitiesEdited(t); });
    edit(f, "edtDives", QStringLiteral("No of Dives"), Fld::Dives)->setMaximumWidth(60);
    f->addRow(Row(this, {check("chkEANx", QStringLiteral("EANx Certified"), Fld::EANxCert),
                         check("chkStaff", QStringLiteral("Staff"), Fld::Staff),
                         check("chkActive", QStringLiteral("Active"), Fld::Active),
                         check("chkLeader", QStringLiteral("Group Leader"), Fld::GroupLeader)}));
    f->addRow(Row(this, {check("chkVerified", QStringLiteral("Log Verified"), Fld::Verified),
                         check("chkAccred", QStringLiteral("Accreditation Verified"),
                               Fld::AccreditationVerified)}));
    lookup(f, "cmbVerifiedBy", QStringLiteral("Staff Name Verfication"), Fld::VerifiedBy,
           Qry::qryVerifyDiver, Fld::AutoDiverId, Fld::VerifyDiver);
    lookup(f, "cmbInsure", QStringLiteral("Insure Co"), Fld::InsureCompany,
           Qry::qryInsureList, Fld::InsureNo, Fld::InsureCo);
    edit(f, "edtInsurePolNo", QStringLiteral("Policy No"), Fld::InsurePolNo);
    // The list's Single field is the key stored in Measurement.
    lookup(f, "cmbMeasurement", QStringLiteral("Measurement"), Fld::Measurement,
           Qry::qryDiverMeasure, Fld::Single, Fld::Measurement);
    lookup(f, "cmbTables", QStringLiteral("Pref Tables"), Fld::DiveTableOrgId,
           Qry::qryDiveTableOrg, Fld::DiveTableOrgId,
           Fld::DiveTableOrgDesc, true);

    const auto datePart = [this](const char* name, const QString& words, FieldName field) {
        auto* d = new QDateEdit(this);
        d->setObjectName(QLatin1String(name));
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        d->setMinimumWidth(100);
        d->setAccessibleName(words);
        new DateTimePartBinder(m_engine->divers(), field, d, DateTimePartBinder::Part::Date);
        // The filter sees each of the four arrival and departure controls, so leaving any one
        // checks the dates.
        d->installEventFilter(this);
        return d;
    };
    const auto timePart = [this](const char* name, const QString& words, FieldName field) {
        auto* t = new QTimeEdit(this);
        t->setObjectName(QLatin1String(name));
        t->setDisplayFormat(QStringLiteral("HH:mm"));
        t->setMinimumWidth(64);
        t->setAccessibleName(words);
        new DateTimePartBinder(m_engine->divers(), field, t, DateTimePartBinder::Part::Time);
        t->installEventFilter(this);
        return t;
    };
    // The date edit and the time edit share one date-time field, and each binder handles only its
    // own part.
    calArriveDate = datePart("calArriveDate", QStringLiteral("Arrival"), Fld::FlyArrive);
    calArriveTime = timePart("calArriveTime", QStringLiteral("Arrival time"), Fld::FlyArrive);
    calDepartDate = datePart("calDepartDate", QStringLiteral("Depart"), Fld::FlyDepart);
    calDepartTime = timePart("calDepartTime", QStringLiteral("Depart time"), Fld::FlyDepart);
    AddRow(f, Label(QStringLiteral("Arrival"), this), Row(this, {calArriveDate, calArriveTime}),
           calArriveDate);
    lblDepart = Label(QStringLiteral("Depart"), this);
    lblDepart->setObjectName(QStringLiteral("lblDepart"));
    AddRow(f, lblDepart, Row(this, {calDepartDate, calDepartTime}), calDepartDate);
    l->addLayout(f);
    return col;
}

bool TfrmDivers::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut && (watched == calArriveDate || watched == calArriveTime ||
                                              watched == calDepartDate || watched == calDepartTime))
        checkDeparture();
    return QWidget::eventFilter(watched, event);
}

void TfrmDivers::checkDeparture() {
    const auto shown = [](QDateEdit* d) {
        // A date at the edit's minimum counts as empty and is passed as a null QDate.
        return d->dateTime() == d->minimumDateTime() ? QDate() : d->date();
    };
    m_engine->CheckDepartureDate(shown(calArriveDate), shown(calDepartDate));
}

void TfrmDivers::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Each showing starts in the divers grid.
    grdDivers->setFocus();
}

void TfrmDivers::Opening() {
    // The engine opens its datasets first, and render then shows the state they give.
    m_engine->Open();
    render();
    grdDivers->setFocus();
}

void TfrmDivers::render() {
    const DiversState& s = m_engine->state();
    // These calls emit toggled, which the handlers ignore because the value already matches the
    // state.
    chkHideDivers->setChecked(s.chkHideDivers);
    chkHideStaff->setChecked(s.chkHideStaff);
    if (edtSearch->text() != s.filter)
        edtSearch->setText(s.filter);
    // The capped text takes the engine's row limit, ListRows, as its argument. Otherwise the text
    // is empty.
    lblListCapped->setText(s.listCapped ? DiverTexts::ListCapped.arg(DiversEngine::ListRows) : QString());
    lblListCapped->setVisible(s.listCapped);
    lblAge->setText(s.lblAge);
    lblAge->setToolTip(s.lblAgeReason);
    stars->setStars(s.stars);
    stars->setToolTip(s.starsReason);
    lblDepart->setVisible(s.lblDepartVisible);
    imgDiver->setVisible(s.imgDiverVisible);
    // The file is read only when the state's path changes. A path that cannot be read gives a null
    // image.
    if (s.picturePath != m_shownPicture) {
        m_shownPicture = s.picturePath;
        imgDiver->setImage(QImageReader(s.picturePath).read());
    }
}

bool TfrmDivers::mayLeave() {
    // ListEditing asks the unsaved-changes question for the divers row. Posting it uses the names
    // as the boxes show them, as the Save button does.
    return ListEditing::MayLeaveRow(
        m_engine->divers(), m_ui, SettingsRules::UnsavedChangesQuestion(),
        [this] { m_engine->PostDiverRecord(edtFirstName->text(), edtLastName->text()); });
}

void TfrmDivers::onNew() {
    // When the engine refuses a new diver, no dialog opens.
    if (!m_engine->NewDiver())
        return;
    m_saveDiver->Prepare();
    m_saveDiver->open(); // modal; its save closes it
}

void TfrmDivers::onHoliday() {
    if (!m_engine->NewHoliday())
        return;
    // The holiday dialog is reused, so its description is cleared before each new holiday.
    m_saveHols->edtDescription->clear();
    m_saveHols->open();
}

void TfrmDivers::onPrint() {
    AddTrace(QStringLiteral("Divers -> Print"));
    try {
        const ReportDocument report =
            BuildDiverReport(m_dm, m_engine->divers().asInteger(Fld::AutoDiverId));
        // A print peer, when one is set, takes the report. Otherwise it goes to a ReportOutput on
        // this screen.
        if (m_peers.print)
            m_peers.print(report);
        else
            ReportOutput(this).Run(report);
    } catch (const DataError&) {
        // No diver shown, or a report whose rows cannot be read: said, never printed empty.
        m_ui.error(DiverTexts::PrintFailed);
    }
}
