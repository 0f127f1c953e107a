/*
 * Runs zelmarctl's export-tables and import-tables against a temporary application folder,
 * checking exit codes and the messages printed to standard output and error. The sample set is
 * exported and then imported back under a new name. A second export into the same folder is
 * refused. Hand-written CSV files with a bad value are refused and the partly made set is removed,
 * and an import under a name already taken is refused. A named pipe given as a table file must be
 * refused quickly, with its reason.
 */
#include "TestSupport.h"
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {
// Writes the lines as Latin-1, each ending in CR LF, including the last. It returns the path, so a
// call can serve directly as an argument.
QString WriteFile(const QString& path, const QStringList& lines) {
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(lines.join("\r\n").toLatin1() + "\r\n");
    return path;
}
// Exports the sample set into `dir` (made first); zelmarctl's messages go to `err`.
void ExportSampleSet(const TempAppFolder& app, const QString& dir, QString* err) {
    QDir().mkpath(dir);
    QString out;
    ASSERT_EQ(RunZelmarCtl({"--app-dir", app.path(), "export-tables", "--set", "DummyData", "--dir", dir}, &out, err),
              0)
        << err->toStdString();
}
} // namespace

TEST(TableCommands, ExportThenImportUnderANewNameKeepsTheSet) {
    TempAppFolder app;
    const QString dir = app.path() + "/export";
    QString out, err;
    ExportSampleSet(app, dir, &err);
    EXPECT_TRUE(err.contains("Created " + dir + "/RNT_data.csv"));

    // All three exported files go back in under the new name Copy, and the import must report
    // every residual nitrogen row as clean.
    ASSERT_EQ(RunZelmarCtl({"--app-dir", app.path(), "import-tables", "--name", "Copy", "--hours", "4",
                            dir + "/RDP_data.csv", dir + "/SI_data.csv", dir + "/RNT_data.csv"},
                           &out, &err),
              0)
        << err.toStdString();
    EXPECT_TRUE(out.contains("Residual Nitrogen data has zero formatting errors (217/217)"));
    EXPECT_TRUE(out.contains("YOU are responsible for checking the data is correct"));

    // A second export into the same folder refuses every file and says so.
    EXPECT_NE(RunZelmarCtl({"--app-dir", app.path(), "export-tables", "--set", "Copy", "--dir", dir, "--rdp"},
                           &out, &err),
              0);
    EXPECT_TRUE(err.contains("File already exists " + dir + "/RDP_data.csv"));
}

TEST(TableCommands, RefusedOrRemovedImportExitsNonZero) {
    TempAppFolder app;
    const QString rdp = WriteFile(app.path() + "/RDP.csv", {"h", "M,10,A,20,Q,True"});
    const QString si = WriteFile(app.path() + "/SI.csv", {"h", "M,A,0:00,0,6:00,360,A,True"});
    const QString rnt = WriteFile(app.path() + "/RNT.csv", {"h", "M,10,A,20,60,True"});
    QString out, err;
    EXPECT_NE(RunZelmarCtl(
                  {"--app-dir", app.path(), "import-tables", "--name", "Bad", "--hours", "6", rdp, si, rnt},
                  &out, &err),
              0);
    EXPECT_TRUE(out.contains("RDP Safety Stop formatting error on line 2 [Q]"));
    EXPECT_TRUE(out.contains("Removed dive table data for Bad"));

    // DummyData is the sample set's own name, so this import must be refused as a name already in
    // use.
    EXPECT_NE(RunZelmarCtl({"--app-dir", app.path(), "import-tables", "--name", "DummyData", "--hours", "6",
                            rdp, si, rnt},
                           &out, &err),
              0);
    EXPECT_TRUE(err.contains("Filename is already in use - Please correct and try again"));
}

// A pipe given as a table file is refused at once with the reason, not waited on.
TEST(TableCommands, APipeAsATableFileIsRefusedWithoutWaiting) {
    TempAppFolder app;
    const QString dir = app.path() + "/export";
    QString out, err;
    ExportSampleSet(app, dir, &err);
    const QString pipe = app.path() + "/pipe.csv";
    // mkfifo makes a named pipe readable and writable only by its owner. Nothing ever writes to
    // it, so a plain open for reading would block.
    ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    QElapsedTimer took;
    took.start();
    EXPECT_EQ(RunZelmarCtl({"--app-dir", app.path(), "import-tables", "--name", "Piped", pipe,
                            dir + "/SI_data.csv", dir + "/RNT_data.csv"},
                           &out, &err),
              1);
    // A minute is a loose upper bound: the refusal must come without waiting on the pipe.
    EXPECT_LT(took.elapsed(), 60000);
    EXPECT_TRUE(
        out.contains("cannot read " + pipe + ": it is not a plain file (a pipe, a device or a socket)"))
        << out.toStdString();
    EXPECT_TRUE(out.contains("Removed dive table data for Piped")) << out.toStdString();
}
