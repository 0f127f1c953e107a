// Creating both stores: every table with its columns, the views, and the initial rows.
#include "TestSupport.h"
#include "data/Connection.h"
#include "data/DataError.h"
#include "store/MainDataModule.h"
#include "store/MainSchema.h"
#include "tables/CrosstabViews.h"
#include "store/StoreFiles.h"
#include "store/RDPDataModule.h"
#include "store/TableStoreSchema.h"
#include "CoreAssembly.h"
#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QSqlRecord>
#include <gtest/gtest.h>
#include <functional>
#include "store/DeclaredNames.h"

namespace {

// The main store's tables as the system defines them, written out independently of
// MainSchema: "Name kind", kind one of key, int, tN (text of N), memo, yn, dt, real, money.
struct ExpectedTable {
    // The table's name as stored in the main store.
    const char* name;
    // This holds comma-and-space separated "Name kind" pairs in column order, in the notation
    // KindOf produces.
    const char* columns;
};
// There are 22 tables. The order of the tables does not matter, since each is found by name, but
// the order of the columns within each entry must match the schema.
const ExpectedTable kMainTables[] = {
    {"Divers", "AutoDiverId key, DiverNo t50, FirstName t50, LastName t50, FullName t100, Dives int, Address1 t50, "
               "Address2 t50, Address3 t50, Address4 t50, Country int, PostCodeZip t50, Tel t50, Mobile t50, Email t50, "
               "DiverLevelId int, Specialities int, DiverImage t255, Notes memo, EANxCert yn, Staff yn, Active yn, "
               "InsureCompany int, InsurePolNo t50, Measurement t1, Emergency memo, DiveOrg int, Verified yn, "
               "VerifiedBy t50, FlyArrive dt, FlyDepart dt, GroupLeader yn, AccreditationVerified yn, DOB dt, "
               "DiveTableOrgId int"},
    {"Holiday", "HolidayId key, DiverId int, HolidayName t100"},
    {"DiveSites", "DiveSiteId key, SiteName t50, Location t50, CountryId int, ResortTown t50, LocationImage1 t255, "
                  "LocationImage2 t255, SiteNotes memo, DepthM real, DepthF real, Drift yn, Deep yn, BoatEntry yn, "
                  "Wreck yn, Wall yn, Cave yn, ShoreEntry yn, EANx yn, Technical yn, Photo yn, GoogleEarthLinkFile t255, "
                  "OperatorId int, Latitude t50, Longitude t50, LinkFile t255, Rating int"},
    {"Equipment", "EquipmentId key, DiverId int, EquipmentName t50, WeightType t3, MaskHire yn, MaskMake int, "
                  "MaskCost money, MaskSize int, RegHire yn, RegMake int, RegCost money, FinsHire yn, FinsMake int, "
                  "FinsCost money, FinSize int, SnorkelHire yn, SnorkelMake int, SnorkelCost money, BCDHire yn, "
                  "BCDMake int, BCDCost money, BCDSize int, CylinderHire yn, CylinderSize t5, CylinderCost money, "
                  "CylinderMake int, EANx yn, Wetsuit yn, WetsuitHire yn, WetsuitMake int, WetsuitSize int, "
                  "WetsuitCost money, WetsuitType int, DrySuit yn, DrySuitMake int, DrySuitHire yn, DrySuitSize int, "
                  "DrySuitCost money, DrySuitType int, HeavyUnderGarments yn, BodyWeight int, SaltWater yn, "
                  "WeightUsed t50, DiveComputerHire yn, DiveComputerMake int, DiveComputerCost money, "
                  "DiveComputerDesc t50, Notes memo, AdditionalCosts money, Currency t50, HireMask t50, HireReg t50, "
                  "HireFins t50, HireSnorkel t50, HireBCD t50, HireCylinder t50, HireWetsuit t50, HireDrysuit t50, "
                  "HireComputer t50"},
    {"EPlan", "PlanId key, DiverId int, TimeIn dt, TimeOut dt, DiveSiteId int, Measure t50, EANx t50, "
              "SurfaceIntHours int, SurfaceIntMins int, StartPG t50, Depth int, BottomTime int, PressureGroup t50, "
              "SafetyStopMins int, Comments memo, GroupLeader int, EquipmentName int, IgnoreRDP yn, Buddy int, "
              "Course int, Course2 int, Boat int, AirTemp t10, WaterTemp t10, Visibility t50, DiveNumber int, "
              "Logged yn, VidLink t255, CompLink t255, RNT t50, O2PP t50, MaxBT t50, OTU t50, HolidayId int, "
              "OperatorId int, OrganisationId int, Ascent int, Descent int, SeqNo int, LastPlanId int, "
              "DiveTableOrgId int, LastDiveTableOrgId int, Incident memo"},
    {"ePlanPhotos", "DivePhotoId key, PlanId int, Path t255, Description t255"},
    {"Warnings", "PlanId int, WarningText t50"},
    {"Photos", "PhotoId key, Path t255"},
    {"EmergencyInfo", "EmergencyInfo memo, EmergencyTel1 t255, EmergencyTel2 t255, EmergencyTel3 t255"},
    {"DiveOperators", "OperatorId key, CompanyName t50, Address1 t50, Address2 t50, Address3 t50, Address4 t50, "
                      "Country int, PostcodeZip t50, Tel t50, Fax t50, Email t50, Website t50, Notes memo, Rating int"},
    {"DiveOrg", "OrganisationId key, Organisation t50, Fullname t255, Rating int, Address1 t50, Address2 t50, "
                "Address3 t50, Address4 t50, Country int, PostcodeZip t50, Tel t50, Fax t50, Email t50, Website t50"},
    {"DiverLevel", "DiverLevelId key, DiverLevelDesc t50, DiveOrg int"},
    {"Courses", "CourseId key, CourseDesc t255, OrganisationId int"},
    {"Boats", "BoatId key, Description t50, Captain t255, SafetyList t255, BoatPhoto t255, Registration t255"},
    {"Insurance", "InsureNo key, InsureCo t100, ContactNo t50, Address1 t50, Address2 t50, Address3 t50, Address4 t50, "
                  "Country int, PostcodeZip t50, Tel t50, Fax t50, Email t50, Website t50"},
    {"Countries", "CountryId key, Country t255"},
    {"Makes", "MakeId key, Type t50, MakeDesc t50"},
    {"Sizes", "SizeId key, Size t50, SizeDescription t255"},
    {"WetSuitTypes", "WetSuitTypeId key, WetSuitType t50, Message t255, WetSuitPerc int, WetSuitAdditional int"},
    {"DrySuitTypes", "DrySuitTypeId key, DrySuitType t50, Message t255, DrySuitPerc int, DrySuitAdditional int"},
    {"Measurement", "Single t1, Measurement t10, Letter t1"},
    {"Versions", "Desc t50, Version t50"},
};

// This gives the notation of kMainTables for a column; for example, Text of size 50 becomes "t50".
// An unlisted enum value yields "?", which fails the comparison.
QString KindOf(const ColumnDef& c)
{
    switch (c.type) {
    case ColumnType::Key: return "key";
    case ColumnType::Int: return "int";
    case ColumnType::Text: return QString("t%1").arg(c.size);
    case ColumnType::Memo: return "memo";
    case ColumnType::Bool: return "yn";
    case ColumnType::DateTime: return "dt";
    case ColumnType::Real: return "real";
    case ColumnType::Money: return "money";
    }
    return "?";
}

// Runs a query on a store file and returns its rows, each as the values joined by "|".
QStringList Rows(const QString& storePath, const QString& sql)
{
    QStringList out;
    // WithStore hands the callback a connection to this file.
    StoreFiles::WithStore(storePath, [&](Connection& c) {
        QSqlQuery q(c.database());
        // A failed query throws DataError, so the test fails naming the SQL rather than quietly
        // seeing no rows.
        if (!q.exec(sql))
            throw DataError("query failed: " + sql);
        while (q.next()) {
            QStringList values;
            // record().count() is the number of result columns. A NULL value reads as an empty
            // string, so a row of a, NULL and c becomes "a||c".
            for (int i = 0; i < q.record().count(); ++i)
                values << q.value(i).toString();
            out << values.join('|');
        }
    });
    return out;
}

int Count(const QString& storePath, const QString& sql)
{
    const QStringList r = Rows(storePath, sql);
    // This returns -1 when there are no rows, so a missing result cannot pass as a count of 0; a
    // row "22" becomes 22.
    return r.isEmpty() ? -1 : r.first().toInt();
}

QByteArray Digest(const QString& path)
{
    QFile f(path);
    // An unreadable file yields an empty digest.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

TEST(StoreCreationTest, MainSchemaHasEveryTableWithItsColumnsAndKinds)
{
    const QList<const TableDef*> declared = MainSchema::AllTables();
    // Equal counts together with finding every expected name mean that no table is missing or
    // extra.
    ASSERT_EQ(declared.size(), int(std::size(kMainTables)));
    for (const ExpectedTable& e : kMainTables) {
        SCOPED_TRACE(e.name);
        const TableDef* t = nullptr;
        // If two tables shared a name, the later one would win.
        for (const TableDef* d : declared)
            if (d->name == QLatin1String(e.name))
                t = d;
        ASSERT_NE(t, nullptr);
        QStringList actual;
        for (const ColumnDef& c : t->columns)
            actual << c.name + ' ' + KindOf(c);
        // Comparing joined strings makes a failure print both column lists in full.
        EXPECT_EQ(actual.join(", ").toStdString(), std::string(e.columns));
    }
}

TEST(StoreCreationTest, BothStoresHoldEveryDeclaredTableViewAndColumn)
{
    TempAppFolder folder;
    struct Store {
        QString path;
        QList<const TableDef*> tables;
        QStringList statements;
    };
    // The table store's statements include the crosstab views, so the view count below covers them
    // too.
    const Store stores[] = {{folder.paths().mainStorePath(), MainSchema::AllTables(), MainSchema::CreateStatements()},
                            {folder.paths().tableStorePath(), TableStoreSchema::AllTables(), TableStoreSchema::CreateStatements() + CrosstabViewStatements()}};
    for (const Store& s : stores) {
        SCOPED_TRACE(s.path.toStdString());
        for (const TableDef* t : s.tables) {
            SCOPED_TRACE(t->name.toStdString());
            const QStringList info = Rows(s.path, QString("PRAGMA table_info(\"%1\")").arg(t->name));
            ASSERT_EQ(info.size(), t->columns.size());
            for (int i = 0; i < info.size(); ++i) {
                const QStringList f = info.at(i).split('|'); // cid|name|type|notnull|default|pk
                EXPECT_EQ(f.at(1), t->columns.at(i).name);
                const bool key = t->columns.at(i).type == ColumnType::Key;
                // Key columns must be declared exactly INTEGER, because SQLite accepts
                // AUTOINCREMENT only on an INTEGER PRIMARY KEY. Every other column must carry the
                // type SqlTypeOf gives it.
                EXPECT_EQ(f.at(2), key ? QString("INTEGER") : SqlTypeOf(t->columns.at(i)));
                // The pk field is 1 for the key column and 0 for every other column.
                EXPECT_EQ(f.at(5), key ? QString("1") : QString("0"));
            }
            // Keys are never handed out twice, even after the highest row is deleted.
            const QString sql = Rows(s.path, QString("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = '%1'")
                                                 .arg(t->name)).value(0);
            // With AUTOINCREMENT, SQLite records the highest key in sqlite_sequence, so deleting
            // the top row does not free its key. Tables without a key column, such as Warnings or
            // Versions, must not use it.
            EXPECT_EQ(sql.contains("AUTOINCREMENT"), !t->keyColumn().isEmpty());
        }
        // Every view the schema declares exists.
        int views = 0;
        for (const QString& st : s.statements) {
            if (!st.startsWith("CREATE VIEW"))
                continue;
            ++views;
            // The view's name lies between the first two double quotes of its CREATE VIEW
            // statement.
            const QString name = st.section('"', 1, 1);
            EXPECT_EQ(Count(s.path, QString("SELECT COUNT(*) FROM sqlite_master WHERE type = 'view' AND name = '%1'").arg(name)), 1)
                << name.toStdString();
        }
        const int storedViews = Count(s.path, "SELECT COUNT(*) FROM sqlite_master WHERE type = 'view'");
        // Matching the total means the store holds no view beyond those declared.
        EXPECT_EQ(storedViews, views);
    }
    // The main store has exactly one view.
    EXPECT_EQ(Rows(folder.paths().mainStorePath(), "SELECT name FROM sqlite_master WHERE type = 'view'"),
              QStringList{"qryCalendar"});
}

TEST(StoreCreationTest, NamedInitialRowsOfTheMainStore)
{
    // This is a folder without demo rows, as the last loop of this test checks.
    TempAppFolder folder;
    const QString m = folder.paths().mainStorePath();
    // There is exactly one seeded operator, with key 1.
    EXPECT_EQ(Rows(m, "SELECT \"OperatorId\", \"CompanyName\" FROM \"DiveOperators\""),
              QStringList{"1| ZelmarSoftware Recommended"});
    // All seeded sites belong to operator 1, and there are at least three of them.
    EXPECT_GE(Count(m, "SELECT COUNT(*) FROM \"DiveSites\" WHERE \"OperatorId\" = 1"), 3);
    EXPECT_EQ(Count(m, "SELECT COUNT(*) FROM \"DiveSites\" WHERE \"OperatorId\" <> 1"), 0);
    // Ordering DESC puts M before I.
    EXPECT_EQ(Rows(m, "SELECT \"Single\", \"Measurement\", \"Letter\" FROM \"Measurement\" ORDER BY \"Single\" DESC"),
              (QStringList{"M|Metric|M", "I|Imperial|F"}));
    EXPECT_EQ(Rows(m, "SELECT \"Desc\" FROM \"Versions\" ORDER BY \"Desc\""), (QStringList{"Data", "Sites", "Upgrade"}));
    // Every version row carries a value.
    EXPECT_EQ(Count(m, "SELECT COUNT(*) FROM \"Versions\" WHERE \"Version\" IS NULL OR \"Version\" = ''"), 0);
    EXPECT_EQ(Count(m, "SELECT COUNT(*) FROM \"EmergencyInfo\""), 1);
    EXPECT_EQ(Count(m, "SELECT COUNT(*) FROM \"EmergencyInfo\" WHERE \"EmergencyInfo\" LIKE '%oxygen%'"), 1);
    EXPECT_GE(Count(m, "SELECT COUNT(*) FROM \"Countries\""), 190);
    // The inner query groups by name and keeps names that occur more than once, so 0 means no
    // country is listed twice.
    EXPECT_EQ(Count(m, "SELECT COUNT(*) FROM (SELECT \"Country\" FROM \"Countries\" GROUP BY \"Country\" HAVING COUNT(*) > 1) d"), 0);
    // The equipment screen reads exactly these nine types; each has makes to choose from.
    EXPECT_EQ(Rows(m, "SELECT \"Type\" FROM \"Makes\" GROUP BY \"Type\" ORDER BY \"Type\""),
              (QStringList{"BCD", "Computer", "Cylinder", "Drysuit", "Fins", "Mask", "Regulator", "Snorkel", "Wetsuit"}));
    // Starting lists besides.
    for (const char* table : {"DiveOrg", "DiverLevel", "Courses", "Sizes", "WetSuitTypes", "DrySuitTypes", "Insurance", "Boats"})
        EXPECT_GT(Count(m, QString("SELECT COUNT(*) FROM \"%1\"").arg(table)), 0) << table;
    // Every wetsuit type must carry both its percentage and its additional value; the next line
    // requires the same of drysuit types.
    EXPECT_EQ(Count(m, "SELECT COUNT(*) FROM \"WetSuitTypes\" WHERE \"WetSuitPerc\" IS NULL OR \"WetSuitAdditional\" IS NULL"), 0);
    EXPECT_EQ(Count(m, "SELECT COUNT(*) FROM \"DrySuitTypes\" WHERE \"DrySuitPerc\" IS NULL OR \"DrySuitAdditional\" IS NULL"), 0);
    // No demo register without --demo.
    for (const char* table : {"Divers", "Equipment", "Holiday", "EPlan", "Warnings", "ePlanPhotos", "Photos"})
        EXPECT_EQ(Count(m, QString("SELECT COUNT(*) FROM \"%1\"").arg(table)), 0) << table;
}

// Every reference of the seed rows points at an existing row of the right kind, so the lists
// of the screens show names and not gaps.
TEST(StoreCreationTest, SeedReferencesResolve)
{
    // The stores hold demo divers, holidays and equipment, so the references from those rows are
    // exercised too.
    TempAppFolder folder(true, true);
    const QString m = folder.paths().mainStorePath();
    struct Ref {
        const char* what;
        const char* sql; // counts the rows whose reference is set but points nowhere
    };
    // Each query counts the rows its LEFT JOIN could not match. Where the reference itself is not
    // checked for NULL, a NULL counts as unresolved, so a diver with no country fails "diver
    // country".
    const Ref refs[] = {
        {"level organisation", "SELECT COUNT(*) FROM \"DiverLevel\" L LEFT JOIN \"DiveOrg\" O ON O.\"OrganisationId\" = L.\"DiveOrg\" WHERE O.\"OrganisationId\" IS NULL"},
        {"course organisation", "SELECT COUNT(*) FROM \"Courses\" C LEFT JOIN \"DiveOrg\" O ON O.\"OrganisationId\" = C.\"OrganisationId\" WHERE O.\"OrganisationId\" IS NULL"},
        {"site operator", "SELECT COUNT(*) FROM \"DiveSites\" S LEFT JOIN \"DiveOperators\" O ON O.\"OperatorId\" = S.\"OperatorId\" WHERE O.\"OperatorId\" IS NULL"},
        {"site country", "SELECT COUNT(*) FROM \"DiveSites\" S LEFT JOIN \"Countries\" C ON C.\"CountryId\" = S.\"CountryId\" WHERE C.\"CountryId\" IS NULL"},
        {"operator country", "SELECT COUNT(*) FROM \"DiveOperators\" O LEFT JOIN \"Countries\" C ON C.\"CountryId\" = O.\"Country\" WHERE O.\"Country\" IS NOT NULL AND C.\"CountryId\" IS NULL"},
        {"diver country", "SELECT COUNT(*) FROM \"Divers\" D LEFT JOIN \"Countries\" C ON C.\"CountryId\" = D.\"Country\" WHERE C.\"CountryId\" IS NULL"},
        {"diver level of the diver's organisation", "SELECT COUNT(*) FROM \"Divers\" D LEFT JOIN \"DiverLevel\" L ON L.\"DiverLevelId\" = D.\"DiverLevelId\" AND L.\"DiveOrg\" = D.\"DiveOrg\" WHERE L.\"DiverLevelId\" IS NULL"},
        {"diver insurer", "SELECT COUNT(*) FROM \"Divers\" D LEFT JOIN \"Insurance\" I ON I.\"InsureNo\" = D.\"InsureCompany\" WHERE I.\"InsureNo\" IS NULL"},
        {"diver measurement", "SELECT COUNT(*) FROM \"Divers\" D LEFT JOIN \"Measurement\" M ON M.\"Single\" = D.\"Measurement\" WHERE M.\"Single\" IS NULL"},
        {"verifying staff member", "SELECT COUNT(*) FROM \"Divers\" D LEFT JOIN \"Divers\" V ON CAST(V.\"AutoDiverId\" AS VARCHAR(50)) = D.\"VerifiedBy\" AND V.\"Staff\" = 1 WHERE D.\"VerifiedBy\" IS NOT NULL AND V.\"AutoDiverId\" IS NULL"},
        {"holiday diver", "SELECT COUNT(*) FROM \"Holiday\" H LEFT JOIN \"Divers\" D ON D.\"AutoDiverId\" = H.\"DiverId\" WHERE D.\"AutoDiverId\" IS NULL"},
        {"equipment diver", "SELECT COUNT(*) FROM \"Equipment\" E LEFT JOIN \"Divers\" D ON D.\"AutoDiverId\" = E.\"DiverId\" WHERE D.\"AutoDiverId\" IS NULL"},
        {"wetsuit type", "SELECT COUNT(*) FROM \"Equipment\" E LEFT JOIN \"WetSuitTypes\" W ON W.\"WetSuitTypeId\" = E.\"WetsuitType\" WHERE E.\"Wetsuit\" = 1 AND W.\"WetSuitTypeId\" IS NULL"},
        {"drysuit type", "SELECT COUNT(*) FROM \"Equipment\" E LEFT JOIN \"DrySuitTypes\" W ON W.\"DrySuitTypeId\" = E.\"DrySuitType\" WHERE E.\"DrySuit\" = 1 AND W.\"DrySuitTypeId\" IS NULL"},
    };
    // The label of each reference is printed with its count when that count is not zero.
    for (const Ref& r : refs)
        EXPECT_EQ(Count(m, r.sql), 0) << r.what;
    // Each make of a set is a make of its own type, each size a size.
    const std::pair<const char*, const char*> makes[] = {
        {"MaskMake", "Mask"}, {"RegMake", "Regulator"}, {"FinsMake", "Fins"}, {"SnorkelMake", "Snorkel"},
        {"BCDMake", "BCD"}, {"CylinderMake", "Cylinder"}, {"WetsuitMake", "Wetsuit"}, {"DrySuitMake", "Drysuit"},
        {"DiveComputerMake", "Computer"}};
    // arg(column, type) fills both %1 places and %2. The make must exist and be of the named type,
    // so a Fins make stored in MaskMake is counted.
    for (const auto& [column, type] : makes)
        EXPECT_EQ(Count(m, QString("SELECT COUNT(*) FROM \"Equipment\" E LEFT JOIN \"Makes\" K ON K.\"MakeId\" = E.\"%1\" AND K.\"Type\" = '%2'"
                                   " WHERE E.\"%1\" IS NOT NULL AND K.\"MakeId\" IS NULL").arg(column, type)), 0) << column;
    // Sizes have no type, so a size only needs to exist.
    for (const char* column : {"MaskSize", "FinSize", "BCDSize", "WetsuitSize", "DrySuitSize"})
        EXPECT_EQ(Count(m, QString("SELECT COUNT(*) FROM \"Equipment\" E LEFT JOIN \"Sizes\" Z ON Z.\"SizeId\" = E.\"%1\""
                                   " WHERE E.\"%1\" IS NOT NULL AND Z.\"SizeId\" IS NULL").arg(column)), 0) << column;
    // FullName must be the first name, a space and the last name. Because SQLite's || yields NULL
    // when either part is NULL, such rows are not counted.
    EXPECT_EQ(Count(m, "SELECT COUNT(*) FROM \"Divers\" WHERE \"FullName\" <> \"FirstName\" || ' ' || \"LastName\""), 0);
}

TEST(StoreCreationTest, DemoRegisterShowsEveryKindOfDiver)
{
    TempAppFolder folder(true, true);
    const QString m = folder.paths().mainStorePath();
    struct Kind {
        const char* what;
        const char* where;
    };
    // Each kind must have at least one demo diver. Staff members who are not group leaders and
    // group leaders are required separately.
    const Kind kinds[] = {{"active customer", "\"Active\" = 1 AND \"Staff\" = 0"},
                          {"inactive diver", "\"Active\" = 0"},
                          {"staff member", "\"Staff\" = 1"},
                          {"staff member who is no group leader", "\"Staff\" = 1 AND \"GroupLeader\" = 0"},
                          {"group leader", "\"GroupLeader\" = 1"},
                          {"metric diver", "\"Measurement\" = 'M'"},
                          {"imperial diver", "\"Measurement\" = 'I'"},
                          {"diver with a holiday", "\"AutoDiverId\" IN (SELECT \"DiverId\" FROM \"Holiday\")"},
                          {"diver with an equipment set", "\"AutoDiverId\" IN (SELECT \"DiverId\" FROM \"Equipment\")"}};
    for (const Kind& k : kinds)
        EXPECT_GT(Count(m, QString("SELECT COUNT(*) FROM \"Divers\" WHERE %1").arg(k.where)), 0) << k.what;
    // Every diver must use DiveTableOrgId 1, and a NULL counts as a failure.
    EXPECT_EQ(Count(m, "SELECT COUNT(*) FROM \"Divers\" WHERE \"DiveTableOrgId\" IS NULL OR \"DiveTableOrgId\" <> 1"), 0);
    // This requires at least one operator other than 1 that owns a site.
    EXPECT_GT(Count(m, "SELECT COUNT(*) FROM \"DiveOperators\" O WHERE O.\"OperatorId\" <> 1"
                       " AND EXISTS (SELECT 1 FROM \"DiveSites\" S WHERE S.\"OperatorId\" = O.\"OperatorId\")"), 0);
    EXPECT_GT(Count(m, "SELECT COUNT(*) FROM \"Boats\" WHERE \"Captain\" IS NOT NULL"), 0);
}

TEST(StoreCreationTest, SecondCreationRefusesAndChangesNothing)
{
    TempAppFolder folder;
    // Both files are fingerprinted by content digest and modification time before the second
    // creation attempt.
    const QString files[] = {folder.paths().mainStorePath(), folder.paths().tableStorePath()};
    QList<QByteArray> before;
    QList<QDateTime> times;
    for (const QString& f : files) {
        before << Digest(f);
        times << QFileInfo(f).lastModified();
    }
    // The second creation must throw DataError saying the store exists already. FAIL() ends the
    // test if nothing is thrown.
    try {
        CreateStores(folder.paths(), true);
        FAIL() << "a second creation must be refused";
    } catch (const DataError& e) {
        EXPECT_TRUE(e.message().contains("exists already")) << e.message().toStdString();
    }
    // An unchanged digest and modification time show that the file was not even rewritten with the
    // same bytes.
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(Digest(files[i]), before.at(i));
        EXPECT_EQ(QFileInfo(files[i]).lastModified(), times.at(i));
    }
    // The main store still holds no divers, so the refused call seeded nothing into it.
    EXPECT_EQ(Count(files[0], "SELECT COUNT(*) FROM \"Divers\""), 0);
}

TEST(StoreCreationTest, EitherExistingStoreIsEnoughToRefuse)
{
    // The check runs twice: once with only the main file present, once with only the table file
    // present.
    for (const bool mainExists : {true, false}) {
        SCOPED_TRACE(mainExists ? "main store exists" : "table store exists");
        TempAppFolder folder(false);
        const QString present = mainExists ? folder.paths().mainStorePath() : folder.paths().tableStorePath();
        const QString absent = mainExists ? folder.paths().tableStorePath() : folder.paths().mainStorePath();
        {
            // The inner block closes the file, so its bytes are on disk before CreateStores looks
            // at them.
            QFile f(present);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("keep me");
        }
        EXPECT_THROW(CreateStores(folder.paths(), false), DataError);
        // The refusal comes before anything is written, so the missing store is not created
        // either.
        EXPECT_FALSE(QFileInfo::exists(absent));
        QFile f(present);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        // The placeholder bytes are intact, so the present file was neither truncated nor
        // overwritten.
        EXPECT_EQ(f.readAll(), QByteArray("keep me"));
    }
}

// A reused plan key would hand a deleted plan's photos and warnings to a new plan: the key
// counter survives deletes and new sessions alike.
TEST(StoreCreationTest, DeletedPlanKeyIsNeverHandedOutAgain)
{
    TempAppFolder folder(true, true);
    // Each session builds new modules and its own connection and closes the main store at the end.
    // The second session therefore reads the key counter from the file, not from the first
    // session's memory.
    auto session = [&](const std::function<void(Dataset&)>& work) {
        TdtmRDP rdp;
        TdtmMain dm(rdp);
        AddCoreDatasets(dm);
        dm.ConnectStores(folder.paths(), folder.settings());
        Dataset& q = OpenUnloggedPlans(dm, 6); // the demo diver without plans
        work(q);
        dm.dbDatabase().close();
    };
    // The lambda posts an unlogged plan for diver 6 and returns the key the store assigned.
    auto append = [](Dataset& q, const QString& timeIn) {
        q.append();
        q.setValue(Fld::DiverId, 6);
        q.setValue(Fld::TimeIn, timeIn);
        q.setValue(Fld::Logged, false);
        q.post();
        return q.asInteger(Fld::PlanId);
    };
    int deleted = 0;
    session([&](Dataset& q) {
        append(q, "2026-03-01 09:00:00");
        deleted = append(q, "2026-03-02 09:00:00");
        ASSERT_GT(deleted, 0);
        // Reopening reloads the plans from the store in the query's own order.
        q.close();
        q.open();
        q.first(); // newest first: the plan just added
        ASSERT_EQ(q.asInteger(Fld::PlanId), deleted);
        // This deletes the plan with the highest key given out so far.
        q.remove();
    });
    session([&](Dataset& q) {
        // Only the first plan from the earlier session is left.
        EXPECT_EQ(q.recordCount(), 1);
        // If the plans got 11 and 12 and 12 was deleted, the new plan must get at least 13, never
        // 12.
        EXPECT_GT(append(q, "2026-03-03 09:00:00"), deleted);
    });
}

// Seeded rows carry their keys; rows added later get keys above them.
TEST(StoreCreationTest, NewRowsGetKeysAboveTheSeededOnes)
{
    TempAppFolder folder(true, true);
    TdtmRDP rdp;
    TdtmMain dm(rdp);
    AddCoreDatasets(dm);
    dm.ConnectStores(folder.paths(), folder.settings());
    const QString m = folder.paths().mainStorePath();
    // Count opens its own connection on the file while dm is connected, reading the seeded
    // maximum.
    const int seededSite = Count(m, "SELECT MAX(\"DiveSiteId\") FROM \"DiveSites\"");
    const int seededDiver = Count(m, "SELECT MAX(\"AutoDiverId\") FROM \"Divers\"");
    ASSERT_GT(seededDiver, 0);
    Dataset& sites = dm.ds(Qry::qryDiveSites);
    // Using operator 2 as both the parameter and the value makes the new site a row of this list.
    sites.setParam(Prm::OperatorId, 2);
    sites.open();
    sites.append();
    sites.setValue(Fld::SiteName, "New Reef");
    sites.setValue(Fld::OperatorId, 2);
    sites.post();
    EXPECT_GT(sites.asInteger(Fld::DiveSiteId), seededSite);
    Dataset& divers = dm.ds(Qry::qryDivers);
    divers.setParam(Prm::ActiveDiver, true);
    divers.setParam(Prm::ShowStaff, false);
    divers.setParam(Prm::Filter, "");
    divers.open();
    // This is the row count before the new diver, to be compared after reopening.
    const int before = divers.recordCount();
    divers.append();
    divers.setValue(Fld::FirstName, "Nina");
    divers.setValue(Fld::LastName, "New");
    divers.setValue(Fld::FullName, "Nina New");
    divers.setValue(Fld::Active, true);
    divers.setValue(Fld::Staff, false);
    divers.post();
    EXPECT_GT(divers.asInteger(Fld::AutoDiverId), seededDiver);
    divers.close();
    divers.open();
    // After reopening, the count grows by one, showing that the new diver was stored and passes
    // the query's active, non-staff filter.
    EXPECT_EQ(divers.recordCount(), before + 1);
}

} // namespace
