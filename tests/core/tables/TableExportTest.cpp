/*
 * Exercises export, rename and delete of dive-table sets against the fixture's stores. RecordingUi
 * records every message as "kind: text". The export tests write a set's three CSV files and import
 * them back under a new name, comparing sorted rows of both sets. Rename and delete go through
 * TableSetStore, which reports through ui. Delete takes its answer from ui.answers and refuses
 * while EPlan rows in the main store name the set.
 */
#include "TableFixture.h"
#include "tables/DiveTableExport.h"
#include "tables/TableFileText.h"
#include "tables/TableSetStore.h"
#include "tables/TableTexts.h"
#include <QDir>
#include <QSqlQuery>
#include <optional>

namespace {
// Reads the given columns of one set's rows as "a|b|c" lines and sorts them, so two sets compare
// equal whatever their row order. A null becomes "<null>" so it cannot match empty text.
QStringList Sorted(TdtmRDP& rdp, const QString& table, const QString& cols, int setId) {
    QSqlQuery q(rdp.dbRDP().database());
    // The table and column names go into the text; only the set id is bound.
    q.prepare(QString("SELECT %1 FROM \"%2\" WHERE \"DiveOrg\" = ?").arg(cols, table));
    q.addBindValue(setId);
    q.exec();
    QStringList rows;
    while (q.next()) {
        QStringList v;
        for (int i = 0; i < q.record().count(); ++i)
            v << (q.value(i).isNull() ? "<null>" : q.value(i).toString());
        rows << v.join('|');
    }
    rows.sort();
    return rows;
}
} // namespace

TEST_F(TableFixture, ExportReadsBackThroughTheImportUnderANewName) {
    const QString dir = files.path() + "/out";
    QDir().mkpath(dir);
    const QStringList written = ExportDiveTables(rdp, ui, 1, dir);
    // One path is returned for each file that was written.
    ASSERT_EQ(written.size(), 3);
    EXPECT_EQ(ui.said, (QStringList{"information: Created " + dir + "/RDP_data.csv",
                                    "information: Created " + dir + "/SI_data.csv",
                                    "information: Created " + dir + "/RNT_data.csv"}));
    QStringList lines;
    ASSERT_TRUE(TableFileText::LoadLines(dir + "/RDP_data.csv", &lines));
    EXPECT_EQ(lines.first(), "ImpOrMet,Depth,PressureGroup,BottomTimeMins,SafetyStop,Active");
    // The same 13 minutes the metric matrix crosstab shows for 10 m, group A.
    EXPECT_TRUE(lines.contains("M,10,A,13,N,True"));

    const TableImportResult r = ImportDiveTables(
        rdp, ui, {"Copy", "6", dir + "/RDP_data.csv", dir + "/SI_data.csv", dir + "/RNT_data.csv"});
    ASSERT_EQ(r.outcome, TableImportOutcome::Kept);
    EXPECT_EQ(r.errors[0] + r.errors[1] + r.errors[2], 0);
    EXPECT_EQ(r.log.first(), "Recreational Dive Plan data has zero formatting errors (159/159)");
    const QString rdpCols = "\"ImpOrMet\", \"EANx\", \"Depth\", \"PressureGroup\", \"BottomTimeMins\", "
                            "\"SafetyStop\", \"Active\"";
    // DiveOrg is not among the compared columns, so only the data has to match between set 1 and
    // the copy.
    EXPECT_EQ(Sorted(rdp, "RDPDiveMatrix", rdpCols, r.setId), Sorted(rdp, "RDPDiveMatrix", rdpCols, 1));
    const QString sintCols =
        "\"ImpOrMet\", \"StPG\", \"StSI\", \"StSI_Mins\", \"EndSI\", \"EndSI_Mins\", \"EdPG\", \"Active\"";
    EXPECT_EQ(Sorted(rdp, "SINTCredit", sintCols, r.setId), Sorted(rdp, "SINTCredit", sintCols, 1));
    const QString rntCols = "\"ImpOrMet\", \"NextDepth\", \"PGAfterSI\", \"RNT\", \"MaxBT\", \"Active\"";
    EXPECT_EQ(Sorted(rdp, "ResidualNitrogen", rntCols, r.setId), Sorted(rdp, "ResidualNitrogen", rntCols, 1));
}

TEST_F(TableFixture, EmptyCellsExportAsZeroAndNAndInactiveRowsAreWritten) {
    QStringList rdpL = rdpLines();
    // One metric row has zeros in every value field, and one imperial row has an empty safety stop
    // and a lowercase "false".
    rdpL << "M,20,0,0,0,True"
         << "I,60,C,30,,false";
    const TableImportResult r = import("Cells", rdpL, sintLines(), rntLines());
    ASSERT_EQ(r.outcome, TableImportOutcome::Kept);
    const QStringList lines = ExportRdpLines(rdp, r.setId);
    // The zero safety stop is written as N.
    EXPECT_TRUE(lines.contains("M,20,0,0,N,True"));
    // The empty safety stop is also written as N, and "false" as "False".
    EXPECT_TRUE(lines.contains("I,60,C,30,N,False"));

    const QString dir = files.path() + "/cells";
    QDir().mkpath(dir);
    ASSERT_EQ(ExportDiveTables(rdp, ui, r.setId, dir).size(), 3);
    const TableImportResult back = ImportDiveTables(
        rdp, ui, {"Cells2", "6", dir + "/RDP_data.csv", dir + "/SI_data.csv", dir + "/RNT_data.csv"});
    ASSERT_EQ(back.outcome, TableImportOutcome::Kept);
    // The reimported copy has exactly one row with both fields null: the row added with zeros.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM \"RDPDiveMatrix\" WHERE \"DiveOrg\" = :Id AND \"PressureGroup\" "
                     "IS NULL AND \"BottomTimeMins\" IS NULL",
                     {{"Id", back.setId}})
                  .toInt(),
              1);
}

TEST_F(TableFixture, ExistingExportFileIsNeverOverwritten) {
    const QString dir = files.path() + "/keep";
    QDir().mkpath(dir);
    {
        QFile f(dir + "/RDP_data.csv");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("mine");
    }
    TableExportChoice choice;
    const QStringList written = ExportDiveTables(rdp, ui, 1, dir, choice);
    // The existing RDP file is skipped, but the other two are still written.
    EXPECT_EQ(written, (QStringList{dir + "/SI_data.csv", dir + "/RNT_data.csv"}));
    EXPECT_EQ(ui.said.first(), "warning: " + TableTexts::FileExists + dir + "/RDP_data.csv");
    QFile f(dir + "/RDP_data.csv");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The original content is untouched.
    EXPECT_EQ(f.readAll(), QByteArray("mine"));
    // A short folder text writes nothing at all.
    ui.said.clear();
    EXPECT_TRUE(ExportDiveTables(rdp, ui, 1, "/tmp", choice).isEmpty());
    EXPECT_TRUE(ui.said.isEmpty());
}

TEST_F(TableFixture, OnlyTheChosenFilesAreWritten) {
    const QString dir = files.path() + "/some";
    QDir().mkpath(dir);
    TableExportChoice choice;
    choice.rdp = false;
    choice.rnt = false;
    // A default TableExportChoice wrote or tried all three files above, so clearing rdp and rnt
    // leaves only the surface-interval file.
    EXPECT_EQ(ExportDiveTables(rdp, ui, 1, dir, choice), QStringList{dir + "/SI_data.csv"});
    EXPECT_FALSE(QFile::exists(dir + "/RDP_data.csv"));
}

TEST_F(TableFixture, RenameRefusesShortNamesAndTheSampleSet) {
    struct Case {
        QString from, to, said;
        bool renamed;
    } cases[] = {
        {"D", "NewName", "warning: " + TableTexts::RenameMissing, false},
        {"DummyData", "X", "warning: " + TableTexts::RenameMissing, false},
        {"DummyData", "Other", "warning: " + TableTexts::SampleNotRenamed, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.said.toStdString());
        ui.said.clear();
        EXPECT_EQ(TableSetStore::RenameSet(rdp, ui, c.from, c.to), c.renamed);
        EXPECT_EQ(ui.said, QStringList{c.said});
    }
    // None of the refused renames changed the set list.
    EXPECT_EQ(TableSetStore::SetNames(rdp), QStringList{"DummyData"});
}

// Two sets of one name could not be told apart: the viewer would show the first, a delete
// would remove the last. A name in use is refused, however it is spaced or lettered.
TEST_F(TableFixture, RenameToANameInUseIsRefusedWithThatName) {
    const TableImportResult r = import("Mine", rdpLines(), sintLines(), rntLines());
    ASSERT_EQ(r.outcome, TableImportOutcome::Kept);
    // The name is compared without case and after trimming spaces.
    const struct { QString to; } cases[] = {{"DummyData"}, {"dummydata"}, {"  DUMMYDATA "}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.to.toStdString());
        ui.said.clear();
        EXPECT_FALSE(TableSetStore::RenameSet(rdp, ui, "Mine", c.to));
        // The warning names the stored set, DummyData, not the text typed.
        EXPECT_EQ(ui.said,
                  QStringList{"warning: There is already a dive table named DummyData - please choose "
                              "another name"});
        EXPECT_EQ(TableSetStore::SetNames(rdp), (QStringList{"DummyData", "Mine"}));
    }
    // Its own name in other letters is no clash; a free name is taken.
    ui.said.clear();
    // The set's own name in other letters is accepted.
    EXPECT_TRUE(TableSetStore::RenameSet(rdp, ui, "Mine", "MINE"));
    EXPECT_TRUE(TableSetStore::RenameSet(rdp, ui, "MINE", "Ours"));
    EXPECT_EQ(ui.said, (QStringList{"information: Renamed Dive table Mine to MINE",
                                    "information: Renamed Dive table MINE to Ours"}));
    // The renamed set keeps the id it was imported with.
    EXPECT_EQ(TableSetStore::SetIdByName(rdp, "Ours", false), r.setId);
}

// The delete asks first; Cancel leaves the set whole, OK removes it.
TEST_F(TableFixture, DeleteAsksFirstAndCancelKeepsTheSet) {
    const TableImportResult r = import("Spare", rdpLines(), sintLines(), rntLines());
    ASSERT_EQ(r.outcome, TableImportOutcome::Kept);
    const int rows = rowCount(r.setId);
    ASSERT_GT(rows, 0);
    const QString question = "question: Are you sure you want to delete the dive table Spare ?";

    ui.said.clear();
    // ui.answers supplies the reply to the next question asked.
    ui.answers = {UiServices::Answer::Cancel};
    bool cancelled = false;
    // The cancelled flag lets the caller tell a Cancel apart from a refusal.
    EXPECT_FALSE(TableSetStore::DeleteSet(rdp, main, ui, "Spare", &cancelled));
    EXPECT_TRUE(cancelled);
    EXPECT_EQ(ui.said, QStringList{question});
    EXPECT_EQ(ui.questionIcons, QList<UiServices::QuestionIcon>{UiServices::QuestionIcon::Warning});
    EXPECT_EQ(rowCount(r.setId), rows);
    EXPECT_EQ(TableSetStore::SetNames(rdp), (QStringList{"DummyData", "Spare"}));

    ui.said.clear();
    ui.answers = {UiServices::Answer::Ok};
    EXPECT_TRUE(TableSetStore::DeleteSet(rdp, main, ui, "Spare", &cancelled));
    EXPECT_FALSE(cancelled);
    EXPECT_EQ(ui.said, (QStringList{question, "information: Removed dive table data for Spare"}));
    EXPECT_EQ(rowCount(r.setId), 0);
    EXPECT_EQ(TableSetStore::SetNames(rdp), QStringList{"DummyData"});
}

TEST_F(TableFixture, SetUsedByAPlanCannotBeDeleted) {
    const TableImportResult r = import("Used", rdpLines(), sintLines(), rntLines());
    ASSERT_EQ(r.outcome, TableImportOutcome::Kept);
    // Two plans in the main store point at the new set.
    main.dbDatabase().execute("INSERT INTO \"EPlan\" (\"DiveTableOrgId\") VALUES (:Id)", {{"Id", r.setId}});
    main.dbDatabase().execute("INSERT INTO \"EPlan\" (\"DiveTableOrgId\") VALUES (:Id)", {{"Id", r.setId}});
    // DeleteInfo counts the plans that use the set and builds its refusal text from that count.
    EXPECT_EQ(TableSetStore::DeleteInfo(rdp, main, "Used"), "2 dives use this dive table unable to delete");
    // The delete is refused before any question is asked, so ui.said stays empty.
    EXPECT_FALSE(TableSetStore::DeleteSet(rdp, main, ui, "Used"));
    // 8 matrix + 6 surface-interval + 8 residual-nitrogen lines from the fixture give 22 rows.
    EXPECT_EQ(rowCount(r.setId), 22);
    EXPECT_TRUE(ui.said.isEmpty());

    main.dbDatabase().execute("DELETE FROM \"EPlan\" WHERE \"DiveTableOrgId\" = :Id", {{"Id", r.setId}});
    EXPECT_EQ(TableSetStore::DeleteInfo(rdp, main, "Used"), "");
    EXPECT_TRUE(TableSetStore::DeleteSet(rdp, main, ui, "Used"));
    EXPECT_EQ(ui.said, (QStringList{"question: Are you sure you want to delete the dive table Used ?",
                                    "information: Removed dive table data for Used"}));
    EXPECT_EQ(rowCount(r.setId), 0);
    EXPECT_EQ(TableSetStore::SetNames(rdp), QStringList{"DummyData"});
    // The sample set's 158 + 156 + 216 = 530 rows are still there.
    EXPECT_EQ(rowCount(1), 158 + 156 + 216);
}

// A name made to look like SQL is only ever a bound value.
TEST_F(TableFixture, DeleteBindsTheIdentifier) {
    const QString odd = "x; DELETE FROM \"RDPDiveMatrix\";";
    const TableImportResult r = import(odd, rdpLines(), sintLines(), rntLines());
    ASSERT_EQ(r.outcome, TableImportOutcome::Kept);
    EXPECT_TRUE(TableSetStore::DeleteSet(rdp, main, ui, odd));
    // Set 1 keeps all its rows, so the name was never run as SQL.
    EXPECT_EQ(rowCount(1), 158 + 156 + 216);
}

// A file that cannot be written is named with the reason, and nothing is left under its name;
// the next file is still tried.
TEST_F(TableFixture, AnExportThatCannotBeWrittenSaysWhyAndLeavesNoFile) {
    const QString missing = files.path() + "/missing";
    const QString full = files.path() + "/full";
    QDir().mkpath(full);
    struct Case {
        const char* name;
        QString dir;
        QString reason;      // after "Unable to write <file>: "
        long long sizeLimit; // a file-size limit while exporting; 0 for none
    } cases[] = {
        {"missing folder", missing, "the folder " + missing + " does not exist", 0},
        {"full disk", full, "File too large", 64},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui.said.clear();
        QStringList written;
        {
            // The inner block ends the limit's lifetime right after the export, so the folder
            // listing below runs without it.
            std::optional<FileSizeLimit> limit;
            if (c.sizeLimit > 0)
                limit.emplace(c.sizeLimit);
            written = ExportDiveTables(rdp, ui, 1, c.dir);
        }
        EXPECT_TRUE(written.isEmpty());
        QStringList expected;
        // Every one of the three files gets its own error line, so a failure does not stop the
        // rest.
        for (const char* file : {"RDP_data.csv", "SI_data.csv", "RNT_data.csv"})
            expected << "error: Unable to write " + c.dir + "/" + file + ": " + c.reason;
        EXPECT_EQ(ui.said, expected) << ui.said.join('\n').toStdString();
        // Hidden and system entries are listed too, so a leftover partial or temporary file would
        // also fail the check.
        EXPECT_TRUE(QDir(c.dir).entryList(QDir::Files | QDir::Hidden | QDir::System).isEmpty());
    }
}
