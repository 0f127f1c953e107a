// Stores that cannot be used for a reason of their surroundings, not of their pages: the
// message names the cause (a full disk, a read-only folder, a journal left beside the store),
// never "the store is damaged". The disk cases run on a small filesystem of their own, which
// needs the right to mount one; without it they are skipped.
#include "CoreAssembly.h"
#include "TestSupport.h"
#include "app/ShellTexts.h"
#include "app/StoreStartup.h"
#include "store/MainDataModule.h"
#include "store/RDPDataModule.h"
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

bool Run(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    return p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// A small tmpfs mounted for one test.
class SmallDisk {
public:
    SmallDisk() { m_mounted = Run("mount", {"-t", "tmpfs", "-o", "size=16m", "tmpfs", m_dir.path()}); }
    ~SmallDisk() {
        if (m_mounted)
            Run("umount", {"-l", m_dir.path()});
    }
    bool mounted() const { return m_mounted; }
    QString path() const { return m_dir.path(); }
    bool makeReadOnly() { return Run("mount", {"-o", "remount,ro", m_dir.path()}); }
    // Writes a filler file until nothing more fits.
    void fill() {
        QFile f(m_dir.filePath("filler"));
        if (!f.open(QIODevice::WriteOnly))
            return;
        const QByteArray block(4096, 'x');
        while (f.write(block) == block.size() && f.flush()) {
        }
    }

private:
    QTemporaryDir m_dir;
    bool m_mounted = false;
};

enum class Fault { StrayJournal, ReadOnlyFolder, FullDisk };

struct FaultCase {
    const char* name;
    Fault fault;
    const char* reason; // in the second line of the message
    const char* also;   // and this too
};

const FaultCase kFaultCases[] = {
    {"StrayJournal", Fault::StrayJournal, "a journal of an unfinished write lies beside it", "-journal"},
    {"ReadOnlyFolder", Fault::ReadOnlyFolder, "the folder", "is read-only"},
    {"FullDisk", Fault::FullDisk, "the disk is full", "the disk is full"},
};

class StoreFaultTest : public ::testing::TestWithParam<FaultCase> {};

TEST_P(StoreFaultTest, TheMessageNamesTheCause) {
    const FaultCase& c = GetParam();
    TempAppFolder made(true, true);
    SmallDisk disk;
    QTemporaryDir plain;
    if (!disk.mounted() && c.fault != Fault::StrayJournal)
        GTEST_SKIP() << "a small filesystem cannot be mounted here";
    // The register is moved onto the small disk whole.
    const QString appDir = (disk.mounted() ? disk.path() : plain.path()) + "/app";
    const AppPaths paths = AppPaths::FromApplicationFolder(appDir);
    ASSERT_TRUE(QDir().mkpath(paths.dataFolder()));
    ASSERT_TRUE(QFile::copy(made.paths().mainStorePath(), paths.mainStorePath()));
    ASSERT_TRUE(QFile::copy(made.paths().tableStorePath(), paths.tableStorePath()));
    switch (c.fault) {
    case Fault::StrayJournal: {
        QFile journal(paths.mainStorePath() + "-journal");
        ASSERT_TRUE(journal.open(QIODevice::WriteOnly));
        journal.write(QByteArray(1000, 'j'));
        break;
    }
    case Fault::ReadOnlyFolder:
        ASSERT_TRUE(disk.makeReadOnly());
        break;
    case Fault::FullDisk:
        disk.fill();
        break;
    }
    RecordingUi ui;
    {
        TdtmRDP rdp;
        TdtmMain dm(rdp);
        AddCoreDatasets(dm);
        EXPECT_FALSE(OpenStoresAtStart(dm, paths, StoreSettings::Load(paths), ui));
    }
    ASSERT_EQ(ui.said.size(), 1);
    const QStringList lines = ui.said.first().split('\n');
    ASSERT_EQ(lines.size(), 2) << ui.said.first().toStdString();
    EXPECT_EQ(lines.at(0), "error: " + ShellTexts::StoreFailure());
    EXPECT_TRUE(lines.at(1).startsWith(QDir::toNativeSeparators(appDir + "/Data")))
        << lines.at(1).toStdString();
    EXPECT_TRUE(lines.at(1).contains(c.reason)) << lines.at(1).toStdString();
    EXPECT_TRUE(lines.at(1).contains(c.also)) << lines.at(1).toStdString();
    EXPECT_FALSE(lines.at(1).contains("damaged")) << lines.at(1).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Causes, StoreFaultTest, ::testing::ValuesIn(kFaultCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
