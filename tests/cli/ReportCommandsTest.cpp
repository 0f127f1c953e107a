/*
 * Tests the "report" subcommand of zelmarctl end to end, running it as a separate program against
 * a seeded temporary app folder. The fixture seeds the records, then closes its own connection so
 * the command can open the stores itself. Each test builds argument lists and passes them through
 * run. It then reads back the written PDF, HTML or text file and checks the exit code, the
 * messages on stdout or stderr, and the file's content.
 */
#include "../core/schedule/ReportFixture.h"
#include <QFile>
#include <QFileInfo>
#include <QLocale>

namespace {

struct ReportCommandsTest : ::testing::Test {
    // The declaration order matters: rec is seeded through *store and appDir reads store->folder,
    // so store must be built first.
    std::unique_ptr<ReportStore> store = std::make_unique<ReportStore>();
    ReportRecords rec = SeedReportRecords(*store);
    QString appDir = store->folder.path();

    void SetUp() override {
        // zelmarctl opens the stores itself: let go of ours first.
        store->dm.dbDatabase().close();
    }
    // Joins a file name onto the app folder, so every report file is written inside the temporary
    // folder.
    QString out(const QString& name) const { return QDir(appDir).filePath(name); }
    // Always prefixes "--app-dir" with the fixture folder and the "report" subcommand. For
    // example, {"diver", "--id", "1"} runs as "--app-dir <appDir> report diver --id 1".
    int run(const QStringList& args, QString* o = nullptr, QString* e = nullptr) {
        return RunZelmarCtl(QStringList{"--app-dir", appDir, "report"} + args, o, e);
    }
};

TEST_F(ReportCommandsTest, WritesEveryKindInEveryFormat) {
    struct Case {
        QStringList args;
        QString title;
        QString value;
    };
    // Each case pairs one report kind with its heading and with one value that only the seeded
    // records can supply.
    const QList<Case> cases{
        {{"diver", "--id", QString::number(rec.diver)}, "Diver Profile", "POL-778899"},
        {{"site", "--id", QString::number(rec.site)}, "Dive Site Information", "Blue Lagoon Divers"},
        {{"equipment", "--id", QString::number(rec.equipment)}, "Diver Equipment Details", "444.00 EUR"},
        {{"divelog", "--plan", QString::number(rec.plan)}, "Dive Log", "WARNING - Safety stop required"},
        {{"boatplan", "--boat", "Sea Eagle", "--date", "2026-03-05"}, "Boat Plan", "Mario Zammit"},
        {{"emergency", "--diver", "Anna Borg", "--date", "2026-03-05"},
         "Emergency Information",
         "Minor ear squeeze"},
    };
    for (const Case& c : cases) {
        for (const QString& format : {QStringLiteral("pdf"), QStringLiteral("html"), QStringLiteral("txt")}) {
            SCOPED_TRACE((c.args.first() + " " + format).toStdString());
            // The name is the kind plus the format, such as "site.html", so each of the 18
            // combinations writes its own file.
            const QString file = out(c.args.first() + "." + format);
            QString o, e;
            ASSERT_EQ(run(c.args + QStringList{"--format", format, "--out", file}, &o, &e), 0)
                << e.toStdString();
            EXPECT_TRUE(o.contains("Wrote " + c.title)) << o.toStdString();
            QString content;
            if (format == "pdf") {
                content = PdfText(file);
                // Every seeded report must fit on a single PDF page.
                EXPECT_EQ(PdfPages(file), 1);
            } else {
                QFile f(file);
                ASSERT_TRUE(f.open(QIODevice::ReadOnly));
                content = QString::fromUtf8(f.readAll());
            }
            EXPECT_TRUE(content.contains(c.title));
            // simplified() collapses line breaks and runs of spaces, so a value that the PDF text
            // wraps or the text layout pads still matches.
            EXPECT_TRUE(content.simplified().contains(c.value)) << content.toStdString();
        }
    }
}

// What a dive leader takes on board for tomorrow: tomorrow's date in the heading, and a first
// dive's interval (counted from the 1900 reference) never as a number, on any sheet of that day.
TEST_F(ReportCommandsTest, SheetsForTomorrowNameTomorrowAndHideAFirstDiveInterval) {
    const QDate tomorrow = QDate::currentDate().addDays(1);
    // The plan is for 09:00 tomorrow on the seeded boat, and its stored surface-interval hours are
    // the large value that the sheets must not print.
    store->insert(MainSchema::EPlan(), {{"DiverId", rec.diver},
                                        {"TimeIn", StoreValues::WallClock(tomorrow, QTime(9, 0))},
                                        {"Boat", rec.boat},
                                        {"SurfaceIntHours", 1104081},
                                        {"SurfaceIntMins", 30},
                                        {"StartPG", "N/A"},
                                        {"Logged", false}});
    // The insert goes through the fixture's store, so its connection is closed again before
    // zelmarctl opens the stores.
    store->dm.dbDatabase().close();
    const QString day = tomorrow.toString(Qt::ISODate);
    const QList<QStringList> sheets{{"boatplan", "--boat", "Sea Eagle", "--date", day},
                                    {"emergency", "--diver", "Anna Borg", "--date", day}};
    for (const QStringList& sheet : sheets) {
        for (const QString& format : {QStringLiteral("pdf"), QStringLiteral("txt")}) {
            SCOPED_TRACE((sheet.first() + " " + format).toStdString());
            const QString file = out("tomorrow-" + sheet.first() + "." + format);
            QString e;
            ASSERT_EQ(run(sheet + QStringList{"--format", format, "--out", file}, nullptr, &e), 0)
                << e.toStdString();
            QString content;
            if (format == "pdf") {
                content = PdfText(file);
            } else {
                QFile f(file);
                ASSERT_TRUE(f.open(QIODevice::ReadOnly));
                content = QString::fromUtf8(f.readAll());
            }
            const QString flat = content.simplified();
            EXPECT_FALSE(flat.contains("1104081")) << content.toStdString();
            // The sheet must say "new sequence" where the raw interval would otherwise appear.
            EXPECT_TRUE(flat.contains("new sequence")) << content.toStdString();
            if (sheet.first() == "boatplan") {
                EXPECT_TRUE(
                    flat.contains("Sea Eagle - " + QLocale::system().toString(tomorrow, QLocale::LongFormat)))
                    << content.toStdString();
                // Today's long date must not appear either, so a heading built from the current
                // day fails even when tomorrow's date shows up elsewhere.
                EXPECT_FALSE(
                    flat.contains(QLocale::system().toString(QDate::currentDate(), QLocale::LongFormat)));
            }
        }
    }
}

TEST_F(ReportCommandsTest, RefusesUnknownRecordsAndBadArguments) {
    struct Case {
        QStringList args;
        int code;
        QString message;
    };
    // Exit code 1 means the arguments parsed but no matching record exists. Exit code 2 means the
    // arguments themselves were rejected before any lookup.
    const QList<Case> cases{
        {{"diver", "--id", "999"}, 1, "There is no diver with the id 999"},
        {{"site", "--id", "999"}, 1, "There is no dive site with the id 999"},
        {{"equipment", "--id", "999"}, 1, "There is no equipment set with the id 999"},
        {{"divelog", "--plan", "999"}, 1, "There is no dive plan with the id 999"},
        {{"boatplan", "--boat", "Sea Eagle", "--date", "2026-03-09"},
         1,
         "There are no divers for that boat on that date"},
        {{"emergency", "--diver", "Nobody", "--date", "2026-03-05"},
         1,
         "There is no dive of Nobody on 2026-03-05"},
        {{"divelog", "--plan", "x"}, 2, "--plan needs a whole number"},
        {{"boatplan", "--boat", "Sea Eagle", "--date", "05/03/2026"}, 2, "--date needs YYYY-MM-DD"},
        {{"calendar"}, 2, "unknown report 'calendar'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        // Every case reuses one output path. Checking that it does not exist therefore shows that
        // no refused command left a file behind, not even a partial one.
        const QString file = out("refused.pdf");
        QString o, e;
        EXPECT_EQ(run(c.args + QStringList{"--format", "pdf", "--out", file}, &o, &e), c.code);
        EXPECT_TRUE(e.contains(c.message)) << e.toStdString();
        EXPECT_FALSE(QFileInfo::exists(file));
    }
    QString e;
    // An unsupported format is rejected with code 2 even though diver 1 is a valid id.
    EXPECT_EQ(run({"diver", "--id", "1", "--format", "doc", "--out", out("x.doc")}, nullptr, &e), 2);
    EXPECT_TRUE(e.contains("--format is pdf, html or txt")) << e.toStdString();
}

} // namespace
