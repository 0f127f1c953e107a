// Every number of an imported line within a sane range, the header line required, UTF-8 text,
// and each fault named with its file, line and reason.
#include "TableFixture.h"
#include "tables/TableTexts.h"
#include <QDir>

namespace {

struct ImportChecks : TableFixture {
    // The detail line of a fault: "<file> line <n>: <reason>".
    static bool HasDetail(const QStringList& log, const QString& path, int line, const QString& reason) {
        return log.contains(path + QStringLiteral(" line ") + QString::number(line) + QStringLiteral(": ") +
                            reason);
    }
};

TEST_F(ImportChecks, EveryNumberIsInRangeOrTheLineFails) {
    struct Case {
        int file; // 0 RDP, 1 SINT, 2 RNT
        const char* line;
        const char* reason; // empty: accepted
    };
    const Case cases[] = {
        {0, "M,0,A,20,N,True", "depth 0 is out of range; allowed 1 to 100"},
        {0, "M,1,A,20,N,True", ""},
        {0, "M,100,A,20,N,True", ""},
        {0, "M,101,A,20,N,True", "depth 101 is out of range; allowed 1 to 100"},
        {0, "I,330,A,20,N,True", ""},
        {0, "I,331,A,20,N,True", "depth 331 is out of range; allowed 1 to 330"},
        {0, "M,10,A,-1,N,True", "bottom time -1 is negative"},
        {0, "M,10,A,0,N,True", ""},
        {0, "M,ten,A,20,N,True", "depth 'ten' is not a whole number"},
        {1, "M,A,0:00,0,6:00,360,A,True", ""},
        {1, "M,A,0:00,-1,6:00,360,A,True", "minutes -1 are negative"},
        {1, "M,A,0:00,30,0:30,30,A,True", ""},
        {1, "M,A,0:00,31,0:30,30,A,True", "the interval starts at 31 minutes, after its end at 30"},
        {2, "M,100,A,20,60,True", ""},
        {2, "M,101,A,20,60,True", "depth 101 is out of range; allowed 1 to 100"},
        {2, "I,0,A,20,60,True", "depth 0 is out of range; allowed 1 to 330"},
        {2, "M,10,A,-1,60,True", "minutes -1 are negative"},
        {2, "M,10,A,0,0,True", ""},
        {2, "M,10,A,20,-1,True", "minutes -1 are negative"},
        {0, "M,10,A,20,N", "5 commas expected, 4 found"},
    };
    const char* names[] = {"RDP.csv", "SI.csv", "RNT.csv"};
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        QStringList l[3] = {rdpLines(), sintLines(), rntLines()};
        l[c.file] << c.line;
        const TableImportResult r = import(QString("Range%1").arg(++n), l[0], l[1], l[2]);
        const int lineNo = int(l[c.file].size());
        if (*c.reason) {
            EXPECT_EQ(r.outcome, TableImportOutcome::Removed);
            EXPECT_EQ(r.errors[c.file], 1);
            EXPECT_TRUE(HasDetail(r.log, files.path() + "/" + names[c.file], lineNo, c.reason))
                << r.log.join('|').toStdString();
            EXPECT_EQ(rowCount(r.setId), 0);
        } else {
            EXPECT_EQ(r.outcome, TableImportOutcome::Kept) << r.log.join('|').toStdString();
        }
    }
}

TEST_F(ImportChecks, TheFirstLineMustBeTheHeader) {
    const QString expected[3] = {"ImpOrMet,Depth,PressureGroup,BottomTimeMins,SafetyStop,Active",
                                 "ImpOrMet,StartPG,StartSI,StartSIMins,EndSI,EndSIMins,EndPG,Active",
                                 "ImpOrMet,NextDepth,PGAfterSI,RNT,MaxBT,Active"};
    const char* firstLog[3] = {"RDP formatting error on line 1",
                               "Surface Interval formatting error on line 1",
                               "Residual Nitrogen formatting error on line 1"};
    const char* names[] = {"RDP.csv", "SI.csv", "RNT.csv"};
    for (int file = 0; file < 3; ++file) {
        SCOPED_TRACE(file);
        QStringList l[3] = {rdpLines(), sintLines(), rntLines()};
        l[file].removeFirst();
        const TableImportResult r = import(QString("NoHeader%1").arg(file), l[0], l[1], l[2]);
        EXPECT_EQ(r.outcome, TableImportOutcome::Removed);
        EXPECT_EQ(r.errors[file], 1);
        EXPECT_TRUE(r.log.contains(firstLog[file]));
        EXPECT_TRUE(HasDetail(r.log, files.path() + "/" + names[file], 1,
                              "the first line must be the header \"" + expected[file] + "\""))
            << r.log.join('|').toStdString();
    }
    // The header is compared trimmed and ignoring letter case.
    QStringList rdpL = rdpLines();
    rdpL[0] = " impormet, DEPTH ,PressureGroup,BottomTimeMins,SafetyStop,Active";
    EXPECT_EQ(import("Header case", rdpL, sintLines(), rntLines()).outcome, TableImportOutcome::Kept);
}

TEST_F(ImportChecks, FilesAreUtf8WithOrWithoutAByteOrderMark) {
    const auto raw = [this](const QString& name, const QByteArray& bytes) {
        const QString path = files.path() + "/" + name;
        QFile f(path);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(bytes);
        return path;
    };
    const QByteArray bom("\xEF\xBB\xBF");
    const QByteArray rdpBytes = rdpLines().join("\r\n").toUtf8() + "\r\n";
    const QByteArray sintBytes = sintLines().join("\r\n").toUtf8();
    const QByteArray rntBytes = rntLines().join("\n").toUtf8() + "\n";
    const TableImportResult kept =
        ImportDiveTables(rdp, ui,
                         {"Bom", "6", raw("RDP.csv", bom + rdpBytes), raw("SI.csv", bom + sintBytes),
                          raw("RNT.csv", rntBytes)});
    EXPECT_EQ(kept.outcome, TableImportOutcome::Kept) << kept.log.join('|').toStdString();
    EXPECT_EQ(rowCount(kept.setId), 8 + 6 + 8);

    // A byte that is not UTF-8 (Latin-1 "é") fails its line, named.
    const QString bad = raw("SI.csv", sintBytes + "\r\nM,B,0:00\xE9,0,0:30,30,B,True\r\n");
    const TableImportResult removed =
        ImportDiveTables(rdp, ui, {"Latin", "6", raw("RDP.csv", rdpBytes), bad, raw("RNT.csv", rntBytes)});
    EXPECT_EQ(removed.outcome, TableImportOutcome::Removed);
    EXPECT_EQ(removed.errors[1], 1);
    EXPECT_TRUE(HasDetail(removed.log, bad, 8, "the line is not UTF-8 text"))
        << removed.log.join('|').toStdString();
}

TEST_F(ImportChecks, AFileThatCannotBeReadIsNamedWithTheReason) {
    const QString missing = files.path() + "/missing.csv";
    const QString folder = files.path() + "/folder.csv";
    QDir().mkpath(folder);
    const TableImportResult r =
        ImportDiveTables(rdp, ui, {"Unreadable", "6", missing, folder, write("RNT.csv", rntLines())});
    EXPECT_EQ(r.outcome, TableImportOutcome::Removed);
    EXPECT_EQ(r.errors[0], 1);
    EXPECT_EQ(r.errors[1], 1);
    EXPECT_TRUE(r.log.contains("cannot read " + missing + ": no such file")) << r.log.join('|').toStdString();
    EXPECT_TRUE(r.log.contains("cannot read " + folder + ": it is a folder"))
        << r.log.join('|').toStdString();
}

TEST_F(ImportChecks, RepetitiveHoursAreAbove0AndAtMost48) {
    const struct {
        const char* hours;
        bool kept;
    } cases[] = {{"0", false}, {"1", true}, {"48", true}, {"49", false}, {"-6", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hours);
        const int before = setCount();
        const TableImportResult r =
            ImportDiveTables(rdp, ui,
                             {QString("Hours %1").arg(c.hours), c.hours, write("RDP.csv", rdpLines()),
                              write("SI.csv", sintLines()), write("RNT.csv", rntLines())});
        EXPECT_EQ(r.outcome, c.kept ? TableImportOutcome::Kept : TableImportOutcome::Refused);
        EXPECT_EQ(setCount(), before + (c.kept ? 1 : 0));
        if (!c.kept)
            EXPECT_EQ(r.log, QStringList{TableTexts::SetNotCreated +
                                         QString("hours %1 are out of range; allowed 1 to 48").arg(c.hours)});
    }
}

TEST_F(ImportChecks, SetNamesAreComparedTrimmedAndIgnoringCase) {
    ASSERT_EQ(import("Clean", rdpLines(), sintLines(), rntLines()).outcome, TableImportOutcome::Kept);
    const int sets = setCount();
    for (const char* name : {"dummydata", " DummyData ", "CLEAN", "clean "}) {
        SCOPED_TRACE(name);
        ui.said.clear();
        EXPECT_EQ(import(name, rdpLines(), sintLines(), rntLines()).outcome, TableImportOutcome::Refused);
        EXPECT_EQ(ui.said, QStringList{"warning: " + TableTexts::NameInUse});
    }
    EXPECT_EQ(setCount(), sets);
    EXPECT_EQ(import("Clean 2", rdpLines(), sintLines(), rntLines()).outcome, TableImportOutcome::Kept);
}

} // namespace
