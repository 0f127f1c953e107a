// The CSV reader and row loader behind the initial rows of the stores.
#include "TestSupport.h"
#include "data/Connection.h"
#include "data/DataError.h"
#include "data/Schema.h"
#include "store/SeedRows.h"
#include "store/StoreFiles.h"
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Each case is parsed on its own; SCOPED_TRACE names the failing text. Worked case: "x\n\n\ny\n"
// gives two rows, because the two blank lines are dropped.
TEST(StoreSeedRowsTest, CsvFieldsKeepQuotesBlanksCommasAndLineBreaks)
{
    struct Case {
        const char* text;
        QList<QStringList> rows;
    };
    const Case cases[] = {
        {"a,b\n1,2\n", {{"a", "b"}, {"1", "2"}}},
        {"a,b\r\n1,2", {{"a", "b"}, {"1", "2"}}},                            // CRLF, no final line break
        {"x\n\" Leading blank\"\n", {{"x"}, {" Leading blank"}}},            // blanks are data
        {"x,y\n\"Miami, FL\",2\n", {{"x", "y"}, {"Miami, FL", "2"}}},         // comma inside quotes
        {"x\n\"O\"\"Neill\"\n", {{"x"}, {"O\"Neill"}}},                       // doubled quote
        {"x,y\n\"line 1\nline 2\",z\n", {{"x", "y"}, {"line 1\nline 2", "z"}}}, // line break inside quotes
        {"x,y,z\n,,\n", {{"x", "y", "z"}, {"", "", ""}}},                     // empty fields
        {"x\n\n\ny\n", {{"x"}, {"y"}}},                                       // blank lines are skipped
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(SeedRows::ParseCsv(QString::fromUtf8(c.text)), c.rows);
    }
    // A quote left open at the end of the text is an error, not a field running to the end.
    EXPECT_THROW(SeedRows::ParseCsv("x\n\"open"), DataError);
}

// Each test gets a fresh store holding one Things table, whose Name column allows at most 5
// characters.
struct SeedFixture : ::testing::Test {
    QTemporaryDir dir;
    QString path;
    const TableDef table{"Things", {keyCol("ThingId"), textCol("Name", 5), boolCol("Done"), moneyCol("Cost"),
                                    dateCol("At"), intCol("Count")}};
    void SetUp() override
    {
        path = dir.filePath("seed.dat");
        StoreFiles::CreateStore(path, {CreateTableSql(table)});
    }
    // Renders each row as its six values joined by '|', writing NULL as "null", in ThingId order.
    QStringList rows()
    {
        QStringList out;
        StoreFiles::WithStore(path, [&](Connection& c) {
            QSqlQuery q(c.database());
            q.exec("SELECT \"ThingId\", \"Name\", \"Done\", \"Cost\", \"At\", \"Count\" FROM \"Things\" ORDER BY \"ThingId\"");
            while (q.next()) {
                QStringList v;
                for (int i = 0; i < 6; ++i)
                    v << (q.value(i).isNull() ? QString("null") : q.value(i).toString());
                out << v.join('|');
            }
        });
        return out;
    }
    // Opens the store, loads the CSV into Things and returns the number of rows the loader
    // reports.
    int insert(const QString& csv)
    {
        int n = 0;
        StoreFiles::WithStore(path, [&](Connection& c) { n = SeedRows::InsertCsv(c, table, csv); });
        return n;
    }
};

TEST_F(SeedFixture, ValuesAreStoredByTheirColumnTypeAndEmptyIsNull)
{
    EXPECT_EQ(insert("ThingId,Name,Done,Cost,At,Count\n"
                     "3,It's,1,12.5,2026-01-02 09:30:00,7\n"
                     "4,,0,,,\n"),
              2);
    // Worked numbers: Cost 12.5 is stored as 125000, a factor of 10000. Empty fields become NULL,
    // while Done "0" stays 0.
    EXPECT_EQ(rows(), (QStringList{"3|It's|1|125000|2026-01-02 09:30:00|7", "4|null|0|null|null|null"}));
}

TEST_F(SeedFixture, BadRowsAreRefusedWithTheirPlace)
{
    struct Case {
        const char* csv;
        const char* mentions;
    };
    const Case cases[] = {
        {"Name,Colour\nA,red\n", "no column 'Colour'"},
        {"Name,Count\nA\n", "row 1"},
        {"Name\nShort\nToo long\n", "longer than the 5 characters of Name"},
        {"Name,Count\nA,many\n", "column Count"},
        {"Name,Done\nA,perhaps\n", "column Done"},
    };
    // Each bad CSV runs inside a TransactionGuard whose commit is never reached, so the emptiness
    // check after it shows no row of the case was kept.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.csv);
        try {
            StoreFiles::WithStore(path, [&](Connection& conn) {
                TransactionGuard tx(conn);
                SeedRows::InsertCsv(conn, table, c.csv);
                tx.commit();
            });
            ADD_FAILURE() << "accepted";
        } catch (const DataError& e) {
            // Worked case: "Name,Count\nA\n" has a row shorter than its header, and the message
            // points to row 1.
            EXPECT_TRUE(e.message().contains(c.mentions)) << e.message().toStdString();
            EXPECT_TRUE(e.message().contains("Things")) << e.message().toStdString();
        }
        EXPECT_TRUE(rows().isEmpty());
    }
}

TEST_F(SeedFixture, FolderFilesMustNameATable)
{
    QTemporaryDir seeds;
    QFile good(seeds.filePath("Things.csv"));
    ASSERT_TRUE(good.open(QIODevice::WriteOnly));
    good.write("Name\nA\nB\n");
    good.close();
    const QList<const TableDef*> tables{&table};
    // InsertFolder matches each .csv file name to a table and returns the rows it inserted: two
    // here.
    StoreFiles::WithStore(path, [&](Connection& c) { EXPECT_EQ(SeedRows::InsertFolder(c, tables, seeds.path()), 2); });
    EXPECT_EQ(rows().size(), 2);

    QFile stray(seeds.filePath("Thingz.csv"));
    ASSERT_TRUE(stray.open(QIODevice::WriteOnly));
    stray.write("Name\nC\n");
    stray.close();
    // Thingz.csv names no table in the list, so the whole folder is refused.
    StoreFiles::WithStore(path, [&](Connection& c) { EXPECT_THROW(SeedRows::InsertFolder(c, tables, seeds.path()), DataError); });
}

} // namespace
