/*
 * The dive sites screen: a grid of sites beside a form of boxes, lookups and check boxes bound to
 * the sites dataset, with two pictures and record navigation. DiveSitesEngine holds the rules; the
 * widget forwards clicks, choices and filter text to it and redraws from its DiveSitesState each
 * time stateChanged fires. render sets the filter list, the recommended mode, the pictures and the
 * stars, and guards the filter so that its own changes are not sent back to the engine. The
 * naming, depth, zoom and print helpers are attached from outside and are used only once they have
 * been set.
 */
#include "Sites.h"
#include "ConvertDepth.h"
#include "SaveSite.h"
#include "app/SharedState.h"
#include "base/Trace.h"
#include "data/Dataset.h"
#include "setup/ListEditing.h"
#include "setup/SettingsRules.h"
#include "store/DeclaredNames.h"
#include "store/MainDataModule.h"
#include "widgets/DatasetGrid.h"
#include "widgets/FieldBinders.h"
#include "widgets/FileNameEdit.h"
#include "widgets/PictureBox.h"
#include "widgets/RecordNavigator.h"
#include "widgets/ScreenPalette.h"
#include "widgets/StarRating.h"
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The name filter for both picture choosers. It goes through tr, so a translation may replace it.
const char* const kImageFilter = "JPEG pictures (*.jpg *.jpeg *.JPG *.JPEG)";

// The object name is what findChild looks up later; setSaveSiteDialog finds the New button by it.
QPushButton* Button(QWidget* parent, const QString& name, const QString& caption, const QString& hint) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setToolTip(hint);
    return b;
}

// A file or folder box without a label of its own: its hint names it.
FileNameEdit* ChooserBox(QWidget* parent, const QString& name, const QString& hint) {
    // With no label to name it, the hint becomes the tooltip and accessible name of the line edit
    // and the browse button as well, so every part of the chooser reports the same name.
    auto* f = new FileNameEdit(name, parent);
    f->setToolTip(hint);
    f->lineEdit()->setAccessibleName(hint);
    f->browseButton()->setToolTip(hint);
    f->browseButton()->setAccessibleName(hint);
    return f;
}

} // namespace

TfrmSites::TfrmSites(TdtmMain& dm, UiServices& ui, QWidget* parent) : QWidget(parent), m_dm(dm), m_ui(ui) {
    AddTrace(QStringLiteral("Sites -> Form Creation"));
    setObjectName(QStringLiteral("TfrmSites"));
    PaintInWindowColour(this, true);
    build();
    // Created after the bound boxes, so that its change handler sees them already refreshed.
    m_engine = std::make_unique<DiveSitesEngine>(dm, ui);
    // The engine gets the rating through this callback, which returns the rating box's current
    // text, not a value read from the dataset.
    m_engine->setRatingTextSource([this] { return m_rating->text(); });
    connect(m_engine.get(), &DiveSitesEngine::stateChanged, this, &TfrmSites::render);
    // Any state the engine set up during its construction came before this connection, so this
    // render draws it.
    render();
}

TfrmSites::~TfrmSites() = default;

// The buddy makes the label's mnemonic move focus to the field it names.
QLabel* TfrmSites::label(const QString& text, QWidget* buddy) {
    auto* l = new QLabel(text, this);
    l->setStyleSheet(QStringLiteral("color: white;"));
    l->setBuddy(buddy);
    return l;
}

// Each edit made here is bound to one field of qryDiveSites, the same dataset the grid and
// navigator use.
QLineEdit* TfrmSites::boundEdit(const QString& name, FieldName field) {
    auto* e = new QLineEdit(this);
    e->setObjectName(name);
    new LineEditBinder(m_dm.ds(Qry::qryDiveSites), field, e);
    return e;
}

// Built as three bands: a title and filter row, then the grid, the form and the side column
// stretched 3:5:3, then the buttons and the navigator.
void TfrmSites::build() {
    Dataset& sites = m_dm.ds(Qry::qryDiveSites);
    auto* outer = new QVBoxLayout(this);

    auto* top = new QHBoxLayout;
    auto* title = new QLabel(QStringLiteral("Dive Sites"), this);
    title->setObjectName(QStringLiteral("lblSitesTitle"));
    title->setStyleSheet(
        QStringLiteral("color: %1; font-weight: bold; font-size: 16px;").arg(AppColours::Accent().name()));
    top->addWidget(title);
    top->addSpacing(24);
    // The filter is editable but inserts nothing, so a typed filter stays text and the item list
    // remains whatever render copied from the engine's state.
    m_filter = new QComboBox(this);
    m_filter->setObjectName(QStringLiteral("cmbFilterSites"));
    m_filter->setEditable(true);
    m_filter->setInsertPolicy(QComboBox::NoInsert);
    m_filter->setAccessibleName(QStringLiteral("Filter"));
    m_filter->lineEdit()->setAccessibleName(QStringLiteral("Filter"));
    m_filter->setMinimumContentsLength(28);
    top->addWidget(label(QStringLiteral("Filter"), m_filter));
    top->addWidget(m_filter);
    m_imgRec = new QLabel(this);
    m_imgRec->setObjectName(QStringLiteral("imgRec"));
    m_imgRec->setPixmap(StarRating::StarPicture(22));
    m_imgRec->setToolTip(QStringLiteral("Recommended"));
    m_imgRec->setAccessibleName(QStringLiteral("Recommended"));
    m_lblRec = new QLabel(QStringLiteral("Recommended"), this);
    m_lblRec->setObjectName(QStringLiteral("lblRec"));
    m_lblRec->setStyleSheet(QStringLiteral("color: #C0C0C0; font-weight: bold;"));
    // Both markers keep their space while hidden, so showing them in recommended mode does not
    // shift the filter row. They start hidden until render sets them from the state.
    for (QLabel* l : {m_imgRec, m_lblRec}) {
        QSizePolicy sp = l->sizePolicy();
        sp.setRetainSizeWhenHidden(true);
        l->setSizePolicy(sp);
        l->hide();
    }
    top->addWidget(m_imgRec);
    top->addWidget(m_lblRec);
    top->addStretch();
    outer->addLayout(top);

    auto* body = new QHBoxLayout;
    m_grid = new DatasetGrid(QStringLiteral("grdSites"), sites,
                             {{Fld::SiteName, QStringLiteral("Site Name")},
                              {Fld::Location, QStringLiteral("Location")}},
                             true, this);
    m_grid->setAccessibleName(QStringLiteral("Dive Sites"));
    m_grid->setMinimumWidth(195);
    // The site name column fits its contents and the location column takes the rest of the width.
    m_grid->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    m_grid->horizontalHeader()->setStretchLastSection(true);
    body->addWidget(m_grid, 3);
    body->addWidget(buildForm(), 5);
    body->addWidget(buildSide(), 3);
    outer->addLayout(body, 1);

    auto* buttons = new QHBoxLayout;
    auto* btnNew = Button(this, QStringLiteral("btnNew"), tr("New"), QStringLiteral("add a new dive site"));
    auto* btnSave =
        Button(this, QStringLiteral("btnSave"), tr("Save"), QStringLiteral("save the dive site information"));
    auto* btnPrint = Button(this, QStringLiteral("btnPrint"), tr("Print"),
                            QStringLiteral("print the dive site information"));
    btnNew->setEnabled(false); // until the naming dialog is there
    buttons->addWidget(btnNew);
    buttons->addWidget(btnSave);
    buttons->addWidget(btnPrint);
    buttons->addStretch();
    // The names are given in button order: first, previous, next, last, delete.
    auto* nav = new RecordNavigator(sites, m_ui,
                                    {QStringLiteral("btnFirst"), QStringLiteral("btnPrevious"),
                                     QStringLiteral("btnNext"), QStringLiteral("btnLast"),
                                     QStringLiteral("btnDelete")},
                                    {}, this);
    // For indexes 0 to 3 the accessible name copies the button's tooltip; index 4, the delete
    // button, is named "delete record".
    for (int i = 0; i < 5; ++i)
        nav->button(i)->setAccessibleName(i < 4 ? nav->button(i)->toolTip()
                                                : QStringLiteral("delete record"));
    buttons->addWidget(nav);
    outer->addLayout(buttons);

    connect(m_filter, &QComboBox::currentTextChanged, this, [this](const QString& text) {
        // render refills and sets the filter box, which fires currentTextChanged; this guard keeps
        // those redraw values from reaching the engine as if the user had typed them.
        if (!m_rendering)
            m_engine->cmbFilterSitesChange(text);
    });
    connect(btnNew, &QPushButton::clicked, this, &TfrmSites::btnNewClick);
    connect(btnSave, &QPushButton::clicked, this, [this] { m_engine->btnSaveClick(); });
    connect(btnPrint, &QPushButton::clicked, this, [this] {
        // The engine is asked for the site id even when no print handler is set; the report runs
        // only through the handler.
        const int id = m_engine->PrintSiteId();
        if (m_print)
            m_print(id);
    });
}

// The form is a grid with labels in column 0 and fields in columns 1 to 3. Paired rows put a
// second label in column 2 and its field in column 3.
QWidget* TfrmSites::buildForm() {
    Dataset& sites = m_dm.ds(Qry::qryDiveSites);
    auto* w = new QWidget(this);
    auto* g = new QGridLayout(w);
    g->setContentsMargins(4, 0, 4, 0);
    g->setVerticalSpacing(5);
    int r = 0;
    // The lambda reads r by reference, so it always fills the current row, and each caller
    // advances r afterwards.
    auto row = [&](const QString& text, QWidget* field, int span = 3) {
        g->addWidget(label(text, field), r, 0, Qt::AlignRight);
        g->addWidget(field, r, 1, 1, span);
    };

    auto* siteName = boundEdit(QStringLiteral("edtSiteName"), Fld::SiteName);
    row(QStringLiteral("Site Name"), siteName);
    ++r;
    auto* location = boundEdit(QStringLiteral("edtLocation"), Fld::Location);
    row(QStringLiteral("Location"), location);
    ++r;
    auto* resort = boundEdit(QStringLiteral("edtResort"), Fld::ResortTown);
    row(QStringLiteral("Resort Town"), resort);
    ++r;
    auto* country = new QComboBox(w);
    country->setObjectName(QStringLiteral("cmbCountry"));
    country->setAccessibleName(QStringLiteral("Country"));
    new LookupComboBinder(sites, Fld::CountryId, country,
                          m_dm.ds(Qry::qryCountries), Fld::CountryId, Fld::Country);
    row(QStringLiteral("Country"), country);
    ++r;
    // The operator row is built by hand rather than through row so that its label can get its own
    // object name and the accent colour.
    auto* op = new QComboBox(w);
    op->setObjectName(QStringLiteral("cmbOperator"));
    op->setAccessibleName(QStringLiteral("Dive Operator"));
    new LookupComboBinder(sites, Fld::OperatorId, op, m_dm.ds(Qry::qryAllOperators),
                          Fld::OperatorId, Fld::CompanyName);
    auto* lblOperator = label(QStringLiteral("Dive Operator"), op);
    lblOperator->setObjectName(QStringLiteral("lblOperator"));
    lblOperator->setStyleSheet(
        QStringLiteral("color: %1; font-weight: bold;").arg(AppColours::Accent().name()));
    g->addWidget(lblOperator, r, 0, Qt::AlignRight);
    g->addWidget(op, r, 1, 1, 3);
    ++r;

    // The two depth boxes are kept as members because btnConvertClick passes their texts to the
    // depth dialog.
    m_depthM = boundEdit(QStringLiteral("edtDepthMeters"), Fld::DepthM);
    m_depthF = boundEdit(QStringLiteral("edtDepthFeet"), Fld::DepthF);
    row(QStringLiteral("Depth M"), m_depthM, 1);
    g->addWidget(label(QStringLiteral("Depth F"), m_depthF), r, 2, Qt::AlignRight);
    g->addWidget(m_depthF, r, 3);
    ++r;
    auto* convert = Button(w, QStringLiteral("btnConvert"), tr("Convert Depths"),
                           QStringLiteral("calculate depth conversions"));
    // The convert button sits in column 3, under the feet box.
    g->addWidget(convert, r, 3);
    connect(convert, &QPushButton::clicked, this, &TfrmSites::btnConvertClick);
    ++r;
    auto* lat = boundEdit(QStringLiteral("edtLatitude"), Fld::Latitude);
    auto* lon = boundEdit(QStringLiteral("edtLongitude"), Fld::Longitude);
    row(QStringLiteral("Latitude"), lat, 1);
    g->addWidget(label(QStringLiteral("Longitude"), lon), r, 2, Qt::AlignRight);
    g->addWidget(lon, r, 3);
    ++r;
    // The rating box is a member because the engine's rating callback reads its text; the stars
    // widget takes the two columns beside it.
    m_rating = boundEdit(QStringLiteral("edtRating"), Fld::Rating);
    row(QStringLiteral("Site Rating"), m_rating, 1);
    m_stars = new StarRating(QStringLiteral("imgStar"), w);
    g->addWidget(m_stars, r, 2, 1, 2);
    ++r;
    auto* notes = new QPlainTextEdit(w);
    notes->setObjectName(QStringLiteral("memSiteNotes"));
    new MemoBinder(sites, Fld::SiteNotes, notes);
    g->addWidget(label(QStringLiteral("Site Notes"), notes), r, 0, Qt::AlignRight | Qt::AlignTop);
    g->addWidget(notes, r, 1, 1, 3);
    // The notes row is the only row given stretch here, so any extra height goes to the notes.
    g->setRowStretch(r, 1);
    ++r;

    auto* fileLink = boundEdit(QStringLiteral("edtFileLink"), Fld::LinkFile);
    row(QStringLiteral("Linked File"), fileLink);
    ++r;
    // The file and folder choosers are not bound to a field; what is chosen goes to the engine's
    // LinkChosen, with false for a file and true for a folder.
    auto* link = ChooserBox(w, QStringLiteral("edtLink"), QStringLiteral("select file to link to"));
    link->setDialogTitle(QStringLiteral("Please select the file to link to"));
    g->addWidget(link, r, 1, 1, 3);
    ++r;
    auto* dirLink = ChooserBox(w, QStringLiteral("edtDirLink"), QStringLiteral("select folder to link to"));
    dirLink->setDialogTitle(QStringLiteral("Select the folder to link to"));
    dirLink->setFolderMode(true);
    auto* openLink = Button(w, QStringLiteral("btnLinkFile"), tr("Open Linked File"),
                            QStringLiteral("open the file linked to this dive site"));
    g->addWidget(dirLink, r, 1, 1, 2);
    g->addWidget(openLink, r, 3);
    ++r;
    auto* earthLink = boundEdit(QStringLiteral("edtGoogleEarthLink"), Fld::GoogleEarthLinkFile);
    auto* earthLabel = label(QStringLiteral("Google Earth Link File"), earthLink);
    earthLabel->setWordWrap(true);
    g->addWidget(earthLabel, r, 0, Qt::AlignRight);
    g->addWidget(earthLink, r, 1, 1, 3);
    ++r;
    auto* googleLink =
        ChooserBox(w, QStringLiteral("edtGoogleLink"), QStringLiteral("select file to link to"));
    googleLink->setDialogTitle(QStringLiteral("Please select the Google Earth Link File"));
    // The default suffix and the filter restrict this chooser to .kmz link files.
    googleLink->setDefaultSuffix(QStringLiteral("kmz"));
    googleLink->setNameFilter(tr("Google Earth link files (*.kmz)"));
    auto* openEarth = Button(w, QStringLiteral("btnGoogle"), tr("Open in Google Earth"),
                             QStringLiteral("open the Google Earth link file and show within Google Earth"));
    g->addWidget(googleLink, r, 1, 1, 2);
    g->addWidget(openEarth, r, 3);
    // Column 1 is at least 120 pixels wide, and columns 1 and 3 share any extra width equally.
    g->setColumnMinimumWidth(1, 120);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);

    connect(link, &FileNameEdit::fileChosen, this,
            [this](const QString& p) { m_engine->LinkChosen(p, false); });
    connect(dirLink, &FileNameEdit::fileChosen, this,
            [this](const QString& p) { m_engine->LinkChosen(p, true); });
    connect(openLink, &QPushButton::clicked, this, [this] { m_engine->btnLinkFileClick(); });
    connect(googleLink, &FileNameEdit::fileChosen, this,
            [this](const QString& p) { m_engine->GoogleLinkChosen(p); });
    connect(openEarth, &QPushButton::clicked, this, [this] { m_engine->btnGoogleClick(); });

    // A click into one of these boxes reloads the photographs.
    m_clickReloads = {siteName, location, resort, m_depthM, m_depthF, notes->viewport(), lat, lon, m_rating};
    for (QWidget* c : m_clickReloads)
        c->installEventFilter(this);
    return w;
}

// The side column: ten check boxes bound to the site's flag fields, then two picture blocks, each
// with a chooser and a clear button.
QWidget* TfrmSites::buildSide() {
    Dataset& sites = m_dm.ds(Qry::qryDiveSites);
    auto* w = new QWidget(this);
    auto* v = new QVBoxLayout(w);
    v->setContentsMargins(0, 0, 0, 0);
    auto* checks = new QGridLayout;
    struct Kind {
        const char* name;
        const char* caption;
        FieldName field;
    };
    static const Kind kinds[] = {
        {"chkDrift", "Drift Dive", Fld::Drift}, {"chkBoat", "Boat Entry", Fld::BoatEntry},
        {"chkWreck", "Wreck Dive", Fld::Wreck}, {"chkShore", "Shore Entry", Fld::ShoreEntry},
        {"chkDeep", "Deep Dive", Fld::Deep},    {"chkPhoto", "Photo", Fld::Photo},
        {"chkCave", "Cave", Fld::Cave},         {"chkEANx", "EANx", Fld::EANx},
        {"chkWall", "Wall Dive", Fld::Wall},    {"chkTechnical", "Technical", Fld::Technical},
    };
    int i = 0;
    for (const Kind& k : kinds) {
        auto* c = new QCheckBox(QString::fromLatin1(k.caption), w);
        c->setObjectName(QString::fromLatin1(k.name));
        c->setStyleSheet(QStringLiteral("color: white;"));
        new CheckBoxBinder(sites, k.field, c);
        // Boxes fill two columns row by row; for example index 5 (Photo) goes to row 2, column 1.
        checks->addWidget(c, i / 2, i % 2);
        ++i;
    }
    v->addLayout(checks);

    // Builds picture 1 or 2 and writes the new picture box and chooser back through the reference
    // parameters into the member pointers. Every signal passes the picture number to the engine.
    auto picture = [&](int which, PictureBox*& img, FileNameEdit*& select) {
        const QString n = QString::number(which);
        img = new PictureBox(QStringLiteral("imgSite") + n, w);
        img->setToolTip(QStringLiteral("click to zoom"));
        img->setAccessibleName(QStringLiteral("Dive site image ") + n);
        img->setMinimumSize(180, 130);
        img->setCursor(Qt::PointingHandCursor);
        QSizePolicy keep = img->sizePolicy();
        // render hides pictures by state; keeping their size stops the chooser rows below from
        // moving.
        keep.setRetainSizeWhenHidden(true);
        img->setSizePolicy(keep);
        v->addWidget(img, 1);
        // The first chooser is named without a number and the second with "2", while the picture
        // boxes and clear buttons carry the number for both.
        select = ChooserBox(w, which == 1 ? QStringLiteral("edtSelectPic") : QStringLiteral("edtSelectPic2"),
                            QStringLiteral("add a photo to the dive site"));
        select->setDialogTitle(QStringLiteral("Please select an image to load for the dive site"));
        select->setDefaultSuffix(QStringLiteral("jpg"));
        select->setNameFilter(tr(kImageFilter));
        auto* clear = new QToolButton(w);
        clear->setObjectName(QStringLiteral("imgClearPic") + n);
        clear->setIcon(style()->standardIcon(QStyle::SP_DialogDiscardButton));
        clear->setToolTip(QStringLiteral("remove a photo from the dive site"));
        clear->setAccessibleName(QStringLiteral("remove a photo from the dive site"));
        clear->setAutoRaise(true);
        auto* row = new QHBoxLayout;
        row->addWidget(select, 1);
        row->addWidget(clear);
        v->addLayout(row);
        connect(img, &PictureBox::clicked, this, [this, which] {
            // The engine supplies the image even when no zoom handler is set; only the handler
            // shows it.
            const QImage picture = m_engine->ZoomPicture(which);
            if (m_zoom)
                m_zoom(picture);
        });
        connect(select, &FileNameEdit::fileChosen, this,
                [this, which](const QString& p) { m_engine->PictureChosen(which, p); });
        connect(clear, &QToolButton::clicked, this, [this, which] { m_engine->ClearPicture(which); });
    };
    picture(1, m_img1, m_selectPic);
    picture(2, m_img2, m_selectPic2);
    return w;
}

// New is enabled only while a dialog is set; passing null disables it again.
void TfrmSites::setSaveSiteDialog(TfrmSaveSite* dialog) {
    m_saveDialog = dialog;
    if (auto* b = findChild<QPushButton*>(QStringLiteral("btnNew")))
        b->setEnabled(dialog != nullptr);
    if (dialog)
        dialog->setSaveHandler([this](const QString& siteName, const QString& operatorText) {
            // The engine's answer becomes the dialog's result: true lets the dialog close, false
            // keeps it open.
            return m_engine->SaveSiteDialogSave(siteName, operatorText);
        });
}

void TfrmSites::Open() {
    m_engine->Open();
}

void TfrmSites::btnNewClick() {
    // Nothing opens unless a dialog is set and the engine's btnNewClick returns true.
    if (!m_saveDialog || !m_engine->btnNewClick())
        return;
    // The operator items, index and text are read after btnNewClick, from the state that this step
    // produces.
    const DiveSitesState& s = m_engine->state();
    m_saveDialog->clearBoxes();
    m_saveDialog->setOperators(s.dialogOperators, s.dialogOperatorIndex, s.dialogOperatorText);
    // Modal without blocking: the dialog's own save closes it.
    m_saveDialog->open();
}

void TfrmSites::btnConvertClick() {
    // The engine is told first; the dialog, if one is set, then gets the current metres and feet
    // texts.
    m_engine->ConvertDepthsClicked();
    if (m_depthDialog)
        m_depthDialog->ShowFor(m_depthM->text(), m_depthF->text());
}

void TfrmSites::showEvent(QShowEvent* event) {
    // Each time the screen is shown, focus goes to the grid, so the keyboard starts in the site
    // list.
    QWidget::showEvent(event);
    m_grid->setFocus();
}

bool TfrmSites::eventFilter(QObject* watched, QEvent* event) {
    // qobject_cast gives null for anything that is not a widget, and null is never in the list.
    // The event is always passed on, so the box still gets its click.
    if (event->type() == QEvent::MouseButtonPress && m_clickReloads.contains(qobject_cast<QWidget*>(watched)))
        m_engine->FieldClicked();
    return QWidget::eventFilter(watched, event);
}

void TfrmSites::render() {
    // Returns early while no engine exists yet.
    if (!m_engine)
        return;
    const DiveSitesState& s = m_engine->state();
    m_rendering = true;
    // The filter items are rebuilt only when they differ from the state's list, so a plain redraw
    // does not reset the selection or the typed text.
    QStringList items;
    for (int i = 0; i < m_filter->count(); ++i)
        items << m_filter->itemText(i);
    if (items != s.cmbFilterSites) {
        m_filter->clear();
        m_filter->addItems(s.cmbFilterSites);
    }
    // A state index below 0 leaves the current index as it is. The text is set afterwards, so the
    // state's text wins over the selected item.
    if (s.filterIndex >= 0 && m_filter->currentIndex() != s.filterIndex)
        m_filter->setCurrentIndex(s.filterIndex);
    if (m_filter->currentText() != s.filterText)
        m_filter->setEditText(s.filterText);

    // Recommended mode is applied through three lists of object names from DiveSitesState:
    // disable, hide and make read-only. A name with no matching child is skipped.
    for (const QString& n : DiveSitesState::DisabledWhenRecommended())
        if (auto* c = findChild<QWidget*>(n))
            c->setEnabled(!s.recommendedMode);
    for (const QString& n : DiveSitesState::HiddenWhenRecommended())
        if (auto* c = findChild<QWidget*>(n))
            c->setVisible(!s.recommendedMode);
    for (const QString& n : DiveSitesState::ReadOnlyWhenRecommended()) {
        // A read-only name may belong to a line edit or to a plain text edit, so both types are
        // tried.
        if (auto* e = findChild<QLineEdit*>(n))
            e->setReadOnly(s.recommendedMode);
        else if (auto* m = findChild<QPlainTextEdit*>(n))
            m->setReadOnly(s.recommendedMode);
    }
    m_imgRec->setVisible(s.imgRecVisible);
    m_lblRec->setVisible(s.lblRecVisible);

    m_img1->setImage(s.imgSite1);
    m_img2->setImage(s.imgSite2);
    m_img1->setVisible(s.imgSite1Visible);
    m_img2->setVisible(s.imgSite2Visible);
    m_stars->setStars(s.stars);
    const Dataset& sites = m_engine->sites();
    // Each picture chooser shows the stored image field of the current site, or nothing while the
    // dataset is closed.
    m_selectPic->setText(sites.isOpen() ? sites.asString(Fld::LocationImage1) : QString());
    m_selectPic2->setText(sites.isOpen() ? sites.asString(Fld::LocationImage2) : QString());
    // From here on, filter changes count as the user's again.
    m_rendering = false;
}

bool TfrmSites::mayLeave() {
    // The sites row, the unsaved-changes question and the engine's save step go to
    // ListEditing::MayLeaveRow, whose result tells the host whether another screen may take this
    // one's place.
    return ListEditing::MayLeaveRow(m_engine->sites(), m_ui, SettingsRules::UnsavedChangesQuestion(),
                                    [this] { m_engine->btnSaveClick(); });
}
