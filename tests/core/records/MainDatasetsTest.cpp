// The diver, site, equipment and calendar datasets of the main data module.
#include "TestSupport.h"
#include "data/DataError.h"
#include "store/MainDataModule.h"
#include "store/RDPDataModule.h"
#include "CoreAssembly.h"
#include "records/RecordDatasets.h"
#include "schedule/ScheduleDatasets.h"
#include <gtest/gtest.h>
#include "store/DeclaredNames.h"

namespace {

// One seeded diver; a null last name means LastName stays unset and FullName is the first name
// alone, while the three flags feed the active, staff and leader filters tested below.
struct DiverRow {
    const char* first;
    const char* last; // nullptr: no last name
    bool active;
    bool staff;
    bool leader;
};

// Names chosen so that first-name and last-name order differ.
const DiverRow kDivers[] = {
    {"Zoe", "Smith", true, false, false},   {"Adam", "Cosmo", true, false, true},  {"Mia", "Jones", true, true, true},
    {"Bob", "Arnold", true, true, false},   {"Carl", "Smithers", false, false, false},
    {"Dora", "Brown", false, true, true},   {"Eve", nullptr, true, false, false},
};

// Each test gets a fresh temporary folder and a main module built on the RDP module; the
// constructor registers the core dataset definitions before SetUp connects the stores.
struct MainDatasetsFixture : ::testing::Test {
    TempAppFolder folder;
    TdtmRDP rdp;
    TdtmMain dm{rdp};
    MainDatasetsFixture() { AddCoreDatasets(dm); }
    // Filled by SetUp with the key the store assigned to each seeded diver; first names in kDivers
    // are unique, so no entry is overwritten.
    QHash<QString, int> ids; // first name -> key

    void SetUp() override
    {
        // Stores must be connected before any dataset can be opened.
        dm.ConnectStores(folder.paths(), folder.settings());
        // The parameters here only need to let qryDivers open; the rows appended through it are
        // stored whatever their flags, as the later cases find inactive and staff divers too.
        Dataset& q = open("qryDivers", {{"ActiveDiver", true}, {"ShowStaff", false}, {"Filter", ""}});
        for (const DiverRow& d : kDivers) {
            q.append();
            q.setValue(Fld::FirstName, d.first);
            if (d.last) {
                q.setValue(Fld::LastName, d.last);
                q.setValue(Fld::FullName, QString("%1 %2").arg(d.first, d.last));
            } else {
                q.setValue(Fld::FullName, d.first);
            }
            q.setValue(Fld::Active, d.active);
            q.setValue(Fld::Staff, d.staff);
            q.setValue(Fld::GroupLeader, d.leader);
            q.post();
            // The key is read right after post, so the store has filled AutoDiverId by then.
            ids.insert(d.first, q.asInteger(Fld::AutoDiverId));
        }
        q.close();
    }

    Dataset& open(const QString& name, const QVariantMap& params = {})
    {
        Dataset& q = dm.ds(DatasetKey(name));
        q.close();
        for (auto it = params.begin(); it != params.end(); ++it)
            q.setParam(ParamKey(it.key()), it.value());
        q.open();
        return q;
    }

    // Walks from first to eof, so the cursor is left past the last row; callers call first() again
    // before reading a single row.
    static QStringList column(Dataset& q, const QString& field)
    {
        QStringList out;
        for (q.first(); !q.eof(); q.next())
            out << q.asString(FieldKey(field));
        return out;
    }
};

// qryDivers matches the active and staff flags exactly, keeps only divers with a last name,
// filters on a case-insensitive substring of it and orders by it; e.g. "sm" on active customers
// finds Smith and Cosmo, while Smithers is inactive and Jones is staff.
TEST_F(MainDatasetsFixture, DiversByActiveStaffAndLastNameFilter)
{
    struct Case {
        bool active;
        bool staff;
        const char* filter;
        QStringList lastNames; // in list order
    };
    const Case cases[] = {
        {true, false, "", {"Cosmo", "Smith"}},           // active customers only; no last name, no row
        {true, true, "", {"Arnold", "Jones"}},           // active staff only
        {false, false, "", {"Smithers"}},                // inactive customers
        {false, true, "", {"Brown"}},                    // inactive staff
        {true, false, "sm", {"Cosmo", "Smith"}},         // "contains", whatever the case
        {false, false, "SM", {"Smithers"}},
        {true, false, "jones", {}},                      // Jones is staff
        {true, true, "rno", {"Arnold"}},
        {true, false, "x", {}},
    };
    for (const Case& c : cases) {
        // Labels each failure with the case that produced it.
        SCOPED_TRACE(QString("active %1 staff %2 filter '%3'").arg(c.active).arg(c.staff).arg(c.filter).toStdString());
        Dataset& q = open("qryDivers", {{"ActiveDiver", c.active}, {"ShowStaff", c.staff}, {"Filter", c.filter}});
        EXPECT_EQ(column(q, "LastName"), c.lastNames);
    }
}

TEST_F(MainDatasetsFixture, DiversListIsEditable)
{
    // Only Zoe Smith survives: Smithers also contains "smith" but is inactive.
    Dataset& q = open("qryDivers", {{"ActiveDiver", true}, {"ShowStaff", false}, {"Filter", "smith"}});
    ASSERT_EQ(q.recordCount(), 1);
    EXPECT_EQ(q.fields().size(), 35);
    q.edit();
    q.setValue(Fld::Measurement, "I");
    q.setValue(Fld::FlyDepart, "2026-05-01 18:30:00");
    q.post();
    // Closing and reopening proves the edit reached the store, not just the open rows.
    q.close();
    q.open();
    EXPECT_EQ(q.asString(Fld::Measurement), "I");
    EXPECT_EQ(q.asDateTime(Fld::FlyDepart).toString("yyyy-MM-dd HH:mm"), "2026-05-01 18:30");
    // Fields not touched by the edit keep their seeded values.
    EXPECT_FALSE(q.asBoolean(Fld::Staff));
}

// Each list has its own field and order: qryDiverList by first name, qryVerifyDiver only staff,
// qryLeaders every leader by last name (Brown, Cosmo, Jones) whatever the active flag, and
// qryBuddy leaves out the named diver; every list carries AutoDiverId.
TEST_F(MainDatasetsFixture, NameListsAndTheirOrders)
{
    struct Case {
        const char* dataset;
        QVariantMap params;
        const char* field;
        QStringList names;
    };
    const Case cases[] = {
        // The only list ordered by first name.
        {"qryDiverList", {{"ActiveDiver", true}}, "DiverName", {"Adam Cosmo", "Bob Arnold", "Eve", "Mia Jones", "Zoe Smith"}},
        {"qryDiverList", {{"ActiveDiver", false}}, "DiverName", {"Carl Smithers", "Dora Brown"}},
        {"qryVerifyDiver", {{"ActiveDiver", true}}, "VerifyDiver", {"Bob Arnold", "Mia Jones"}},
        {"qryVerifyDiver", {{"ActiveDiver", false}}, "VerifyDiver", {"Dora Brown"}},
        // Leaders, active or not.
        {"qryLeaders", {}, "DiverName", {"Dora Brown", "Adam Cosmo", "Mia Jones"}},
        // Everyone active but the diver of the plan; a diver without last name sorts first.
        {"qryBuddy", {{"ActiveDiver", true}, {"DiverName", "Zoe Smith"}}, "DiverName", {"Eve", "Bob Arnold", "Adam Cosmo", "Mia Jones"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dataset);
        Dataset& q = open(c.dataset, c.params);
        EXPECT_EQ(column(q, c.field), c.names);
        EXPECT_TRUE(q.hasField(Fld::AutoDiverId));
    }
}

TEST_F(MainDatasetsFixture, DiverIdByFullName)
{
    // Looks the diver up by the exact FullName stored in SetUp.
    Dataset& q = open("qryGetDiverId", {{"DiverName", "Mia Jones"}});
    ASSERT_EQ(q.recordCount(), 1);
    EXPECT_EQ(q.asInteger(Fld::AutoDiverId), ids.value("Mia"));
    // The returned reference is discarded since q is the same object and sees the new result.
    open("qryGetDiverId", {{"DiverName", "mia jones"}});
    EXPECT_TRUE(q.eof()); // names are matched exactly
}

// Holidays are filtered by DiverId; each post assigns a positive HolidayId, and a 101-character
// name is refused at post with DataError.
TEST_F(MainDatasetsFixture, HolidaysOfOneDiverAreEditable)
{
    Dataset& q = open("qryHoliday", {{"DiverId", ids.value("Zoe")}});
    EXPECT_TRUE(q.eof());
    for (const char* name : {"Easter", "Summer"}) {
        q.append();
        q.setValue(Fld::DiverId, ids.value("Zoe"));
        q.setValue(Fld::HolidayName, name);
        q.post();
        EXPECT_GT(q.asInteger(Fld::HolidayId), 0);
    }
    // Adam has no holidays, so the two rows belong to Zoe alone.
    open("qryHoliday", {{"DiverId", ids.value("Adam")}});
    EXPECT_EQ(q.recordCount(), 0);
    open("qryHoliday", {{"DiverId", ids.value("Zoe")}});
    EXPECT_EQ(q.recordCount(), 2);
    q.first();
    q.edit();
    q.setValue(Fld::HolidayName, QString(101, 'x'));
    // The length check happens at post, not at setValue.
    EXPECT_THROW(q.post(), DataError);
}

// Operator 1's sites come from the store's initial rows and arrive sorted by name; operator 9
// starts empty and gets two sites added in reverse alphabetical order, so their listing proves the
// sort.
TEST_F(MainDatasetsFixture, SitesOfAnOperatorByName)
{
    Dataset& sites = open("qryDiveSites", {{"OperatorId", 1}});
    const QStringList recommended = column(sites, "SiteName");
    ASSERT_GE(recommended.size(), 3);
    QStringList sorted = recommended;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(recommended, sorted);
    EXPECT_EQ(sites.fields().size(), 26);

    for (const char* name : {"Zebra Rock", "Anchor Bay"}) {
        // Reopened before each append so every insert starts from a freshly opened dataset.
        open("qryDiveSites", {{"OperatorId", 9}});
        sites.append();
        sites.setValue(Fld::SiteName, name);
        sites.setValue(Fld::OperatorId, 9);
        sites.setValue(Fld::DepthM, 18);
        sites.setValue(Fld::Wreck, true);
        sites.post();
    }
    open("qryDiveSites", {{"OperatorId", 9}});
    EXPECT_EQ(column(sites, "SiteName"), (QStringList{"Anchor Bay", "Zebra Rock"}));
    sites.first();
    // A whole-number depth reads back as a floating value of the same size.
    EXPECT_DOUBLE_EQ(sites.asFloat(Fld::DepthM), 18.0);
    EXPECT_TRUE(sites.asBoolean(Fld::Wreck));

    // qrySiteList is the narrow form of the same rows: four fields, same filter and order, as the
    // operator 1 comparison below shows.
    Dataset& list = open("qrySiteList", {{"OperatorId", 9}});
    EXPECT_EQ(column(list, "SiteName"), (QStringList{"Anchor Bay", "Zebra Rock"}));
    EXPECT_EQ(list.fields().size(), 4);
    open("qrySiteList", {{"OperatorId", 1}});
    EXPECT_EQ(column(list, "SiteName"), recommended);
}

// Costs go in as text and must read back with the same digits, e.g. "0.10" stays "0.10" rather
// than becoming 0.1; unset costs stay null, and only the filtered diver's sets are listed.
TEST_F(MainDatasetsFixture, EquipmentSetsKeepMoneyExact)
{
    Dataset& q = open("qryEquipment", {{"DiverId", ids.value("Zoe")}});
    EXPECT_EQ(q.fields().size(), 59);
    q.append();
    q.setValue(Fld::DiverId, ids.value("Zoe"));
    q.setValue(Fld::EquipmentName, "Warm water");
    q.setValue(Fld::MaskCost, "0.10");
    q.setValue(Fld::RegCost, "0.20");
    q.setValue(Fld::WeightType, "Kg");
    q.post();
    const int setId = q.asInteger(Fld::EquipmentId);
    q.append();
    q.setValue(Fld::DiverId, ids.value("Adam"));
    q.setValue(Fld::EquipmentName, "Someone else's");
    q.post();

    open("qryEquipment", {{"DiverId", ids.value("Zoe")}});
    ASSERT_EQ(q.recordCount(), 1);
    EXPECT_EQ(q.asInteger(Fld::EquipmentId), setId);
    EXPECT_EQ(q.value(Fld::MaskCost).toString(), "0.10");
    EXPECT_TRUE(q.value(Fld::FinsCost).isNull());
    q.edit();
    // Four characters; WeightType is refused above three at post.
    q.setValue(Fld::WeightType, "Lbs!");
    EXPECT_THROW(q.post(), DataError); // three characters at most
    // Discards the refused edit, leaving the dataset browsing again.
    q.cancel();

    Dataset& list = open("qryDiverEquipment", {{"DiverId", ids.value("Zoe")}});
    EXPECT_EQ(column(list, "EquipmentName"), QStringList{"Warm water"});
    EXPECT_EQ(list.asInteger(Fld::EquipmentId), setId);
}

TEST_F(MainDatasetsFixture, CalendarOfOneBoatByDiverName)
{
    // Boat 1 is "Shore Dive" and boat 2 "Pool Session" of the initial rows.
    auto addPlan = [&](const char* diver, int boat, bool logged, const QString& timeIn) {
        // Opening with this diver and logged flag first makes the appended plan fall inside the
        // dataset's filter.
        Dataset& p = open("qryEPlan", {{"DiverId", ids.value(diver)}, {"Logged", logged}});
        p.append();
        p.setValue(Fld::DiverId, ids.value(diver));
        p.setValue(Fld::Boat, boat);
        p.setValue(Fld::Logged, logged);
        p.setValue(Fld::TimeIn, timeIn);
        // left(11) keeps the date and its trailing space, e.g. "2026-06-01 09:00:00" gives
        // "2026-06-01 10:00:00".
        p.setValue(Fld::TimeOut, timeIn.left(11) + "10:00:00");
        p.post();
        // PlanId is read right after post, so the store has assigned it.
        return p.asInteger(Fld::PlanId);
    };
    const int zoe = addPlan("Zoe", 1, false, "2026-06-01 09:00:00");
    const int adam = addPlan("Adam", 1, true, "2026-06-01 09:15:00"); // logged dives stay on the calendar
    addPlan("Mia", 2, false, "2026-06-01 09:00:00");
    addPlan("Bob", 0, false, "2026-06-01 09:00:00"); // no such boat

    // Only boat 1's plans, logged or not, are listed; Adam comes before Zoe although his time in
    // is later, so the order follows the diver's name, not the time.
    Dataset& cal = open("qryCalendar", {{"BoatName", "Shore Dive"}});
    ASSERT_EQ(cal.recordCount(), 2);
    EXPECT_EQ(column(cal, "DiverName"), (QStringList{"Adam Cosmo", "Zoe Smith"}));
    cal.first();
    EXPECT_EQ(cal.asInteger(Fld::PlanId), adam);
    EXPECT_EQ(cal.asString(Fld::BoatName), "Shore Dive");
    EXPECT_EQ(cal.asDateTime(Fld::TimeIn).toString("yyyy-MM-dd HH:mm"), "2026-06-01 09:15");
    EXPECT_TRUE(cal.value(Fld::SiteName).isNull()); // no site: still listed
    cal.next();
    EXPECT_EQ(cal.asInteger(Fld::PlanId), zoe);
    for (const char* f : {"CourseDesc", "DiverLevelDesc", "DiverImage", "Captain", "TimeOut"})
        EXPECT_TRUE(cal.hasField(FieldKey(f))) << f;
    open("qryCalendar", {{"BoatName", "No Such Boat"}});
    EXPECT_TRUE(cal.eof());
}

// Every dataset of these groups opens on a fresh store with exactly its declared fields.
TEST_F(MainDatasetsFixture, EveryDatasetOpensWithItsDeclaredFields)
{
    // Gathers four groups of definitions; each dataset opens with one value per parameter type and
    // must expose exactly its declared fields, and the sorted names must equal the fifteen listed,
    // so adding or dropping a dataset in these groups needs this list changed.
    QList<DatasetDef> defs = MainDiverDatasets();
    defs << MainSiteDatasets() << MainEquipmentDatasets() << MainScheduleDatasets();
    QStringList names;
    for (const DatasetDef& def : defs) {
        SCOPED_TRACE(def.name.toStdString());
        names << def.name;
        Dataset& q = dm.ds(DatasetKey(def.name));
        q.close();
        for (const ParamDef& p : def.params)
            q.setParam(ParamKey(p.name), p.type == ParamType::Bool ? QVariant(true) : p.type == ParamType::Int ? QVariant(1) : QVariant(QString()));
        EXPECT_NO_THROW(q.open());
        EXPECT_EQ(q.fields().size(), def.fields.size());
        // A dataset with a base table must also declare its key field.
        if (!def.baseTable.isEmpty())
            EXPECT_FALSE(def.keyField.isEmpty());
    }
    names.sort();
    EXPECT_EQ(names, (QStringList{"qryBuddy", "qryCalendar", "qryDiveSites", "qryDiverEquipment", "qryDiverList", "qryDiverListExact", "qryDiverListSearch", "qryDiverName", "qryDivers",
                                  "qryEquipment", "qryGetDiverId", "qryHoliday", "qryLeaders", "qrySiteList", "qryVerifyDiver"}));
}

} // namespace
