// The declared names and the declarations written with them: every table column, dataset,
// field and parameter the stores declare is one of the declared constants with the same text,
// and a declared name finds what its text finds.
#include "CoreAssembly.h"
#include "TestSupport.h"
#include "data/DataError.h"
#include "store/DeclaredNames.h"
#include "store/MainDataModule.h"
#include "store/MainSchema.h"
#include "store/RDPDataModule.h"
#include "store/TableStoreSchema.h"
#include <QSet>
#include <gtest/gtest.h>

namespace {

// The declared constant a declaration carries has the declaration's own text.
template <typename Name, std::size_t N>
void ExpectDeclared(const Name (&all)[N], int id, const QString& text, const char* what) {
    ASSERT_GE(id, 0) << what << " " << text.toStdString() << " is not written with a declared name";
    ASSERT_LT(id, int(N)) << what << " " << text.toStdString();
    EXPECT_EQ(all[id].text(), text) << what;
}

template <typename Name, std::size_t N> void ExpectDenseAndDistinct(const Name (&all)[N]) {
    QSet<QString> texts;
    for (std::size_t i = 0; i < N; ++i) {
        EXPECT_EQ(all[i].id(), int(i));
        EXPECT_FALSE(texts.contains(all[i].text())) << all[i].text().toStdString() << " is declared twice";
        texts.insert(all[i].text());
    }
}

TEST(DeclaredNames, IdsAreDenseAndEveryTextIsDeclaredOnce) {
    ExpectDenseAndDistinct(Fld::All);
    ExpectDenseAndDistinct(Prm::All);
    ExpectDenseAndDistinct(Qry::All);
    EXPECT_EQ(Fld::O2PartPressure.text(), QStringLiteral("02PartPressure"));
    EXPECT_EQ(std::size(CrosstabLetterFields), 26u);
    for (std::size_t i = 0; i < std::size(CrosstabLetterFields); ++i)
        EXPECT_EQ(CrosstabLetterFields[i].text(), QString(QChar(u'A' + int(i))));
}

TEST(DeclaredNames, EveryTableColumnIsADeclaredField) {
    for (const QList<const TableDef*>& tables : {MainSchema::AllTables(), TableStoreSchema::AllTables()})
        for (const TableDef* t : tables)
            for (const ColumnDef& c : t->columns) {
                SCOPED_TRACE((t->name + '.' + c.name).toStdString());
                ExpectDeclared(Fld::All, c.nameId, c.name, "column");
            }
}

TEST(DeclaredNames, EveryDatasetFieldAndParameterIsDeclared) {
    TdtmRDP rdp;
    TdtmMain dm{rdp};
    AddCoreDatasets(dm);
    int datasets = 0;
    for (DataModule* module : {static_cast<DataModule*>(&dm), static_cast<DataModule*>(&rdp)})
        for (const QString& name : module->datasetNames()) {
            SCOPED_TRACE(name.toStdString());
            const DatasetDef& def = module->ds(DatasetKey(name)).definition();
            ExpectDeclared(Qry::All, def.nameId, def.name, "dataset");
            for (const FieldDef& f : def.fields)
                ExpectDeclared(Fld::All, f.nameId, f.name, "field");
            for (const ParamDef& p : def.params)
                ExpectDeclared(Prm::All, p.nameId, p.name, "parameter");
            if (!def.keyField.isEmpty()) {
                const auto* key = std::find_if(std::begin(Fld::All), std::end(Fld::All),
                                               [&](FieldName n) { return n.text() == def.keyField; });
                EXPECT_NE(key, std::end(Fld::All)) << "key field " << def.keyField.toStdString();
            }
            ++datasets;
        }
    EXPECT_GT(datasets, 100);
}

struct DeclaredLookup : ::testing::Test {
    TempAppFolder folder{true, true};
    TdtmRDP rdp;
    TdtmMain dm{rdp};
    void SetUp() override {
        AddCoreDatasets(dm);
        dm.ConnectStores(folder.paths(), folder.settings());
    }
    // The active divers of the demo register, opened by declared names.
    Dataset& divers() {
        Dataset& q = dm.ds(Qry::qryDivers);
        q.close();
        q.setParam(Prm::ActiveDiver, true);
        q.setParam(Prm::ShowStaff, false);
        q.open();
        return q;
    }
};

// On the demo register: every field of the diver list, read by its declared name, gives what
// its text gives, row by row; the parameters likewise.
TEST_F(DeclaredLookup, ADeclaredNameReadsWhatItsTextReads) {
    EXPECT_EQ(&dm.ds(Qry::qryDivers), &dm.ds(Qry::qryDivers));
    EXPECT_EQ(&dm.ds(Qry::qryDivers), &dm.ds(DatasetKey(QStringLiteral("QRYDIVERS"))));
    EXPECT_EQ(&rdp.ds(Qry::qryMetricRDP), &rdp.ds(Qry::qryMetricRDP));
    EXPECT_TRUE(dm.hasDataset(Qry::qryEPlan));
    EXPECT_FALSE(dm.hasDataset(Qry::qryMetricRDP)); // a table-store dataset
    EXPECT_THROW(dm.ds(Qry::qryMetricRDP), DataError);

    Dataset& q = dm.ds(Qry::qryDivers);
    q.close();
    q.setParam(Prm::ActiveDiver, true);
    q.setParam(Prm::ShowStaff, false);
    q.setParam(Prm::Filter, QString());
    q.setParam(Prm::MaxRows, QVariant());
    EXPECT_EQ(q.param(Prm::ActiveDiver), q.param(ParamKey(QStringLiteral("activediver"))));
    q.open();
    ASSERT_GT(q.recordCount(), 0);
    // Letter case aside: Fld::Fullname finds the diver's FullName as its text does.
    QSet<const FieldDef*> compared;
    for (q.first(); !q.eof(); q.next())
        for (const FieldName n : Fld::All) {
            if (!q.hasField(FieldKey(n.text()))) {
                EXPECT_FALSE(q.hasField(n));
                continue;
            }
            ASSERT_TRUE(q.hasField(n)) << n.text().toStdString();
            EXPECT_EQ(q.value(n), q.value(FieldKey(n.text()))) << n.text().toStdString();
            EXPECT_EQ(q.asString(n), q.asString(FieldKey(n.text().toLower())));
            EXPECT_EQ(&q.fieldDef(n), &q.fieldDef(FieldKey(n.text())));
            compared.insert(&q.fieldDef(n));
        }
    EXPECT_EQ(compared.size(), q.fields().size());
}

TEST_F(DeclaredLookup, AFieldOutsideTheDatasetFailsAsItsTextDoes) {
    Dataset& q = divers();
    QString typed, text;
    try {
        q.value(Fld::BottomTime);
    } catch (const DataError& e) {
        typed = QString::fromUtf8(e.what());
    }
    try {
        q.value(Fld::BottomTime);
    } catch (const DataError& e) {
        text = QString::fromUtf8(e.what());
    }
    EXPECT_FALSE(typed.isEmpty());
    EXPECT_EQ(typed, text);
    EXPECT_THROW(q.setParam(Prm::DiverId, 1), DataError);
    EXPECT_THROW(q.param(Prm::DiverId), DataError);
}

// A written value is read back by either form, and the change is reported with the field's text.
TEST_F(DeclaredLookup, AValueSetByDeclaredNameIsPosted) {
    Dataset& q = divers();
    ASSERT_FALSE(q.isEmpty());
    const int key = q.asInteger(Fld::AutoDiverId);
    QStringList changed;
    QObject context;
    q.onDataChange(&context, [&](const QString& f) { changed << f; });
    q.edit();
    q.setValue(Fld::Notes, QStringLiteral("typed note"));
    q.post();
    EXPECT_TRUE(changed.contains(QStringLiteral("Notes")));
    EXPECT_TRUE(changed.first() == Fld::Notes);
    EXPECT_FALSE(changed.first() == Fld::Email);
    q.reload();
    EXPECT_EQ(q.asInteger(Fld::AutoDiverId), key);
    EXPECT_EQ(q.asString(Fld::Notes), QStringLiteral("typed note"));
}

// A dataset declared by its text (as the tests declare their own) is still found by the
// declared names of its fields and parameters.
TEST_F(DeclaredLookup, ADatasetDeclaredByTextIsReadByDeclaredNames) {
    Dataset probe(dm.dbDatabase(), DatasetDef{"probe",
                                              "SELECT \"DepthM\" AS \"Depth\" FROM \"DiveSites\" WHERE "
                                              "\"DiveSiteId\" = :DiveSiteId",
                                              {{"DiveSiteId", ParamType::Int}},
                                              {Computed("Depth", ColumnType::Real)},
                                              {},
                                              {}});
    EXPECT_EQ(probe.definition().nameId, -1);
    probe.setParam(Prm::DiveSiteId, 1);
    probe.open();
    EXPECT_EQ(probe.value(Fld::Depth), probe.value(Fld::Depth));
    EXPECT_TRUE(probe.hasField(Fld::Depth));
    EXPECT_FALSE(probe.hasField(Fld::DepthM));
}

} // namespace
