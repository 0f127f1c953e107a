// Every number of an imported line within a sane range, the header line required, UTF-8 text,
// and each fault named with its file, line and reason.
#include "TableFixture.h"
#include "tables/TableFileText.h"
#include "tables/TableTexts.h"
#include <QDir>
#include <chrono>
#include <fcntl.h>
#include <future>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Adds to the shared table fixture one helper that looks for a fault's detail line in an import
// log.
struct ImportChecks : TableFixture {
    // The detail line of a fault: "<file> line <n> column <c>: <reason>", without the column
    // (0) when the whole line is at fault.
    static bool HasDetail(const QStringList& log, const QString& path, int line, int column,
                          const QString& reason) {
        return log.contains(path + QStringLiteral(" line ") + QString::number(line) +
                            (column > 0 ? QStringLiteral(" column ") + QString::number(column) : QString()) +
                            QStringLiteral(": ") + reason);
    }
};

TEST_F(ImportChecks, EveryNumberIsInRangeOrTheLineFails) {
    // Each case appends one line to the fixture's valid lines of one file and says where it must
    // fail, if at all.
    struct Case {
        int file; // 0 RDP, 1 SINT, 2 RNT
        const char* line;
        int column;         // of the fault; 0 for the whole line
        const char* reason; // empty: accepted
    };
    // Boundaries come in pairs: metric depths pass at 1 and 100 and fail at 0 and 101, imperial
    // depths pass at 330 and fail at 331 (and at 0 in the residual table), and zero times and
    // minutes pass while -1 fails. The last case has one field too few and is faulted as a whole
    // line.
    const Case cases[] = {
        {0, "M,0,A,20,N,True", 2, "depth 0 is out of range; allowed 1 to 100"},
        {0, "M,1,A,20,N,True", 0, ""},
        {0, "M,100,A,20,N,True", 0, ""},
        {0, "M,101,A,20,N,True", 2, "depth 101 is out of range; allowed 1 to 100"},
        {0, "I,330,A,20,N,True", 0, ""},
        {0, "I,331,A,20,N,True", 2, "depth 331 is out of range; allowed 1 to 330"},
        {0, "M,10,A,-1,N,True", 4, "bottom time -1 is negative"},
        {0, "M,10,A,0,N,True", 0, ""},
        {0, "M,ten,A,20,N,True", 2, "depth 'ten' is not a whole number"},
        {1, "M,A,0:00,0,6:00,360,A,True", 0, ""},
        {1, "M,A,0:00,-1,6:00,360,A,True", 4, "minutes -1 are negative"},
        {1, "M,A,0:00,30,0:30,30,A,True", 0, ""},
        {1, "M,A,0:00,31,0:30,30,A,True", 4, "the interval starts at 31 minutes, after its end at 30"},
        {2, "M,100,A,20,60,True", 0, ""},
        {2, "M,101,A,20,60,True", 2, "depth 101 is out of range; allowed 1 to 100"},
        {2, "I,0,A,20,60,True", 2, "depth 0 is out of range; allowed 1 to 330"},
        {2, "M,10,A,-1,60,True", 4, "minutes -1 are negative"},
        {2, "M,10,A,0,0,True", 0, ""},
        {2, "M,10,A,20,-1,True", 5, "minutes -1 are negative"},
        {0, "M,10,A,20,N", 0, "5 commas expected, 4 found"},
    };
    // The detail lines are expected to name each file by these names under files.path().
    const char* names[] = {"RDP.csv", "SI.csv", "RNT.csv"};
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // Fresh copies each round, so only this case's line is added and earlier cases do not pile
        // up.
        QStringList l[3] = {rdpLines(), sintLines(), rntLines()};
        l[c.file] << c.line;
        // Each import gets its own name, Range1, Range2 and so on: a kept set stays in the store,
        // and a reused name would be refused as in use before any line is read.
        const TableImportResult r = import(QString("Range%1").arg(++n), l[0], l[1], l[2]);
        const int lineNo = int(l[c.file].size());
        // A case with a reason must remove the set, count exactly one fault in its file and leave
        // no rows; every other case must be kept.
        if (*c.reason) {
            EXPECT_EQ(r.outcome, TableImportOutcome::Removed);
            EXPECT_EQ(r.errors[c.file], 1);
            EXPECT_TRUE(HasDetail(r.log, files.path() + "/" + names[c.file], lineNo, c.column, c.reason))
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
        EXPECT_TRUE(HasDetail(r.log, files.path() + "/" + names[file], 1, 0,
                              "the first line must be the header \"" + expected[file] + "\""))
            << r.log.join('|').toStdString();
    }
    // The header is compared trimmed and ignoring letter case.
    QStringList rdpL = rdpLines();
    // A leading space, lower case and spaces around a name must all still match.
    rdpL[0] = " impormet, DEPTH ,PressureGroup,BottomTimeMins,SafetyStop,Active";
    EXPECT_EQ(import("Header case", rdpL, sintLines(), rntLines()).outcome, TableImportOutcome::Kept);
}

TEST_F(ImportChecks, FilesAreUtf8WithOrWithoutAByteOrderMark) {
    // Writes the bytes exactly as given, with no joining or encoding by the fixture, and returns
    // the full path.
    const auto raw = [this](const QString& name, const QByteArray& bytes) {
        const QString path = files.path() + "/" + name;
        QFile f(path);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(bytes);
        return path;
    };
    // The byte order mark is put before RDP and SI only, so both forms are read in one import.
    const QByteArray bom("\xEF\xBB\xBF");
    // Three endings in one import: CRLF with a final one, CRLF without, and LF with a final one.
    const QByteArray rdpBytes = rdpLines().join("\r\n").toUtf8() + "\r\n";
    const QByteArray sintBytes = sintLines().join("\r\n").toUtf8();
    const QByteArray rntBytes = rntLines().join("\n").toUtf8() + "\n";
    const TableImportResult kept =
        ImportDiveTables(rdp, ui,
                         {"Bom", "6", raw("RDP.csv", bom + rdpBytes), raw("SI.csv", bom + sintBytes),
                          raw("RNT.csv", rntBytes)});
    EXPECT_EQ(kept.outcome, TableImportOutcome::Kept) << kept.log.join('|').toStdString();
    // 8 + 6 + 8 rows means every data line was stored and the marked headers were still taken as
    // headers.
    EXPECT_EQ(rowCount(kept.setId), 8 + 6 + 8);

    // A byte that is not UTF-8 (Latin-1 "é") fails its line, named.
    const QString bad = raw("SI.csv", sintBytes + "\r\nM,B,0:00\xE9,0,0:30,30,B,True\r\n");
    const TableImportResult removed =
        ImportDiveTables(rdp, ui, {"Latin", "6", raw("RDP.csv", rdpBytes), bad, raw("RNT.csv", rntBytes)});
    EXPECT_EQ(removed.outcome, TableImportOutcome::Removed);
    EXPECT_EQ(removed.errors[1], 1);
    // The path raw returns is the one the detail must name.
    EXPECT_TRUE(HasDetail(removed.log, bad, 8, 0, "the line is not UTF-8 text"))
        << removed.log.join('|').toStdString();
}

TEST_F(ImportChecks, AFileThatCannotBeReadIsNamedWithTheReason) {
    const QString missing = files.path() + "/missing.csv";
    // A folder with a .csv name passes the name checks and fails only when it is read.
    const QString folder = files.path() + "/folder.csv";
    QDir().mkpath(folder);
    // Each unreadable file counts one fault and its own "cannot read" reason; the RNT file is
    // valid.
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
        // Counting sets before each import shows that a refused one adds none.
        const int before = setCount();
        const TableImportResult r =
            ImportDiveTables(rdp, ui,
                             {QString("Hours %1").arg(c.hours), c.hours, write("RDP.csv", rdpLines()),
                              write("SI.csv", sintLines()), write("RNT.csv", rntLines())});
        EXPECT_EQ(r.outcome, c.kept ? TableImportOutcome::Kept : TableImportOutcome::Refused);
        EXPECT_EQ(setCount(), before + (c.kept ? 1 : 0));
        // A refusal logs a single line and nothing else: the set-not-created text followed by the
        // reason.
        if (!c.kept)
            EXPECT_EQ(r.log, QStringList{TableTexts::SetNotCreated +
                                         QString("hours %1 are out of range; allowed 1 to 48").arg(c.hours)});
    }
}

TEST_F(ImportChecks, SetNamesAreComparedTrimmedAndIgnoringCase) {
    // Clean is imported first, so its variants below meet an existing name.
    ASSERT_EQ(import("Clean", rdpLines(), sintLines(), rntLines()).outcome, TableImportOutcome::Kept);
    const int sets = setCount();
    // Variants of the fixture's DummyData set and of Clean that differ only in case or surrounding
    // spaces are all taken as the same name.
    for (const char* name : {"dummydata", " DummyData ", "CLEAN", "clean "}) {
        SCOPED_TRACE(name);
        // Cleared each round, so the check sees only this import's one warning.
        ui.said.clear();
        EXPECT_EQ(import(name, rdpLines(), sintLines(), rntLines()).outcome, TableImportOutcome::Refused);
        EXPECT_EQ(ui.said, QStringList{"warning: " + TableTexts::NameInUse});
    }
    EXPECT_EQ(setCount(), sets);
    // A name that differs by more than case and spaces is still accepted.
    EXPECT_EQ(import("Clean 2", rdpLines(), sintLines(), rntLines()).outcome, TableImportOutcome::Kept);
}

// A value that breaks its column's rule is refused with its file, line and column, never cut or
// changed into one that passes; the whole set goes.
TEST_F(ImportChecks, ValuesThatBreakTheirColumnAreRefusedNotChanged) {
    // 300 characters; its reason quotes only the first 20 and adds "...".
    const QString longText = "C" + QString(299, 'X');
    struct Case {
        int file; // 0 RDP, 1 SINT, 2 RNT
        QString line;
        int column;
        QString reason;
    };
    // The SQL-like group is cut the same way after its 20th character, "RDP. Lower-case groups
    // fail in every file, and the interval and residual groups must be among the set's own groups
    // A and B.
    const QList<Case> cases{
        {0, "M,10,CD,20,N,True", 3, "pressure group 'CD' is not one letter A to Z (0 for none)"},
        {0, "M,10," + longText + ",20,N,True", 3,
         "pressure group '" + longText.left(20) + "...' is not one letter A to Z (0 for none)"},
        {0, "M,10,C'); DROP TABLE \"RDPDiveMatrix\";--,20,N,True", 3,
         "pressure group 'C'); DROP TABLE \"RDP...' is not one letter A to Z (0 for none)"},
        // The escape leads the field (trimmed as a control character); what is left is no group.
        {0, "M,10,\x1b[31mC,20,N,True", 3, "pressure group '[31mC' is not one letter A to Z (0 for none)"},
        {0, "M,10,c,20,N,True", 3, "pressure group 'c' is not one letter A to Z (0 for none)"},
        {0, "M,10,A,20,N,Banana", 6, "Active 'Banana' is not True or False"},
        {0, "M,10,A,20,N,1", 6, "Active '1' is not True or False"},
        {1, "M,A,25:99,1559,26:00,1560,A,True", 3,
         "start of the interval '25:99' is not a time h:mm with minutes below 60"},
        {1, "M,A,0:00,0,6:60,360,A,True", 5,
         "end of the interval '6:60' is not a time h:mm with minutes below 60"},
        {1, "M,A,0:00,0,six,360,A,True", 5,
         "end of the interval 'six' is not a time h:mm with minutes below 60"},
        {1, "M,CD,0:00,0,6:00,360,A,True", 2,
         "starting pressure group 'CD' is not one of the set's pressure groups (A, B)"},
        {1, "M,A,0:00,0,6:00,360,Z,True", 7,
         "pressure group after the interval 'Z' is not one of the set's pressure groups (A, B)"},
        {1, "M,A,0:00,0,6:00,360,A,Banana", 8, "Active 'Banana' is not True or False"},
        {2, "M,10,CD,20,60,True", 3,
         "pressure group after the surface interval 'CD' is not one of the set's pressure groups (A, B)"},
        {2, "M,10,a,20,60,True", 3,
         "pressure group after the surface interval 'a' is not one of the set's pressure groups (A, B)"},
        {2, "M,10,A,20,60,Banana", 6, "Active 'Banana' is not True or False"},
    };
    const char* names[] = {"RDP.csv", "SI.csv", "RNT.csv"};
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line.toStdString());
        QStringList l[3] = {rdpLines(), sintLines(), rntLines()};
        l[c.file] << c.line;
        const QString path = files.path() + "/" + names[c.file];
        // Hostile1, Hostile2 and so on, so no import is refused for a name in use.
        const TableImportResult r = import(QString("Hostile%1").arg(++n), l[0], l[1], l[2]);
        EXPECT_EQ(r.outcome, TableImportOutcome::Removed);
        EXPECT_EQ(r.errors[c.file], 1);
        EXPECT_TRUE(HasDetail(r.log, path, int(l[c.file].size()), c.column, c.reason))
            << r.log.join('|').toStdString();
        EXPECT_EQ(rowCount(r.setId), 0);
        // Only the fixture's set stays after each case, whatever text the line carried.
        EXPECT_EQ(setCount(), 1);
    }
    // The forms the sample set and the export use are taken, in any letter case.
    QStringList rdpL = rdpLines();
    // Group 0 with time 0, and Active in upper or lower case, must pass.
    rdpL << "M,10,0,0,N,FALSE"
         << "I,30,A,20,N,true";
    QStringList sintL = sintLines();
    // 10:05 is 10 × 60 + 5 = 605 minutes and 48:00 is 2880, so the minute columns agree with the
    // times.
    sintL << "M,B,10:05,605,48:00,2880,A,false";
    const TableImportResult kept = import("Forms", rdpL, sintL, rntLines());
    EXPECT_EQ(kept.outcome, TableImportOutcome::Kept) << kept.log.join('|').toStdString();
}

// Only plain files are tables: a pipe would block the reading and a device would never end.
TEST_F(ImportChecks, APipeOrADeviceIsRefusedWithoutWaiting) {
    const QString pipe = files.path() + "/pipe.csv";
    // A named pipe with no writer: opening it for reading would block.
    ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString device = files.path() + "/device.csv";
    // A symbolic link to /dev/null, so the device is reached through a .csv name.
    ASSERT_TRUE(QFile::link("/dev/null", device));
    const QString reason = "it is not a plain file (a pipe, a device or a socket)";
    for (const QString& path : {pipe, device}) {
        SCOPED_TRACE(path.toStdString());
        // Read on its own thread first: a reading that waits on the pipe is ended by opening the
        // pipe's other end, and counts as a failure instead of hanging the test.
        auto reading = std::async(std::launch::async, [path] {
            QList<TableFileText::Line> lines;
            QString why;
            const bool read = TableFileText::LoadLines(path, &lines, &why);
            return std::make_pair(read, why);
        });
        if (reading.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
            // O_NONBLOCK keeps this open from blocking as well; it succeeds only while a reader
            // waits on the pipe, and closing it gives that reader end of file.
            const int writer = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_NONBLOCK);
            if (writer >= 0)
                ::close(writer);
            // The thread is waited for before failing, so it does not outlive the test.
            reading.wait();
            FAIL() << "reading the file waited for a writer";
        }
        // Both paths must be refused with the same reason.
        const auto [read, why] = reading.get();
        EXPECT_FALSE(read);
        EXPECT_EQ(why, reason);
    }
    // Through the full import, the pipe and the device are each named in a "cannot read" line and
    // no set is kept.
    const TableImportResult r =
        ImportDiveTables(rdp, ui, {"Pipe", "6", pipe, device, write("RNT.csv", rntLines())});
    EXPECT_EQ(r.outcome, TableImportOutcome::Removed);
    EXPECT_TRUE(r.log.contains("cannot read " + pipe + ": " + reason)) << r.log.join('|').toStdString();
    EXPECT_TRUE(r.log.contains("cannot read " + device + ": " + reason)) << r.log.join('|').toStdString();
    EXPECT_EQ(setCount(), 1);
}

} // namespace
