// Two workstations (two data modules with their own connections) on one register: a save over a
// row that changed since it was read is refused and the row reloaded; nothing is overwritten.
#include "TestSupport.h"
#include "CoreAssembly.h"
#include "data/DataError.h"
#include "data/Dataset.h"
#include "store/MainDataModule.h"
#include "store/RDPDataModule.h"
#include <QSqlQuery>
#include <gtest/gtest.h>
#include <memory>
#include "store/DeclaredNames.h"

namespace {

const char* const kChanged = "This record was changed on another workstation; it has been reloaded";

struct Workstation {
    TdtmRDP rdp;
    TdtmMain dm{rdp};
    explicit Workstation(const TempAppFolder& folder)
    {
        AddCoreDatasets(dm);
        dm.ConnectStores(folder.paths(), folder.settings());
    }
    Dataset& plans(int diver) { return OpenUnloggedPlans(dm, diver); }
};

struct SharedRowEditTest : ::testing::Test {
    TempAppFolder folder;
    std::unique_ptr<Workstation> desk, boat;
    int planId = 0;

    void SetUp() override
    {
        desk = std::make_unique<Workstation>(folder);
        boat = std::make_unique<Workstation>(folder);
        Dataset& q = desk->plans(1);
        q.append();
        q.setValue(Fld::DiverId, 1);
        q.setValue(Fld::TimeIn, "2026-07-24 09:00:00");
        q.setValue(Fld::DiveNumber, 1);
        q.setValue(Fld::Logged, false);
        q.setValue(Fld::Comments, "as planned");
        q.post();
        planId = q.asInteger(Fld::PlanId);
    }
    void TearDown() override
    {
        boat.reset();
        desk.reset();
    }
    QVariant stored(const QString& column)
    {
        QSqlQuery q(desk->dm.dbDatabase().database());
        q.prepare(QStringLiteral("SELECT \"%1\" FROM \"EPlan\" WHERE \"PlanId\" = ?").arg(column));
        q.addBindValue(planId);
        if (!q.exec() || !q.next())
            return QStringLiteral("<no row>");
        return q.value(0);
    }
};

// Both read the plan; the desk saves first. The boat's later save is refused whether it touches
// the same field or another one, its dataset then shows the desk's values, and a save made after
// that reload goes through.
TEST_F(SharedRowEditTest, TheLaterSaveOfAChangedRowIsRefusedAndTheRowReloaded)
{
    const struct {
        const char* name;
        const char* boatField;
        QVariant boatValue;
    } cases[] = {
        {"same field", "Comments", QStringLiteral("changed at the boat")},
        {"another field", "Depth", 24},
    };
    int round = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString deskText = QStringLiteral("changed at the desk %1").arg(++round);
        Dataset& d = desk->plans(1);
        Dataset& b = boat->plans(1);
        ASSERT_EQ(b.asInteger(Fld::PlanId), planId);
        const int depthBefore = b.asInteger(Fld::Depth);
        d.edit();
        d.setValue(Fld::Comments, deskText);
        b.edit();
        b.setValue(FieldKey(c.boatField), c.boatValue);
        d.post();
        try {
            b.post();
            ADD_FAILURE() << "the boat's save went through";
        } catch (const RowChangedElsewhere& e) {
            EXPECT_EQ(e.message().toStdString(), kChanged);
            EXPECT_FALSE(e.deleted());
        }
        EXPECT_EQ(b.state(), Dataset::State::Browse);
        EXPECT_EQ(b.asString(Fld::Comments), deskText);
        EXPECT_EQ(b.asInteger(Fld::Depth), depthBefore);
        EXPECT_EQ(stored("Comments").toString(), deskText);
        EXPECT_EQ(stored("Depth").toInt(), depthBefore);
        // After the reload the boat works on what is stored.
        b.edit();
        b.setValue(Fld::Depth, 30 + round);
        b.post();
        EXPECT_EQ(stored("Depth").toInt(), 30 + round);
        EXPECT_EQ(stored("Comments").toString(), deskText);
    }
}

// One workstation saving the same row again and again never meets itself.
TEST_F(SharedRowEditTest, RepeatedSavesOfOneWorkstationGoThrough)
{
    Dataset& d = desk->plans(1);
    for (int i = 1; i <= 5; ++i) {
        d.edit();
        d.setValue(Fld::Depth, 10 + i);
        d.setValue(Fld::Comments, i % 2 ? QVariant(QStringLiteral("odd")) : QVariant());
        d.post();
    }
    EXPECT_EQ(stored("Depth").toInt(), 15);
    EXPECT_EQ(stored("Comments").toString(), "odd");
}

// A row deleted on another workstation is not written back: the save is refused and the row
// leaves the list.
TEST_F(SharedRowEditTest, ASaveOfARowDeletedElsewhereIsRefused)
{
    Dataset& d = desk->plans(1);
    Dataset& b = boat->plans(1);
    ASSERT_EQ(b.recordCount(), 1);
    b.edit();
    b.setValue(Fld::Comments, "late");
    d.remove();
    try {
        b.post();
        ADD_FAILURE() << "the save of a deleted row went through";
    } catch (const RowChangedElsewhere& e) {
        EXPECT_TRUE(e.deleted());
    }
    EXPECT_EQ(b.recordCount(), 0);
    EXPECT_EQ(stored("Comments").toString(), "<no row>");
}

} // namespace
