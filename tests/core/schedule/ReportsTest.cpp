/*
 * Checks the report builders end to end against the seeded fixture store. Each builder returns a
 * ReportDocument, and render writes it as PDF, HTML and text into the test folder and reads all
 * three back. expectAll then looks for every expected string in each form: escaped for HTML, and
 * with all whitespace removed for the PDF, whose extracted text breaks lines and spaces its own
 * way. A table of cases drives the shared checks on titles, labels, values, page count and
 * pictures. The other tests cover how values are worded, which plans a boat plan picks, missing
 * pictures and costs, errors on missing records, surface intervals beyond a set's window, and
 * format names.
 */
#include "schedule/Reports.h"
#include "ReportFixture.h"
#include "app/DateTimeText.h"
#include "data/DataError.h"
#include "planning/SurfaceIntervalText.h"
#include "schedule/ReportRender.h"
#include <QFile>
#include <QLocale>
#include <QRegularExpression>
#include "store/DeclaredNames.h"

namespace {

// Removes every whitespace run, so "Bottom Time 40" becomes "BottomTime40" and a match no longer
// depends on where the PDF text breaks or spaces words.
QString squeeze(QString s) {
    return s.remove(QRegularExpression(QStringLiteral("\\s+")));
}

// A file that cannot be opened records a failure and yields an empty string, so the later contains
// checks fail as well.
QString readAll(const QString& path) {
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    return QString::fromUtf8(f.readAll());
}

// The number of pictures drawn into a PDF, from pdfimages.
int PdfImageCount(const QString& pdf) {
    // pdfimages -list prints header lines and then one row per image, starting with the page
    // number, the image number and the type. The pattern counts only rows whose type is image, so
    // header lines and mask entries are not counted.
    QProcess p;
    p.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf});
    p.waitForFinished(60000);
    const QStringList lines = QString::fromUtf8(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    int n = 0;
    for (const QString& l : lines)
        if (QRegularExpression(QStringLiteral("^\\s*\\d+\\s+\\d+\\s+image\\s")).match(l).hasMatch())
            ++n;
    return n;
}

struct Rendered {
    // pages is the last page number the PDF writer reported while rendering.
    QString pdf, pdfText, html, text;
    int pages = 0;
};

struct ReportsTest : ::testing::Test {
    ReportStore store;
    ReportRecords rec = SeedReportRecords(store);

    Rendered render(const ReportDocument& doc, const QString& name) {
        Rendered r;
        const QDir dir(store.folder.path());
        r.pdf = dir.filePath(name + ".pdf");
        // The callback keeps the last page number it receives, so a one-page document leaves 1.
        // Each format goes to its own file named after the case, so renders within one test do not
        // overwrite each other as long as their names differ.
        WriteReportFile(doc, ReportFormat::Pdf, r.pdf, [&r](int page) { r.pages = page; });
        WriteReportFile(doc, ReportFormat::Html, dir.filePath(name + ".html"));
        WriteReportFile(doc, ReportFormat::Text, dir.filePath(name + ".txt"));
        r.pdfText = PdfText(r.pdf);
        r.html = readAll(dir.filePath(name + ".html"));
        r.text = readAll(dir.filePath(name + ".txt"));
        return r;
    }

    // Each needle must appear in all three forms: as is in the text, HTML-escaped in the HTML (so
    // values holding & or < match their escaped form), and with whitespace removed on both sides
    // in the PDF text.
    static void expectAll(const Rendered& r, const QStringList& needles) {
        const QString pdf = squeeze(r.pdfText);
        for (const QString& n : needles) {
            EXPECT_TRUE(r.text.contains(n)) << "text lacks: " << n.toStdString();
            EXPECT_TRUE(r.html.contains(n.toHtmlEscaped())) << "html lacks: " << n.toStdString();
            EXPECT_TRUE(pdf.contains(squeeze(n))) << "pdf lacks: " << n.toStdString();
        }
    }
};

struct ReportCase {
    const char* name;
    // build turns the store and the seeded keys into the document under test; needles and pictures
    // describe what its rendering must contain.
    std::function<ReportDocument(TdtmMain&, const ReportRecords&)> build;
    QPageLayout::Orientation orientation;
    QString previewTitle;
    QStringList needles; // title, fixed labels and values
    int pictures;        // pictures in the PDF, the title picture included
};

QString dt(const QDateTime& d) {
    return FormatDateTimeText(d);
}

QList<ReportCase> Cases(ReportStore& store) {
    // The depth texts take their unit letter from the store. With the rows ensureMeasurements adds
    // they read "18 M" and "60 F", the main plan's and the buddy plan's depths.
    const QString metric = "18 " + store.measureLetter("Metric");
    const QString imperial = "60 " + store.measureLetter("Imperial");
    return {
        {"diver",
         [](TdtmMain& dm, const ReportRecords& r) { return BuildDiverReport(dm, r.diver); },
         QPageLayout::Portrait,
         "Zelmar Diver Profile",
         {"Diver Profile",
          "Diver Number",
          "First Name",
          "Last Name",
          "Address",
          "Telephone",
          "Mobile",
          "Email",
          "Specialities",
          "EANx Certified",
          "Staff",
          "Active",
          "Measurement",
          "Insurance Company",
          "Policy Number",
          "Contact",
          "Emergency Contact Information",
          "Log Verified",
          "Accreditation",
          "DOB",
          "D-1001",
          "Anna",
          "Borg",
          "7 Triq il-Bahar",
          "Sliema",
          "Malta",
          "SLM 1010",
          "+356 2134 0000",
          "+356 7900 1111",
          "anna@borg.mt",
          "DAN Europe",
          "POL-778899",
          "+356 2123 4567",
          "Advanced Open Water",
          "Mark Borg, husband",
          "Prefers morning dives",
          "Yes",
          "No",
          dt(At(12, 0))},
         2},
        {"site",
         [](TdtmMain& dm, const ReportRecords& r) { return BuildDiveSiteReport(dm, r.site); },
         QPageLayout::Portrait,
         "Zelmar Dive Site Information",
         {"Dive Site Information",
          "Country",
          "Resort Town",
          "Location",
          "Depth M",
          "Depth F",
          "Company",
          "Address",
          "Postcode / Zip",
          "Telephone",
          "Fax",
          "Email",
          "Website",
          "Deep Dive",
          "Boat Entry",
          "Shore Entry",
          "Wreck Dive",
          "Drift Dive",
          "Photo",
          "EANx",
          "Technical",
          "Cave",
          "Wall Dive",
          "Blue Hole",
          "Gozo",
          "Malta",
          "Dwejra",
          "26",
          "85",
          "Blue Lagoon Divers",
          "12 Harbour Road",
          "MFN 1234",
          "+356 2155 0000",
          "+356 2155 0001",
          "info@bluelagoon.mt",
          "bluelagoon.mt",
          "Entry through the inland sea",
          "Yes",
          "No"},
         2}, // the second site picture is missing and left out
        {"equipment",
         [](TdtmMain& dm, const ReportRecords& r) { return BuildEquipmentReport(dm, r.equipment); },
         QPageLayout::Portrait,
         "Zelmar Equipment Information",
         {"Diver Equipment Details",
          "Diver Number",
          "First Name",
          "Last Name",
          "Address",
          "Weight Used",
          "Heavy Undergarments",
          "Salt Water",
          "Hire",
          "Size",
          "Cost",
          "Make",
          "Type",
          "Y/N",
          "Mask",
          "Regulator",
          "Fins",
          "Snorkel",
          "BCD",
          "Cylinder",
          "Wetsuit",
          "Drysuit",
          "Computer",
          "Additional",
          "Total",
          "Winter kit",
          "D-1001",
          "Scubapro",
          "Aqualung",
          "Medium",
          "12L",
          "Semi-dry 7mm",
          "45.50",
          "120.25",
          "12.50",
          "444.00 EUR",
          "8 Kg",
          "Check the BCD inflator"},
         1},
        {"divelog",
         [](TdtmMain& dm, const ReportRecords& r) { return BuildDiveLogReport(dm, r.plan); },
         QPageLayout::Portrait,
         "Diver Plan",
         {"Dive Log",
          "Dive #",
          "Time In",
          "Time Out",
          "Equipment Name",
          "Site Name",
          "Group Leader",
          "Dive Buddy",
          "Course 1",
          "Course 2",
          "Boat",
          "Location",
          "Country",
          "Resort Town",
          "Visibility",
          "Air Temp",
          "Water Temp",
          "Depth",
          "Bottom Time",
          "Measurement",
          "EANx",
          "Surface Int",
          "Start Pressure Group",
          "End Pressure Group",
          "Safety Stop",
          "Minutes",
          "Hints and Warnings",
          "Anna Borg",
          "43",
          dt(At(5, 9)),
          dt(At(5, 9, 50)),
          "Winter kit",
          "Blue Hole",
          "Karl Vella",
          "Mario Zammit",
          "Enriched Air Diver",
          "Deep Diver",
          "Sea Eagle",
          "Gozo",
          "Malta",
          "Dwejra",
          "25m",
          "24",
          "19",
          "18",
          "40 Minutes",
          "Metric",
          "32",
          "1 : 45",
          "C",
          "K",
          "3 Minutes",
          "Turtle at the arch",
          "WARNING - Safety stop required",
          "HINT - Check your air often"},
         2}, // the title picture and the drawn profile
        {"boatplan",
         [](TdtmMain& dm, const ReportRecords&) {
             // Boat and day are passed by name and date, so this case ignores the seeded keys. On
             // day 5 it should list the diver and the buddy, whose unlogged plans both use the
             // seeded boat.
             return BuildBoatPlanReport(dm, "Sea Eagle", QDate(2026, 3, 5));
         },
         QPageLayout::Landscape,
         "Zelmar Boat Plan",
         {"Boat Plan",
          "Diver Name",
          "Diver Level",
          "Surface Int",
          "Time In",
          "Time Out",
          "Depth",
          "EANx",
          "BT",
          "Course",
          "Sea Eagle",
          QLocale::system().toString(QDate(2026, 3, 5), QLocale::LongFormat),
          "printed",
          "Anna Borg",
          "Mario Zammit",
          "Advanced Open Water",
          "1:45",
          dt(At(5, 9)),
          dt(At(5, 23, 59)),
          metric,
          imperial,
          "32",
          "40",
          "Enriched Air Diver",
          "Deep Diver"},
         1},
        {"emergency",
         [](TdtmMain& dm, const ReportRecords&) {
             // Finds the diver by full name and dive day. The main plan on day 5 supplies the
             // dive, site and conditions in the needles, while "42" and "43" are the diver's dive
             // count and the plan's dive number.
             return BuildEmergencyReport(dm, "Anna Borg", QDate(2026, 3, 5));
         },
         QPageLayout::Portrait,
         "Zelmar Emergency Information",
         {"Emergency Information",
          "Diver Number",
          "First Name",
          "Last Name",
          "Level",
          "Dives",
          "Dive Number",
          "Insure Company",
          "Insure Contact",
          "Policy No",
          "Flight Arrive",
          "Flight Depart",
          "Boat",
          "Site Name",
          "Location",
          "Site Depth M",
          "Site Depth F",
          "Visibility",
          "Air Temp",
          "Water Temp",
          "Depth",
          "Surface Int Hrs",
          "Surface Int Min",
          "EANx",
          "Measurement",
          "Start PG",
          "End PG",
          "Safety Stop Mins",
          "Emergency Contact Information",
          "Incident Notes",
          "D-1001",
          "Anna Borg",
          "Advanced Open Water",
          "42",
          "43",
          "DAN Europe",
          "+356 2123 4567",
          "POL-778899",
          dt(At(1, 14, 30)),
          dt(At(15, 10)),
          "Sea Eagle",
          "Blue Hole",
          "Gozo",
          "26",
          "85",
          "25m",
          "18",
          "45",
          "Metric",
          "Mark Borg, husband",
          "Entry through the inland sea",
          "Minor ear squeeze",
          "WARNING - Safety stop required",
          "HINT - Check your air often"},
         2},
    };
}

TEST_F(ReportsTest, EachReportPrintsItsTitleLabelsAndValuesInEveryFormat) {
    // Every case is built from the same seeded store and rendered in all three formats. It must
    // fit on one page by both the writer's own count and pdfinfo's, with exactly the stated number
    // of pictures.
    for (const ReportCase& c : Cases(store)) {
        SCOPED_TRACE(c.name);
        const ReportDocument doc = c.build(store.dm, rec);
        EXPECT_EQ(doc.previewTitle, c.previewTitle);
        EXPECT_EQ(doc.orientation, c.orientation);
        const Rendered r = render(doc, QString::fromLatin1(c.name));
        expectAll(r, c.needles);
        EXPECT_EQ(r.pages, 1);
        EXPECT_EQ(PdfPages(r.pdf), 1);
        EXPECT_EQ(PdfImageCount(r.pdf), c.pictures);
        // Yes/no fields are printed as words a reader knows.
        for (const QString& out : {r.text, r.html, r.pdfText})
            EXPECT_FALSE(out.contains(QRegularExpression(QStringLiteral("\\b(true|false)\\b")))) << c.name;
    }
}

TEST(ReportValueText, PrintsEachKindOfValueForAReader) {
    const struct {
        QVariant value;
        QString printed;
    } cases[] = {{QVariant(true), "Yes"},
                 {QVariant(false), "No"},
                 {QVariant(QMetaType(QMetaType::Bool)), ""},
                 {QVariant(2.5), "2.5"},
                 {QVariant(QStringLiteral("Nitrox")), "Nitrox"},
                 {QVariant(), ""}};
    // A null bool prints as an empty string rather than "No", and an invalid QVariant also prints
    // nothing; only real true and false become Yes and No.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.printed.toStdString());
        EXPECT_EQ(ReportValueText(c.value), c.printed);
    }
}

TEST_F(ReportsTest, BoatPlanHasOneLinePerActivePlannedDiverByLastName) {
    // On day 5 the seeded boat has four plans: the diver's and the buddy's unlogged ones, the
    // inactive diver's, and the buddy's logged one. Only the first two may print, ordered by last
    // name, which puts the diver first and leaves two rows in the last block.
    const ReportDocument doc = BuildBoatPlanReport(store.dm, "Sea Eagle", QDate(2026, 3, 5));
    const QString text = ReportToText(doc);
    // The buddy's plan starts in the last minute of the day and is included; the inactive
    // diver's plan and the logged dive are not.
    ASSERT_TRUE(text.contains("Anna Borg"));
    ASSERT_TRUE(text.contains("Mario Zammit"));
    EXPECT_LT(text.indexOf("Anna Borg"), text.indexOf("Mario Zammit"));
    EXPECT_FALSE(text.contains("Olga Abela"));
    // The buddy has two plans that day, so a count of one shows that the logged dive was left out.
    EXPECT_EQ(text.count(QStringLiteral("Mario Zammit")), 1);
    ASSERT_EQ(doc.blocks.last().rows.size(), 2);
}

TEST_F(ReportsTest, PlanWithoutWarningsPrintsAnEmptyBand) {
    // plainPlan has no warnings, site, boat or courses, yet the warnings band caption must still
    // print; "8" is its dive number.
    const ReportDocument doc = BuildDiveLogReport(store.dm, rec.plainPlan);
    const Rendered r = render(doc, "plain");
    expectAll(r, {"Dive Log", "Hints and Warnings", "Mario Zammit", "8"});
    EXPECT_FALSE(r.text.contains("WARNING"));
    EXPECT_FALSE(r.pdfText.contains("WARNING"));
    EXPECT_EQ(PdfPages(r.pdf), 1);
}

TEST_F(ReportsTest, MissingOrEmptyPicturePrintsWithoutIt) {
    // The buddy has no picture at all; give the leader a path to a file that is not there.
    Dataset& d = store.table(MainSchema::Divers());
    for (d.first(); !d.eof(); d.next())
        if (d.asInteger(Fld::AutoDiverId) == rec.leader) {
            d.edit();
            d.setValue(Fld::DiverImage, store.missingPath());
            d.post();
        }
    // The buddy's row has no DiverImage at all, and the leader's now names a missing file. Both
    // must render with the title picture alone and without the missing file's name in the HTML.
    for (int diver : {rec.buddy, rec.leader}) {
        SCOPED_TRACE(diver);
        const Rendered r = render(BuildDiverReport(store.dm, diver), QString("nopic%1").arg(diver));
        expectAll(r, {"Diver Profile", "Diver Number"});
        EXPECT_EQ(PdfImageCount(r.pdf), 1); // the title picture only
        EXPECT_FALSE(r.html.contains("none.jpg"));
    }
}

TEST_F(ReportsTest, EquipmentTotalIsEmptyWhenOneCostIsMissing) {
    // Only one equipment row is seeded, so the first row is the one the report reads; clearing it
    // makes one of the ten costs null.
    Dataset& e = store.table(MainSchema::Equipment());
    e.first();
    e.edit();
    e.setValue(Fld::SnorkelCost, QVariant());
    e.post();
    const ReportDocument doc = BuildEquipmentReport(store.dm, rec.equipment);
    // After the build, the print query's TotalCost is read directly. It must be null rather than
    // the sum of the other nine costs.
    Dataset& q = store.dm.ds(Qry::qryPrintEquipment);
    EXPECT_TRUE(q.value(Fld::TotalCost).isNull());
    // The second block's last row is the total line: its first cell is the label and its fourth
    // still carries the currency.
    const QStringList total = doc.blocks.at(1).rows.last();
    EXPECT_EQ(total.at(0), "Total");
    EXPECT_EQ(total.at(3), "EUR");
}

TEST_F(ReportsTest, NothingToPrintIsAClearError) {
    struct Case {
        const char* name;
        std::function<void()> run;
        QString message;
    };
    // Id 999 matches no seeded row and day 9 has no plans, so every builder has nothing to print.
    // Each must throw a DataError whose message starts with the given text. A builder that returns
    // normally records "no error", and any other exception type escapes the try and fails the
    // test.
    TdtmMain& dm = store.dm;
    const QList<Case> cases{
        {"diver", [&] { BuildDiverReport(dm, 999); }, "There is no diver with the id 999"},
        {"site", [&] { BuildDiveSiteReport(dm, 999); }, "There is no dive site with the id 999"},
        {"equipment", [&] { BuildEquipmentReport(dm, 999); }, "There is no equipment set with the id 999"},
        {"divelog", [&] { BuildDiveLogReport(dm, 999); }, "There is no dive plan with the id 999"},
        {"boatplan", [&] { BuildBoatPlanReport(dm, "Sea Eagle", QDate(2026, 3, 9)); },
         "There are no divers for that boat on that date"},
        {"emergency", [&] { BuildEmergencyReport(dm, "Anna Borg", QDate(2026, 3, 9)); },
         "There is no dive of Anna Borg"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            c.run();
            ADD_FAILURE() << "no error";
        } catch (const DataError& e) {
            EXPECT_TRUE(e.message().startsWith(c.message)) << e.message().toStdString();
        }
    }
}

TEST_F(ReportsTest, SiteWithoutItsCountryHasNoReport) {
    // The new site has an operator but no CountryId, and building its report must throw a
    // DataError.
    const int lonely =
        store.insert(MainSchema::DiveSites(), {{"SiteName", "Nowhere"}, {"OperatorId", rec.operatorId}});
    EXPECT_THROW(BuildDiveSiteReport(store.dm, lonely), DataError);
}

TEST_F(ReportsTest, EveryPrintedValueHasItsLabel) {
    // Walks the built documents, not their renderings. Every field needs a label, every memo box a
    // caption, and every band a caption or column heads; other block kinds are not checked.
    for (const ReportCase& c : Cases(store)) {
        SCOPED_TRACE(c.name);
        const ReportDocument doc = c.build(store.dm, rec);
        for (const ReportBlock& b : doc.blocks) {
            switch (b.kind) {
            case ReportBlock::Kind::Fields:
                for (const ReportField& f : b.fields)
                    EXPECT_FALSE(f.label.isEmpty()) << "a value without its label: " << f.value.toStdString();
                break;
            case ReportBlock::Kind::Memo:
                EXPECT_FALSE(b.caption.isEmpty()) << "a box without its caption: " << b.text.toStdString();
                break;
            case ReportBlock::Kind::Band:
                EXPECT_FALSE(b.caption.isEmpty() && b.heads.isEmpty()) << "a band without heads or caption";
                break;
            default:
                break;
            }
        }
    }
}

TEST_F(ReportsTest, DiveLogPrintsBottomTimeWithItsValue) {
    // Label and value must stay together in each form: one or more spaces after the colon in the
    // text, the bold label cell followed at once by the value cell in the HTML, and adjacent once
    // whitespace is removed in the PDF.
    const Rendered r = render(BuildDiveLogReport(store.dm, rec.plan), "bottomtime");
    EXPECT_TRUE(r.text.contains(QRegularExpression(QStringLiteral("Bottom Time: +40 Minutes"))))
        << r.text.toStdString();
    EXPECT_TRUE(
        r.html.contains(QRegularExpression(QStringLiteral("<b>Bottom Time</b></td><td[^>]*>40 Minutes<"))));
    EXPECT_TRUE(squeeze(r.pdfText).contains(QStringLiteral("BottomTime40Minutes")))
        << r.pdfText.toStdString();
    // The measurement keeps its own value.
    EXPECT_TRUE(r.text.contains(QRegularExpression(QStringLiteral("Measurement: +Metric"))));
}

TEST_F(ReportsTest, BoatPlanHeadingNamesTheDiveDayAndThePrintDateFollowsSmall) {
    // Today and tomorrow come from the clock at run time, so the dive day is never the print day.
    // A plan for the diver on the seeded boat tomorrow gives the sheet something to list.
    const QDate today = QDate::currentDate();
    const QDate tomorrow = today.addDays(1);
    store.insert(MainSchema::EPlan(), {{"DiverId", rec.diver},
                                       {"TimeIn", StoreValues::WallClock(tomorrow, QTime(9, 0))},
                                       {"Boat", rec.boat},
                                       {"DiveNumber", 44},
                                       {"Logged", false}});
    const QString tomorrowLong = QLocale::system().toString(tomorrow, QLocale::LongFormat);
    const QString todayLong = QLocale::system().toString(today, QLocale::LongFormat);
    // The print note uses a fixed day, month and year pattern instead of the locale's long form.
    // The loop below then checks that today's long form appears in none of the outputs.
    const QString printed = "printed " + QLocale::system().toString(today, QStringLiteral("d MMMM yyyy"));

    const ReportDocument doc = BuildBoatPlanReport(store.dm, "Sea Eagle", tomorrow);
    EXPECT_EQ(doc.subtitle, "Sea Eagle - " + tomorrowLong);
    EXPECT_EQ(doc.note, printed);
    const Rendered r = render(doc, "tomorrow");
    expectAll(r, {"Sea Eagle - " + tomorrowLong, printed});
    for (const QString& out : {r.text, r.html, r.pdfText})
        EXPECT_FALSE(out.contains(todayLong)) << "today's date reads as the dive day";

    // A sheet made ahead of time names its day and the day it was printed.
    OpenBoatPlan(store.dm, "Sea Eagle", QDate(2026, 3, 5));
    // BoatPlanReportFromOpen takes the dive day and the print day separately, so a sheet for day 5
    // printed on day 1 names both.
    const ReportDocument ahead = BoatPlanReportFromOpen(store.dm, QDate(2026, 3, 5), QDate(2026, 3, 1));
    EXPECT_EQ(ahead.subtitle,
              "Sea Eagle - " + QLocale::system().toString(QDate(2026, 3, 5), QLocale::LongFormat));
    EXPECT_EQ(ahead.note,
              "printed " + QLocale::system().toString(QDate(2026, 3, 1), QStringLiteral("d MMMM yyyy")));
}

// Dives of 20 March on a set whose window is 12 hours: a first dive (its interval counted from
// the 1900 reference), one just beyond the window and one at its very end.
TEST_F(ReportsTest, NoSheetPrintsAnIntervalBeyondTheWindowAsANumber) {
    // Set 9 is written straight into DiveTableOrg with a 12-hour window. RepetitiveWindowHours
    // reads it back, and an id with no row falls back to 48 hours.
    constexpr int kSet = 9;
    store.rdp.dbRDP().execute(
        QStringLiteral(
            "INSERT INTO \"DiveTableOrg\" (\"DiveTableOrgId\", \"DiveTableOrgDesc\", \"RepDiveHours\") "
            "VALUES (:Id, :Name, :Window)"),
        {{"Id", kSet}, {"Name", "Twelve Hours"}, {"Window", 12}});
    EXPECT_EQ(RepetitiveWindowHours(store.rdp, kSet), 12);
    EXPECT_EQ(RepetitiveWindowHours(store.rdp, 999), 48); // an unknown set

    // Every plan is on day 20 on the seeded boat, with set 9 and a start group of N/A; only the
    // diver and the stored surface interval differ.
    auto plan = [&](int diver, int hours, int minutes) {
        return store.insert(MainSchema::EPlan(), {{"DiverId", diver},
                                                  {"TimeIn", At(20, 9)},
                                                  {"TimeOut", At(20, 9, 40)},
                                                  {"Boat", rec.boat},
                                                  {"DiveTableOrgId", kSet},
                                                  {"SurfaceIntHours", hours},
                                                  {"SurfaceIntMins", minutes},
                                                  {"StartPG", "N/A"},
                                                  {"Depth", 18},
                                                  {"BottomTime", 30},
                                                  {"Logged", false}});
    };
    // 1104081 hours lies far beyond the 12-hour window, and 13 h 20 min is 80 minutes beyond it.
    // 12 h 05 min is the interval the sheets are expected to print.
    const int first = plan(rec.diver, 1104081, 30);
    plan(rec.leader, 13, 20);
    const int atWindow = plan(rec.buddy, 12, 5);

    // shown must appear in every form and hidden must appear in none, both compared with
    // whitespace removed.
    struct Sheet {
        const char* name;
        std::function<ReportDocument()> build;
        QStringList shown;  // intervals within the window, printed as numbers
        QStringList hidden; // intervals beyond it, never printed
    };
    TdtmMain& dm = store.dm;
    const QList<Sheet> sheets{
        {"divelog first", [&] { return BuildDiveLogReport(dm, first); }, {}, {"1104081", "1104081 : 30"}},
        {"divelog window", [&] { return BuildDiveLogReport(dm, atWindow); }, {"12 : 05"}, {}},
        {"boatplan",
         [&] { return BuildBoatPlanReport(dm, "Sea Eagle", QDate(2026, 3, 20)); },
         {"12:05"},
         {"1104081", "13:20"}},
        {"emergency",
         [&] { return BuildEmergencyReport(dm, "Anna Borg", QDate(2026, 3, 20)); },
         {},
         {"1104081"}},
    };
    // Wherever an interval is hidden, the "new sequence" wording must appear in all three forms; a
    // sheet with nothing hidden must not print it in the text.
    for (const Sheet& sheet : sheets) {
        SCOPED_TRACE(sheet.name);
        // Spaces in a sheet name become dashes in the file name, so "divelog first" renders as
        // divelog-first.pdf.
        const Rendered r = render(sheet.build(), QString::fromLatin1(sheet.name).replace(' ', '-'));
        if (sheet.hidden.isEmpty())
            EXPECT_FALSE(r.text.contains("new sequence"));
        else
            expectAll(r, {"new sequence"});
        expectAll(r, sheet.shown);
        for (const QString& out : {r.text, r.html, r.pdfText})
            for (const QString& number : sheet.hidden)
                EXPECT_FALSE(squeeze(out).contains(squeeze(number))) << number.toStdString();
    }
    // The stored value stays as the calculation left it.
    Dataset& p = store.table(MainSchema::EPlan());
    // Rendering must not write back: the first plan's row still holds 1104081 hours after all four
    // sheets are built.
    for (p.first(); !p.eof(); p.next())
        if (p.asInteger(Fld::PlanId) == first)
            EXPECT_EQ(p.asInteger(Fld::SurfaceIntHours), 1104081);
}

// A surface interval reads as a clock does, h:mm, on the boat plan and the dive log alike.
TEST_F(ReportsTest, SurfaceIntervalsPrintAsHoursAndTwoDigitMinutes) {
    // Each case pairs the boat plan form h:mm with the dive log form h : mm, and minutes always
    // take two digits: 4 h 3 min prints as 4:03 and 4 : 03.
    const struct {
        int hours, minutes;
        QString sheet, log;
    } cases[] = {
        {0, 5, "0:05", "0 : 05"},  {4, 3, "4:03", "4 : 03"}, {12, 0, "12:00", "12 : 00"},
        {1, 45, "1:45", "1 : 45"}, {0, 0, "0:00", "0 : 00"},
    };
    // day is raised before each use, so the cases fall on days 11 to 15 with one plan per day, and
    // each boat plan has exactly one row.
    int day = 10;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sheet.toStdString());
        ++day;
        const int plan = store.insert(MainSchema::EPlan(), {{"DiverId", rec.diver},
                                                            {"TimeIn", At(day, 9)},
                                                            {"Boat", rec.boat},
                                                            {"SurfaceIntHours", c.hours},
                                                            {"SurfaceIntMins", c.minutes},
                                                            {"Logged", false}});
        const ReportDocument sheet = BuildBoatPlanReport(store.dm, "Sea Eagle", QDate(2026, 3, day));
        ASSERT_EQ(sheet.blocks.last().rows.size(), 1);
        // Column 2 of the boat plan's last block holds the surface interval.
        EXPECT_EQ(sheet.blocks.last().rows.first().at(2), c.sheet);
        EXPECT_TRUE(ReportToText(sheet).contains(c.sheet));
        // The trailing \b stops "1 : 45" from matching the start of a longer number such as "1 :
        // 450".
        const QString log = ReportToText(BuildDiveLogReport(store.dm, plan));
        EXPECT_TRUE(
            log.contains(QRegularExpression("Surface Int: +" + QRegularExpression::escape(c.log) + "\\b")))
            << log.toStdString();
    }
}

// The dive log prints what the plan screen shows: the word "Minutes" stands after the safety
// stop whether or not it has a value, and a plan without a mix is on air, 21.
TEST_F(ReportsTest, DiveLogPrintsTheMinutesWordAndTheMixTheScreenShows) {
    // A null stop still prints the word Minutes on its own, and a null or empty mix prints 21.
    const struct {
        const char* name;
        QVariant stop, mix;
        QString stopShown, mixShown;
    } cases[] = {
        {"no stop, no mix", QVariant(), QVariant(), "Safety Stop: +Minutes$", "EANx: +21$"},
        {"empty mix", 3, QString(""), "Safety Stop: +3 Minutes$", "EANx: +21$"},
        {"stop and nitrox", 5, QString("32"), "Safety Stop: +5 Minutes$", "EANx: +32$"},
    };
    // The pre-increment puts the three plans on days 21, 22 and 23.
    int day = 20;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int plan = store.insert(MainSchema::EPlan(), {{"DiverId", rec.diver},
                                                            {"TimeIn", At(++day, 9)},
                                                            {"Depth", 12},
                                                            {"BottomTime", 30},
                                                            {"SafetyStopMins", c.stop},
                                                            {"EANx", c.mix},
                                                            {"Logged", false}});
        const QString text = ReportToText(BuildDiveLogReport(store.dm, plan));
        // One label and value to a line of the text form.
        QStringList lines;
        // Trimming each line and matching in multiline mode makes $ bind to a line end, so "Safety
        // Stop: +Minutes$" fails if anything follows the word on that line.
        for (const QString& l : text.split('\n'))
            lines << l.trimmed();
        const QString joined = lines.join('\n');
        const QRegularExpression::PatternOption multi = QRegularExpression::MultilineOption;
        EXPECT_TRUE(joined.contains(QRegularExpression(c.stopShown, multi))) << text.toStdString();
        EXPECT_TRUE(joined.contains(QRegularExpression(c.mixShown, multi))) << text.toStdString();
    }
}

// The printed emergency sheet carries the operator's standing instructions and the three
// numbers that the screen shows.
TEST_F(ReportsTest, EmergencySheetCarriesTheInstructionsAndTheThreeNumbers) {
    // The store already holds an EmergencyInfo row, which the ASSERT checks. The test rewrites the
    // first row with two lines of instructions and three telephone numbers.
    Dataset& info = store.table(MainSchema::EmergencyInfo());
    ASSERT_FALSE(info.isEmpty());
    info.first();
    info.edit();
    info.setValue(Fld::EmergencyInfo, "Oxygen kit under the bench.\nCall the hyperbaric unit.");
    info.setValue(Fld::EmergencyTel1, "112");
    info.setValue(Fld::EmergencyTel2, "+356 2545 0000 (hyperbaric unit)");
    info.setValue(Fld::EmergencyTel3, "+39 06 4211 8685 (DAN Europe)");
    info.post();
    // The two instruction lines are checked as separate needles, since each form may break them
    // differently.
    const ReportDocument doc = BuildEmergencyReport(store.dm, "Anna Borg", QDate(2026, 3, 5));
    const Rendered r = render(doc, "emergency-standing");
    expectAll(r, {"Emergency Instructions", "Oxygen kit under the bench.", "Call the hyperbaric unit.",
                  "Emergency Telephone Numbers", "#1", "112", "#2", "+356 2545 0000 (hyperbaric unit)", "#3",
                  "+39 06 4211 8685 (DAN Europe)"});
    EXPECT_EQ(PdfPages(r.pdf), 1);
    // Read as the screen reads it: an open instructions dataset is left where it stands.
    Dataset& shown = store.dm.ds(Qry::qryEmergencyInfo);
    // After the build the qryEmergencyInfo dataset is closed, so the report got the instructions
    // without leaving that dataset open.
    EXPECT_FALSE(shown.isOpen());
}

TEST(ReportFormats, NamesAndUnwritableFile) {
    // Upper-case PDF and lower-case html are both accepted, and an unknown name such as doc throws
    // a DataError.
    EXPECT_EQ(ReportFormatFromName("PDF"), ReportFormat::Pdf);
    EXPECT_EQ(ReportFormatFromName("html"), ReportFormat::Html);
    EXPECT_EQ(ReportFormatFromName("txt"), ReportFormat::Text);
    EXPECT_THROW(ReportFormatFromName("doc"), DataError);
    // A document holding only a title is enough here. The target is in a folder that is not
    // expected to exist, and each of the three formats must report that as a DataError.
    ReportDocument doc;
    doc.title = "X";
    for (ReportFormat f : {ReportFormat::Pdf, ReportFormat::Html, ReportFormat::Text})
        EXPECT_THROW(WriteReportFile(doc, f, "/nonexistent-folder/x.out"), DataError);
}

} // namespace
