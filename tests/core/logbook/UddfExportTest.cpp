// The log export: the file validates against the UDDF schema, texts of every alphabet and XML's
// own marks survive, and what the writer wrote reads back.
#include "../schedule/ReportFixture.h"
#include "data/DataError.h"
#include "logbook/LogExport.h"
#include "logbook/UddfFile.h"

using namespace MainSchema;
using namespace LogBook;

namespace {

// Every text carries quotes, ampersands, angle brackets and non-Latin letters.
const QString kFirst = QStringLiteral("Zoë \"Ζωή\" & <Jo>");
const QString kLast = QStringLiteral("O'Brien-Łukasiewicz 李");
const QString kBuddyFirst = QStringLiteral("Ørjan & \"Мария\"");
const QString kBuddyLast = QStringLiteral("D'Ávila <שלום>");
const QString kSite = QStringLiteral("Fish & Chips \"Reef\" – 珊瑚");
const QString kLocation = QStringLiteral("Għar Lapsi <north> 'cove'");
const QString kCountry = QStringLiteral("Malta & Gozo \"ማልታ\"");
// The "]]>" run cannot appear inside a CDATA section, and the emoji lies outside the Basic
// Multilingual Plane, so it takes two UTF-16 units in a QString and must survive as one character.
const QString kComment = QStringLiteral("Saw a \"big\" octopus & two <mantas> – Ἀθηνᾶ ]]> 🐙");

// Failing to open is only an EXPECT, so the path is returned even when nothing was written. The
// QFile closes when it leaves scope, which flushes the bytes before the caller hands the path to
// the validator.
QString writeFile(const QString& dir, const QString& name, const QByteArray& data) {
    const QString path = QDir(dir).filePath(name);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(data);
    return path;
}

// Each test gets a fresh store holding one owner diver, one buddy, two sites, three logged dives,
// one planned dive and two warnings, with every text drawn from the marked constants above.
struct UddfStore : ::testing::Test {
    ReportStore s;
    int diver = 0, buddy = 0, site = 0;
    QList<int> plans;

    void SetUp() override {
        s.ensureMeasurements();
        const int country = s.insert(Countries(), {{"Country", kCountry}});
        diver = s.insert(Divers(), {{"FirstName", kFirst},
                                    {"LastName", kLast},
                                    {"FullName", kFirst + " " + kLast},
                                    {"Active", true},
                                    {"Measurement", "M"}});
        buddy = s.insert(Divers(), {{"FirstName", kBuddyFirst},
                                    {"LastName", kBuddyLast},
                                    {"FullName", kBuddyFirst + " " + kBuddyLast},
                                    {"Active", true}});
        // The decimal co-ordinates given as text are expected back as the doubles 35.8275 and
        // -14.4275.
        site = s.insert(DiveSites(), {{"SiteName", kSite},
                                      {"Location", kLocation},
                                      {"CountryId", country},
                                      {"Latitude", "35.8275"},
                                      {"Longitude", "-14.4275"}});
        // This site has no country, a latitude in degrees and minutes and an empty longitude. The
        // read-back test expects both co-ordinates and the country to be missing.
        const int unplaced = s.insert(DiveSites(), {{"SiteName", kSite + " 2"},
                                                    {"Location", kLocation},
                                                    {"Latitude", "N 35° 49'"},
                                                    {"Longitude", ""}});
        // A metric first dive, an imperial repetitive dive, one outside the dates, one only planned.
        plans << logged("2026-07-24 09:00:00", "2026-07-24 09:50:00", "Metric", 18, 40, site, "1103889", "0",
                        1, "N/A", "H", "26.5", "24", 1);
        // Water at 77 F is 25 °C, which is 298.15 K, the value expected for this dive. Passing
        // "32" as EANx gives the log its second mix.
        plans << logged("2026-07-24 11:00:00", "2026-07-24 11:39:00", "Imperial", 60, 30, unplaced, "1", "10",
                        2, "H", "K", "80", "77", 2, "32");
        // Sequence 1 makes this dive start a new group with no interval. The empty air and water
        // temperatures leave out both kelvin values.
        plans << logged("2026-08-01 09:00:00", "2026-08-01 09:40:00", "Metric", 12, 30, site, "200", "0", 1,
                        "N/A", "C", "", "", 3);
        // Not logged, so BuildDiveLog leaves it out. This is why only three dives come back.
        s.insert(EPlan(), {{"DiverId", diver},
                           {"TimeIn", At("2026-07-24 15:00:00")},
                           {"Logged", false},
                           {"Measure", "Metric"},
                           {"Depth", 10},
                           {"BottomTime", 20}});
        // The warnings keep their ampersands, quotes and angle brackets and are expected among the
        // exported dive's notes.
        s.insert(Warnings(), {{"PlanId", plans[0]}, {"WarningText", "WARNING - Safety stop & \"care\""}});
        s.insert(Warnings(), {{"PlanId", plans[1]}, {"WarningText", "Hint - ascend <slowly>"}});
    }

    // Goes through the store's own date parser so the inserted values match what the store holds.
    static QDateTime At(const char* iso) { return StoreValues::DateTimeFromStore(QString::fromLatin1(iso)); }

    // Every dive shares the buddy, a 2-minute descent, a 3-minute ascent, a 3-minute safety stop,
    // the marked comment and table organisation 1. The interval hours and minutes arrive as text
    // and are turned into integers. Only an EANx other than the default "21" adds a mix.
    int logged(const char* in, const char* out, const char* measure, int depth, int bottom, int siteId,
               const char* siHours, const char* siMins, int seq, const char* startPg, const char* endPg,
               const char* air, const char* water, int number, const char* eanx = "21") {
        return s.insert(EPlan(), {{"DiverId", diver},
                                  {"TimeIn", At(in)},
                                  {"TimeOut", At(out)},
                                  {"Measure", measure},
                                  {"Depth", depth},
                                  {"BottomTime", bottom},
                                  {"DiveSiteId", siteId},
                                  {"SurfaceIntHours", QString(siHours).toInt()},
                                  {"SurfaceIntMins", QString(siMins).toInt()},
                                  {"SeqNo", seq},
                                  {"StartPG", startPg},
                                  {"PressureGroup", endPg},
                                  {"AirTemp", air},
                                  {"WaterTemp", water},
                                  {"DiveNumber", number},
                                  {"Logged", true},
                                  {"Buddy", buddy},
                                  {"EANx", eanx},
                                  {"Descent", 2},
                                  {"Ascent", 3},
                                  {"SafetyStopMins", 3},
                                  {"Comments", kComment},
                                  {"DiveTableOrgId", 1}});
    }
};

TEST_F(UddfStore, TextsOfEveryKindValidateAndReadBack) {
    // The diver is given by full name with a zero id. The dates are left empty, so every logged
    // dive is taken.
    const Log log = BuildDiveLog(s.dm, {0, kFirst + " " + kLast, {}, {}});
    const QByteArray doc = WriteUddf(log);
    QString messages;
    // The messages collected by the validator are printed only if validation fails.
    EXPECT_TRUE(
        ValidateWithSchema(writeFile(s.folder.path(), "marks.uddf", doc), "uddf-3.2.3.xsd", &messages))
        << messages.toStdString();
    // The marks are escaped, never written raw.
    EXPECT_TRUE(doc.contains("&amp; &lt;Jo&gt;"));
    // Escaping would turn this into "&lt;mantas&gt;", so a raw match means a mark was written
    // unescaped.
    EXPECT_FALSE(doc.contains("<mantas>"));

    const Log back = ReadUddf(doc);
    EXPECT_EQ(back.generatorName, QStringLiteral("ZelmarSoftware"));
    EXPECT_EQ(back.owner.firstName, kFirst);
    EXPECT_EQ(back.owner.lastName, kLast);
    ASSERT_EQ(back.buddies.size(), 1);
    EXPECT_EQ(back.buddies[0].firstName, kBuddyFirst);
    EXPECT_EQ(back.buddies[0].lastName, kBuddyLast);
    ASSERT_EQ(back.sites.size(), 2);
    EXPECT_EQ(back.sites[0].name, kSite);
    EXPECT_EQ(back.sites[0].location, kLocation);
    EXPECT_EQ(back.sites[0].country, kCountry);
    ASSERT_TRUE(back.sites[0].latitude && back.sites[0].longitude);
    EXPECT_NEAR(*back.sites[0].latitude, 35.8275, 1e-6);
    EXPECT_NEAR(*back.sites[0].longitude, -14.4275, 1e-6);
    // Co-ordinates that are not numbers are left out, not guessed.
    EXPECT_FALSE(back.sites[1].latitude || back.sites[1].longitude);
    EXPECT_TRUE(back.sites[1].country.isEmpty());
    // The default 21 % mix and the 32 % mix of the second dive.
    ASSERT_EQ(back.mixes.size(), 2);
    EXPECT_EQ(back.mixes[1].name, QStringLiteral("EANx 32"));
    EXPECT_NEAR(back.mixes[1].o2, 0.32, 1e-9);
    ASSERT_EQ(back.dives.size(), 3); // the planned dive is not in the log

    // An airK of 0 marks a dive with no temperatures. For the first dive, 26.5 °C + 273.15 =
    // 299.65 K and 24 °C gives 297.15 K.
    const struct {
        const char* timeIn;
        double depthM, durationS;
        std::optional<int> interval;
        bool startsGroup;
        double airK, waterK;
        int sites; // index of the site
        QStringList groupNotes;
    } expected[] = {
        {"2026-07-24T09:00:00",
         18,
         50 * 60,
         std::nullopt,
         true,
         299.65,
         297.15,
         0,
         {"Start pressure group: N/A", "End pressure group: H"}},
        // 60 ft = 18.288 m; 80 F = 299.817 K; 1 h 10 min after the first dive.
        {"2026-07-24T11:00:00",
         18.288,
         39 * 60,
         70 * 60,
         false,
         299.817,
         298.15,
         1,
         {"Start pressure group: H", "End pressure group: K"}},
        {"2026-08-01T09:00:00",
         12,
         40 * 60,
         std::nullopt,
         true,
         0,
         0,
         0,
         {"Start pressure group: N/A", "End pressure group: C"}},
    };
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const Dive& d = back.dives[i];
        const auto& e = expected[i];
        // The ids written by the writer must come back unchanged, not be renumbered by the reader.
        EXPECT_EQ(d.id, log.dives[i].id);
        EXPECT_EQ(d.number, i + 1);
        EXPECT_EQ(d.timeIn.toString(Qt::ISODate), QString::fromLatin1(e.timeIn));
        EXPECT_NEAR(d.greatestDepthM, e.depthM, 1e-3);
        EXPECT_NEAR(d.durationS, e.durationS, 1e-6);
        // Only the second dive, a repeat dive within the group, carries a surface interval.
        EXPECT_EQ(d.surfaceIntervalS, e.interval);
        EXPECT_EQ(d.startsGroup, e.startsGroup);
        if (e.airK > 0) {
            ASSERT_TRUE(d.airK && d.waterK);
            EXPECT_NEAR(*d.airK, e.airK, 1e-3);
            EXPECT_NEAR(*d.waterK, e.waterK, 1e-3);
        } else {
            EXPECT_FALSE(d.airK || d.waterK);
        }
        EXPECT_EQ(d.siteRef, back.sites[e.sites].id);
        EXPECT_EQ(d.buddyRef, back.buddies[0].id);
        // The first two notes are the start and end pressure groups. The last note is the dive's
        // comment.
        EXPECT_EQ(d.notes.mid(0, 2), e.groupNotes);
        EXPECT_EQ(d.notes.last(), kComment);
        // The profile: surface, the depth in metres, back to the surface at descent + bottom +
        // ascent + stop minutes.
        ASSERT_EQ(d.waypoints.size(), 6);
        EXPECT_EQ(d.waypoints.first().timeS, 0);
        EXPECT_NEAR(d.waypoints[1].depthM, e.depthM, 1e-3);
        // The fourth waypoint is 5 m for metric dives, while the imperial dive's 15 ft gives 4.572
        // m.
        EXPECT_NEAR(d.waypoints[3].depthM, i == 1 ? 15 * 0.3048 : 5, 1e-3);
        EXPECT_EQ(d.waypoints.last().depthM, 0);
        // Dive 1: (2 + 40 + 3 + 3) min = 48 min = 2880 s. Dives 2 and 3: 38 min = 2280 s. The
        // profile therefore differs from durationS, which comes from the time in and time out, 50
        // minutes for the first dive.
        EXPECT_NEAR(d.waypoints.last().timeS, (2 + (i == 0 ? 40 : 30) + 3 + 3) * 60, 1e-6);
        // The reader must return the writer's own profile point for point, not just its outline.
        ASSERT_EQ(d.waypoints.size(), log.dives[i].waypoints.size());
        for (int k = 0; k < d.waypoints.size(); ++k) {
            EXPECT_NEAR(d.waypoints[k].depthM, log.dives[i].waypoints[k].depthM, 1e-3);
            EXPECT_NEAR(d.waypoints[k].timeS, log.dives[i].waypoints[k].timeS, 1e-3);
        }
    }
    EXPECT_TRUE(back.dives[0].notes.contains("WARNING - Safety stop & \"care\""));
    EXPECT_TRUE(back.dives[1].notes.contains("Hint - ascend <slowly>"));
    // The second dive must point at the EANx 32 mix, not at the default one.
    EXPECT_EQ(back.dives[1].mixRef, back.mixes[1].id);
}

// The from and to dates are compared as days, so the bounds are inclusive. A null QDate leaves
// that side unbounded.
TEST_F(UddfStore, DatesDiverIdAndRefusals) {
    const struct {
        const char* name;
        QDate from, to;
        int dives;
    } cases[] = {
        {"every dive", {}, {}, 3},
        {"one day, both ends inclusive", {2026, 7, 24}, {2026, 7, 24}, 2},
        {"from a later day", {2026, 7, 25}, {}, 1},
        {"up to a day before", {}, {2026, 7, 23}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Log log = BuildDiveLog(s.dm, {diver, {}, c.from, c.to});
        EXPECT_EQ(log.dives.size(), c.dives);
        QString messages;
        // Even the range with no dives must give a file that the schema accepts.
        EXPECT_TRUE(ValidateWithSchema(writeFile(s.folder.path(), "dates.uddf", WriteUddf(log)),
                                       "uddf-3.2.3.xsd", &messages))
            << messages.toStdString();
    }
    // No diver has this full name.
    EXPECT_THROW(BuildDiveLog(s.dm, {0, QStringLiteral("Nobody Here"), {}, {}}), DataError);
    // No diver has this id.
    EXPECT_THROW(BuildDiveLog(s.dm, {9999, {}, {}, {}}), DataError);
    s.insert(Divers(), {{"FirstName", kFirst}, {"LastName", kLast}, {"FullName", kFirst + " " + kLast}});
    EXPECT_THROW(BuildDiveLog(s.dm, {0, kFirst + " " + kLast, {}, {}}), DataError); // two of that name
}

// Traced from the cases: the prefix is kept, and each space, '&' and quote turns into '_', so '7 &
// "x"' gives '7____x_'. That result gets a leading '_' because it starts with a digit. 'Ölé' comes
// out as '_l_'.
TEST(UddfIds, EveryIdIsAnXmlName) {
    const struct {
        const char* prefix;
        QString key;
        const char* id;
    } cases[] = {
        {"mix_", QStringLiteral("32.5"), "mix_32.5"},
        {"site_", QStringLiteral("12"), "site_12"},
        {"", QStringLiteral("7 & \"x\""), "_7____x_"},
        {"", QStringLiteral("Ölé"), "_l_"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(XmlId(QString::fromLatin1(c.prefix), c.key), QString::fromLatin1(c.id));
    }
}

TEST(UddfUnits, DepthsInMetresTemperaturesInKelvin) {
    // 100 ft × 0.3048 gives 30.48 m. Metric depths pass through unchanged.
    EXPECT_DOUBLE_EQ(DepthMetres(100, "Imperial"), 30.48);
    EXPECT_DOUBLE_EQ(DepthMetres(18, "Metric"), 18);
    // 32 F is 0 °C, which is 273.15 K. The metric text is trimmed before parsing, so 25.5 °C gives
    // 298.65 K.
    EXPECT_NEAR(*TemperatureKelvin("32", "Imperial"), 273.15, 1e-9);
    EXPECT_NEAR(*TemperatureKelvin(" 25.5 ", "Metric"), 298.65, 1e-9);
    // Text that is not a number gives no temperature, rather than zero.
    EXPECT_FALSE(TemperatureKelvin("warm", "Metric"));
    EXPECT_FALSE(TemperatureKelvin("", "Imperial"));
}

TEST(UddfRead, RefusesWhatIsNotUddf) {
    // The root element is in a namespace other than UDDF.
    EXPECT_THROW(ReadUddf("<log xmlns=\"urn:other\"/>"), DataError);
    // The document is cut off and never closed, so it cannot be parsed.
    EXPECT_THROW(ReadUddf("<uddf xmlns=\"http://www.streit.cc/uddf/3.2/\"><generator>"), DataError);
}

// The demo register, as zelmarctl create-stores --demo makes it.
TEST(UddfDemo, DemoRegisterValidatesAndReadsBack) {
    TempAppFolder folder(true, true);
    TdtmRDP rdp;
    TdtmMain dm(rdp);
    AddCoreDatasets(dm);
    dm.ConnectStores(folder.paths(), folder.settings());
    // This demo register's diver is looked up by full name, with a zero id.
    const Log log = BuildDiveLog(dm, {0, QStringLiteral("John Smith"), {}, {}});
    ASSERT_FALSE(log.dives.isEmpty());
    const QByteArray doc = WriteUddf(log);
    QString messages;
    EXPECT_TRUE(ValidateWithSchema(writeFile(folder.path(), "demo.uddf", doc), "uddf-3.2.3.xsd", &messages))
        << messages.toStdString();
    const Log back = ReadUddf(doc);
    ASSERT_EQ(back.dives.size(), log.dives.size());
    for (int i = 0; i < log.dives.size(); ++i) {
        SCOPED_TRACE(i);
        // Only the fields that survive the round trip exactly, or to within 1e-3, are compared.
        EXPECT_EQ(back.dives[i].timeIn, log.dives[i].timeIn);
        EXPECT_NEAR(back.dives[i].greatestDepthM, log.dives[i].greatestDepthM, 1e-3);
        EXPECT_NEAR(back.dives[i].durationS, log.dives[i].durationS, 1e-3);
        EXPECT_EQ(back.dives[i].siteRef, log.dives[i].siteRef);
        EXPECT_EQ(back.dives[i].surfaceIntervalS, log.dives[i].surfaceIntervalS);
    }
}

} // namespace
