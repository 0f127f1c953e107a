// export-log: the built tool writes a valid UDDF file of the diver's logged dives, and refuses
// what it cannot do before touching anything.
#include "TestSupport.h"
#include "logbook/UddfFile.h"
#include <QDate>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// Each test gets a folder holding the demo register. run puts --app-dir and the export-log command
// before the given arguments and returns zelmarctl's exit code.
struct LogCommandsTest : ::testing::Test {
    TempAppFolder folder{true, true}; // the demo register
    QString out(const QString& name) const { return QDir(folder.path()).filePath(name); }
    int run(const QStringList& args, QString* o = nullptr, QString* e = nullptr) {
        return RunZelmarCtl(QStringList{"--app-dir", folder.path(), "export-log"} + args, o, e);
    }
};

TEST_F(LogCommandsTest, WritesTheDiversLoggedDives) {
    // The demo's logged pair lies a week before the day the stores were made.
    const QString day = QDate::currentDate().addDays(-7).toString(Qt::ISODate);
    // The day after the dives, so a --from on it must find none, as the fourth case expects.
    const QString after = QDate::currentDate().addDays(-6).toString(Qt::ISODate);
    const struct {
        const char* name;
        QStringList args;
        int dives;
    } cases[] = {
        {"by name", {"--diver", "John Smith"}, 2},
        {"by id", {"--diver-id", "1"}, 2},
        {"the day of the dives", {"--diver", "John Smith", "--from", day, "--to", day}, 2},
        {"from the day after", {"--diver-id", "1", "--from", after}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case reuses the same file name, so it is removed first and an earlier case's file
        // cannot pass this case's checks.
        const QString file = out(QStringLiteral("log.uddf"));
        QFile::remove(file);
        QString o, e;
        ASSERT_EQ(run(c.args + QStringList{"--out", file}, &o, &e), 0) << e.toStdString();
        // With one dive, "Wrote 1 dive" is the prefix the check looks for, and it is also found
        // inside a plural such as "Wrote 2 dives".
        EXPECT_TRUE(o.contains(QStringLiteral("Wrote %1 dive").arg(c.dives))) << o.toStdString();
        QString messages;
        EXPECT_TRUE(ValidateWithSchema(file, "uddf-3.2.3.xsd", &messages)) << messages.toStdString();
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        // Reading the file back checks its content as well as its validity: the owner's surname
        // and the number of dives each case expects.
        const LogBook::Log log = ReadUddf(f.readAll());
        EXPECT_EQ(log.owner.lastName, QStringLiteral("Smith"));
        EXPECT_EQ(log.dives.size(), c.dives);
    }
}

TEST_F(LogCommandsTest, RefusesBeforeWriting) {
    // Argument faults are expected to exit with 2 and an unknown diver with 1. The file name is
    // never written here, so its absence after each run shows the refusal left nothing, not even a
    // partial file.
    const struct {
        const char* name;
        QStringList args;
        int code;
    } cases[] = {
        {"no diver", {}, 2},
        {"both ways of naming", {"--diver", "John Smith", "--diver-id", "1"}, 2},
        {"id not a number", {"--diver-id", "one"}, 2},
        {"bad date", {"--diver-id", "1", "--from", "5/12/2026"}, 2},
        {"dates reversed", {"--diver-id", "1", "--from", "2026-12-06", "--to", "2026-12-05"}, 2},
        {"unknown diver", {"--diver", "Nobody Here"}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = out(QStringLiteral("refused.uddf"));
        QString o, e;
        EXPECT_EQ(run(c.args + QStringList{"--out", file}, &o, &e), c.code) << e.toStdString();
        EXPECT_FALSE(QFile::exists(file));
    }
}

} // namespace
