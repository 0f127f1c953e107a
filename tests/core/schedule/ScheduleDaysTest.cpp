// Which dives a day holds and in which order the sheets list the divers, on each store engine:
// ReportStore's TempAppFolder puts the stores on PostgreSQL when the run asks for it.
#include "ReportFixture.h"
#include "app/UiServices.h"
#include "data/DataError.h"
#include "schedule/BoatPlanRules.h"
#include "schedule/DiveCalendar.h"
#include "schedule/EmergencyInfo.h"
#include "schedule/ReportRender.h"
#include "schedule/Reports.h"
#include "store/DeclaredNames.h"

namespace {

struct ScheduleDays : ::testing::Test {
    ReportStore store;
    RecordingUi ui;
    int boat = 0;

    void SetUp() override {
        store.ensureMeasurements();
        boat = store.insert(MainSchema::Boats(), {{"Description", "Night Owl"}});
    }
    int diver(const QString& first, const QString& last, bool active = true) {
        return store.insert(MainSchema::Divers(), {{"FirstName", first},
                                                   {"LastName", last},
                                                   {"FullName", first + " " + last},
                                                   {"Active", active},
                                                   {"Staff", false}});
    }
    int plan(int diverId, const QDateTime& in, int number) {
        return store.insert(MainSchema::EPlan(), {{"DiverId", diverId},
                                                  {"TimeIn", in},
                                                  {"TimeOut", in.addSecs(40 * 60)},
                                                  {"Boat", boat},
                                                  {"DiveNumber", number},
                                                  {"Logged", false}});
    }
    // The lines of the boat plan of a day, in sheet order; none when the sheet is refused.
    QList<QStringList> boatPlanRows(const QDate& day) {
        try {
            return BuildBoatPlanReport(store.dm, "Night Owl", day).blocks.last().rows;
        } catch (const DataError&) {
            return {}; // "There are no divers for that boat on that date"
        }
    }
    QStringList boatPlanNames(const QDate& day) {
        QStringList names;
        for (const QStringList& row : boatPlanRows(day))
            names << row.first();
        return names;
    }
    // The dive numbers the emergency screen shows for a diver on a day.
    QStringList emergencyDives(const QString& name, const QDate& day) {
        EmergencyEngine em(store.dm, ui);
        em.Open(day);
        em.DiverClicked(name);
        QStringList dives;
        Dataset& e = em.emergency();
        for (int r = 0; r < e.recordCount(); ++r)
            dives << e.valueAt(r, Fld::DiveNumber).toString();
        dives.sort();
        return dives;
    }
};

// A day is from its 00:00 up to, not including, the next 00:00: a dive at midnight is the new
// day's dive only, on the boat plan and the emergency screen; the calendar also shows a dive
// of the evening before that is still under way after midnight (each dive lasts 40 minutes).
TEST_F(ScheduleDays, ADiveAtMidnightBelongsToTheDayItStarts) {
    const QDate day5(2026, 3, 5), day6(2026, 3, 6);
    const struct {
        const char* name;
        QTime in;
        QDate dayIn;            // the day of its time in
        QDate listed;           // the one day whose sheets list it
        QList<QDate> onPlanner; // the days whose calendar shows it
    } cases[] = {
        {"23:59", QTime(23, 59), day5, day5, {day5, day6}},
        {"00:00", QTime(0, 0), day6, day6, {day6}},
        {"00:01", QTime(0, 1), day6, day6, {day6}},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString first = QStringLiteral("Diver%1").arg(++n);
        const int d = diver(first, "Grech");
        plan(d, StoreValues::WallClock(c.dayIn, c.in), n);
        const QString name = first + " Grech";
        for (const QDate& day : {day5.addDays(-1), day5, day6, day6.addDays(1)}) {
            SCOPED_TRACE(day.toString(Qt::ISODate).toStdString());
            const bool listed = day == c.listed;
            EXPECT_EQ(boatPlanNames(day).contains(name), listed);
            // The sheet prints its time of day, midnight included.
            for (const QStringList& row : boatPlanRows(day))
                if (row.first() == name)
                    EXPECT_TRUE(row.at(3).endsWith(c.in.toString("HH:mm:ss"))) << row.at(3).toStdString();
            EXPECT_EQ(emergencyDives(name, day), listed ? QStringList{QString::number(n)} : QStringList{});
            DiveCalEngine cal(store.dm);
            cal.Open(day);
            cal.BoatChanged("Night Owl");
            int shown = 0;
            for (const DayPlanItem& i : cal.state().items)
                shown += i.text == name ? 1 : 0;
            EXPECT_EQ(shown, c.onPlanner.contains(day) ? 1 : 0) << "calendar";
        }
    }
}

// The emergency screen lists active divers only; an inactive diver's dive of the day is not
// shown, not even under the name of an active diver, and is not printed.
TEST_F(ScheduleDays, EmergencyLeavesOutAnInactiveDiversDive) {
    const QDate day(2026, 3, 5);
    const int active = diver("Anna", "Borg");
    const int namesake = diver("Anna", "Borg", false);
    const int inactive = diver("Olga", "Abela", false);
    plan(active, StoreValues::WallClock(day, QTime(9, 0)), 1);
    plan(namesake, StoreValues::WallClock(day, QTime(10, 0)), 2);
    plan(inactive, StoreValues::WallClock(day, QTime(11, 0)), 3);

    EmergencyEngine em(store.dm, ui);
    em.Open(day);
    EXPECT_FALSE(em.state().lstDivers.contains("Olga Abela"));
    EXPECT_EQ(em.state().lstDivers.count("Anna Borg"), 1);
    EXPECT_EQ(emergencyDives("Anna Borg", day), QStringList{"1"});
    EXPECT_EQ(emergencyDives("Olga Abela", day), QStringList{});
    EXPECT_THROW(BuildEmergencyReport(store.dm, "Olga Abela", day), DataError);
    EXPECT_TRUE(ui.said.isEmpty()) << ui.said.join("\n").toStdString();
}

// Names beginning Ç, Ó or Ø sort where a reader of the user's language looks for them, on the
// boat plan (by last name, then first name) and in the emergency screen's list; the stores'
// own order is that of the bytes, which puts them after Z.
TEST_F(ScheduleDays, NamesSortInTheOrderOfTheUsersLanguage) {
    const QDate day(2026, 3, 5);
    const QStringList lastNames{"Zammit", "Ørsted", "Çelik", "Pace", "Ólafsson", "Borg", "Dalli"};
    int n = 0;
    for (const QString& last : lastNames)
        plan(diver("Kim", last), StoreValues::WallClock(day, QTime(9, n)), ++n);
    // Two of one last name go by first name.
    plan(diver("Éva", "Borg"), StoreValues::WallClock(day, QTime(10, 0)), ++n);
    plan(diver("Zoe", "Borg"), StoreValues::WallClock(day, QTime(10, 5)), ++n);

    const struct {
        const char* name;
        QLocale locale;
        QStringList sheet; // the boat plan: last name, then first name
        QStringList list;  // the emergency screen: full name
    } cases[] = {
        {"English",
         QLocale(QLocale::English, QLocale::UnitedKingdom),
         {"Éva Borg", "Kim Borg", "Zoe Borg", "Kim Çelik", "Kim Dalli", "Kim Ólafsson", "Kim Ørsted",
          "Kim Pace", "Kim Zammit"},
         {"Éva Borg", "Kim Borg", "Kim Çelik", "Kim Dalli", "Kim Ólafsson", "Kim Ørsted", "Kim Pace",
          "Kim Zammit", "Zoe Borg"}},
        // Danish puts Ø after Z: still the user's order, not the bytes'.
        {"Danish",
         QLocale(QLocale::Danish, QLocale::Denmark),
         {"Éva Borg", "Kim Borg", "Zoe Borg", "Kim Çelik", "Kim Dalli", "Kim Ólafsson", "Kim Pace",
          "Kim Zammit", "Kim Ørsted"},
         {"Éva Borg", "Kim Borg", "Kim Çelik", "Kim Dalli", "Kim Ólafsson", "Kim Pace", "Kim Zammit",
          "Kim Ørsted", "Zoe Borg"}},
    };
    const QLocale before;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QLocale::setDefault(c.locale);
        EXPECT_EQ(boatPlanNames(day), c.sheet);
        EmergencyEngine em(store.dm, ui);
        em.Open(day);
        EXPECT_EQ(em.state().lstDivers, c.list);
    }
    QLocale::setDefault(before);
}

} // namespace
