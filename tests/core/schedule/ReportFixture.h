/*
 * Builds a throwaway store for the report tests and fills it with one linked record of each kind
 * the reports print. ReportStore owns a temporary application folder and the data modules wired to
 * it, and writes rows through datasets it declares itself over whole tables. SeedReportRecords
 * inserts lookup rows first so that diver, site, equipment and plan rows can point at their keys,
 * and it gathers every key in ReportRecords. PdfText and PdfPages run the poppler command-line
 * tools to read back a rendered PDF. A test constructs the store, seeds it, and then builds
 * reports against that same store.
 */
#pragma once
// A small store with one record of everything the reports print, written through datasets.
#include "TestSupport.h"
#include "store/MainDataModule.h"
#include "store/MainSchema.h"
#include "data/StoreValues.h"
#include "store/RDPDataModule.h"
#include "CoreAssembly.h"
#include <QColor>
#include <QDir>
#include <QImage>
#include <QProcess>
#include <gtest/gtest.h>
#include "store/DeclaredNames.h"

struct ReportStore {
    // Members are built in the order declared, so the temporary folder exists before the
    // constructor connects to its paths, and rdp is built before it is passed to dm.
    TempAppFolder folder;
    TdtmRDP rdp;
    TdtmMain dm{rdp};
    ReportStore() {
        AddCoreDatasets(dm);
        dm.ConnectStores(folder.paths(), folder.settings()); }

    // A writable dataset over a whole table, declared by the test itself.
    Dataset& table(const TableDef& t) {
        // There is one fixture dataset per table, named by prefix: a table "Divers" gives
        // "fixtureDivers". Later calls find that name already declared and reuse the same dataset
        // instead of adding another.
        const QString name = QStringLiteral("fixture") + t.name;
        if (!dm.hasDataset(DatasetKey(name))) {
            QStringList cols;
            for (const ColumnDef& c : t.columns)
                cols << QLatin1Char('"') + c.name + QLatin1Char('"');
            // The definition carries the table's fields, its name and its key column next to the
            // query; insert relies on that key column to return a new row's key.
            dm.add(DatasetDef{name,
                              QStringLiteral("SELECT %1 FROM \"%2\"").arg(cols.join(", "), t.name),
                              {},
                              FieldsOf(t),
                              t.name,
                              t.keyColumn()});
        }
        Dataset& ds = dm.ds(DatasetKey(name));
        // Closing and reopening runs the query again on every call, so rows written since the last
        // call are read. A reference kept from an earlier call on the same table is this same
        // dataset, so it does not keep its old position.
        ds.close();
        ds.open();
        return ds;
    }

    // Inserts one row; returns its key (0 for a table without one).
    int insert(const TableDef& t, const QVariantMap& values) {
        Dataset& ds = table(t);
        ds.append();
        for (auto it = values.constBegin(); it != values.constEnd(); ++it)
            ds.setValue(FieldKey(it.key()), it.value());
        ds.post();
        // The key is read only after post, so a key filled in when the row is stored is what comes
        // back. A table with an empty key column name gives 0, which is also the "not set" value
        // of every key in ReportRecords.
        return t.keyColumn().isEmpty() ? 0 : ds.asInteger(FieldKey(t.keyColumn()));
    }

    // The measurement rows, unless the store was created with them.
    void ensureMeasurements() {
        // The scan returns at the first Metric row, so a store created with its measurements gets
        // no duplicates. Otherwise it adds Metric with letter M and Imperial with letter F.
        Dataset& m = table(MainSchema::Measurement());
        for (m.first(); !m.eof(); m.next())
            if (m.asString(Fld::Measurement) == QLatin1String("Metric"))
                return;
        insert(MainSchema::Measurement(), {{"Single", "M"}, {"Measurement", "Metric"}, {"Letter", "M"}});
        insert(MainSchema::Measurement(), {{"Single", "I"}, {"Measurement", "Imperial"}, {"Letter", "F"}});
    }

    // The one-letter unit of a measurement, as the store holds it.
    QString measureLetter(const QString& measurement) {
        // This is a linear scan by measurement name. With the rows ensureMeasurements adds,
        // "Metric" gives "M" and "Imperial" gives "F". A store created with its own rows may hold
        // other letters, so expected texts are built from this helper rather than written out.
        Dataset& m = table(MainSchema::Measurement());
        for (m.first(); !m.eof(); m.next())
            if (m.asString(Fld::Measurement) == measurement)
                return m.asString(Fld::Letter);
        // An unknown measurement yields an empty string.
        return {};
    }

    // A small JPEG in the application folder.
    QString makeJpeg(const QString& name, const QColor& colour = QColor(40, 120, 200),
                     QSize size = QSize(160, 120)) {
        // Fills the whole picture with one colour, 160 by 120 pixels unless told otherwise, and
        // saves it under the given name in the test folder. A failed save is recorded by
        // EXPECT_TRUE, but the path is still returned.
        QImage img(size, QImage::Format_RGB32);
        img.fill(colour);
        const QString path = QDir(folder.path()).filePath(name);
        EXPECT_TRUE(img.save(path, "JPEG"));
        return path;
    }
    // Points at a file in a "gone" subfolder that no helper here creates, for pictures that must
    // be missing when a report looks for them.
    QString missingPath() const { return QDir(folder.path()).filePath(QStringLiteral("gone/none.jpg")); }
};

// One record of each kind the reports print, with every reference filled in.
struct ReportRecords {
    // Keys of the seeded rows; each stays 0 until SeedReportRecords fills it in.
    int country = 0, level = 0, insurer = 0, operatorId = 0, boat = 0, course1 = 0, course2 = 0;
    int diver = 0, leader = 0, buddy = 0, inactive = 0;
    int site = 0, equipment = 0, plan = 0, buddyPlan = 0, plainPlan = 0;
    // Full paths of the two JPEGs written for the diver and for the site's first picture.
    QString diverPicture, sitePicture;
};

// Every seeded time falls in one fixed month and year, so a test names a dive day by its day
// number alone; the minute defaults to 0.
inline QDateTime At(int day, int hour, int minute = 0) {
    return StoreValues::WallClock(QDate(2026, 3, day), QTime(hour, minute));
}

inline ReportRecords SeedReportRecords(ReportStore& s) {
    using namespace MainSchema;
    ReportRecords r;
    // Order matters here. Measurements and lookup rows go in first, so their keys exist before the
    // diver, site, equipment and plan rows that reference them.
    s.ensureMeasurements();
    r.country = s.insert(Countries(), {{"Country", "Malta"}});
    r.level = s.insert(DiverLevel(), {{"DiverLevelDesc", "Advanced Open Water"}});
    r.insurer = s.insert(Insurance(), {{"InsureCo", "DAN Europe"}, {"ContactNo", "+356 2123 4567"}});
    r.operatorId = s.insert(DiveOperators(), {{"CompanyName", "Blue Lagoon Divers"},
                                              {"Address1", "12 Harbour Road"},
                                              {"Address2", "Marsalforn"},
                                              {"PostcodeZip", "MFN 1234"},
                                              {"Tel", "+356 2155 0000"},
                                              {"Fax", "+356 2155 0001"},
                                              {"Email", "info@bluelagoon.mt"},
                                              {"Website", "bluelagoon.mt"}});
    r.boat = s.insert(Boats(), {{"Description", "Sea Eagle"}, {"Captain", "Joe Camilleri"}});
    r.course1 = s.insert(Courses(), {{"CourseDesc", "Enriched Air Diver"}});
    r.course2 = s.insert(Courses(), {{"CourseDesc", "Deep Diver"}});
    // The pictures are written before the rows that store their paths.
    r.diverPicture = s.makeJpeg("anna.jpg", QColor(200, 80, 40));
    r.sitePicture = s.makeJpeg("bluehole.jpg");
    r.diver = s.insert(Divers(), {{"DiverNo", "D-1001"},
                                  {"FirstName", "Anna"},
                                  {"LastName", "Borg"},
                                  {"FullName", "Anna Borg"},
                                  {"Dives", 42},
                                  {"Address1", "7 Triq il-Bahar"},
                                  {"Address2", "Sliema"},
                                  {"Country", r.country},
                                  {"PostCodeZip", "SLM 1010"},
                                  {"Tel", "+356 2134 0000"},
                                  {"Mobile", "+356 7900 1111"},
                                  {"Email", "anna@borg.mt"},
                                  {"DiverLevelId", r.level},
                                  {"Specialities", 3},
                                  {"DiverImage", r.diverPicture},
                                  {"Notes", "Prefers morning dives"},
                                  {"EANxCert", true},
                                  {"Staff", false},
                                  {"Active", true},
                                  {"InsureCompany", r.insurer},
                                  {"InsurePolNo", "POL-778899"},
                                  {"Measurement", "M"},
                                  {"Emergency", "Mark Borg, husband"},
                                  {"Verified", true},
                                  {"AccreditationVerified", false},
                                  {"DOB", At(12, 0)},
                                  {"FlyArrive", At(1, 14, 30)},
                                  {"FlyDepart", At(15, 10)}});
    r.leader = s.insert(Divers(), {{"FirstName", "Karl"},
                                   {"LastName", "Vella"},
                                   {"FullName", "Karl Vella"},
                                   {"Active", true},
                                   {"Staff", true},
                                   {"GroupLeader", true}});
    r.buddy = s.insert(Divers(), {{"FirstName", "Mario"},
                                  {"LastName", "Zammit"},
                                  {"FullName", "Mario Zammit"},
                                  {"Active", true},
                                  {"Staff", false},
                                  {"DiverLevelId", r.level}});
    // An inactive diver whose plan on the dive day must not reach the boat plan.
    r.inactive = s.insert(Divers(), {{"FirstName", "Olga"},
                                     {"LastName", "Abela"},
                                     {"FullName", "Olga Abela"},
                                     {"Active", false},
                                     {"Staff", false}});
    // LocationImage2 points at the missing path, so the site report can draw only one site picture
    // besides the title picture.
    r.site = s.insert(DiveSites(), {{"SiteName", "Blue Hole"},
                                    {"Location", "Gozo"},
                                    {"CountryId", r.country},
                                    {"ResortTown", "Dwejra"},
                                    {"LocationImage1", r.sitePicture},
                                    {"LocationImage2", s.missingPath()},
                                    {"SiteNotes", "Entry through the inland sea"},
                                    {"DepthM", 26.0},
                                    {"DepthF", 85.0},
                                    {"Deep", true},
                                    {"BoatEntry", false},
                                    {"ShoreEntry", true},
                                    {"Wreck", false},
                                    {"Drift", false},
                                    {"Photo", true},
                                    {"EANx", true},
                                    {"Technical", false},
                                    {"Cave", true},
                                    {"Wall", true},
                                    {"OperatorId", r.operatorId}});
    // Makes, sizes and suit types are referenced only by the equipment row, so their keys stay
    // local.
    const int scubapro = s.insert(Makes(), {{"Type", "Mask"}, {"MakeDesc", "Scubapro"}});
    const int aqualung = s.insert(Makes(), {{"Type", "Regulator"}, {"MakeDesc", "Aqualung"}});
    const int medium = s.insert(Sizes(), {{"Size", "Medium"}});
    const int semidry = s.insert(WetSuitTypes(), {{"WetSuitType", "Semi-dry 7mm"}});
    // The ten costs are stored as text and sum to 444.00 (45.50 + 120.25 + 60 + 15.75 + 80 + 25 +
    // 55 + 0 + 30 + 12.5). The equipment case expects that total followed by the currency.
    r.equipment = s.insert(Equipment(), {{"DiverId", r.diver},
                                         {"EquipmentName", "Winter kit"},
                                         {"WeightType", "Kg"},
                                         {"MaskHire", false},
                                         {"MaskMake", scubapro},
                                         {"MaskCost", "45.50"},
                                         {"MaskSize", medium},
                                         {"RegHire", true},
                                         {"RegMake", aqualung},
                                         {"RegCost", "120.25"},
                                         {"FinsCost", "60"},
                                         {"SnorkelCost", "15.75"},
                                         {"BCDCost", "80"},
                                         {"BCDSize", medium},
                                         {"CylinderCost", "25"},
                                         {"CylinderSize", "12L"},
                                         {"WetsuitCost", "55"},
                                         {"Wetsuit", true},
                                         {"WetsuitType", semidry},
                                         {"DrySuitCost", "0"},
                                         {"DiveComputerCost", "30"},
                                         {"AdditionalCosts", "12.5"},
                                         {"Currency", "EUR"},
                                         {"WeightUsed", "8"},
                                         {"HeavyUnderGarments", false},
                                         {"SaltWater", true},
                                         {"Notes", "Check the BCD inflator"}});
    // The main plan runs 09:00 to 09:50 on day 5 with every reference filled, a 1 h 45 min surface
    // interval and depth 18. The cases expect these as "1 : 45" on the dive log, "1:45" on the
    // boat plan and "18" followed by the metric letter.
    r.plan = s.insert(EPlan(), {{"DiverId", r.diver},      {"TimeIn", At(5, 9)},
                                {"TimeOut", At(5, 9, 50)}, {"DiveSiteId", r.site},
                                {"Measure", "Metric"},     {"EANx", "32"},
                                {"SurfaceIntHours", 1},    {"SurfaceIntMins", 45},
                                {"StartPG", "C"},          {"Depth", 18},
                                {"BottomTime", 40},        {"PressureGroup", "K"},
                                {"SafetyStopMins", 3},     {"Comments", "Turtle at the arch"},
                                {"GroupLeader", r.leader}, {"EquipmentName", r.equipment},
                                {"Buddy", r.buddy},        {"Course", r.course1},
                                {"Course2", r.course2},    {"Boat", r.boat},
                                {"AirTemp", "24"},         {"WaterTemp", "19"},
                                {"Visibility", "25m"},     {"DiveNumber", 43},
                                {"Logged", false},         {"Incident", "Minor ear squeeze"}});
    // Both warnings belong to the main plan only, so plainPlan and buddyPlan carry none.
    s.insert(Warnings(), {{"PlanId", r.plan}, {"WarningText", "WARNING - Safety stop required"}});
    s.insert(Warnings(), {{"PlanId", r.plan}, {"WarningText", "HINT - Check your air often"}});
    // The buddy dives on the same boat that day, in its last minute; an inactive diver's plan
    // and a logged dive are left out of the boat plan.
    r.buddyPlan = s.insert(EPlan(), {{"DiverId", r.buddy},
                                     {"TimeIn", At(5, 23, 59)},
                                     {"Measure", "Imperial"},
                                     {"Depth", 60},
                                     {"BottomTime", 30},
                                     {"EANx", "21"},
                                     {"Boat", r.boat},
                                     {"Course", r.course2},
                                     {"SurfaceIntHours", 0},
                                     {"SurfaceIntMins", 0},
                                     {"DiveNumber", 7},
                                     {"Logged", false}});
    // Same boat and day but an inactive diver; the boat plan must leave this plan out.
    s.insert(EPlan(), {{"DiverId", r.inactive}, {"TimeIn", At(5, 11)}, {"Boat", r.boat}, {"Logged", false}});
    // Same boat and day for the buddy again, but already logged; leaving it out is what makes the
    // buddy appear only once.
    s.insert(EPlan(), {{"DiverId", r.buddy}, {"TimeIn", At(5, 14)}, {"Boat", r.boat}, {"Logged", true}});
    // A plan with no references and no warnings at all.
    r.plainPlan =
        s.insert(EPlan(), {{"DiverId", r.buddy}, {"TimeIn", At(7, 9)}, {"DiveNumber", 8}, {"Logged", false}});
    return r;
}

// The text of a PDF, read with pdftotext (poppler-utils).
inline QString PdfText(const QString& pdf) {
    // Passing "-" as the target sends the text to standard output. A run that exceeds 60 seconds
    // or exits non-zero returns a marker string holding the tool's error text instead of throwing,
    // so the callers' contains checks fail and show it.
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return QStringLiteral("<pdftotext failed: %1>").arg(QString::fromUtf8(p.readAllStandardError()));
    // The PDF draws "fi" and "ff" as ligatures; compatibility form turns them back into letters.
    return QString::fromUtf8(p.readAllStandardOutput()).normalized(QString::NormalizationForm_KC);
}

// The number of pages of a PDF, from pdfinfo.
inline int PdfPages(const QString& pdf) {
    // "Pages:" has six characters, so mid(6) leaves the count: "Pages:          1" gives 1. The
    // wait result is not checked, and -1 comes back when no such line is printed, for instance
    // when the tool is absent or fails.
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {pdf});
    p.waitForFinished(60000);
    for (const QString& line : QString::fromUtf8(p.readAllStandardOutput()).split('\n'))
        if (line.startsWith(QLatin1String("Pages:")))
            return line.mid(6).trimmed().toInt();
    return -1;
}
