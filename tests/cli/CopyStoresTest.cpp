// zelmarctl copy-stores: the folder's SQLite register (the demo register and 10,000 generated
// plans) into the empty PostgreSQL databases of [Store]; counts and checksums equal, keys kept,
// and a plan made afterwards gets a new key.
#include "TestSupport.h"
#include "CoreAssembly.h"
#include "data/Connection.h"
#include "data/Dataset.h"
#include "store/MainDataModule.h"
#include "store/MainSchema.h"
#include "store/RDPDataModule.h"
#include "store/StoreCopy.h"
#include "store/StoreFiles.h"
#include "store/StoreSettings.h"
#include <QDir>
#include <QFile>
#include <QTimeZone>
#include <gtest/gtest.h>
#include "store/DeclaredNames.h"

namespace {

constexpr int kGeneratedPlans = 10000;

// The demo register as store files, whatever the folder's [Store] names.
void CreateFileStores(const TempAppFolder& folder)
{
    const QString ini = QDir(folder.path()).filePath("Zelmar.ini");
    const QString aside = ini + ".aside";
    ASSERT_TRUE(QFile::rename(ini, aside));
    CreateStores(folder.paths(), true);
    ASSERT_TRUE(QFile::rename(aside, ini));
}

TEST(CopyStoresTest, TheDemoRegisterWithTenThousandPlansArrivesWhole)
{
    TempAppFolder folder(false);
    ASSERT_TRUE(folder.onServer());
    CreateFileStores(folder);
    int maxKey = 0;
    StoreFiles::WithStore(folder.paths().mainStorePath(), [&](Connection& c) {
        TransactionGuard unit(c);
        for (int i = 0; i < kGeneratedPlans; ++i) {
            const QDateTime in = QDateTime(QDate(2020, 1, 1), QTime(8, 0), Qt::UTC).addSecs(i * 3600);
            c.execute("INSERT INTO \"EPlan\" (\"DiverId\", \"TimeIn\", \"TimeOut\", \"Depth\", \"BottomTime\", "
                      "\"Logged\", \"Measure\", \"Comments\", \"DiveNumber\", \"SeqNo\") "
                      "VALUES (:D, :I, :O, :Dp, :B, :L, 'Metric', :C, :N, 1)",
                      {{"D", 1 + i % 4},
                       {"I", in.toString("yyyy-MM-dd HH:mm:ss")},
                       {"O", in.addSecs(1800).toString("yyyy-MM-dd HH:mm:ss")},
                       {"Dp", 5 + i % 35},
                       {"B", 10 + i % 40},
                       {"L", i % 3 == 0},
                       {"C", i % 7 == 0 ? QVariant() : QVariant(QString("plan %1, \"quoted\" and 'apostrophe'").arg(i))},
                       {"N", i + 1}});
        }
        unit.commit();
        maxKey = c.select("SELECT MAX(\"PlanId\") FROM \"EPlan\"").value(0).value(0).toInt();
    });
    ASSERT_GE(maxKey, kGeneratedPlans);

    QString out, err;
    ASSERT_EQ(RunZelmarCtl({"--app-dir", folder.path(), "copy-stores", "--to", "postgresql"}, &out, &err), 0)
        << err.toStdString() << out.toStdString();
    const QStringList lines = out.split('\n', Qt::SkipEmptyParts);
    // One line per table of both stores, each equal; EPlan with every plan.
    int tableLines = 0;
    for (const QString& l : lines)
        if (l.startsWith("main ") || l.startsWith("table ")) {
            ++tableLines;
            EXPECT_TRUE(l.endsWith(": equal")) << l.toStdString();
        }
    EXPECT_EQ(tableLines, MainSchema::AllTables().size() + 4);
    const QString eplanLine = lines.filter("main EPlan:").value(0);
    EXPECT_TRUE(eplanLine.contains(QString(": %1 rows").arg(kGeneratedPlans + 5))) << eplanLine.toStdString();

    // The checksums compared independently of the tool, and the keys kept.
    const StoreSettings settings = folder.settings();
    TableSum fileSum, serverSum;
    StoreFiles::WithStore(folder.paths().mainStorePath(), [&](Connection& c) { fileSum = SumOfTable(c, MainSchema::EPlan()); });
    WithMainStore(folder, [&](Connection& c) {
        serverSum = SumOfTable(c, MainSchema::EPlan());
        EXPECT_EQ(c.select("SELECT MAX(\"PlanId\") FROM \"EPlan\"").value(0).value(0).toInt(), maxKey);
    });
    EXPECT_EQ(serverSum.rows, kGeneratedPlans + 5);
    EXPECT_EQ(serverSum.rows, fileSum.rows);
    EXPECT_EQ(serverSum.checksum, fileSum.checksum);

    // A plan made on the server afterwards gets a key past every copied one.
    TdtmRDP rdp;
    TdtmMain dm{rdp};
    AddCoreDatasets(dm);
    dm.ConnectStores(folder.paths(), settings);
    Dataset& q = OpenUnloggedPlans(dm, 2);
    q.append();
    q.setValue(Fld::DiverId, 2);
    q.setValue(Fld::TimeIn, "2030-01-01 09:00:00");
    q.setValue(Fld::Logged, false);
    q.post();
    EXPECT_EQ(q.asInteger(Fld::PlanId), maxKey + 1);

    // A second copy into the databases, now full, is refused and changes nothing.
    EXPECT_NE(RunZelmarCtl({"--app-dir", folder.path(), "copy-stores", "--to", "postgresql"}, &out, &err), 0);
    EXPECT_TRUE(err.contains("holds tables already")) << err.toStdString();
}

} // namespace
