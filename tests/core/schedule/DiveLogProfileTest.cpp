// The dive log sheet carries the planned profile: drawn in the PDF and the HTML, in words in
// the text form, with the depth's no-decompression limit from the plan's table set.
#include "../planning/PlanFixtureTables.h"
#include "ReportFixture.h"
#include "schedule/ReportRender.h"
#include "schedule/ReportTexts.h"
#include "schedule/Reports.h"

using namespace MainSchema;

namespace {

// For a metric and an imperial plan of one diver, builds the dive log report and checks its chart
// block: the caption, a non-empty image, and the turning points in words, which also appear in the
// text report; the HTML embeds the chart as a base64 PNG and the PDF is written non-empty.
TEST(DiveLogProfile, SheetShowsTheProfileInEveryForm) {
    ReportStore s;
    // The fixture table set is inserted before any plan, so DiveTableOrgId can refer to its SetId.
    PlanFixtureData::InsertTables(s.rdp.dbRDP());
    const int diver =
        s.insert(Divers(), {{"FirstName", "Pia"}, {"LastName", "Profile"}, {"FullName", "Pia Profile"}});
    const struct {
        const char* measure;
        int depth, bottom;
        const char* textForm; // the turning points as the text form prints them
    } cases[] = {
        {"Metric", 18, 40,
         "0.0 min 0.0 m, 2.0 min 18.0 m, 42.0 min 18.0 m, 44.2 min 5.0 m, 47.2 min 5.0 m, 48.0 min 0.0 m; "
         "no-decompression limit 56 min"},
        {"Imperial", 40, 20,
         "0.0 min 0.0 ft, 2.0 min 40.0 ft, 22.0 min 40.0 ft, 23.9 min 15.0 ft, 26.9 min 15.0 ft, 28.0 min "
         "0.0 ft; "
         "no-decompression limit 60 min"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.measure);
        // Bottom time counts after the two-minute descent, e.g. 2.0 + 40 gives the 42.0 turning
        // point, and the three-minute safety stop gives 44.2 to 47.2.
        const int plan = s.insert(EPlan(), {{"DiverId", diver},
                                            {"TimeIn", StoreValues::DateTimeFromStore("2027-07-01 09:00:00")},
                                            {"Measure", c.measure},
                                            {"EANx", "21"},
                                            {"Depth", c.depth},
                                            {"BottomTime", c.bottom},
                                            {"SafetyStopMins", 3},
                                            {"Descent", 2},
                                            {"Ascent", 3},
                                            {"DiveTableOrgId", PlanFixtureData::SetId}});
        const ReportDocument doc = BuildDiveLogReport(s.dm, plan);
        const ReportBlock* chart = nullptr;
        // If several chart blocks existed, the last one would be checked.
        for (const ReportBlock& b : doc.blocks)
            if (b.kind == ReportBlock::Kind::Chart)
                chart = &b;
        ASSERT_NE(chart, nullptr);
        EXPECT_EQ(chart->caption, ReportTexts::DiveProfileCaption);
        EXPECT_FALSE(chart->chart.isNull());
        EXPECT_EQ(chart->text, QString::fromLatin1(c.textForm));
        EXPECT_TRUE(ReportToText(doc).contains(QString::fromLatin1(c.textForm)));
        EXPECT_TRUE(ReportToHtml(doc).contains(
            QStringLiteral("<b>Dive Profile</b></p><p><img src=\"data:image/png;base64,")));
        const QString pdf = QDir(s.folder.path()).filePath(QStringLiteral("profile-%1.pdf").arg(c.measure));
        // The progress callback is ignored.
        WriteReportFile(doc, ReportFormat::Pdf, pdf, [](int) {});
        EXPECT_GT(QFileInfo(pdf).size(), 0);
        // When this variable names a folder, each PDF is also copied there to be looked at.
        const QString keep = qEnvironmentVariable("ZELMAR_PROFILE_PDF_DIR");
        if (!keep.isEmpty())
            QFile::copy(pdf, QDir(keep).filePath(QFileInfo(pdf).fileName()));
    }
}

} // namespace
