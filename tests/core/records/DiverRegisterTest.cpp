/*
 * Exercises DiverRegister::AddDiver against a freshly connected main store. The fixture registers
 * the core datasets when it is built, connects them to a temporary application folder in SetUp,
 * and reads a stored diver row back as a list of texts so that results compare as plain string
 * lists. One test checks the derived full name and the yes/no columns. The other checks that a
 * refused name, or a write made to fail, leaves the store and the transaction depth as they were.
 */
#include "TestSupport.h"
#include "CoreAssembly.h"
#include "data/DataError.h"
#include "records/DiverRegister.h"
#include "store/MainDataModule.h"
#include "store/RDPDataModule.h"
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

struct RegisterFixture : ::testing::Test {
    TempAppFolder folder;
    TdtmRDP rdp;
    TdtmMain dm{rdp};
    RegisterFixture() { AddCoreDatasets(dm); }
    void SetUp() override { dm.ConnectStores(folder.paths(), folder.settings()); }
    QStringList row(int id) {
        QSqlQuery q(dm.dbDatabase().database());
        // The columns are read in a fixed order, and a null value becomes "<null>" so that it
        // differs from an empty string.
        q.exec(QString(R"(SELECT "FullName", "Active", "Staff", "GroupLeader", "Verified", "Measurement" FROM "Divers" WHERE "AutoDiverId" = %1)").arg(id));
        // No row for the key gives an empty list, which never equals an expected row.
        if (!q.next())
            return {};
        QStringList out;
        for (int i = 0; i < 6; ++i)
            out << (q.value(i).isNull() ? QString("<null>") : q.value(i).toString());
        return out;
    }
};

TEST_F(RegisterFixture, NewDiverGetsTheFullNameAndYesNoColumns) {
    NewDiverRecord d;
    d.firstName = "Ann";
    d.lastName = "Diver";
    d.measurement = "I";
    d.staff = true;
    const int id = DiverRegister::AddDiver(dm, d);
    // Flags come back as "1" or "0": flags the record leaves unset are stored as 0, not null, and
    // Active reads "1" though only Staff was set. The full name joins first and last name with one
    // space.
    EXPECT_EQ(row(id), (QStringList{"Ann Diver", "1", "1", "0", "0", "I"}));
}

TEST_F(RegisterFixture, RefusedNamesAndRefusedWritesStoreNothing) {
    NewDiverRecord blank;
    blank.firstName = " ";
    blank.lastName = "Diver";
    // A first name of only a space counts as blank and is refused.
    EXPECT_THROW(DiverRegister::AddDiver(dm, blank), DataError);
    NewDiverRecord ok;
    ok.firstName = "Bob";
    ok.lastName = "Buddy";
    const QStringList before = StoreSnapshot(dm.dbDatabase());
    // The next write fails, so the snapshot taken before must match the one after, and no
    // transaction may be left open.
    dm.dbDatabase().failNextWrite();
    EXPECT_THROW(DiverRegister::AddDiver(dm, ok), DataError);
    EXPECT_EQ(StoreSnapshot(dm.dbDatabase()), before);
    EXPECT_EQ(dm.dbDatabase().transactionDepth(), 0);
}

} // namespace
