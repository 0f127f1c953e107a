/*
 * Exercises the settings screen on its own, without a main window: a TfrmSettings built over real
 * data modules, with the reference lists emptied and a few known rows inserted. The list pages
 * have a New button that opens a naming dialog and puts the page's dataset into Insert, and a Save
 * that posts the row and walks the list to it. The tests drive these with clicks and typed keys
 * and then check dataset state, grid position, focus, stored rows, and the traces and messages
 * produced. storedRows counts rows through a probe dataset of its own, so it reads the store
 * rather than the page's datasets.
 */
#include "setup/Settings.h"
#include "../../core/setup/EmptyReferenceLists.h"
#include "TestSupport.h"
#include "store/MainDataModule.h"
#include "store/MainSchema.h"
#include "base/Trace.h"
#include "store/RDPDataModule.h"
#include "setup/ListEditing.h"
#include "setup/SettingsListPage.h"
#include "widgets/DatasetGrid.h"
#include "widgets/FileNameEdit.h"
#include "widgets/NamingDialog.h"
#include "widgets/PictureBox.h"
#include "CoreAssembly.h"
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <functional>
#include <memory>
#include "store/DeclaredNames.h"

namespace {

// Owns the whole setup screen: the RDP and main data modules, recorded messages and traces, a
// folder for test pictures, and the form.
struct SettingsFixture : ::testing::Test {
    TempAppFolder folder;
    TdtmRDP rdp;
    // Declared after rdp, which it is built from, because members initialise in declaration order.
    TdtmMain dm{rdp};
    // The core datasets are added in the constructor, before SetUp connects the stores.
    SettingsFixture() { AddCoreDatasets(dm); }
    RecordingUi ui;
    QStringList traces;
    QTemporaryDir pictures;
    std::unique_ptr<TfrmSettings> frm;

    void SetUp() override {
        dm.ConnectStores(folder.paths(), folder.settings());
        // The reference lists are emptied so that the rows inserted below are the only ones.
        EmptyReferenceLists(dm.dbDatabase());
        if (!dm.hasDataset(Qry::qryAllPhotos)) // declared with the main window's photo lists
            dm.add(DatasetDef{"qryAllPhotos",
                              "SELECT \"PhotoId\", \"Path\" FROM \"Photos\" ORDER BY \"Path\"",
                              {},
                              FieldsOf(MainSchema::Photos()),
                              "Photos",
                              "PhotoId"});
        // Every trace line is collected so tests can look for the lines an action writes; TearDown
        // removes the sink.
        SetTraceSink([this](const QString& line) { traces << line; });
        // The fixed organisation ids 801 and 802 let the courses and levels below refer to them.
        exec("INSERT INTO \"DiveOrg\" (\"OrganisationId\", \"Organisation\", \"Rating\") VALUES (801, 'AAA "
             "Agency', 2),"
             " (802, 'BBB Agency', 4)");
        exec("INSERT INTO \"Courses\" (\"CourseDesc\", \"OrganisationId\") VALUES ('Open Water', 801), "
             "('Nitrox', 802)");
        exec("INSERT INTO \"DiverLevel\" (\"DiverLevelDesc\", \"DiveOrg\") VALUES ('Novice', 801), "
             "('Master', 802)");
        exec("INSERT INTO \"DiveOperators\" (\"CompanyName\", \"Rating\") VALUES ('Blue Reef', 3), ('Coral "
             "Bay', 1),"
             " ('Deep End', 5)");
        exec("INSERT INTO \"Makes\" (\"Type\", \"MakeDesc\") VALUES ('Fins', 'Aqua'), ('Mask', 'Other')");
        exec("INSERT INTO \"Countries\" (\"Country\") VALUES ('Atlantis'), ('Zembla')");
        // The form is sized, shown and then opened, so its pages exist and are laid out before the
        // tests touch them.
        frm = std::make_unique<TfrmSettings>(dm, ui, [](const QString&) {});
        frm->resize(869, 654);
        frm->show();
        frm->Open();
    }
    void TearDown() override {
        // The form is destroyed while the sink still writes into traces.
        frm.reset();
        SetTraceSink({});
    }

    void exec(const QString& sql) { dm.dbDatabase().execute(sql); }
    SettingsListPage* page(SettingsList l) { return frm->page(l); }
    template <class T> T* onPage(SettingsList l, const QString& name) {
        T* w = page(l)->findChild<T*>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }
    template <class T> T* inDialog(SettingsList l, const QString& name) {
        T* w = frm->dialog(l)->findChild<T*>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }
    // setCurrentIndex alone does not emit activated or textActivated, which Qt sends only for a
    // user's choice, so both are emitted by hand. A text that is not listed leaves the index at -1
    // and the ASSERT fails.
    void choose(QComboBox* c, const QString& text) {
        c->setCurrentIndex(c->findText(text));
        ASSERT_GE(c->currentIndex(), 0) << text.toStdString();
        emit c->activated(c->currentIndex());
        emit c->textActivated(text);
    }
    void saveDialog(SettingsList l) { inDialog<QPushButton>(l, "btnSave")->click(); }
    // Writes a real JPEG under the given name in the pictures folder and returns its path. The
    // name's extension, such as ".JPEG", is kept as given.
    QString picture(const QString& name) {
        const QString path = pictures.filePath(name);
        QImage img(64, 48, QImage::Format_RGB32);
        img.fill(QColor(30, 120, 200));
        EXPECT_TRUE(img.save(path, "JPG"));
        return path;
    }
    // Counts the stored rows whose column text equals value, through a throwaway dataset on the
    // table, so pending edits in the page datasets do not count.
    int storedRows(const QString& table, const QString& column, const QString& value) {
        Dataset probe(dm.dbDatabase(), DatasetDef{"probe",
                                                  "SELECT \"" + column + "\" FROM \"" + table + "\"",
                                                  {},
                                                  {Computed(column, ColumnType::Text)},
                                                  {},
                                                  {}});
        probe.open();
        int n = 0;
        for (probe.first(); !probe.eof(); probe.next())
            n += probe.asString(FieldKey(column)) == value;
        return n;
    }
};

TEST_F(SettingsFixture, TwelvePagesInOrderOpeningOnOperators) {
    const QStringList expected{"tabOperators", "tabOrganisations", "tabLevels", "tabEquipment",
                               "tabSizes",     "tabCourses",       "tabPhotos", "tabBoats",
                               "tabEmergency", "tabInsurance",     "tabTables", "tabCountries"};
    QTabWidget* pgc = frm->findChild<QTabWidget*>("pgcAllSettings");
    ASSERT_NE(pgc, nullptr);
    QStringList names;
    for (int i = 0; i < pgc->count(); ++i)
        names << pgc->widget(i)->objectName();
    EXPECT_EQ(names, expected);
    EXPECT_EQ(pgc->currentWidget()->objectName(), "tabOperators");
    // The dive-table tools go into the Tables page; until then it holds nothing.
    EXPECT_EQ(frm->tablesPageLayout()->count(), 0);
    EXPECT_EQ(frm->tablesPageLayout()->parentWidget()->objectName(), "tabTables");
    // The filters list every organisation and show the first one's rows.
    QComboBox* levelFilter = onPage<QComboBox>(SettingsList::Levels, "cmbLevelFilter");
    // The level filter starts on its first organisation, and the levels query is filtered by that
    // name.
    EXPECT_EQ(levelFilter->currentIndex(), 0);
    EXPECT_GE(levelFilter->findText("BBB Agency"), 1);
    EXPECT_EQ(dm.ds(Qry::qryAllLevels).param(Prm::OrgName).toString(), levelFilter->itemText(0));
}

// One list page, the dialog box to type into, the column it fills, and the text typed.
struct NewCase {
    SettingsList list;
    const char* box;
    const char* field;
    const char* text;
};

TEST_F(SettingsFixture, NewAndSaveStoresTheRowAndWalksToIt) {
    const NewCase cases[] = {{SettingsList::Operators, "edtCompanyName", "CompanyName", "Aqua Centre"},
                             {SettingsList::Organisations, "edtOrganisation", "Organisation", "ABC Divers"},
                             {SettingsList::Sizes, "edtSize", "Size", "XXL"},
                             {SettingsList::Insurance, "edtDescription", "InsureCo", "Dive Assure"},
                             {SettingsList::Countries, "edtCountry", "Country", "Narnia"},
                             {SettingsList::Boats, "edtDescription", "Description", "Sea Breeze"}};
    for (const NewCase& c : cases) {
        // Each list's texts (dataset, dialog caption, traces) come from TextsOf, so the checks
        // follow that list's own entry.
        const SettingsListTexts& t = TextsOf(c.list);
        SCOPED_TRACE(t.dataset.text().toStdString());
        Dataset& ds = dm.ds(t.dataset);
        traces.clear();
        page(c.list)->newButton()->click();
        NamingDialog* dlg = frm->dialog(c.list);
        EXPECT_TRUE(dlg->isVisible());
        EXPECT_EQ(dlg->windowTitle(), t.dialogCaption);
        // New opens the dialog with the dataset already in Insert.
        EXPECT_EQ(ds.state(), Dataset::State::Insert);
        QTest::keyClicks(inDialog<QLineEdit>(c.list, c.box), c.text);
        saveDialog(c.list);
        EXPECT_FALSE(dlg->isVisible());
        // Saving closes the dialog, posts the row and leaves the dataset on it.
        EXPECT_EQ(ds.state(), Dataset::State::Browse);
        EXPECT_EQ(ds.asString(FieldKey(c.field)), c.text);
        // The grid's current row follows the dataset's record number.
        EXPECT_EQ(page(c.list)->grid()->currentIndex().row(), ds.recNo());
        EXPECT_EQ(storedRows(ds.definition().baseTable, c.field, c.text), 1);
        EXPECT_TRUE(traces.contains(t.newTrace));
        // Some lists trace a dialog Save and some do not; the list's entry says which.
        EXPECT_EQ(traces.contains(t.dialogArea + " -> Save"), t.dialogTracesSave);
    }
}

TEST_F(SettingsFixture, FocusAfterTheDialogsSaveGoesWhereTheListSays) {
    struct Case {
        SettingsList list;
        const char* box;
        const char* text;
        const char* focus;
    } cases[] = {{SettingsList::Operators, "edtCompanyName", "Sail Away", "edtCompany"},
                 {SettingsList::Sizes, "edtSize", "XS", "grdSizes"},
                 {SettingsList::Countries, "edtCountry", "Ruritania", "edtCountry"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.focus);
        frm->pgcAllSettings()->setCurrentWidget(page(c.list));
        page(c.list)->newButton()->click();
        QTest::keyClicks(inDialog<QLineEdit>(c.list, c.box), c.text);
        saveDialog(c.list);
        ASSERT_NE(frm->focusWidget(), nullptr);
        EXPECT_EQ(frm->focusWidget()->objectName(), c.focus);
        // Wherever the focus goes, it stays within the list's own page.
        EXPECT_TRUE(page(c.list)->isAncestorOf(frm->focusWidget()));
    }
}

TEST_F(SettingsFixture, DialogStaysOpenWhenItsRowCannotBeSaved) {
    Dataset& sizes = dm.ds(Qry::qryAllSizes);
    page(SettingsList::Sizes)->newButton()->click();
    // Sixty characters against a limit of fifty, so the post is refused.
    QTest::keyClicks(inDialog<QLineEdit>(SettingsList::Sizes, "edtSize"), QString(60, 'L')); // longer than 50
    saveDialog(SettingsList::Sizes);
    // The dialog stays open, still in Insert, and no message is shown.
    EXPECT_TRUE(frm->dialog(SettingsList::Sizes)->isVisible());
    EXPECT_EQ(sizes.state(), Dataset::State::Insert);
    EXPECT_TRUE(ui.said.isEmpty());
    // Closing with the close box takes the unsaved row back: nothing is left pending.
    frm->dialog(SettingsList::Sizes)->reject();
    EXPECT_EQ(sizes.state(), Dataset::State::Browse);
}

// Every list's New dialog closed unsaved (Escape or its close box) leaves the list as it was, and
// leaving the screen afterwards has nothing to ask about.
TEST_F(SettingsFixture, ClosingTheNewDialogLeavesTheListAsItWas) {
    // The nine lists that have a New dialog; Escape must leave both the row count and the record
    // number as they were.
    for (SettingsList list : {SettingsList::Operators, SettingsList::Organisations, SettingsList::Levels,
                              SettingsList::Equipment, SettingsList::Sizes, SettingsList::Courses,
                              SettingsList::Boats, SettingsList::Insurance, SettingsList::Countries}) {
        const SettingsListTexts& t = TextsOf(list);
        SCOPED_TRACE(t.dataset.text().toStdString());
        Dataset& ds = dm.ds(t.dataset);
        const int rows = ds.recordCount();
        const int position = ds.recNo();
        page(list)->newButton()->click();
        ASSERT_EQ(ds.state(), Dataset::State::Insert);
        QTest::keyClick(frm->dialog(list), Qt::Key_Escape);
        EXPECT_FALSE(frm->dialog(list)->isVisible());
        EXPECT_EQ(ds.state(), Dataset::State::Browse);
        EXPECT_EQ(ds.recordCount(), rows);
        EXPECT_EQ(ds.recNo(), position);
    }
    // With nothing pending, leaving asks nothing and says nothing.
    EXPECT_TRUE(frm->mayLeave());
    EXPECT_TRUE(ui.said.isEmpty()) << ui.said.join(QLatin1Char('|')).toStdString();
}

TEST_F(SettingsFixture, PageSaveShowsTheListsTexts) {
    QLineEdit* company = onPage<QLineEdit>(SettingsList::Operators, "edtCompany");
    company->selectAll();
    // Typing replaces the selected company name, which gives a pending edit for the page's Save to
    // post.
    QTest::keyClicks(company, "Blue Reef Ltd");
    page(SettingsList::Operators)->saveButton()->click();
    // The message text comes from the list's own texts.
    EXPECT_EQ(ui.said.last(), "information: Saved dive operator information");
    EXPECT_TRUE(traces.contains("Settings -> Save Operator"));
    EXPECT_EQ(storedRows("DiveOperators", "CompanyName", "Blue Reef Ltd"), 1);

    // An organisation's new name reaches the course dialog's organisation list.
    QLineEdit* org = onPage<QLineEdit>(SettingsList::Organisations, "edtOrganisation");
    org->selectAll();
    QTest::keyClicks(org, "AAB Agency");
    page(SettingsList::Organisations)->saveButton()->click();
    EXPECT_EQ(ui.said.last(), "information: Saved dive organisation information");
    // After the page save, the renamed organisation appears in the course dialog's organisation
    // list.
    EXPECT_GE(inDialog<QComboBox>(SettingsList::Courses, "cmbCourseOrg")->findText("AAB Agency"), 0);
}

TEST_F(SettingsFixture, CancelOnTheDeleteQuestionLeavesRowAndPosition) {
    Dataset& ops = dm.ds(Qry::qryOperators);
    // The second row is made current so that the kept position is not simply the first row.
    ops.moveTo(1);
    const QString before = ops.asString(Fld::CompanyName);
    const int count = ops.recordCount();
    // The queued Cancel answers the delete question.
    ui.answers = {UiServices::Answer::Cancel};
    onPage<QToolButton>(SettingsList::Operators, "btnDeleteOperator")->click();
    EXPECT_EQ(ui.said.last(), "question: Are you sure you want to delete this record ?");
    EXPECT_EQ(ops.recNo(), 1);
    EXPECT_EQ(ops.recordCount(), count);
    EXPECT_EQ(ops.asString(Fld::CompanyName), before);
    EXPECT_EQ(storedRows("DiveOperators", "CompanyName", before), 1);
}

TEST_F(SettingsFixture, NewLevelBelongsToTheOrganisationInTheFilter) {
    // The filter chooses the second organisation, whose single level is current.
    choose(onPage<QComboBox>(SettingsList::Levels, "cmbLevelFilter"), "BBB Agency");
    Dataset& levels = dm.ds(Qry::qryAllLevels);
    ASSERT_EQ(levels.asString(Fld::DiverLevelDesc), "Master");
    page(SettingsList::Levels)->newButton()->click();
    QTest::keyClicks(inDialog<QLineEdit>(SettingsList::Levels, "edtLevelDesc"), "Rescue Diver");
    saveDialog(SettingsList::Levels);
    EXPECT_EQ(levels.asString(Fld::DiverLevelDesc), "Rescue Diver");
    // The new level takes the filter's organisation id, 802, and the filtered list now holds two
    // levels.
    EXPECT_EQ(levels.asInteger(Fld::DiveOrg), 802);
    EXPECT_EQ(levels.recordCount(), 2);
}

TEST_F(SettingsFixture, SecondCountryOfTheSameNameSelectsTheFirst) {
    Dataset& countries = dm.ds(Qry::qrySettingCountry);
    page(SettingsList::Countries)->newButton()->click();
    QTest::keyClicks(inDialog<QLineEdit>(SettingsList::Countries, "edtCountry"), "Atlantis");
    saveDialog(SettingsList::Countries);
    // Duplicate names are stored, not refused.
    EXPECT_EQ(storedRows("Countries", "Country", "Atlantis"), 2);
    int first = -1;
    for (int r = 0; r < countries.recordCount() && first < 0; ++r)
        if (countries.valueAt(r, Fld::Country).toString() == "Atlantis")
            first = r;
    // The walk to the saved row matches by name, so it stops at the earlier row; the new row comes
    // just after it.
    EXPECT_EQ(countries.recNo(), first);
    EXPECT_EQ(countries.valueAt(first + 1, Fld::Country).toString(), "Atlantis");
}

TEST_F(SettingsFixture, NewMakeIsFoundUnderItsOwnType) {
    Dataset& makes = dm.ds(Qry::qryMakes);
    page(SettingsList::Equipment)->newButton()->click();
    choose(inDialog<QComboBox>(SettingsList::Equipment, "cmbMakes"), "Mask");
    QTest::keyClicks(inDialog<QLineEdit>(SettingsList::Equipment, "edtDesc"), "Aqua");
    saveDialog(SettingsList::Equipment);
    // The saved make is current under its own type.
    EXPECT_EQ(makes.asString(Fld::Type), "Mask");
    EXPECT_EQ(makes.asString(Fld::MakeDesc), "Aqua");
    // A walk on the description alone would have stopped at the Fins row before it.
    EXPECT_EQ(makes.valueAt(makes.recNo() - 1, Fld::MakeDesc).toString(), "Aqua");
    EXPECT_EQ(makes.valueAt(makes.recNo() - 1, Fld::Type).toString(), "Fins");
}

TEST_F(SettingsFixture, CourseSavedForAnotherOrganisationIsNotCurrent) {
    // The filter shows the first organisation while the course is saved for the second.
    choose(onPage<QComboBox>(SettingsList::Courses, "cmbCourseFilter"), "AAA Agency");
    page(SettingsList::Courses)->newButton()->click();
    QTest::keyClicks(inDialog<QLineEdit>(SettingsList::Courses, "edtCourseDesc"), "Deep Diver");
    choose(inDialog<QComboBox>(SettingsList::Courses, "cmbCourseOrg"), "BBB Agency");
    saveDialog(SettingsList::Courses);
    Dataset& courses = dm.ds(Qry::qryAllCourses);
    EXPECT_EQ(storedRows("Courses", "CourseDesc", "Deep Diver"), 1);
    // The course is stored but falls outside the filtered list, so the dataset ends up past its
    // end rather than on that row.
    EXPECT_NE(courses.asString(Fld::CourseDesc), "Deep Diver");
    EXPECT_TRUE(courses.eof());
}

TEST_F(SettingsFixture, NewCourseStartsWithTheFiltersOrganisationAndNoneIsRefused) {
    struct Case {
        const char* name;
        const char* filter;
        bool clearOrganisation; // the user empties the dialog's organisation
        int storedFor;          // organisation the saved course belongs to; 0: refused, nothing stored
    } cases[] = {
        {"kept from the filter", "BBB Agency", false, 802},
        {"other filter", "AAA Agency", false, 801},
        {"emptied", "BBB Agency", true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = QStringLiteral("Course ") + c.name;
        choose(onPage<QComboBox>(SettingsList::Courses, "cmbCourseFilter"), c.filter);
        page(SettingsList::Courses)->newButton()->click();
        QComboBox* org = inDialog<QComboBox>(SettingsList::Courses, "cmbCourseOrg");
        // The dialog's organisation starts as the filter's choice.
        EXPECT_EQ(org->currentText(), QLatin1String(c.filter));
        // The organisation is emptied on the dataset field, not through the combo.
        if (c.clearOrganisation)
            dm.ds(Qry::qryAllCourses).setValue(Fld::OrganisationId, QVariant());
        QTest::keyClicks(inDialog<QLineEdit>(SettingsList::Courses, "edtCourseDesc"), name);
        ui.said.clear();
        saveDialog(SettingsList::Courses);
        EXPECT_EQ(storedRows("Courses", "CourseDesc", name), c.storedFor ? 1 : 0);
        // A refused save keeps the dialog open.
        EXPECT_EQ(frm->dialog(SettingsList::Courses)->isVisible(), c.storedFor == 0);
        if (c.storedFor) {
            EXPECT_EQ(dm.ds(Qry::qryAllCourses).asString(Fld::CourseDesc), name);
            EXPECT_EQ(dm.ds(Qry::qryAllCourses).asInteger(Fld::OrganisationId), c.storedFor);
        } else {
            EXPECT_EQ(ui.said, QStringList{"warning: Please choose the organisation of the course"});
            // The refused case's dialog is closed and its insert cancelled, so the next case
            // starts in Browse.
            frm->dialog(SettingsList::Courses)->reject();
            dm.ds(Qry::qryAllCourses).cancel();
        }
    }
}

TEST_F(SettingsFixture, GridColumnHeadersAreWordsNotColumnNames) {
    // A lowercase letter followed by an uppercase one, or a trailing Desc or Id, marks a raw
    // column name: "CourseDesc" matches, "Course" does not.
    const QRegularExpression columnName(QStringLiteral("[a-z][A-Z]|Desc$|Id$"));
    int headers = 0;
    for (QAbstractItemView* grid : frm->findChildren<QAbstractItemView*>()) {
        // Only DatasetGrid views that have a model are checked.
        if (!qobject_cast<DatasetGrid*>(grid) || !grid->model())
            continue;
        SCOPED_TRACE(grid->objectName().toStdString());
        for (int col = 0; col < grid->model()->columnCount(); ++col) {
            const QString h = grid->model()->headerData(col, Qt::Horizontal, Qt::DisplayRole).toString();
            EXPECT_FALSE(h.isEmpty());
            EXPECT_FALSE(columnName.match(h).hasMatch()) << h.toStdString();
            ++headers;
        }
    }
    EXPECT_GE(headers, 12); // every list page's grid was looked at
}

TEST_F(SettingsFixture, EditingAnOrganisationResetsTheCourseFilter) {
    QComboBox* filter = onPage<QComboBox>(SettingsList::Courses, "cmbCourseFilter");
    choose(filter, "BBB Agency");
    ASSERT_EQ(dm.ds(Qry::qryAllCourses).asString(Fld::CourseDesc), "Nitrox");
    traces.clear();
    // Typing into an organisation's address field is enough to reset the course filter.
    QTest::keyClicks(onPage<QLineEdit>(SettingsList::Organisations, "edtOrgAd1"), "1 Harbour Road");
    // The filter goes back to its first item, and the courses query follows it.
    EXPECT_EQ(filter->currentIndex(), 0);
    EXPECT_EQ(dm.ds(Qry::qryAllCourses).param(Prm::OrgName).toString(), filter->itemText(0));
    EXPECT_TRUE(traces.contains("Data -> Organisations Data Changed"));
}

TEST_F(SettingsFixture, RatingsShowStars) {
    struct Case {
        SettingsList list;
        const char* box;
        const char* prefix;
        const char* text;
        int shown;
    } cases[] = {{SettingsList::Organisations, "edtRating", "imgStar", "9", 5},
                 {SettingsList::Organisations, "edtRating", "imgStar", "2", 2},
                 {SettingsList::Operators, "edtOpRating", "imgOpStar", "0", 0},
                 {SettingsList::Operators, "edtOpRating", "imgOpStar", "4", 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.box) + "=" + c.text);
        QLineEdit* box = onPage<QLineEdit>(c.list, c.box);
        box->selectAll();
        QTest::keyClicks(box, c.text);
        int shown = 0;
        for (int i = 1; i <= 5; ++i)
            shown += onPage<QLabel>(c.list, QString("%1%2").arg(c.prefix).arg(i))->isVisibleTo(page(c.list));
        EXPECT_EQ(shown, c.shown);
    }
}

TEST_F(SettingsFixture, BoatPhotoRuleAndPicture) {
    // A boat without a photo, inserted straight into the store; Reopen makes the list see it.
    exec("INSERT INTO \"Boats\" (\"Description\") VALUES ('Osprey')");
    Dataset& boats = dm.ds(Qry::qryBoatList);
    ListEditing::Reopen(boats);
    PictureBox* img = onPage<PictureBox>(SettingsList::Boats, "imgBoat");
    FileNameEdit* photo = onPage<FileNameEdit>(SettingsList::Boats, "edtBoatPhoto");
    EXPECT_TRUE(img->isHidden()); // no photograph, no picture (not the placeholder)

    const QString jpeg = picture("osprey.JPEG");
    // A file with an uppercase ".JPEG" extension is accepted and posted at once, which leaves the
    // dataset in Browse.
    photo->choose(jpeg);
    EXPECT_TRUE(ui.said.isEmpty());
    EXPECT_EQ(boats.asString(Fld::BoatPhoto), jpeg);
    EXPECT_EQ(boats.state(), Dataset::State::Browse);
    EXPECT_FALSE(img->isHidden());
    EXPECT_TRUE(traces.contains("Settings -> Boat Picture Changed"));

    // A refused file keeps the boat's photograph: stored, shown, and named in the box.
    photo->choose(pictures.filePath("osprey.png"));
    EXPECT_EQ(ui.said, QStringList({"warning: Please use a valid .jpg file"}));
    EXPECT_EQ(boats.asString(Fld::BoatPhoto), jpeg);
    EXPECT_EQ(boats.state(), Dataset::State::Browse);
    // The stored row still holds the earlier JPEG.
    EXPECT_EQ(storedRows("Boats", "BoatPhoto", jpeg), 1);
    EXPECT_FALSE(img->isHidden());
    EXPECT_EQ(photo->text(), jpeg);
}

TEST_F(SettingsFixture, BoatWithoutReadablePhotoShowsNoPicture) {
    const QString jpeg = picture("tern.jpg");
    // Three boats: one with a readable JPEG and a safety list, one with neither, and one naming a
    // file that was never written.
    exec("INSERT INTO \"Boats\" (\"Description\", \"BoatPhoto\", \"SafetyList\") VALUES ('Tern', '" + jpeg +
         "', '/docs/tern.pdf'), ('Gull', NULL, NULL), ('Skua', '" + pictures.filePath("gone.jpg") +
         "', NULL)");
    Dataset& boats = dm.ds(Qry::qryBoatList);
    ListEditing::Reopen(boats);
    PictureBox* img = onPage<PictureBox>(SettingsList::Boats, "imgBoat");
    struct Row {
        const char* boat;
        bool picture;
        const char* safety;
    } rows[] = {{"Tern", true, "/docs/tern.pdf"}, {"Gull", false, ""}, {"Skua", false, ""}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.boat);
        // The walk goes by description; if it fails, the test ends.
        ASSERT_TRUE(ListEditing::WalkToRow(boats, {{Fld::Description, r.boat}}));
        EXPECT_EQ(!img->isHidden(), r.picture);
        EXPECT_EQ(onPage<FileNameEdit>(SettingsList::Boats, "edtSafety")->text(), r.safety);
    }
    // Clearing: the message, the post, and no picture.
    ListEditing::WalkToRow(boats, {{Fld::Description, "Tern"}});
    // Calling the clicked signal directly clears the current boat's picture.
    onPage<PictureBox>(SettingsList::Boats, "imgClearPic1")->clicked();
    EXPECT_EQ(ui.said.last(), "information: Boat image cleared");
    // The clear is posted at once.
    EXPECT_EQ(boats.state(), Dataset::State::Browse);
    EXPECT_TRUE(img->isHidden());
}

TEST_F(SettingsFixture, ChoosingAPictureInTheNewPhotoDialogStoresTheRowAtOnce) {
    Dataset& photos = dm.ds(Qry::qryAllPhotos);
    const QString jpeg = picture("reef.jpg");
    page(SettingsList::Photos)->newButton()->click();
    // Choosing the file already stores the photo row, before the dialog's Save.
    inDialog<FileNameEdit>(SettingsList::Photos, "edtSelectPic")->choose(jpeg);
    EXPECT_EQ(storedRows("Photos", "Path", jpeg), 1);
    EXPECT_EQ(inDialog<QLineEdit>(SettingsList::Photos, "edtImage")->text(), jpeg);
    saveDialog(SettingsList::Photos);
    EXPECT_EQ(photos.asString(Fld::Path), jpeg);
    // Save does not add a second row.
    EXPECT_EQ(storedRows("Photos", "Path", jpeg), 1);
    EXPECT_TRUE(!onPage<PictureBox>(SettingsList::Photos, "imgPhotos")->isHidden());
    EXPECT_TRUE(traces.contains("Save Images -> Picture Change"));
}

TEST_F(SettingsFixture, BoatPhotoBoxShowsTheCurrentBoatsOwnPhoto) {
    const QString jpeg = picture("gull.jpg");
    exec("INSERT INTO \"Boats\" (\"Description\", \"BoatPhoto\") VALUES ('Gull', '" + jpeg + "'), ('Kite', NULL)");
    Dataset& boats = dm.ds(Qry::qryBoatList);
    ListEditing::Reopen(boats);
    FileNameEdit* photo = onPage<FileNameEdit>(SettingsList::Boats, "edtBoatPhoto");
    struct Step {
        const char* name;
        std::function<void()> act;
        QString shown;
    } steps[] = {
        {"first boat", [&] { ListEditing::WalkToRow(boats, {{Fld::Description, "Gull"}}); }, jpeg},
        {"a boat without photo", [&] { ListEditing::WalkToRow(boats, {{Fld::Description, "Kite"}}); }, QString()},
        {"back", [&] { ListEditing::WalkToRow(boats, {{Fld::Description, "Gull"}}); }, jpeg},
        {"cleared", [&] { emit onPage<PictureBox>(SettingsList::Boats, "imgClearPic1")->clicked(); }, QString()},
        {"next boat after the clear", [&] { ListEditing::WalkToRow(boats, {{Fld::Description, "Kite"}}); }, QString()},
    };
    for (const Step& st : steps) {
        SCOPED_TRACE(st.name);
        st.act();
        // Queued updates run before the box's text is read.
        QApplication::processEvents();
        EXPECT_EQ(photo->text(), st.shown);
    }
}

TEST_F(SettingsFixture, ThePhotoLibraryTakesJpegFilesOnlyAndNoBlankNames) {
    // One New dialog entry: what is typed, whether it must be stored, and the single message
    // expected ("" for none).
    struct Case {
        const char* name;
        SettingsList list;
        const char* box;
        QString typed;
        bool saved;
        QString said;
    } cases[] = {
        {"png photo", SettingsList::Photos, "edtImage", pictures.filePath("reef.png"), false,
         "warning: Please use a valid .jpg file"},
        {"jpeg photo", SettingsList::Photos, "edtImage", pictures.filePath("reef.jpg"), true, ""},
        {"blank country", SettingsList::Countries, "edtCountry", "   ", false,
         "warning: Please enter a name before saving"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SettingsListTexts& t = TextsOf(c.list);
        Dataset& ds = dm.ds(t.dataset);
        page(c.list)->newButton()->click();
        QTest::keyClicks(inDialog<QLineEdit>(c.list, c.box), c.typed);
        ui.said.clear();
        saveDialog(c.list);
        EXPECT_EQ(frm->dialog(c.list)->isVisible(), !c.saved);
        EXPECT_EQ(ui.said, c.said.isEmpty() ? QStringList() : QStringList{c.said});
        // The column counted is the list's first walk field, the one compared with the typed text.
        EXPECT_EQ(storedRows(ds.definition().baseTable, t.walkFields.first().text(), c.typed), c.saved ? 1 : 0);
        if (!c.saved) {
            // Refused cases close the dialog and cancel the insert so the next case begins in
            // Browse.
            frm->dialog(c.list)->reject();
            ds.cancel();
        }
    }
    // Choosing a file that is not a JPEG on the page stores nothing either.
    ui.said.clear();
    // The page's own file box refuses the PNG with the same warning and stores no row.
    onPage<FileNameEdit>(SettingsList::Photos, "edtSelectPic")->choose(pictures.filePath("coral.png"));
    EXPECT_EQ(ui.said, QStringList({"warning: Please use a valid .jpg file"}));
    EXPECT_EQ(storedRows("Photos", "Path", pictures.filePath("coral.png")), 0);
}

TEST_F(SettingsFixture, EmergencyPageSaveSaysWhatHappened) {
    ListEditing::Reopen(dm.ds(Qry::qryEmergencyInfo));
    QWidget* tab = frm->findChild<QWidget*>("tabEmergency");
    QLineEdit* tel = tab->findChild<QLineEdit*>("edtTelNo2");
    struct Case {
        const char* what;
        bool refuse; // the store refuses the write
        const char* typed;
        QString said;
        const char* stored; // the number the store holds afterwards
    };
    const Case cases[] = {
        {"a refused write is an error, nothing saved", true, "+356 9999 9999",
         "error: Unable to save emergency information", "+356 2122 0000"},
        {"a checked write is saved", false, "+356 2133 1111", "information: Saved emergency information",
         "+356 2133 1111"},
    };
    // The stored number the refused write must leave in place.
    dm.dbDatabase().execute("UPDATE \"EmergencyInfo\" SET \"EmergencyTel2\" = '+356 2122 0000'");
    ListEditing::Reopen(dm.ds(Qry::qryEmergencyInfo));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ui.said.clear();
        tel->selectAll();
        QTest::keyClicks(tel, c.typed);
        // failNextWrite makes the store refuse only the next write.
        if (c.refuse)
            dm.dbDatabase().failNextWrite();
        tab->findChild<QPushButton*>("btnSave")->click();
        // A refusal says the page's own text first and the store's reason under it.
        ASSERT_EQ(ui.said.size(), 1);
        // The message's first line is the page's own text.
        EXPECT_EQ(ui.said.first().section(QLatin1Char('\n'), 0, 0), c.said);
        // Only a refusal carries the store's reason.
        EXPECT_EQ(ui.said.first().contains("the store refused the write"), c.refuse);
        // A refused save leaves the dataset out of Browse, with the edit still pending.
        EXPECT_EQ(dm.ds(Qry::qryEmergencyInfo).state() == Dataset::State::Browse, !c.refuse);
        EXPECT_EQ(storedRows("EmergencyInfo", "EmergencyTel2", c.stored), 1);
        // No transaction is left open after either outcome.
        EXPECT_EQ(dm.dbDatabase().transactionDepth(), 0);
    }
    EXPECT_TRUE(traces.contains("Settings -> Save"));
    // The instructions memo starts with the page's default text.
    EXPECT_TRUE(
        tab->findChild<QPlainTextEdit*>("memInstr")
            ->toPlainText()
            .startsWith("Please enter instructions above for how to deal with an emergency situation.\n"));
}

TEST_F(SettingsFixture, OpeningResetsTheTablesPage) {
    int resets = 0;
    // The hook counts resets, and a second Open after the one in SetUp must run it exactly once.
    frm->setTablesPageReset([&resets] { ++resets; });
    frm->Open();
    EXPECT_EQ(resets, 1);
}

// Pictures of two pages for a person to look at: set ZELMAR_SCREENSHOT_DIR to keep them.
TEST_F(SettingsFixture, ScreenshotsOfPages) {
    const QString dir = qEnvironmentVariable("ZELMAR_SCREENSHOT_DIR");
    // Without the variable, the test is skipped.
    if (dir.isEmpty())
        GTEST_SKIP() << "ZELMAR_SCREENSHOT_DIR not set";
    // A boat with a captain, a registration and a photo, so the boats page shows filled boxes.
    exec("INSERT INTO \"Boats\" (\"Description\", \"Captain\", \"Registration\", \"BoatPhoto\") VALUES "
         "('Osprey', "
         "'J. Smith', 'MT-1234', '" +
         picture("osprey.jpg") + "')");
    ListEditing::Reopen(dm.ds(Qry::qryBoatList));
    QTabWidget* pgc = frm->pgcAllSettings();
    pgc->setCurrentWidget(page(SettingsList::Operators));
    QApplication::processEvents(); // let the shown page lay itself out
    EXPECT_TRUE(frm->grab().save(QDir(dir).filePath("settings-operators.png")));
    pgc->setCurrentWidget(page(SettingsList::Boats));
    QApplication::processEvents();
    EXPECT_TRUE(frm->grab().save(QDir(dir).filePath("settings-boats.png")));
    pgc->setCurrentWidget(frm->findChild<QWidget*>("tabEmergency"));
    QApplication::processEvents();
    EXPECT_TRUE(frm->grab().save(QDir(dir).filePath("settings-emergency.png")));
    // The photo library gets a row just before its page is shown.
    exec("INSERT INTO \"Photos\" (\"Path\") VALUES ('" + picture("reef.jpg") + "')");
    ListEditing::Reopen(dm.ds(Qry::qryAllPhotos));
    pgc->setCurrentWidget(page(SettingsList::Photos));
    QApplication::processEvents();
    EXPECT_TRUE(frm->grab().save(QDir(dir).filePath("settings-photos.png")));
}

} // namespace
