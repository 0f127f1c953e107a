// The buddy list of a plan: every other active diver, whether the plan's diver was chosen by name
// or opened by key alone (as the command line opens one), and whatever names the divers share.
// The fixture's register is a TempAppFolder, so the test runs on each store engine.
#include "PlanFixture.h"
#include "store/DeclaredNames.h"

namespace {

struct PlanBuddyList : PlanFixture {};

QList<int> Ids(const QVector<DiverEntry>& page) {
    QList<int> out;
    for (const DiverEntry& d : page)
        out << d.id;
    return out;
}

TEST_F(PlanBuddyList, HoldsEveryOtherActiveDiver) {
    const int ann = addDiver("Ann", "Diver");
    const int bob = addDiver("Bob", "Reef");
    const int twin = addDiver("Ann", "Diver"); // another diver of the same name
    const int cal = addDiver("Cal", "Wreck");
    const int gone = addDiver("Dee", "Away");
    dm.dbDatabase().execute(
        QStringLiteral("UPDATE \"Divers\" SET \"Active\" = :A WHERE \"AutoDiverId\" = :I"),
        {{"A", 0}, {"I", gone}});
    const int planId = addDive(ann, "2027-07-01 09:00:00", "2027-07-01 09:40:00", 12, "C", false);
    const struct {
        const char* what;
        QString name;
    } cases[] = {{"chosen by name", QStringLiteral("Ann Diver")}, {"opened by key alone", QString()}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        engine->SwitchDiver(ann, c.name);
        ASSERT_EQ(engine->plan().asInteger(Fld::PlanId), planId);
        // By last name, then first name; the diver himself and the inactive diver are left out.
        EXPECT_EQ(Ids(engine->state().cmbBuddies), QList<int>({twin, bob, cal}));
        EXPECT_EQ(engine->BuddyName(twin), QStringLiteral("Ann Diver"));
        EXPECT_EQ(engine->BuddyName(ann), QString());
        const std::optional<DiverEntry> found = engine->BuddyByName(QStringLiteral("Cal Wreck"));
        ASSERT_TRUE(found.has_value());
        EXPECT_EQ(found->id, cal);
    }
    EXPECT_TRUE(ui.messages().isEmpty()) << ui.said.join('|').toStdString();
}

} // namespace
