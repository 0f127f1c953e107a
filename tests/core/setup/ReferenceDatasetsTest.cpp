/*
 * Checks the reference-list datasets against a store whose installed starting lists have been
 * removed, so that only the rows each test inserts are present. One test opens every declared list
 * and checks its fields and whether it is editable. The other tests insert rows with raw SQL and
 * read them back, checking filtering, ordering and distinctness. The constructor adds the core
 * datasets, and SetUp then connects the stores before emptying the lists through that live
 * connection. column() reopens a dataset before reading, so it sees rows inserted after the
 * dataset was last opened.
 */
#include "EmptyReferenceLists.h"
#include "TestSupport.h"
#include "store/MainDataModule.h"
#include "store/RDPDataModule.h"
#include "CoreAssembly.h"
#include <gtest/gtest.h>
#include "store/DeclaredNames.h"

namespace {

// Members are built in declaration order, so rdp exists before dm takes it.
struct ReferenceFixture : ::testing::Test {
    TempAppFolder folder;
    TdtmRDP rdp;
    TdtmMain dm{rdp};
    ReferenceFixture() { AddCoreDatasets(dm); }
    void SetUp() override {
        dm.ConnectStores(folder.paths(), folder.settings());
        EmptyReferenceLists(dm.dbDatabase());
    }

    void exec(const QString& sql, const QVariantMap& params = {}) { dm.dbDatabase().execute(sql, params); }
    // Closes and reopens so the query runs again after exec() inserts. It collects the field as
    // text from first row to eof, in the dataset's own order, which the tests compare exactly.
    QStringList column(const QString& dataset, const QString& field) {
        Dataset& q = dm.ds(DatasetKey(dataset));
        q.close();
        q.open();
        QStringList out;
        for (q.first(); !q.eof(); q.next())
            out << q.asString(FieldKey(field));
        return out;
    }
};

// fields only has to be contained in the dataset's fields, so extra fields pass. editable means
// the definition has a base table to write to.
struct Declared {
    const char* name;
    QStringList fields;
    bool editable;
};

TEST_F(ReferenceFixture, EveryListOpensWithItsFields) {
    const Declared lists[] = {
        {"qryOperators", {"OperatorId", "CompanyName", "Address1", "Country", "Notes", "Rating"}, true},
        {"qryAllOperators", {"OperatorId", "CompanyName"}, false},
        {"qryPlanOperators", {"OperatorId", "CompanyName"}, false},
        {"qryGetOperatorId", {"OperatorId"}, false},
        {"qryDiveOrg", {"OrganisationId", "Organisation"}, false},
        {"qryOrganisations", {"OrganisationId", "Organisation", "Fullname", "Rating", "Website"}, true},
        {"qryCourseOrg", {"OrganisationId", "Organisation"}, false},
        {"qryFilterCourse", {"Organisation"}, false},
        {"qryGetOrgId", {"OrganisationId"}, false},
        {"qryDiverLevel", {"DiverLevelId", "DiverLevelDesc"}, false},
        {"qryAllLevels", {"DiverLevelId", "DiverLevelDesc", "DiveOrg"}, true},
        {"qryAllCourses", {"CourseId", "CourseDesc", "OrganisationId"}, true},
        {"qryCourseByOrg", {"CourseId", "CourseDesc"}, false},
        {"qryBoatList",
         {"BoatId", "Description", "Captain", "SafetyList", "BoatPhoto", "Registration"},
         true},
        {"qryInsureList", {"InsureNo", "InsureCo", "ContactNo", "PostcodeZip"}, true},
        {"qryCountries", {"CountryId", "Country"}, false},
        {"qrySettingCountry", {"CountryId", "Country"}, true},
        {"qryMakes", {"MakeId", "Type", "MakeDesc"}, true},
        {"qryTypes", {"Type"}, false},
        {"qryMasks", {"MakeId", "MakeDesc"}, false},
        {"qryReg", {"MakeId", "MakeDesc"}, false},
        {"qryFins", {"MakeId", "MakeDesc"}, false},
        {"qrySnorkel", {"MakeId", "MakeDesc"}, false},
        {"qryWetsuit", {"MakeId", "MakeDesc"}, false},
        {"qryBCD", {"MakeId", "MakeDesc"}, false},
        {"qryCylinder", {"MakeId", "MakeDesc"}, false},
        {"qryComputer", {"MakeId", "MakeDesc"}, false},
        {"qryDrysuit", {"MakeId", "MakeDesc"}, false},
        {"qrySizes", {"SizeId", "Size"}, false},
        {"qryAllSizes", {"SizeId", "Size", "SizeDescription"}, true},
        {"qryWetSuitTypes", {"WetSuitTypeId", "WetSuitType", "Message"}, false},
        {"qryWetSuitPPB", {"WetSuitType", "WetSuitPerc", "WetSuitAdditional"}, false},
        {"qryDrySuitTypes", {"DrySuitTypeId", "DrySuitType", "Message"}, false},
        {"qryDrySuitPPB", {"DrySuitType", "DrySuitPerc", "DrySuitAdditional"}, false},
        {"qryDiverMeasure", {"Single", "Measurement", "Letter"}, false},
        {"qryEmergencyInfo", {"EmergencyInfo", "EmergencyTel1", "EmergencyTel2", "EmergencyTel3"}, true},
    };
    for (const Declared& d : lists) {
        SCOPED_TRACE(d.name);
        Dataset& q = dm.ds(DatasetKey(d.name));
        QStringList names;
        for (const FieldDef& f : q.fields())
            names << f.name;
        for (const QString& f : d.fields)
            EXPECT_TRUE(names.contains(f)) << f.toStdString();
        // A list counts as editable exactly when its definition names a base table. For example,
        // qrySettingCountry must have one and qryCountries must not.
        EXPECT_EQ(!q.definition().baseTable.isEmpty(), d.editable);
        // Opens with no parameters set, so a list with parameters must still open with them unset.
        EXPECT_NO_THROW(q.open());
        q.close();
    }
}

// The recommended-operator row, whose name starts with a space, must be hidden by the setup and
// sites lists but still offered by the plan list.
TEST_F(ReferenceFixture, SetupAndSitesListsLeaveOutTheRecommendedOperator) {
    exec("INSERT INTO \"DiveOperators\" (\"CompanyName\") VALUES (' ZelmarSoftware Recommended')");
    exec("INSERT INTO \"DiveOperators\" (\"CompanyName\") VALUES ('Blue Reef Divers')");
    for (const char* name : {"qryOperators", "qryAllOperators"}) {
        SCOPED_TRACE(name);
        const QStringList names = column(name, "CompanyName");
        EXPECT_TRUE(names.contains("Blue Reef Divers"));
        EXPECT_FALSE(names.contains(" ZelmarSoftware Recommended"));
    }
    EXPECT_TRUE(column("qryPlanOperators", "CompanyName").contains(" ZelmarSoftware Recommended"));
}

TEST_F(ReferenceFixture, LevelsOfEveryOrganisationSharingTheShortNameAndNoneWithoutName) {
    // Organisations 901 and 902 share the short name Twin, and each has one level. Filtering by
    // Twin must therefore return both levels, 2 rows, and leave out the level of 903.
    exec("INSERT INTO \"DiveOrg\" (\"OrganisationId\", \"Organisation\") VALUES (901, 'Twin'), (902, "
         "'Twin'), (903, 'Other')");
    exec("INSERT INTO \"DiverLevel\" (\"DiverLevelDesc\", \"DiveOrg\") VALUES ('B level', 901), ('A level', "
         "902), ('C level', 903)");
    Dataset& q = dm.ds(Qry::qryAllLevels);
    q.close();
    q.open(); // OrgName never set: null matches nothing
    EXPECT_EQ(q.recordCount(), 0);
    q.close();
    q.setParam(Prm::OrgName, "Twin");
    q.open();
    ASSERT_EQ(q.recordCount(), 2);
    EXPECT_EQ(q.asString(Fld::DiverLevelDesc), "A level"); // ordered by description
}

TEST_F(ReferenceFixture, TypesAreDistinctAndMakeListsFilterByType) {
    exec("INSERT INTO \"Makes\" (\"Type\", \"MakeDesc\") VALUES ('Mask', 'Zeta'), ('Mask', 'Alpha'), "
         "('Fins', 'Kick'),"
         " ('Gloves', 'Warm')");
    // Mask appears twice but is listed once, and the types come back sorted. Zeta is inserted
    // before Alpha, so the order Alpha, Zeta comes from the query itself. The Gloves row appears
    // in no make list that is checked here.
    EXPECT_EQ(column("qryTypes", "Type"), QStringList({"Fins", "Gloves", "Mask"}));
    EXPECT_EQ(column("qryMasks", "MakeDesc"), QStringList({"Alpha", "Zeta"}));
    EXPECT_EQ(column("qryFins", "MakeDesc"), QStringList({"Kick"}));
}

TEST_F(ReferenceFixture, SuitBallastByTypeKey) {
    exec("INSERT INTO \"WetSuitTypes\" (\"WetSuitTypeId\", \"WetSuitType\", \"WetSuitPerc\", "
         "\"WetSuitAdditional\")"
         " VALUES (41, '5mm full', 7, 2)");
    Dataset& q = dm.ds(Qry::qryWetSuitPPB);
    q.close();
    // The parameter is the type's key, 41, not its text.
    q.setParam(Prm::WetSuitType, 41);
    q.open();
    ASSERT_EQ(q.recordCount(), 1);
    EXPECT_EQ(q.asInteger(Fld::WetSuitPerc), 7);
    EXPECT_EQ(q.asInteger(Fld::WetSuitAdditional), 2);
}

} // namespace
