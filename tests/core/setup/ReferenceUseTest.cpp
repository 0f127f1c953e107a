/*
 * Checks that a reference row still used by other records cannot be deleted. Each case inserts a
 * row with key 900 into a reference table, adds holder rows that point at it, and checks the count
 * from ReferenceUse::RecordsUsing. It then runs ListEditing::DeleteRecord on a one-column list of
 * that table. A used row must be refused with a warning naming the count, and an unused one must
 * be confirmed and then deleted. Every case first clears the holder tables and the reference
 * lists, so counts and keys come from that case alone.
 */
#include "EmptyReferenceLists.h"
#include "TestSupport.h"
#include "CoreAssembly.h"
#include "data/Dataset.h"
#include "setup/ListEditing.h"
#include "setup/ReferenceUse.h"
#include "store/MainDataModule.h"
#include "store/MainSchema.h"
#include "store/RDPDataModule.h"
#include <gtest/gtest.h>
#include "store/DeclaredNames.h"

namespace {

struct ReferenceUseFixture : ::testing::Test {
    TempAppFolder folder;
    TdtmRDP rdp;
    TdtmMain dm{rdp};
    ReferenceUseFixture() { AddCoreDatasets(dm); }
    RecordingUi ui;
    void SetUp() override {
        dm.ConnectStores(folder.paths(), folder.settings());
        EmptyReferenceLists(dm.dbDatabase());
    }
    void run(const QString& sql) { dm.dbDatabase().execute(sql); }
    // Builds a throwaway counting dataset with the table and key column spliced into the SQL and
    // the id bound as :Id, and returns its single N value. It is used to see whether row 900
    // survived the delete, giving 1 or 0.
    int rows(const QString& table, const QString& key, int id) {
        Dataset q(dm.dbDatabase(), DatasetDef{"qryCount",
                                              "SELECT COUNT(*) AS \"N\" FROM \"" + table + "\" WHERE \"" + key + "\" = :Id",
                                              {{"Id", ParamType::Int}},
                                              {Computed("N", ColumnType::Int)},
                                              {},
                                              {}});
        q.setParam(ParamKey("Id"), id);
        q.open();
        return q.asInteger(Fld::N);
    }
};

TEST_F(ReferenceUseFixture, ARowInUseIsRefusedNamingHowManyRecordsUseIt) {
    // def returns the reference table's definition, which gives both its name and the fields for
    // the one-column list.
    struct Case {
        const TableDef& (*def)();
        const char* key;
        const char* insertReference; // the row, with key 900
        QStringList holders;         // records that hold key 900
        int uses;                    // 0: the delete is asked and done
    } cases[] = {
        {MainSchema::Insurance, "InsureNo",
         "INSERT INTO \"Insurance\" (\"InsureNo\", \"InsureCo\") VALUES (900, 'Safe Dive')",
         QStringList(6, "INSERT INTO \"Divers\" (\"FirstName\", \"InsureCompany\") VALUES ('Ann', 900)"), 6},
        {MainSchema::DiveOrg,
         "OrganisationId",
         "INSERT INTO \"DiveOrg\" (\"OrganisationId\", \"Organisation\") VALUES (900, 'ORG')",
         {"INSERT INTO \"Divers\" (\"FirstName\", \"DiveOrg\") VALUES ('Bo', 900)",
          "INSERT INTO \"Courses\" (\"CourseDesc\", \"OrganisationId\") VALUES ('Wreck', 900)",
          "INSERT INTO \"DiverLevel\" (\"DiverLevelDesc\", \"DiveOrg\") VALUES ('Open', 900)"},
         3},
        {MainSchema::Courses,
         "CourseId",
         "INSERT INTO \"Courses\" (\"CourseId\", \"CourseDesc\") VALUES (900, 'Deep')",
         {"INSERT INTO \"EPlan\" (\"DiverId\", \"Course\") VALUES (1, 900)",
          "INSERT INTO \"EPlan\" (\"DiverId\", \"Course2\") VALUES (1, 900)"},
         2},
        // One suit with the same make twice is one record.
        {MainSchema::Makes,
         "MakeId",
         "INSERT INTO \"Makes\" (\"MakeId\", \"Type\", \"MakeDesc\") VALUES (900, 'Mask', 'Aqua')",
         {"INSERT INTO \"Equipment\" (\"DiverId\", \"MaskMake\", \"FinsMake\") VALUES (1, 900, 900)"},
         1},
        {MainSchema::Sizes,
         "SizeId",
         "INSERT INTO \"Sizes\" (\"SizeId\", \"Size\") VALUES (900, 'XL')",
         {"INSERT INTO \"Equipment\" (\"DiverId\", \"BCDSize\") VALUES (1, 900)"},
         1},
        {MainSchema::WetSuitTypes,
         "WetSuitTypeId",
         "INSERT INTO \"WetSuitTypes\" (\"WetSuitTypeId\", \"WetSuitType\") VALUES (900, '5mm')",
         {"INSERT INTO \"Equipment\" (\"DiverId\", \"WetsuitType\") VALUES (1, 900)"},
         1},
        {MainSchema::Countries,
         "CountryId",
         "INSERT INTO \"Countries\" (\"CountryId\", \"Country\") VALUES (900, 'Malta')",
         {"INSERT INTO \"Divers\" (\"FirstName\", \"Country\") VALUES ('Cy', 900)",
          "INSERT INTO \"DiveSites\" (\"SiteName\", \"CountryId\") VALUES ('Blue Hole', 900)"},
         2},
        {MainSchema::Boats,
         "BoatId",
         "INSERT INTO \"Boats\" (\"BoatId\", \"Description\") VALUES (900, 'Orca')",
         {"INSERT INTO \"EPlan\" (\"DiverId\", \"Boat\") VALUES (1, 900)"},
         1},
        {MainSchema::DiverLevel,
         "DiverLevelId",
         "INSERT INTO \"DiverLevel\" (\"DiverLevelId\", \"DiverLevelDesc\") VALUES (900, 'Rescue')",
         {},
         0},
        // A diver: the diver's own plan, a plan naming the diver as leader and buddy at once (one
        // record), an equipment list and a holiday.
        {MainSchema::Divers,
         "AutoDiverId",
         "INSERT INTO \"Divers\" (\"AutoDiverId\", \"FirstName\", \"LastName\") VALUES (900, 'Ann', 'Lee')",
         {"INSERT INTO \"EPlan\" (\"DiverId\") VALUES (900)",
          "INSERT INTO \"EPlan\" (\"DiverId\", \"GroupLeader\", \"Buddy\") VALUES (1, 900, 900)",
          "INSERT INTO \"Equipment\" (\"DiverId\", \"EquipmentName\") VALUES (900, 'Warm')",
          "INSERT INTO \"Holiday\" (\"DiverId\", \"HolidayName\") VALUES (900, 'Malta')"},
         4},
        {MainSchema::DiveSites,
         "DiveSiteId",
         "INSERT INTO \"DiveSites\" (\"DiveSiteId\", \"SiteName\") VALUES (900, 'Blue Hole')",
         {"INSERT INTO \"EPlan\" (\"DiverId\", \"DiveSiteId\") VALUES (1, 900)",
          "INSERT INTO \"EPlan\" (\"DiverId\", \"DiveSiteId\") VALUES (2, 900)"},
         2},
        {MainSchema::DiveSites,
         "DiveSiteId",
         "INSERT INTO \"DiveSites\" (\"DiveSiteId\", \"SiteName\") VALUES (900, 'Unused')",
         {},
         0},
        {MainSchema::Boats,
         "BoatId",
         "INSERT INTO \"Boats\" (\"BoatId\", \"Description\") VALUES (900, 'Free')",
         {},
         0},
    };
    for (const Case& c : cases) {
        const QString table = c.def().name;
        SCOPED_TRACE(table.toStdString());
        // The clearing is needed because cases repeat key 900 in the same table, DiveSites and
        // Boats each twice. A row left from an earlier case would also add to the next count.
        run("DELETE FROM \"EPlan\"");
        run("DELETE FROM \"Equipment\"");
        run("DELETE FROM \"DiveSites\"");
        run("DELETE FROM \"Holiday\"");
        run("DELETE FROM \"Divers\"");
        EmptyReferenceLists(dm.dbDatabase());
        run(c.insertReference);
        for (const QString& h : c.holders)
            run(h);
        // Worked counts from the case table: six divers give 6, and three tables holding the
        // organisation give 3. One Equipment row holding the make in two columns gives 1, not 2,
        // because records are counted rather than references.
        EXPECT_EQ(ReferenceUse::RecordsUsing(dm.dbDatabase(), table, 900), c.uses);

        // Selects only the key column, and passes the table and key as the list's base table and
        // key field so that DeleteRecord can remove the row through it.
        Dataset list(dm.dbDatabase(), DatasetDef{"qryList",
                                                 QString("SELECT \"%1\" FROM \"%2\"").arg(c.key, table),
                                                 {},
                                                 FieldsOf(c.def(), {c.key}),
                                                 table,
                                                 c.key});
        list.open();
        // After the clearing, row 900 is the only row in the table, so it is the current one.
        ASSERT_EQ(list.asInteger(FieldKey(c.key)), 900);
        ui.said.clear();
        // One Ok answer is queued for the confirmation question. A refused delete asks nothing and
        // leaves the answer unused, which is why it is cleared below.
        ui.answers.push_back(UiServices::Answer::Ok);
        const bool deleted = ListEditing::DeleteRecord(list, ui);
        EXPECT_EQ(deleted, c.uses == 0);
        EXPECT_EQ(rows(table, c.key, 900), c.uses == 0 ? 0 : 1);
        if (c.uses > 0) {
            ASSERT_EQ(ui.said.size(), 1);
            // With 1 the message is singular, "1 record uses"; with 6 it reads "warning: 6 records
            // use this entry - unable to delete".
            EXPECT_EQ(ui.said.first(),
                      "warning: " + QString::number(c.uses) + (c.uses == 1 ? " record uses" : " records use") +
                          " this entry - unable to delete");
            ui.answers.clear();
        } else {
            ASSERT_EQ(ui.said.size(), 1);
            EXPECT_TRUE(ui.said.first().startsWith("question: Are you sure"));
        }
    }
}

} // namespace
