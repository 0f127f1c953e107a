/*
 * Builds and runs the setup screen. The constructor makes the tab widget, lets the build functions
 * create the pages as children, then finds each page by object name and adds it as a tab in a
 * fixed order. Each list page is registered twice: addListPage wires its New and Save buttons, and
 * addFlow wraps its naming dialog in a NewSaveFlow. Every save, whether from a page or a dialog,
 * passes acceptRow, which warns and refuses by SettingsRules. mayLeave offers each modified page
 * for saving, while Open and the dataset change signals keep the filters and star ratings current.
 */
#include "Settings.h"
#include "SettingsListPage.h"
#include "data/DataError.h"
#include "store/MainDataModule.h"
#include "app/SharedState.h"
#include "base/Trace.h"
#include "app/UiServices.h"
#include "setup/ListEditing.h"
#include "setup/SettingsRules.h"
#include "widgets/DatasetGrid.h"
#include "widgets/NamingDialog.h"
#include "widgets/NewSaveFlow.h"
#include "data/DataFailure.h"
#include "widgets/StarRating.h"
#include "widgets/ScreenPalette.h"
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include "store/DeclaredNames.h"

TfrmSettings::TfrmSettings(TdtmMain& dm, UiServices& ui, MessageSetter setMessage, QWidget* parent)
    : QWidget(parent), m_dm(dm), m_ui(ui), m_setMessage(std::move(setMessage)) {
    AddTrace(QStringLiteral("Settings -> Form Creation"));
    setObjectName(QStringLiteral("TfrmSettings"));
    PaintInWindowColour(this, false);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("pgcAllSettings"));
    m_pages->setAutoFillBackground(true);
    m_pages->setPalette(palette());
    // Twelve tabs share the panel's width.
    m_pages->setStyleSheet(QStringLiteral("QTabBar::tab { padding: 3px 7px; }"));
    m_pages->tabBar()->setExpanding(false);
    layout->addWidget(m_pages);

    // These must run before the tab loop below, which finds every page by its object name; a page
    // that was not built trips the Q_ASSERT.
    buildListPages();
    buildPhotosPage();
    buildBoatsPage();
    buildEmergencyPage();

    // The Tables page is made here so the loop finds it like the built pages; its contents are
    // added later through m_tablesLayout.
    auto* tables = new QWidget(this);
    tables->setObjectName(QStringLiteral("tabTables"));
    m_tablesLayout = new QVBoxLayout(tables);

    // The pages in their fixed order.
    const QList<QPair<QString, QString>> order{
        {"tabOperators", "Operators"}, {"tabOrganisations", "Organisations"},
        {"tabLevels", "Levels"},       {"tabEquipment", "Equipment"},
        {"tabSizes", "Sizes"},         {"tabCourses", "Courses"},
        {"tabPhotos", "Photos"},       {"tabBoats", "Boats"},
        {"tabEmergency", "Emergency"}, {"tabInsurance", "Insurance"},
        {"tabTables", " Tables "},     {"tabCountries", "Countries"}};
    for (const auto& [name, caption] : order) {
        // findChild searches all descendants, so each tab's object name must be unique within the
        // screen.
        QWidget* page = findChild<QWidget*>(name);
        Q_ASSERT(page);
        // Each page takes the screen's palette, which PaintInWindowColour set above, so its
        // background matches the window.
        page->setAutoFillBackground(true);
        page->setPalette(palette());
        m_pages->addTab(page, caption);
    }

    connect(&ds(Qry::qryOrganisations), &Dataset::dataChanged, this, [this] { dtsOrganisationsDataChange(); });
    connect(&ds(Qry::qryOperators), &Dataset::dataChanged, this, [this] { dtsOperatorsDataChange(); });
    connect(&ds(Qry::qryBoatList), &Dataset::dataChanged, this, [this] { dtsBoatListDataChange(); });
    // The photos dataset may be missing from the data module, so its signal is connected only when
    // the dataset exists.
    if (m_dm.hasDataset(Qry::qryAllPhotos))
        connect(&ds(Qry::qryAllPhotos), &Dataset::dataChanged, this, [this] { dtsAllPhotosDataChange(); });
}

TfrmSettings::~TfrmSettings() = default;

Dataset& TfrmSettings::ds(const DatasetKey& name) const {
    return m_dm.ds(name);
}

void TfrmSettings::addListPage(SettingsListPage* page) {
    // The map is keyed by the page's list. A second page for the same list would replace the first
    // here, although both would keep their buttons wired.
    m_listPages.insert(page->texts().list, page);
    const SettingsList list = page->texts().list;
    // list is captured by value, so each page's buttons act on their own list.
    connect(page->newButton(), &QPushButton::clicked, this, [this, list] { newClick(list); });
    connect(page->saveButton(), &QPushButton::clicked, this, [this, list] { saveClick(list); });
}

void TfrmSettings::addFlow(SettingsList list, NamingDialog* dialog,
                           QList<QPair<FieldName, std::function<QString()>>> keys, QWidget* focusAfter) {
    const SettingsListTexts& t = TextsOf(list);
    NewSaveFlow::Config c;
    c.newTrace = t.newTrace;
    // The save trace is set only when the texts ask for it; an area of X gives "X -> Save".
    if (t.dialogTracesSave)
        c.saveTrace = t.dialogArea + QStringLiteral(" -> Save");
    // The keys are copied in order. Each key reads its dialog box when the flow calls it, not when
    // it is registered.
    for (const auto& [field, text] : keys)
        c.keys << NewSaveFlow::Key{field, text};
    c.focusAfterSave = focusAfter;
    c.ui = &m_ui;
    c.failureText = t.failureText;
    // What differs between the lists.
    if (list == SettingsList::Levels) {
        // A new level takes the id of the organisation currently shown in the level filter.
        c.fillExtras = [this](Dataset& levels) {
            levels.setValue(Fld::DiveOrg,
                            SettingsRules::OrganisationIdByName(m_dm, m_levelFilter->currentText()));
        };
    } else if (list == SettingsList::Courses) {
        // Reopening the course organisations before the dialog shows lets its combo offer current
        // organisations. A DataError is dropped, so the dialog still opens.
        c.beforeShow = [this] {
            try {
                ListEditing::Reopen(ds(Qry::qryCourseOrg));
                // The new course belongs to the organisation the list shows, where it will appear.
                ds(Qry::qryAllCourses)
                    .setValue(Fld::OrganisationId,
                              SettingsRules::OrganisationIdByName(m_dm, m_courseFilter->currentText()));
            } catch (const DataError&) {
            }
        };

        // After a save, the flow can re-run the course list for the organisation in the filter, so
        // the list matches what the page shows.
        c.rerun = [this](Dataset& courses) {
            SettingsRules::ReopenForOrganisation(courses, m_courseFilter->currentText());
        };
    }
    // Dialog saves go through the same refusal rules as the page's own Save button.
    c.accept = [this, list](Dataset& row) { return acceptRow(list, row); };
    m_dialogs.insert(list, dialog);
    m_flows.insert(list, new NewSaveFlow(ds(t.dataset), *dialog, std::move(c), this));
}

bool TfrmSettings::acceptRow(SettingsList list, const Dataset& row) {
    // An empty refusal text means the row is accepted; any other text is shown as a warning and
    // the row is refused.
    const QString refusal = SettingsRules::SaveRefusal(list, row);
    if (!refusal.isEmpty())
        m_ui.warning(refusal);
    return refusal.isEmpty();
}

void TfrmSettings::newClick(SettingsList list) {
    // A list with no registered flow yields null here, so its New button does nothing.
    if (NewSaveFlow* f = m_flows.value(list))
        f->startNew();
}

void TfrmSettings::saveClick(SettingsList list) {
    saveList(list);
}

bool TfrmSettings::saveList(SettingsList list) {
    const SettingsListTexts& t = TextsOf(list);
    AddTrace(t.saveTrace);
    // The refusal check runs only on an open, non-empty dataset; a closed or empty one goes
    // straight to SaveCurrentRow.
    if (ds(t.dataset).isOpen() && !ds(t.dataset).isEmpty() && !acceptRow(list, ds(t.dataset)))
        return false;
    // SaveCurrentRow reports success or failure with the list's texts; on failure the
    // organisations follow-up below is skipped.
    if (!ListEditing::SaveCurrentRow(ds(t.dataset), m_ui, t.savedText, t.failureText))
        return false;
    // A failed reopen is traced under that label and ignored, so the save still returns true.
    if (list == SettingsList::Organisations) {
        // The course dialog's organisation list shows new and renamed organisations.
        IgnoreDataFailure(QStringLiteral("Settings -> Reopen the course organisations"),
                          [this] { ListEditing::Reopen(ds(Qry::qryCourseOrg)); });
    }
    return true;
}

bool TfrmSettings::mayLeave() {
    // Pages are asked in the map's key order, not in tab order, and the first page that may not be
    // left stops the walk.
    for (auto it = m_listPages.cbegin(); it != m_listPages.cend(); ++it) {
        const SettingsList list = it.key();
        if (!offerToSave(it.value(), it.value()->dataset(), [this, list] { return saveList(list); }))
            return false;
    }
    Dataset& emergency = ds(Qry::qryEmergencyInfo);
    // btnSaveClick returns nothing, so success is judged by the emergency row being back in Browse
    // state.
    return offerToSave(findChild<QWidget*>(QStringLiteral("tabEmergency")), emergency, [this, &emergency] {
        btnSaveClick();
        return emergency.state() == Dataset::State::Browse;
    });
}

bool TfrmSettings::offerToSave(QWidget* page, Dataset& row, const std::function<bool()>& save) {
    // A closed or unmodified row needs no question.
    if (!row.isOpen() || !row.modified())
        return true;
    // The question is asked over the page that holds the change, and a refusal is seen there.
    if (page)
        m_pages->setCurrentWidget(page);
    // The save callback's own result is dropped here; the answer returned is the one from
    // MayLeaveRow.
    return ListEditing::MayLeaveRow(row, m_ui, SettingsRules::UnsavedChangesQuestion(), [&] { save(); });
}

void TfrmSettings::Open() {
    // Only the datasets the data module actually has are opened.
    for (const DatasetName name : SettingsRules::OpeningDatasets())
        if (m_dm.hasDataset(name))
            ds(name).open();
    // The Tables page is reset only when a reset function has been supplied.
    if (m_tablesReset)
        m_tablesReset();
    try {
        // The course filter is filled first; a DataError there leaves the level filter unfilled.
        fillFilter(m_courseFilter, Qry::qryAllCourses);
        fillFilter(m_levelFilter, Qry::qryAllLevels);
    } catch (const DataError&) {
        // The filters stay as far as they got.
    }
    m_pages->setCurrentWidget(findChild<QWidget*>(QStringLiteral("tabOperators")));
}

// Refill a filter box with every organisation name, select the first and re-run its list.
void TfrmSettings::fillFilter(QComboBox* filter, DatasetName dataset) {
    // Both filters list every organisation name, so an organisation added elsewhere appears after
    // the next refill.
    const QStringList names = SettingsRules::OrganisationNames(m_dm);
    {
        // The blocker stops the combo's change signals while it is rebuilt; the list is re-run
        // once, explicitly, afterwards.
        const QSignalBlocker block(filter);
        filter->clear();
        filter->addItems(names);
        // With no organisations the index is -1, so currentText is empty and the list is re-run
        // with an empty name.
        filter->setCurrentIndex(names.isEmpty() ? -1 : 0);
    }
    // This can throw DataError, and every caller catches it.
    SettingsRules::ReopenForOrganisation(ds(dataset), filter->currentText());
}

void TfrmSettings::cmbLevelFilterChange() {
    // A DataError is dropped, so the choice in the filter stays as the user left it.
    try {
        SettingsRules::ReopenForOrganisation(ds(Qry::qryAllLevels),
                                             m_levelFilter->currentText());
    } catch (const DataError&) {
    }
}

void TfrmSettings::cmbCourseFilterChange() {
    // A DataError is dropped, as it is for the level filter.
    try {
        SettingsRules::ReopenForOrganisation(ds(Qry::qryAllCourses),
                                             m_courseFilter->currentText());
    } catch (const DataError&) {
    }
}

void TfrmSettings::ShowOrganisationStars() {
    // The stars follow the rating box's text, so they show the rating of the row that box
    // currently holds.
    m_orgStars->showRatingText(m_rating->text());
}

void TfrmSettings::ShowOperatorStars() {
    m_opStars->showRatingText(m_opRating->text());
}

void TfrmSettings::dtsOrganisationsDataChange() {
    // Closing the store announces itself too; there is nothing to show then.
    if (!ds(Qry::qryOrganisations).isOpen())
        return;
    AddTrace(QStringLiteral("Data -> Organisations Data Changed"));
    ShowOrganisationStars();
    try {
        // Refilling resets the course filter to the first organisation and re-runs the course
        // list.
        fillFilter(m_courseFilter, Qry::qryAllCourses);
    } catch (const DataError&) {
    }
}

void TfrmSettings::dtsOperatorsDataChange() {
    ShowOperatorStars();
}
