/*
 * Checks the crosstab views of the table store and the datasets read from them against the sample
 * set, set 1. The first test reads each view's column names through plain SQL. The other tests
 * open a dataset through rdp.ds with DiveOrg set (and EANxLevel for the matrix) before open, check
 * its rows, and close it before the next dataset or the next parameter value.
 */
#include "tables/CrosstabViews.h"
#include "TableFixture.h"
#include <QSqlQuery>
#include <QSqlRecord>
#include "store/DeclaredNames.h"

TEST_F(TableFixture, EveryCrosstabViewOffersItsKeyDiveOrgAndAllLetters) {
    struct Case {
        const char* view;
        QStringList keys;
        bool descending;
    } cases[] = {
        {"RDPDiveMatrix_CrosstabMetric", {"Depth", "DiveOrg", "EANx", "RowKind"}, false},
        {"RDPDiveMatrix_CrosstabImperial", {"Depth", "DiveOrg", "EANx", "RowKind"}, false},
        {"MetricRNT_Crosstab", {"NextDepth", "DiveOrg"}, false},
        {"MetricRNT_Crosstab_BT", {"NextDepth", "DiveOrg"}, false},
        {"ImperialRNT_Crosstab", {"NextDepth", "DiveOrg"}, false},
        {"ImperialRNT_Crosstab_BT", {"NextDepth", "DiveOrg"}, false},
        {"MetricSurfaceIntervalCredit_Crosstab", {"StPG", "DiveOrg"}, true},
        {"ImperialSurfaceIntervalCredit_Crosstab", {"StPG", "DiveOrg"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.view);
        QSqlQuery q(rdp.dbRDP().database());
        // A SELECT that returns no rows still gives the record's field names, so the column order
        // is checked even when a view is empty.
        ASSERT_TRUE(q.exec(QString("SELECT * FROM \"%1\"").arg(c.view)));
        const QSqlRecord rec = q.record();
        QStringList names;
        for (int i = 0; i < rec.count(); ++i)
            names << rec.fieldName(i);
        // The key columns come first, then the letter columns; descending is true only for the two
        // surface-interval credit views.
        EXPECT_EQ(names, c.keys + CrosstabLetterColumns(c.descending));
    }
}

TEST_F(TableFixture, MatrixCrosstabHasATimesRowThenAMarksRowPerDepth) {
    Dataset& q = rdp.ds(Qry::qryMetricRDP);
    q.setParam(Prm::EANxLevel, 21);
    q.setParam(Prm::DiveOrg, 1);
    q.open();
    // Each depth gives two rows, a times row and a marks row, so nine depths give 2 × 9 = 18 rows.
    ASSERT_EQ(q.recordCount(), 2 * 9); // nine metric depths in the sample set
    EXPECT_EQ(q.asInteger(Fld::Depth), 10);
    EXPECT_EQ(q.asString(Fld::A), "13");
    EXPECT_EQ(q.asString(Fld::L), "160");
    EXPECT_TRUE(q.isNull(Fld::M));
    // The second row belongs to the same 10 m depth and holds letters rather than minutes.
    q.next();
    EXPECT_EQ(q.asInteger(Fld::Depth), 10);
    EXPECT_EQ(q.asString(Fld::A), "N");
    EXPECT_EQ(q.asString(Fld::H), "Y");
    EXPECT_EQ(q.asString(Fld::L), "X");
    // The last row is the marks row of the deepest metric depth, 35.
    q.last();
    EXPECT_EQ(q.asInteger(Fld::Depth), 35);
    EXPECT_EQ(q.asString(Fld::A), "C");
    q.close();

    Dataset& imp = rdp.ds(Qry::qryImpRDP);
    imp.setParam(Prm::EANxLevel, 21);
    imp.setParam(Prm::DiveOrg, 1);
    imp.open();
    EXPECT_EQ(imp.recordCount(), 2 * 9);
    EXPECT_EQ(imp.asInteger(Fld::Depth), 35);
    imp.close();
}

TEST_F(TableFixture, ValueCrosstabsHoldOneRowPerDepthOrGroup) {
    Dataset& rnt = rdp.ds(Qry::qryMRNT);
    rnt.setParam(Prm::DiveOrg, 1);
    rnt.open();
    EXPECT_EQ(rnt.recordCount(), 9);
    EXPECT_EQ(rnt.asInteger(Fld::NextDepth), 10);
    EXPECT_EQ(rnt.asInteger(Fld::B), 27);
    rnt.close();
    Dataset& bt = rdp.ds(Qry::qryMRNTBT);
    bt.setParam(Prm::DiveOrg, 1);
    bt.open();
    // The expected value is written as 160 - 27, which is 133.
    EXPECT_EQ(bt.asInteger(Fld::B), 160 - 27);
    EXPECT_TRUE(bt.isNull(Fld::Z));
    bt.close();
    Dataset& si = rdp.ds(Qry::qryISInt);
    si.setParam(Prm::DiveOrg, 1);
    si.open();
    EXPECT_EQ(si.recordCount(), 12);
    // After next() the cursor is on the second row, which is group B.
    si.next();
    EXPECT_EQ(si.asString(Fld::StPG), "B");
    EXPECT_EQ(si.asString(Fld::B), "0:00-0:11");
    EXPECT_EQ(si.asString(Fld::A), "0:12-6:00");
    si.close();
    // Other sets are not mixed in.
    rnt.setParam(Prm::DiveOrg, 99);
    rnt.open();
    EXPECT_TRUE(rnt.isEmpty());
    rnt.close();
}

TEST_F(TableFixture, EANxLevelsOfTheSampleSetAreAir) {
    Dataset& q = rdp.ds(Qry::qryEANxLevels);
    q.setParam(Prm::DiveOrg, 1);
    q.open();
    ASSERT_EQ(q.recordCount(), 1);
    EXPECT_EQ(q.asInteger(Fld::EANx), 21);
}
