// Files zelmarctl writes (reports, the UDDF log, the dive-table files) are whole or absent: onto
// a full disk or into a missing folder the command fails (exit 1) naming the file and the reason,
// says nothing of having written it, and leaves no file behind.
#include "TestSupport.h"
#include <QDir>
#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

// Runs zelmarctl with `dir` made a full filesystem for it alone: a small tmpfs, mounted in a
// mount namespace of the run (so it goes with the run), filled up before the tool starts. The
// names left in `dir` once the tool has ended (the filler removed) come back in `left`. False
// when this machine cannot make such a filesystem.
bool RunOnFullDisk(const QString& dir, const QStringList& args, int* rc, QString* out, QString* err,
                   QStringList* left) {
    const QString listing = dir + ".left";
    const QString script = QStringLiteral("dir=$1; listing=$2; shift 2\n"
                                          "mount -t tmpfs -o size=64k zelmar-full \"$dir\" || exit 97\n"
                                          "cat /dev/zero > \"$dir/fill\" 2>/dev/null\n"
                                          "\"$@\"; rc=$?\n"
                                          "rm -f \"$dir/fill\"\n"
                                          "ls -A \"$dir\" > \"$listing\"\n"
                                          "exit $rc\n");
    QProcess p;
    p.start(QStringLiteral("unshare"), QStringList{geteuid() == 0 ? "-m" : "-rm", "sh", "-c", script, "sh",
                                                   dir, listing, ZelmarCtlPath()} +
                                           args);
    if (!p.waitForStarted() || !p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit)
        return false;
    *rc = p.exitCode();
    *out = QString::fromUtf8(p.readAllStandardOutput());
    *err = QString::fromUtf8(p.readAllStandardError());
    QFile f(listing);
    if (*rc == 97 || !f.open(QIODevice::ReadOnly))
        return false;
    *left = QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
    return true;
}

struct OutputFilesTest : ::testing::Test {
    TempAppFolder folder{true, true}; // the demo register: diver 1 has logged dives

    struct Case {
        const char* name;
        QStringList args; // DIR stands for the output folder
        QStringList files;
    };
    // Every command that writes a file, each into DIR.
    QList<Case> cases() const {
        return {
            {"report pdf",
             {"report", "diver", "--id", "1", "--format", "pdf", "--out", "DIR/diver.pdf"},
             {"diver.pdf"}},
            {"report html",
             {"report", "diver", "--id", "1", "--format", "html", "--out", "DIR/diver.html"},
             {"diver.html"}},
            {"report txt",
             {"report", "diver", "--id", "1", "--format", "txt", "--out", "DIR/diver.txt"},
             {"diver.txt"}},
            {"export-log", {"export-log", "--diver-id", "1", "--out", "DIR/log.uddf"}, {"log.uddf"}},
            {"export-tables",
             {"export-tables", "--set", "DummyData", "--dir", "DIR"},
             {"RDP_data.csv", "SI_data.csv", "RNT_data.csv"}},
        };
    }
    QStringList withDir(const QStringList& args, const QString& dir) const {
        QStringList out{"--app-dir", folder.path()};
        for (const QString& a : args)
            out << QString(a).replace("DIR", dir);
        return out;
    }
};

TEST_F(OutputFilesTest, AFullDiskFailsNamingTheFileAndLeavesNothing) {
    int n = 0;
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.name);
        const QString dir = QDir(folder.path()).filePath(QString("full%1").arg(++n));
        ASSERT_TRUE(QDir().mkpath(dir));
        int rc = 0;
        QString out, err;
        QStringList left;
        if (!RunOnFullDisk(dir, withDir(c.args, dir), &rc, &out, &err, &left))
            GTEST_SKIP() << "no small filesystem can be mounted here: " << err.toStdString();
        EXPECT_EQ(rc, 1) << out.toStdString() << err.toStdString();
        for (const QString& file : c.files)
            EXPECT_TRUE(err.contains("Unable to write " + dir + "/" + file + ": No space left on device"))
                << err.toStdString();
        EXPECT_FALSE(out.contains("Wrote")) << out.toStdString();
        EXPECT_FALSE(err.contains("Created")) << err.toStdString();
        EXPECT_TRUE(left.isEmpty()) << left.join(' ').toStdString();
    }
}

TEST_F(OutputFilesTest, AMissingFolderIsNamedAndNothingIsWritten) {
    const QString dir = QDir(folder.path()).filePath("missing/sub");
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.name);
        QString out, err;
        EXPECT_EQ(RunZelmarCtl(withDir(c.args, dir), &out, &err), 1)
            << out.toStdString() << err.toStdString();
        for (const QString& file : c.files)
            EXPECT_TRUE(err.contains("Unable to write " + dir + "/" + file + ": the folder " + dir +
                                     " does not exist"))
                << err.toStdString();
        EXPECT_FALSE(out.contains("Wrote")) << out.toStdString();
        EXPECT_FALSE(QFileInfo::exists(QDir(folder.path()).filePath("missing")));
    }
}

TEST_F(OutputFilesTest, WrittenFilesAreSaidOnceWhole) {
    const QString dir = QDir(folder.path()).filePath("out");
    ASSERT_TRUE(QDir().mkpath(dir));
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.name);
        QString out, err;
        ASSERT_EQ(RunZelmarCtl(withDir(c.args, dir), &out, &err), 0) << err.toStdString();
        for (const QString& file : c.files)
            EXPECT_GT(QFileInfo(dir + "/" + file).size(), 100);
    }
    // Only the files themselves: no temporary file is left beside them.
    EXPECT_EQ(QDir(dir).entryList(QDir::Files | QDir::Hidden).size(), 7);
}

} // namespace
