// Creating both stores on a PostgreSQL server: the declared tables with their columns and the
// physical types of the server, the views and indexes, the initial rows with key counters past
// them, and the refusal of a database that holds tables already.
#include <algorithm>
#include "TestSupport.h"
#include "CoreAssembly.h"
#include "app/VersionReport.h"
#include "data/Connection.h"
#include "data/DataError.h"
#include "data/Dataset.h"
#include "store/MainDataModule.h"
#include "store/MainSchema.h"
#include "store/RDPDataModule.h"
#include "store/TableStoreSchema.h"
#include "tables/CrosstabViews.h"
#include <gtest/gtest.h>
#include "store/DeclaredNames.h"

namespace {

// How many indexes a store's statements declare: each must be on the server.
int DeclaredIndexes(const QStringList& statements)
{
    // Only statements beginning with CREATE INDEX are counted, so the tables and views in the same
    // list are skipped. The result is compared below with the server's indexes whose names start
    // with IX.
    return int(std::count_if(statements.begin(), statements.end(),
                             [](const QString& st) { return st.startsWith("CREATE INDEX"); }));
}

// The server's name of each declared kind (information_schema.columns.data_type).
QString ServerType(ColumnType t)
{
    // Key, Int and Bool all map to integer, and DateTime maps to character varying rather than a
    // timestamp type. A wrong physical type therefore shows as a data_type mismatch named by its
    // column.
    switch (t) {
    case ColumnType::Key:
    case ColumnType::Int:
    case ColumnType::Bool: return "integer";
    case ColumnType::Text:
    case ColumnType::DateTime: return "character varying";
    case ColumnType::Memo: return "text";
    case ColumnType::Real: return "double precision";
    case ColumnType::Money: return "bigint";
    }
    // This is reached only for a ColumnType value outside the listed cases. The empty text then
    // fails the comparison rather than matching a real server type.
    return {};
}

TEST(ServerStoreCreationTest, EveryDeclaredTableColumnViewAndIndexWithTheServersTypes)
{
    TempAppFolder folder(true, true);
    ASSERT_TRUE(folder.onServer());
    // Each entry pairs a way of opening one store with what that store must hold, so one loop
    // checks both stores. The expected index count comes from the PostgreSQL statements of the
    // same schema.
    const struct {
        std::function<void(const TempAppFolder&, const std::function<void(Connection&)>&)> with;
        QList<const TableDef*> tables;
        QStringList views;
        int indexes;
    } stores[] = {
        {WithMainStore, MainSchema::AllTables(), {"qryCalendar"}, DeclaredIndexes(MainSchema::CreateStatements(StoreEngine::PostgreSql))},
        {WithTableStore, TableStoreSchema::AllTables(), {}, DeclaredIndexes(TableStoreSchema::CreateStatements(StoreEngine::PostgreSql))},
    };
    // For each CREATE VIEW statement, section('"', 1, 1) keeps the text between the first and
    // second double quote, which is the view's name.
    QStringList crosstabs;
    for (const QString& s : CrosstabViewStatements())
        crosstabs << s.section('"', 1, 1);
    ASSERT_EQ(crosstabs.size(), 8);
    for (const auto& s : stores) {
        s.with(folder, [&](Connection& c) {
            for (const TableDef* t : s.tables) {
                SCOPED_TRACE(t->name.toStdString());
                // COALESCE turns the NULL length of non-character columns into 0. Ordering by
                // ordinal_position lines the server columns up with the declared order, so index i
                // compares the same column on both sides.
                const QList<QVariantList> cols = c.select(
                    "SELECT column_name, data_type, COALESCE(character_maximum_length, 0), is_identity, collation_name "
                    "FROM information_schema.columns WHERE table_schema = current_schema() AND table_name = :T "
                    "ORDER BY ordinal_position",
                    {{"T", t->name}});
                // This stops the current table on a count mismatch, because the indexed loop below
                // would otherwise read past the shorter list.
                ASSERT_EQ(cols.size(), t->columns.size());
                for (int i = 0; i < cols.size(); ++i) {
                    const ColumnDef& d = t->columns.at(i);
                    EXPECT_EQ(cols.at(i).at(0).toString(), d.name);
                    EXPECT_EQ(cols.at(i).at(1).toString(), ServerType(d.type)) << d.name.toStdString();
                    // Only bounded text carries its declared size; Memo maps to unbounded text and
                    // has no length to check.
                    if (d.type == ColumnType::Text)
                        EXPECT_EQ(cols.at(i).at(2).toInt(), d.size) << d.name.toStdString();
                    if (d.type == ColumnType::DateTime)
                        EXPECT_EQ(cols.at(i).at(2).toInt(), 19);
                    // Key columns, and only they, must be identity columns, so the server itself
                    // hands out their new values.
                    EXPECT_EQ(cols.at(i).at(3).toString(), d.type == ColumnType::Key ? "YES" : "NO");
                    // Every column stored as character data must use the C collation.
                    // Non-character columns have no collation, and their NULL reads back as an
                    // empty string.
                    const bool text = d.type == ColumnType::Text || d.type == ColumnType::Memo || d.type == ColumnType::DateTime;
                    EXPECT_EQ(cols.at(i).at(4).toString(), text ? "C" : "") << d.name.toStdString();
                }
            }
            const QStringList present = c.storedTableNames();
            for (const QString& v : s.views)
                EXPECT_TRUE(present.contains(v)) << v.toStdString();
            // Only indexes whose names begin with IX are counted, which keeps the server's own
            // primary-key indexes out of the total.
            const int indexes = c.select("SELECT COUNT(*) FROM pg_indexes WHERE schemaname = current_schema() "
                                         "AND indexname LIKE 'IX_%'")
                                    .value(0)
                                    .value(0)
                                    .toInt();
            EXPECT_EQ(indexes, s.indexes);
        });
    }
    // The crosstab views are checked in the table store alone, since CrosstabViewStatements
    // belongs to that store.
    WithTableStore(folder, [&](Connection& c) {
        const QStringList present = c.storedTableNames();
        for (const QString& v : crosstabs)
            EXPECT_TRUE(present.contains(v)) << v.toStdString();
        // The views give the sample set's cells as on SQLite.
        EXPECT_GT(c.select("SELECT COUNT(*) FROM \"RDPDiveMatrix_CrosstabMetric\"").value(0).value(0).toInt(), 0);
    });
}

// A second create-stores meets databases that hold tables: refused, nothing changed.
TEST(ServerStoreCreationTest, ADatabaseThatHoldsTablesIsRefusedAndLeftAsItIs)
{
    TempAppFolder folder(true, true);
    // Each call opens the main store afresh, so it reads the server's current rows after every
    // creation attempt.
    auto count = [&] {
        int n = 0;
        WithMainStore(folder, [&](Connection& c) {
            n = c.select("SELECT COUNT(*) FROM \"Divers\"").value(0).value(0).toInt();
        });
        return n;
    };
    const int divers = count();
    // A positive count is needed, because an unchanged zero would not show that the existing data
    // was left alone.
    ASSERT_GT(divers, 0);
    QString out, err;
    // The create-stores command must exit non-zero and explain why on its error output, while the
    // row count stays as it was.
    EXPECT_NE(RunZelmarCtl({"--app-dir", folder.path(), "create-stores"}, &out, &err), 0);
    EXPECT_TRUE(err.contains("holds tables already")) << err.toStdString();
    EXPECT_EQ(count(), divers);
    // The same refusal must happen when CreateStores is called directly; it raises DataError and
    // again changes no rows.
    EXPECT_THROW(CreateStores(folder.paths(), false), DataError);
    EXPECT_EQ(count(), divers);
}

// Seeded rows carry their keys; rows added later get keys above them, and a deleted key is
// never handed out again.
TEST(ServerStoreCreationTest, NewKeysLieAboveTheSeededOnesAndAreNeverReused)
{
    TempAppFolder folder(true, true);
    TdtmRDP rdp;
    TdtmMain dm(rdp);
    AddCoreDatasets(dm);
    dm.ConnectStores(folder.paths(), folder.settings());
    // This is the highest seeded key. Requiring it to be above 1 ensures there are seeds for the
    // new keys to lie above.
    const int seededDiver =
        dm.dbDatabase().select("SELECT MAX(\"AutoDiverId\") FROM \"Divers\"").value(0).value(0).toInt();
    ASSERT_GT(seededDiver, 1);
    Dataset& divers = dm.ds(Qry::qryDivers);
    // These parameters are set so that an active non-staff diver is a row this query can hold.
    divers.setParam(Prm::ActiveDiver, true);
    divers.setParam(Prm::ShowStaff, false);
    divers.setParam(Prm::Filter, "");
    divers.open();
    // The lambda appends and posts a diver, then reads back the key the store assigned on posting.
    auto add = [&](const QString& first) {
        divers.append();
        divers.setValue(Fld::FirstName, first);
        divers.setValue(Fld::LastName, "New");
        divers.setValue(Fld::FullName, first + " New");
        divers.setValue(Fld::Active, true);
        divers.setValue(Fld::Staff, false);
        divers.post();
        return divers.asInteger(Fld::AutoDiverId);
    };
    const int first = add("Nina");
    // The key counter must sit just past the seeds: if the highest seeded key is 7, Nina gets 8
    // and Olle 9.
    EXPECT_EQ(first, seededDiver + 1);
    const int second = add("Olle");
    EXPECT_EQ(second, first + 1);
    // remove deletes the current row, which is Olle's after the last post. Pia must then get 10,
    // not Olle's freed 9.
    divers.remove();
    EXPECT_EQ(add("Pia"), second + 1);
}

// The version report names the server stores with the password masked.
TEST(ServerStoreCreationTest, TheVersionReportShowsTheMaskedServerConnections)
{
    TempAppFolder folder;
    // The environment is shared by the whole test process, so the earlier value is saved here and
    // restored at the end.
    const QByteArray saved = qgetenv("ZELMAR_STORE_PASSWORD");
    qputenv("ZELMAR_STORE_PASSWORD", "S3cret-of-the-desk");
    TdtmRDP rdp;
    TdtmMain dm(rdp);
    AddCoreDatasets(dm);
    dm.ConnectStores(folder.paths(), folder.settings());
    const QString report = BuildVersionReport(dm, "zelmar");
    const StoreLocation m = folder.settings().mainStore(folder.paths());
    const StoreLocation t = folder.settings().tableStore(folder.paths());
    // Both connection texts must show exactly seven asterisks, whatever the password's length.
    // arg(l.database, l.user) fills %3 and %4 in one call.
    for (const StoreLocation& l : {m, t})
        EXPECT_TRUE(report.contains(QString("Driver=QPSQL;Host=%1;Port=%2;Database=%3;User=%4;Password=*******;")
                                        .arg(l.host)
                                        .arg(l.port)
                                        .arg(l.database, l.user)))
            << report.toStdString();
    // No part of the password may appear anywhere in the report.
    EXPECT_FALSE(report.contains("S3cret")) << report.toStdString();
    // An empty saved value leads to unsetting the variable rather than storing an empty one.
    if (saved.isEmpty())
        qunsetenv("ZELMAR_STORE_PASSWORD");
    else
        qputenv("ZELMAR_STORE_PASSWORD", saved);
}

} // namespace
