/*
 * Drives the tables page end to end: resetting, importing three CSV files, deleting, renaming,
 * exporting and opening the spreadsheet template. The fixture builds a store with only the sample
 * set DummyData and shows a fresh page. Its helpers fill the import fields with files written to a
 * temporary folder and read the combo lists back. Messages and answers pass through the recording
 * UI, so each test can script Ok or Cancel and compare exactly what was said.
 */
#include "tables/TablesPage.h"
#include "TestSupport.h"
#include "store/MainDataModule.h"
#include "store/StoreSettings.h"
#include "store/RDPDataModule.h"
#include "widgets/FileNameEdit.h"
#include "CoreAssembly.h"
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

class TablesPageFixture : public ::testing::Test {
protected:
    // The members are declared app, rdp, main, so rdp exists before main takes it; page is
    // declared last and so is destroyed first, while the modules it uses are still alive.
    TablesPageFixture() : main(rdp) {
        AddCoreDatasets(main);
        main.ConnectStores(app.paths(), StoreSettings::Load(app.path()));
        page = std::make_unique<TablesPage>(rdp, main, ui, app.paths());
        page->Reset();
        page->show();
    }
    // Reports a missing child by name but still returns it, so the caller will dereference null.
    template <class W> W* w(const char* name) {
        W* found = page->findChild<W*>(name);
        EXPECT_TRUE(found) << name;
        return found;
    }
    // Writes each line with CRLF endings, including after the last one, in Latin-1, and returns
    // the full path.
    QString write(const QString& name, const QStringList& lines) {
        const QString path = files.path() + "/" + name;
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(lines.join("\r\n").toLatin1() + "\r\n");
        return path;
    }
    void fillImport(const QString& name, const QString& mark) {
        w<QLineEdit>("edtImportTable")->setText(name);
        w<FileNameEdit>("edtRDP")->setText(
            write("RDP.csv", {"ImpOrMet,Depth,PressureGroup,BottomTimeMins,SafetyStop,Active", "M,10,A,20," + mark + ",True", "M,10,B,40,X,True"}));
        w<FileNameEdit>("edtSINT")->setText(
            write("SI.csv", {"ImpOrMet,StartPG,StartSI,StartSIMins,EndSI,EndSIMins,EndPG,Active", "M,A,0:00,0,6:00,360,A,True", "M,B,0:00,0,0:30,30,B,True"}));
        w<FileNameEdit>("edtRNT")->setText(write("RNT.csv", {"ImpOrMet,NextDepth,PGAfterSI,RNT,MaxBT,Active", "M,10,A,20,20,True", "M,10,B,40,0,True"}));
    }
    // Returns the item texts in the order the combo box shows them.
    QStringList items(const char* combo) {
        QStringList out;
        QComboBox* c = w<QComboBox>(combo);
        for (int i = 0; i < c->count(); ++i)
            out << c->itemText(i);
        return out;
    }

    TempAppFolder app;
    TdtmRDP rdp;
    TdtmMain main;
    RecordingUi ui;
    QTemporaryDir files;
    std::unique_ptr<TablesPage> page;
};

// After Reset, each list holds only the sample set, and the error counters and progress bar stay
// hidden until an import runs.
TEST_F(TablesPageFixture, ResetFillsTheListsAndHidesTheImportState) {
    for (const char* c : {"cmbExport", "cmbRename", "cmbDelete"})
        EXPECT_EQ(items(c), QStringList{"DummyData"}) << c;
    for (const char* l : {"lblErrors", "lblRDPError", "lblSINTError", "lblRNTError"})
        EXPECT_FALSE(w<QLabel>(l)->isVisible()) << l;
    EXPECT_FALSE(w<QProgressBar>("barProgress")->isVisible());
    EXPECT_FALSE(w<QPushButton>("btnDelete")->isEnabled());
}

// A clean import keeps the set, so it joins the lists, and it shows each file's error count ("0")
// in its label.
TEST_F(TablesPageFixture, CleanImportShowsTheLogAndCountersAndAddsTheSet) {
    fillImport("PageSet", "Y");
    w<QPushButton>("btnImport")->click();
    const QString log = w<QPlainTextEdit>("memErrors")->toPlainText();
    EXPECT_TRUE(log.startsWith("Recreational Dive Plan data has zero formatting errors (3/3)"))
        << log.toStdString();
    EXPECT_TRUE(log.contains("YOU are responsible for checking the data is correct"));
    EXPECT_TRUE(w<QLabel>("lblRDPError")->isVisible());
    EXPECT_EQ(w<QLabel>("lblRDPError")->text(), "0");
    EXPECT_FALSE(w<QProgressBar>("barOverall")->isVisible());
    EXPECT_EQ(items("cmbDelete"), (QStringList{"DummyData", "PageSet"}));
    // Saves a picture of the page only when this environment variable is set; otherwise the test
    // does nothing more.
    const QString shot = qEnvironmentVariable("ZELMAR_SCREENSHOT");
    if (!shot.isEmpty())
        page->grab().save(shot);
}

// Error counts are kept per file, and a failed import rolls back by removing the set it had just
// added.
TEST_F(TablesPageFixture, FaultyImportCountsAndRemovesTheSet) {
    fillImport("Faulty", "Q");
    w<QPushButton>("btnImport")->click();
    EXPECT_EQ(w<QLabel>("lblRDPError")->text(), "1");
    EXPECT_EQ(w<QLabel>("lblSINTError")->text(), "0");
    const QString log = w<QPlainTextEdit>("memErrors")->toPlainText();
    EXPECT_TRUE(log.contains("RDP Safety Stop formatting error on line 2 [Q]"));
    EXPECT_TRUE(log.endsWith("Removed dive table data for Faulty"));
    EXPECT_EQ(items("cmbDelete"), QStringList{"DummyData"});
}

TEST_F(TablesPageFixture, DeleteIsRefusedForASetUsedByAPlan) {
    fillImport("Used", "Y");
    w<QPushButton>("btnImport")->click();
    QComboBox* del = w<QComboBox>("cmbDelete");
    del->setCurrentText("Used");
    EXPECT_TRUE(w<QPushButton>("btnDelete")->isEnabled());

    // This plan row points at the set DummyData uses; the checks that follow expect DummyData, not
    // Used, to be blocked.
    main.dbDatabase().execute("INSERT INTO \"EPlan\" (\"DiveTableOrgId\") VALUES (1)");
    // Changing the choice recounts the plans and sets the button and label again.
    del->setCurrentText("DummyData");
    EXPECT_FALSE(w<QPushButton>("btnDelete")->isEnabled());
    EXPECT_TRUE(w<QLabel>("lblDeleteInfo")->isVisible());
    EXPECT_EQ(w<QLabel>("lblDeleteInfo")->text(), "1 dives use this dive table unable to delete");

    // Going back to the set no plan uses enables Delete again.
    del->setCurrentText("Used");
    ASSERT_TRUE(w<QPushButton>("btnDelete")->isEnabled());
    w<QPushButton>("btnDelete")->click();
    EXPECT_EQ(ui.said.last(), "information: Removed dive table data for Used");
    EXPECT_EQ(items("cmbDelete"), QStringList{"DummyData"});
    EXPECT_FALSE(w<QPushButton>("btnDelete")->isEnabled());
}

// DELETE asks first: Cancel leaves the set, the choice and the button as they were; OK removes it.
TEST_F(TablesPageFixture, DeleteAsksAndCancelLeavesEverything) {
    fillImport("Spare", "Y");
    w<QPushButton>("btnImport")->click();
    QComboBox* del = w<QComboBox>("cmbDelete");
    del->setCurrentText("Spare");
    ASSERT_TRUE(w<QPushButton>("btnDelete")->isEnabled());
    const QString question = "question: Are you sure you want to delete the dive table Spare ?";

    // Clearing first means the comparison sees only what this click said; the queued answer
    // replies to the confirmation.
    ui.said.clear();
    ui.answers = {UiServices::Answer::Cancel};
    w<QPushButton>("btnDelete")->click();
    EXPECT_EQ(ui.said, QStringList{question});
    EXPECT_EQ(items("cmbDelete"), (QStringList{"DummyData", "Spare"}));
    EXPECT_EQ(items("cmbExport"), (QStringList{"DummyData", "Spare"}));
    EXPECT_EQ(del->currentText(), "Spare");
    EXPECT_TRUE(w<QPushButton>("btnDelete")->isEnabled());

    ui.said.clear();
    ui.answers = {UiServices::Answer::Ok};
    w<QPushButton>("btnDelete")->click();
    EXPECT_EQ(ui.said, (QStringList{question, "information: Removed dive table data for Spare"}));
    EXPECT_EQ(items("cmbDelete"), QStringList{"DummyData"});
    EXPECT_FALSE(w<QPushButton>("btnDelete")->isEnabled());
}

// The name check ignores case and a leading space, so " dummydata" clashes with DummyData and
// nothing is renamed.
TEST_F(TablesPageFixture, RenameToANameInUseIsRefused) {
    fillImport("Before", "Y");
    w<QPushButton>("btnImport")->click();
    ui.said.clear();
    w<QComboBox>("cmbRename")->setCurrentText("Before");
    w<QLineEdit>("edtRenameTo")->setText(" dummydata");
    w<QPushButton>("btnRename")->click();
    EXPECT_EQ(
        ui.said,
        QStringList{"warning: There is already a dive table named DummyData - please choose another name"});
    // The list is ordered by name, not by when a set was added.
    EXPECT_EQ(items("cmbExport"), (QStringList{"Before", "DummyData"}));
}

// With nothing chosen, the export writes the sample set, and the three messages are counted.
TEST_F(TablesPageFixture, ExportWithoutAChoiceWritesTheSampleSet) {
    const QString dir = files.path() + "/out";
    QDir().mkpath(dir);
    w<QLineEdit>("edtExportPath")->setText(dir);
    w<QPushButton>("btnExport")->click();
    EXPECT_EQ(ui.said.size(), 3);
    QFile f(dir + "/RDP_data.csv");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The exported rows end in CRLF, the same as the files the import reads.
    EXPECT_TRUE(f.readAll().contains("M,10,A,13,N,True\r\n"));
}

TEST_F(TablesPageFixture, RenameClearsTheNewNameAndRefillsTheLists) {
    fillImport("Before", "Y");
    w<QPushButton>("btnImport")->click();
    w<QComboBox>("cmbRename")->setCurrentText("Before");
    w<QLineEdit>("edtRenameTo")->setText("After");
    w<QPushButton>("btnRename")->click();
    EXPECT_EQ(ui.said.last(), "information: Renamed Dive table Before to After");
    EXPECT_EQ(w<QLineEdit>("edtRenameTo")->text(), "");
    EXPECT_EQ(items("cmbExport"), (QStringList{"After", "DummyData"}));
}

// Only the path is recorded; the recording UI opens nothing, and the check uses native separators.
TEST_F(TablesPageFixture, SpreadsheetButtonOpensOurTemplate) {
    w<QPushButton>("btnExcel")->click();
    ASSERT_EQ(ui.opened.size(), 1);
    EXPECT_TRUE(ui.opened.first().endsWith(QDir::toNativeSeparators("Data/CreateRDP.fods")))
        << ui.opened.first().toStdString();
}
