/*
 * Tests ImportDiveTables end to end on the fixture's store, where set 1 already exists and every
 * other set comes from the import under test. A clean import keeps the set, stores one row per
 * data line and saves its log with it. Refusals come in a fixed order before anything is written,
 * while a faulty line, an empty or unreadable file, or a header-only file removes the whole set
 * again and leaves only its log. Depth and pressure-group comparisons only log their mismatches
 * and keep the set. Also covered: how zeros and halves are stored, both other line endings, and an
 * import that throws midway leaving nothing behind.
 */
#include "TableFixture.h"
#include "data/DataError.h"
#include "tables/TableTexts.h"
#include <QSqlQuery>

TEST_F(TableFixture, CleanImportKeepsTheSetWithItsLog) {
    const TableImportResult r = import("Clean", rdpLines(), sintLines(), rntLines());
    ASSERT_EQ(r.outcome, TableImportOutcome::Kept);
    // Set 1 is the fixture's own, so a new set has a higher id.
    EXPECT_GT(r.setId, 1);
    // One row per data line: the headers of the 9, 7 and 9 line files are not stored, leaving 8 +
    // 6 + 8.
    EXPECT_EQ(rowCount(r.setId), 8 + 6 + 8);
    // The counts in brackets cover every line including the header; a row of 72 asterisks frames
    // the closing text.
    const QStringList expected{"Recreational Dive Plan data has zero formatting errors (9/9)",
                               "Surface Interval data has zero formatting errors (7/7)",
                               "Residual Nitrogen data has zero formatting errors (9/9)",
                               QString(72, '*'),
                               TableTexts::AddedLine1,
                               TableTexts::AddedLine2,
                               QString(72, '*')};
    EXPECT_EQ(r.log, expected);
    // The same log is kept with the set, its lines joined by newlines.
    EXPECT_EQ(
        scalar("SELECT \"Warnings\" FROM \"DiveTableOrg\" WHERE \"DiveTableOrgId\" = :Id", {{"Id", r.setId}})
            .toString(),
        expected.join('\n'));
    EXPECT_EQ(scalar("SELECT \"RepDiveHours\" FROM \"DiveTableOrg\" WHERE \"DiveTableOrgId\" = :Id",
                     {{"Id", r.setId}})
                  .toInt(),
              6);
    // All 8 matrix rows get EANx 21, although the imported lines carry no such field.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM \"RDPDiveMatrix\" WHERE \"DiveOrg\" = :Id AND \"EANx\" = 21",
                     {{"Id", r.setId}})
                  .toInt(),
              8);
}

TEST_F(TableFixture, RefusalChecksComeInOrderAndWriteNothing) {
    const QString rdpFile = write("RDP.csv", rdpLines()), sintFile = write("SI.csv", sintLines()),
                  rntFile = write("RNT.csv", rntLines());
    const QString txt = files.path() + "/RDP.txt";
    struct Case {
        TableImportRequest request;
        QString warning;
    } cases[] = {
        {{"N1", "6", "a.csv", "b.csv", "c.csv"}, TableTexts::NoRdpFile},
        {{"N1", "6", rdpFile, "b.csv", "c"}, TableTexts::NoSintFile},
        {{"N1", "6", rdpFile, sintFile, "c.csv"}, TableTexts::NoRntFile},
        {{"N1", "6", txt, "/x/SI.txt", "/x/RNT.txt"}, TableTexts::RdpNotCsv},
        {{"N1", "6", rdpFile, "/x/SI.txt", "/x/RNT.txt"}, TableTexts::SintNotCsv},
        {{"N1", "6", rdpFile.toUpper(), sintFile, "/x/RNT.txt"}, TableTexts::RntNotCsv},
        {{"DummyData", "6", rdpFile, sintFile, rntFile}, TableTexts::NameInUse},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.warning.toStdString());
        ui.said.clear();
        const TableImportResult r = ImportDiveTables(rdp, ui, c.request);
        EXPECT_EQ(r.outcome, TableImportOutcome::Refused);
        // Exactly one warning per refusal, in the test ui's "warning: " form.
        EXPECT_EQ(ui.said, QStringList{"warning: " + c.warning});
        EXPECT_EQ(setCount(), 1);
    }
}

TEST_F(TableFixture, HeaderOnlyFileIsReadAsDataAndRemovesTheSet) {
    const TableImportResult r = import("HeaderOnly", {rdpLines().first()}, sintLines(), rntLines());
    EXPECT_EQ(r.outcome, TableImportOutcome::Removed);
    EXPECT_EQ(r.errors[0], 1);
    EXPECT_TRUE(r.log.contains("RDP formatting error on line 1"));
    // The last log line names the removed set.
    EXPECT_EQ(r.log.last(), TableTexts::Removed + "HeaderOnly");
    EXPECT_EQ(setCount(), 1);
    EXPECT_EQ(rowCount(r.setId), 0);
}

TEST_F(TableFixture, BlankLineCountsAsOneErrorWithoutLogLine) {
    QStringList sint = sintLines();
    // Inserted at index 3, the blank becomes the fourth line of the SI file.
    sint.insert(3, "");
    const TableImportResult r = import("Blank", rdpLines(), sint, rntLines());
    EXPECT_EQ(r.outcome, TableImportOutcome::Removed);
    EXPECT_EQ(r.errors[1], 1);
    // The blank line is counted but gives no formatting line in the log.
    for (const QString& l : r.log)
        EXPECT_FALSE(l.startsWith("Surface Interval formatting error")) << l.toStdString();
    EXPECT_EQ(setCount(), 1);
}

TEST_F(TableFixture, ZeroGroupTimeAndMarkStoreEmptyCells) {
    QStringList rdpL = rdpLines();
    // Group 0, time 0 and mark 0 in one line.
    rdpL << "M,20,0,0,0,True"
         << "M,20,C,20,N,True"; // C alone would make the metric group lists differ
    const TableImportResult r = import("Zeros", rdpL, sintLines(), rntLines());
    ASSERT_EQ(r.outcome, TableImportOutcome::Kept);
    QSqlQuery q(rdp.dbRDP().database());
    q.prepare("SELECT \"PressureGroup\", \"BottomTimeMins\", \"SafetyStop\" FROM \"RDPDiveMatrix\" WHERE "
              "\"DiveOrg\" = ? AND \"PressureGroup\" IS NULL");
    q.addBindValue(r.setId);
    ASSERT_TRUE(q.exec());
    ASSERT_TRUE(q.next());
    // Time 0 is stored as NULL and mark 0 as an empty string, not NULL.
    EXPECT_TRUE(q.value(1).isNull());
    EXPECT_EQ(q.value(2).toString(), "");
    // A metric cell without a group stops the metric group comparison; the imperial one still runs.
    for (const QString& l : r.log)
        EXPECT_FALSE(l.startsWith("Metric PG")) << l.toStdString();
}

TEST_F(TableFixture, GroupComparisonLogsCountsOneHigher) {
    QStringList rdpL = rdpLines();
    // Metric group C appears only in the matrix; the imperial line has no group.
    rdpL << "M,20,C,20,0,True"
         << "I,60,0,0,N,True";
    const TableImportResult r = import("Groups", rdpL, sintLines(), rntLines());
    ASSERT_EQ(r.outcome, TableImportOutcome::Kept);
    // Each count is one above the number of distinct groups, and C has nothing to pair with on the
    // other side, shown as [].
    const QStringList expected{"Metric PG values are inconsistent between RDP (4) and Surface Int Start (3)",
                               "RDP PG [C] does NOT match RNT PG []",
                               "Metric PG values are inconsistent between RDP (4) and Surface Int End (3)",
                               "RDP PG [C] does NOT match RNT PG []",
                               "Metric PG values are inconsistent between RDP (4) and RNT (3)",
                               "RDP PG [C] does NOT match RNT PG []"};
    // Entries 0 to 2 are the three per-file summaries; the six comparison lines follow them.
    EXPECT_EQ(r.log.mid(3, 6), expected);
    EXPECT_EQ(r.log.at(9), QString(72, '*')); // no imperial comparison: a cell without a group
}

TEST_F(TableFixture, MeasurementZeroIsAccepted) {
    QStringList rdpL = rdpLines();
    // A measurement field of 0, neither M nor I, is accepted and stored as it stands.
    rdpL << "0,10,A,20,N,True";
    const TableImportResult r = import("MeasureZero", rdpL, sintLines(), rntLines());
    EXPECT_EQ(r.errors[0], 0);
    EXPECT_EQ(r.outcome, TableImportOutcome::Kept);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM \"RDPDiveMatrix\" WHERE \"DiveOrg\" = :Id AND \"ImpOrMet\" = '0'",
                     {{"Id", r.setId}})
                  .toInt(),
              1);
}

TEST_F(TableFixture, SurfaceIntervalMinutesRoundHalvesToEven) {
    QStringList sint = sintLines();
    // Halves go to the even neighbour: 12.5 to 12, 13.5 to 14 and 11.5 to 12, while 14.49 goes
    // down to 14.
    sint << "M,C,0:12,12.5,0:13,13.5,C,True"
         << "M,D,0:11,11.5,0:14,14.49,D,FALSE";
    // Groups of the interval table are groups of the set's matrix.
    QStringList rdpL = rdpLines();
    rdpL << "M,20,C,20,N,True"
         << "M,20,D,25,N,True";
    const TableImportResult r = import("Halves", rdpL, sint, rntLines());
    ASSERT_EQ(r.errors[1], 0);
    QSqlQuery q(rdp.dbRDP().database());
    q.prepare("SELECT \"StSI_Mins\", \"EndSI_Mins\", \"Active\" FROM \"SINTCredit\" WHERE \"DiveOrg\" = ? "
              "AND \"StPG\" IN ('C', 'D') ORDER BY \"StPG\"");
    q.addBindValue(r.setId);
    ASSERT_TRUE(q.exec());
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), "12");
    EXPECT_EQ(q.value(1).toString(), "14");
    // Active True is stored as 1, FALSE as 0.
    EXPECT_EQ(q.value(2).toInt(), 1);
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), "12");
    EXPECT_EQ(q.value(1).toString(), "14");
    EXPECT_EQ(q.value(2).toInt(), 0);
}

TEST_F(TableFixture, BadSafetyStopMarkIsLoggedWithLineAndMark) {
    QStringList rdpL = rdpLines();
    rdpL[4] = "M,20,B,15,Q,True"; // the fifth line of the file
    const TableImportResult r = import("BadMark", rdpL, sintLines(), rntLines());
    EXPECT_EQ(r.outcome, TableImportOutcome::Removed);
    EXPECT_EQ(r.errors[0], 1);
    // The mark fault is the first log line and quotes the mark in brackets.
    EXPECT_EQ(r.log.first(), "RDP Safety Stop formatting error on line 5 [Q]");
    EXPECT_EQ(r.log.last(), TableTexts::Removed + "BadMark");
    EXPECT_EQ(setCount(), 1);
    EXPECT_EQ(rowCount(r.setId), 0);
}

TEST_F(TableFixture, LineFaultsOfEachFileAreLoggedWithTheirLineNumber) {
    struct Case {
        int file;
        QString line;
        QString log;
    } cases[] = {
        {0, "X,10,A,20,N,True", "RDP Imp/Met formatting error on line 10"},
        {0, "M,ten,A,20,N,True", "RDP formatting error on line 10"},
        {1, "Q,A,0:00,0,6:00,360,A,True", "Surface Interval formatting error on line 8"},
        {1, "M,A,0:00,x,6:00,360,A,True", "Surface Interval formatting error on line 8"},
        {2, "Q,10,A,20,60,True", "RNT formatting error on line 10"},
        {2, "M,10,A,20,1.5,True", "Residual Nitrogen formatting error on line 10"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line.toStdString());
        QStringList l[3] = {rdpLines(), sintLines(), rntLines()};
        l[c.file] << c.line;
        // Faulty1, Faulty2 and so on keep the set names distinct.
        const TableImportResult r = import(QString("Faulty%1").arg(++n), l[0], l[1], l[2]);
        EXPECT_EQ(r.outcome, TableImportOutcome::Removed);
        EXPECT_EQ(r.errors[c.file], 1);
        EXPECT_TRUE(r.log.contains(c.log)) << r.log.join('|').toStdString();
        EXPECT_EQ(setCount(), 1);
    }
}

TEST_F(TableFixture, DepthMismatchLogsCountsOneHigherAndKeepsTheSet) {
    // Twelve metric depths in the matrix, eleven in the residual-nitrogen table (no 25); all
    // within the 100 m an imported depth may have.
    QStringList rdpL = {rdpLines().first()}, rntL = {rntLines().first()};
    // Depths 5 to 60 in steps of 5, each with groups A and B; the residual table skips 25.
    for (int d = 5; d <= 60; d += 5) {
        rdpL << QString("M,%1,A,10,N,True").arg(d) << QString("M,%1,B,20,N,True").arg(d);
        if (d != 25)
            rntL << QString("M,%1,A,10,10,True").arg(d) << QString("M,%1,B,20,0,True").arg(d);
    }
    // The fixture's lines from the sixth on follow unchanged.
    rdpL << rdpLines().mid(5);
    rntL << rntLines().mid(5);
    const TableImportResult r = import("Depths", rdpL, sintLines(), rntL);
    ASSERT_EQ(r.outcome, TableImportOutcome::Kept);
    // The logged counts are one above the 12 and 11 depths.
    QStringList expected{"Metric Depth values are inconsistent between RDP (13) and RNT (12)"};
    // From 25 on the lists are out of step; at position 12 the residual list has ended (0).
    for (int d = 25; d <= 60; d += 5)
        expected << QString("RDP Depth [%1] does NOT match RNT Depth [%2]").arg(d).arg(d == 60 ? 0 : d + 5);
    // Eight mismatch lines, for 25 through 60, follow the three summaries.
    EXPECT_EQ(r.log.mid(3, expected.size()), expected);
}

TEST_F(TableFixture, EmptyAndUnreadableFilesCountOneError) {
    // A file with no lines at all.
    const QString empty = write("Empty.csv", {});
    const TableImportResult r = ImportDiveTables(
        rdp, ui, {"Empty", "6", empty, files.path() + "/missing.csv", write("RNT.csv", rntLines())});
    EXPECT_EQ(r.outcome, TableImportOutcome::Removed);
    EXPECT_EQ(r.errors[0], 1);
    EXPECT_EQ(r.errors[1], 1);
    EXPECT_EQ(r.errors[2], 0);
    // Only the empty file warns through the ui; the missing one is counted as a fault but gives no
    // warning.
    EXPECT_EQ(ui.said, QStringList{"warning: Empty CSV file found for Recreation Dive Plan"});
}

TEST_F(TableFixture, LineEndingsOfEveryKindAreRead) {
    for (const QByteArray ending : {QByteArray("\n"), QByteArray("\r")}) {
        SCOPED_TRACE(ending.toHex().toStdString());
        const TableImportResult r =
            ImportDiveTables(rdp, ui,
                             {"Ends" + ending.toHex(), "6", write("RDP.csv", rdpLines(), ending),
                              write("SI.csv", sintLines(), ending), write("RNT.csv", rntLines(), ending)});
        EXPECT_EQ(r.outcome, TableImportOutcome::Kept);
    }
}

TEST_F(TableFixture, SetThatCannotBeCreatedWritesNothing) {
    // An empty name and hours that are not a number each stop the set before it is made.
    for (const TableImportRequest& req :
         {TableImportRequest{"", "6", write("RDP.csv", rdpLines()), write("SI.csv", sintLines()),
                             write("RNT.csv", rntLines())},
          TableImportRequest{"Hours", "six", write("RDP.csv", rdpLines()), write("SI.csv", sintLines()),
                             write("RNT.csv", rntLines())}}) {
        const TableImportResult r = ImportDiveTables(rdp, ui, req);
        EXPECT_EQ(r.outcome, TableImportOutcome::Refused);
        EXPECT_EQ(setCount(), 1);
        // Every row in the three tables still belongs to set 1.
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM \"RDPDiveMatrix\"").toInt() +
                      scalar("SELECT COUNT(*) FROM \"SINTCredit\"").toInt() +
                      scalar("SELECT COUNT(*) FROM \"ResidualNitrogen\"").toInt(),
                  rowCount(1));
    }
}

// An import interrupted by a failure in the middle (here: the progress display throws while
// the last file is read) leaves no trace of the set: it runs as one unit.
TEST_F(TableFixture, InterruptedImportLeavesNoPartialSet) {
    struct Crashing : TableImportObserver {
        int file = 0;
        // fileDone marks the next file, so file becomes 2 once the second file is done, and the
        // throw comes at the fourth line of the third.
        void fileDone(int f, int) override { file = f + 1; }
        void lineDone(int position) override {
            if (file == 2 && position == 4)
                throw DataError("power cut");
        }
    } crash;
    // The DataError reaches the caller unchanged.
    EXPECT_THROW(ImportDiveTables(rdp, ui,
                                  {"Crash", "6", write("RDP.csv", rdpLines()), write("SI.csv", sintLines()),
                                   write("RNT.csv", rntLines())},
                                  &crash),
                 DataError);
    EXPECT_EQ(setCount(), 1);
    // Rows from the first two files, already read when the throw came, are gone as well.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM \"RDPDiveMatrix\" WHERE \"DiveOrg\" <> 1").toInt(), 0);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM \"SINTCredit\" WHERE \"DiveOrg\" <> 1").toInt(), 0);
}
