// The divers screen without widgets: its list, the add-diver and add-holiday flows, the save,
// and the refresh after every change of the current diver.
#include "DiversFixture.h"
#include "data/DataError.h"
#include "data/StoreValues.h"
#include "records/DiverTexts.h"
#include "setup/ListEditing.h"
#include "store/DeclaredNames.h"
#include "store/MainSchema.h"
#include <QImage>

namespace {

// chkHideDivers chooses active (checked) or inactive divers, and chkHideStaff chooses staff
// (checked) or customers. Each pair of settings therefore lists a distinct group: active staff,
// inactive staff, then inactive customers. The last step shows that checking staff-only while
// active-only is clear turns active-only back on.
TEST_F(DiversFixture, ListFollowsTheTwoSwitchesNeverBoth) {
    engine->Open();
    EXPECT_TRUE(engine->state().chkHideDivers);
    EXPECT_FALSE(engine->state().chkHideStaff);
    EXPECT_EQ(listed(), (QStringList{"Cosmo", "Smith"})); // active customers; Eve has no last name

    struct Step {
        const char* what;
        std::function<void()> click;
        bool hideDivers, hideStaff;
        QStringList lastNames;
    };
    const Step steps[] = {
        {"staff only checked", [&] { engine->HideStaffClicked(true); }, true, true, {"Arnold", "Jones"}},
        {"active only unchecked", [&] { engine->HideDiversClicked(false); }, false, true, {"Brown"}},
        {"staff only unchecked", [&] { engine->HideStaffClicked(false); }, false, false, {"Smithers"}},
        {"staff only checks active only",
         [&] { engine->HideStaffClicked(true); },
         true,
         true,
         {"Arnold", "Jones"}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        // Each click refreshes the list at once, and both switches are copied into the shared
        // state as well as the screen state.
        s.click();
        EXPECT_EQ(engine->state().chkHideDivers, s.hideDivers);
        EXPECT_EQ(engine->state().chkHideStaff, s.hideStaff);
        EXPECT_EQ(shared.activeDiversOnly, s.hideDivers);
        EXPECT_EQ(shared.staffOnly, s.hideStaff);
        EXPECT_EQ(listed(), s.lastNames);
    }
}

// The search matches any part of the first or last name, ignoring case, within the current group
// only.
TEST_F(DiversFixture, SearchFindsAnyPartOfEitherNameIgnoringCase) {
    engine->Open();
    // Switching active-only off and on again leaves the list on active customers before the cases
    // run.
    engine->HideDiversClicked(false);
    engine->HideDiversClicked(true);
    struct Case {
        const char* text;
        QStringList firstNames;
    };
    // An empty search shows the whole group; the last case checks that clearing the text after the
    // narrowing cases restores it.
    const Case cases[] = {
        {"", {"Adam", "Zoe"}},
        {"SMI", {"Zoe"}},       // part of a last name, other case
        {"zo", {"Zoe"}},        // part of a first name
        {"m", {"Adam", "Zoe"}}, // Adam and Cosmo, Smith
        {"eve", {}},            // no last name: never listed
        {"jones", {}},          // staff, not in this list
        {"", {"Adam", "Zoe"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        engine->SearchChanged(QString::fromLatin1(c.text));
        EXPECT_EQ(listed("FirstName"), c.firstNames);
    }
}

// Open selects the shared current diver when the list holds that diver, and keeps tracking on.
// Otherwise it moves to the first row and makes that row's diver current in the shared state,
// together with its full name.
TEST_F(DiversFixture, OpeningSelectsTheCurrentDiverOrTheFirst) {
    shared.setCurrentDiver(ids["Zoe"], "Zoe Smith");
    engine->Open();
    EXPECT_EQ(divers().asString(Fld::FirstName), "Zoe");
    EXPECT_TRUE(shared.trackCurrentDiver);
    EXPECT_EQ(shared.currentDiverId, ids["Zoe"]);

    shared.setCurrentDiver(ids["Mia"], "Mia Jones"); // staff: not in the list of customers
    engine->Open();
    // The fallback is row 0 of the customer list, the first diver in the list's order.
    EXPECT_EQ(divers().recNo(), 0);
    EXPECT_EQ(shared.currentDiverId, ids["Adam"]);
    EXPECT_EQ(shared.currentDiverName, "Adam Cosmo");
}

// NewDiver resets both switches and clears the search, so the new row will be listed among active
// customers. It also pre-fills the dialog's age from a default date of birth.
TEST_F(DiversFixture, AddedDiverIsFoundCurrentAndHasItsFullName) {
    engine->Open();
    engine->HideStaffClicked(true); // New goes back to active customers
    engine->SearchChanged("zz");
    ASSERT_TRUE(engine->NewDiver());
    EXPECT_EQ(divers().state(), Dataset::State::Insert);
    EXPECT_FALSE(engine->state().chkHideStaff);
    EXPECT_TRUE(engine->state().chkHideDivers);
    EXPECT_TRUE(engine->state().filter.isEmpty());
    EXPECT_EQ(engine->state().saveDiverAge, "46"); // 1 January 1980

    // Saving the dialog posts the row, finds it in the refreshed list and makes it the current
    // diver. The full name is written by this save itself.
    ASSERT_TRUE(engine->SaveNewDiver("Nina", "Nova", QDate(1990, 6, 1)));
    EXPECT_TRUE(engine->state().newDiverFound);
    EXPECT_EQ(divers().state(), Dataset::State::Browse);
    EXPECT_EQ(divers().asString(Fld::FirstName), "Nina");
    EXPECT_EQ(divers().asString(Fld::FullName), "Nina Nova"); // without pressing the screen's Save
    EXPECT_EQ(divers().asDateTime(Fld::DOB).date(), QDate(1990, 6, 1));
    EXPECT_EQ(shared.currentDiverId, divers().asInteger(Fld::AutoDiverId));
    EXPECT_EQ(shared.currentDiverName, "Nina Nova");
    // The answer is 35, not 36, because the 1 June birthday is still to come on the fixed 10 May.
    EXPECT_EQ(engine->state().lblAge, "35");

    // Every name list reads the full name: the plan screen's list has the new diver at once.
    Dataset& list = dm.ds(Qry::qryDiverList);
    // The plan screen's list is closed and opened again with the active parameter, so it reads the
    // store afresh.
    list.close();
    list.setParam(Prm::ActiveDiver, true);
    list.open();
    QStringList names;
    for (list.first(); !list.eof(); list.next())
        names << list.asString(Fld::DiverName);
    EXPECT_TRUE(names.contains("Nina Nova")) << names.join(", ").toStdString();
}

// Each case blanks one of first name, last name or date of birth. The save is refused with a
// single information message and the row stays in insert mode, so the test cancels it itself.
TEST_F(DiversFixture, AddDialogRefusesAnEmptyNameOrDate) {
    engine->Open();
    const int before = divers().recordCount();
    struct Case {
        const char* first;
        const char* last;
        QDate dob;
    };
    const Case cases[] = {
        {"", "Nova", QDate(1990, 1, 1)}, {"Nina", "", QDate(1990, 1, 1)}, {"Nina", "Nova", QDate()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first + std::string("/") + c.last);
        ASSERT_TRUE(engine->NewDiver());
        // Cleared so that only this case's refusal is compared.
        ui.said.clear();
        EXPECT_FALSE(engine->SaveNewDiver(c.first, c.last, c.dob));
        EXPECT_EQ(ui.said, QStringList{"information: " + DiverTexts::AllFields});
        EXPECT_EQ(divers().state(), Dataset::State::Insert);
        // The refused row is still open for correction, so it is cancelled here before the next
        // case.
        divers().cancel();
    }
    // Reopening reads the store again, so the unchanged count shows that no refused row was
    // posted.
    ListEditing::Reopen(divers());
    EXPECT_EQ(divers().recordCount(), before);
}

// A seeded diver and one added through the dialog share a full name. After the save the list lands
// on the first row of that name in list order, which is not necessarily the row just added.
TEST_F(DiversFixture, TwoDiversOfTheSameNameSelectTheFirst) {
    addDiver({"Sam", "Same"});
    engine->Open();
    ASSERT_TRUE(engine->NewDiver());
    ASSERT_TRUE(engine->SaveNewDiver("Sam", "Same", QDate(1990, 1, 1)));
    int first = -1;
    for (int r = 0; r < divers().recordCount() && first < 0; ++r)
        if (divers().valueAt(r, Fld::FullName).toString() == "Sam Same")
            first = r;
    EXPECT_EQ(listed("FullName").count("Sam Same"), 2);
    EXPECT_EQ(divers().recNo(), first);
}

// Each step picks the diver's group with the two switches and then moves to the diver. Every move
// refreshes the age, the stars, the departure label and the shared current diver.
TEST_F(DiversFixture, RefreshShowsAgeStarsAndDepartureLabel) {
    engine->Open();
    struct Step {
        const char* first;
        bool active, staff; // the list the diver is in
        QString age;
        bool ageReason; // the age label is empty and says why
        int stars;
        bool departVisible;
    };
    // Ages that a row cannot give are never the previous diver's: empty, with the reason.
    const Step steps[] = {
        {"Zoe", true, false, "30", false, 1, true},  // the birthday itself, 2 specialities
        {"Adam", true, false, "29", false, 2, true}, // the day before, 3 specialities
        {"Bob", true, true, "46", false, 0, false},  // staff: no departure label
        {"Mia", true, true, "", true, 5, false},     // a future date of birth; 16 specialities
        {"Dora", false, true, "", true, 0, false},   // no date of birth
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.first);
        // Staff-only is set before active-only because checking staff-only can also turn
        // active-only on; setting active-only last leaves the group intended.
        engine->HideStaffClicked(s.staff);
        engine->HideDiversClicked(s.active);
        // The move fails when the chosen group does not list the diver, which stops the step.
        ASSERT_TRUE(moveToDiver(s.first));
        EXPECT_EQ(engine->state().lblAge, s.age);
        EXPECT_EQ(!engine->state().lblAgeReason.isEmpty(), s.ageReason);
        EXPECT_EQ(engine->state().stars, s.stars);
        // Zero specialities give 0 stars with no reason; only a negative count carries one.
        EXPECT_TRUE(engine->state().starsReason.isEmpty());
        EXPECT_EQ(engine->state().lblDepartVisible, s.departVisible);
        EXPECT_EQ(shared.currentDiverId, ids[s.first]);
    }
    engine->HideDiversClicked(true);
    engine->HideStaffClicked(false); // active customers again: Adam first, 29
    ASSERT_EQ(engine->state().lblAge, "29");
    engine->HideDiversClicked(false); // inactive customers: Carl, 100 years back
    ASSERT_EQ(divers().asString(Fld::FirstName), "Carl");
    EXPECT_EQ(engine->state().lblAge, "");
    EXPECT_FALSE(engine->state().lblAgeReason.isEmpty());
    EXPECT_EQ(engine->state().stars, 0);
    // Editing the specialities text recomputes the stars without a move: 12 falls in the 11 to 15
    // band, giving 4.
    engine->SpecialitiesEdited("12");
    EXPECT_EQ(engine->state().stars, 4);
    EXPECT_TRUE(engine->state().starsReason.isEmpty());
    engine->SpecialitiesEdited("-3"); // negative: no stars, and why
    EXPECT_EQ(engine->state().stars, 0);
    EXPECT_EQ(engine->state().starsReason, "A negative number of specialities shows no stars");

    // The add dialog's age follows its date editor: 10 May 1996 gives exactly 30 on the fixed day.
    // A future date, exactly 100 years back, and today itself give no age and a reason.
    engine->SaveDiverDateChanged(QDate(1996, 5, 10));
    EXPECT_EQ(engine->state().saveDiverAge, "30");
    EXPECT_TRUE(engine->state().saveDiverAgeReason.isEmpty());
    for (const QDate& d : {QDate(2027, 1, 1), QDate(1926, 5, 10), QDate(2026, 5, 10)}) {
        engine->SaveDiverDateChanged(d);
        EXPECT_EQ(engine->state().saveDiverAge, "") << d.toString().toStdString();
        EXPECT_FALSE(engine->state().saveDiverAgeReason.isEmpty());
    }
}

// Moving to a diver whose values cannot be shown never leaves the previous diver's on screen.
TEST_F(DiversFixture, MovingToADiverWithoutAShownValueClearsThePreviousOne) {
    // Seeded as an active customer born on 1 January 1990 with -2 specialities, so an age of 36 is
    // shown but no stars.
    const int negative = addDiver({"Nina", "Negative", true, false, "1990-01-01", -2});
    ASSERT_GT(negative, 0);
    engine->Open();
    struct Case {
        const char* from; // a diver whose age and stars are shown
        const char* to;
        QString age;
        QString ageReason;
        int stars;
        QString starsReason;
    };
    const QString outOfRange =
        "No age is shown for a date of birth less than a year or 100 or more years ago";
    const Case cases[] = {
        {"Zoe", "Mia", "", outOfRange, 5, ""}, // date of birth in the future
        {"Zoe", "Nina", "36", "", 0, "A negative number of specialities shows no stars"},
    };
    engine->HideStaffClicked(false);
    engine->HideDiversClicked(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.to);
        // Each case starts in the customer list so that the starting diver is found there.
        // Checking 30 and 1 first proves that shown values were on screen before the move.
        engine->HideStaffClicked(false);
        ASSERT_TRUE(moveToDiver(c.from));
        ASSERT_EQ(engine->state().lblAge, "30");
        ASSERT_EQ(engine->state().stars, 1);
        // Mia is staff; Nina a customer.
        if (!moveToDiver(c.to)) {
            engine->HideStaffClicked(true);
            ASSERT_TRUE(moveToDiver(c.to));
        }
        EXPECT_EQ(engine->state().lblAge, c.age);
        EXPECT_EQ(engine->state().lblAgeReason, c.ageReason);
        EXPECT_EQ(engine->state().stars, c.stars);
        EXPECT_EQ(engine->state().starsReason, c.starsReason);
    }
}

// A real JPEG file is written under an upper-case .JPEG name. Choosing it stores the path and
// posts at once, leaving browse mode and no message.
TEST_F(DiversFixture, PictureMustBeAJpegAndAMissingFileShowsTheFallback) {
    engine->Open();
    const QString jpeg = folder.path() + "/Diver.JPEG";
    QImage img(8, 8, QImage::Format_RGB32);
    img.fill(Qt::blue);
    ASSERT_TRUE(img.save(jpeg, "JPG"));

    engine->PictureChosen(jpeg);
    EXPECT_TRUE(ui.said.isEmpty());
    EXPECT_EQ(divers().state(), Dataset::State::Browse);
    EXPECT_EQ(divers().asString(Fld::DiverImage), jpeg);
    EXPECT_EQ(engine->state().picturePath, jpeg);

    engine->PictureChosen(folder.path() + "/Missing.jpg"); // accepted, but not there
    // When the accepted file is absent, the screen shows the fallback image from the application
    // paths.
    EXPECT_EQ(engine->state().picturePath, folder.paths().noImagePath());

    engine->PictureChosen(jpeg); // back to the readable picture
    ASSERT_EQ(engine->state().picturePath, jpeg);
    // A refused file keeps the stored picture and its path, in memory and in the store.
    engine->PictureChosen(folder.path() + "/Diver.png");
    EXPECT_EQ(ui.said, QStringList{"warning: " + DiverTexts::BadPicture});
    EXPECT_EQ(divers().state(), Dataset::State::Browse);
    EXPECT_EQ(divers().asString(Fld::DiverImage), jpeg);
    EXPECT_EQ(engine->state().picturePath, jpeg);
    // Reloading from the store shows that the refused choice was never written.
    divers().reload();
    EXPECT_EQ(divers().asString(Fld::DiverImage), jpeg);
}

// A departure on the evening before arrival gets one warning and is replaced by arrival plus 14
// days at the arrival's time: 10 May 10:00 becomes 24 May 10:00. A departure at an earlier hour on
// the arrival day is kept, because only dates are compared.
TEST_F(DiversFixture, DepartureBeforeArrivalMovesToTwoWeeksAfterArrival) {
    engine->Open();
    struct Case {
        QDateTime arrive, depart, expected;
        bool warned;
    };
    const QDateTime arrive(QDate(2026, 5, 10), QTime(10, 0));
    const Case cases[] = {
        {arrive, QDateTime(QDate(2026, 5, 9), QTime(18, 0)), QDateTime(QDate(2026, 5, 24), QTime(10, 0)),
         true},
        {arrive, QDateTime(QDate(2026, 5, 10), QTime(8, 0)), QDateTime(QDate(2026, 5, 10), QTime(8, 0)),
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.depart.toString().toStdString());
        ui.said.clear();
        divers().edit();
        // Both times are set as wall-clock values and posted first, so the check runs on a row in
        // browse mode.
        divers().setValue(Fld::FlyArrive, StoreValues::WallClock(c.arrive.date(), c.arrive.time()));
        divers().setValue(Fld::FlyDepart, StoreValues::WallClock(c.depart.date(), c.depart.time()));
        divers().post();
        engine->CheckDepartureDate(c.arrive.date(), c.depart.date());
        EXPECT_EQ(ui.said.size(), c.warned ? 1 : 0);
        if (c.warned)
            EXPECT_EQ(ui.said.value(0), "warning: Departure date cannot be before Arrival Date\n\r"
                                        "Setting departure date to arrival date plus 2 weeks");
        EXPECT_EQ(divers().state(), Dataset::State::Browse);
        const int id = divers().asInteger(Fld::AutoDiverId);
        // The list is reopened and walked back to the same key, so the comparison reads what the
        // store kept rather than the row in memory.
        ListEditing::Reopen(divers());
        ASSERT_TRUE(ListEditing::WalkToRow(divers(), {{Fld::AutoDiverId, QString::number(id)}}));
        const QDateTime stored = divers().asDateTime(Fld::FlyDepart);
        // Only the date and time parts are compared; anything else the stored value carries is
        // dropped.
        EXPECT_EQ(QDateTime(stored.date(), stored.time()), c.expected);
    }
}

// Two holidays are added for one diver, the first with an empty name. Moving between divers
// reloads the holiday list for the current diver only.
TEST_F(DiversFixture, HolidaySavedWithAnEmptyNameAndListedForItsDiver) {
    engine->Open();
    ASSERT_TRUE(moveToDiver("Zoe"));
    ASSERT_TRUE(engine->NewHoliday());
    engine->SaveHoliday("");
    ASSERT_TRUE(engine->NewHoliday());
    engine->SaveHoliday("Red Sea 2026");
    Dataset& h = engine->holidays();
    EXPECT_EQ(h.recordCount(), 2);
    EXPECT_EQ(h.asString(Fld::HolidayName), "Red Sea 2026"); // the walk stops at the new one
    // The empty-named holiday is kept as a row of its own, not refused.
    EXPECT_EQ(h.valueAt(0, Fld::HolidayName).toString(), "");
    ASSERT_TRUE(moveToDiver("Adam"));
    // A diver with no holidays shows an empty list, never the previous diver's.
    EXPECT_EQ(engine->holidays().recordCount(), 0);
    ASSERT_TRUE(moveToDiver("Zoe"));
    EXPECT_EQ(engine->holidays().recordCount(), 2);
}

// PostDiverRecord takes the first and last names shown on screen, writes the full name from them,
// posts, and reports Saved. A value too long for its column makes the post fail, and the store's
// message follows the failure text on a new line.
TEST_F(DiversFixture, SaveCompletesTheFullNameOrReportsTheFailure) {
    engine->Open();
    ASSERT_TRUE(moveToDiver("Zoe"));
    divers().edit();
    divers().setValue(Fld::LastName, "Smythe");
    EXPECT_TRUE(engine->PostDiverRecord("Zoe", "Smythe"));
    EXPECT_EQ(ui.said, QStringList{"information: " + DiverTexts::Saved});
    EXPECT_EQ(divers().asString(Fld::FullName), "Zoe Smythe");

    ui.said.clear();
    divers().edit();
    divers().setValue(Fld::DiverNo, QString(51, 'x')); // longer than the column takes
    EXPECT_FALSE(engine->PostDiverRecord("Zoe", "Smythe"));
    EXPECT_EQ(
        ui.said,
        QStringList{"error: " + DiverTexts::SaveFailed +
                    "\nThe text for DiverNo is too long: at most 50 characters are allowed (51 given)"});
}

// More than a page of bulk divers, whose last names sort before the seeded ones, is inserted in
// one transaction. Opening on a current diver beyond the first page sets the search to that
// diver's last name, which is how the diver is still selected.
TEST_F(DiversFixture, LongRegisterLoadsOnePageAndStillFindsEveryDiver) {
    {
        TransactionGuard tx(dm.connection());
        for (int i = 0; i < DiversEngine::ListRows + 20; ++i)
            dm.connection().execute(
                "INSERT INTO \"Divers\" (\"FirstName\", \"LastName\", \"FullName\", \"Active\", \"Staff\")"
                " VALUES (:F, :L, :N, 1, 0)",
                {{"F", "Bulk"}, {"L", QString("Aa%1").arg(i, 4, 10, QChar('0'))}, {"N", "Bulk"}});
        tx.commit();
    }
    shared.setCurrentDiver(ids["Zoe"], "Zoe Smith"); // sorts after every bulk diver
    engine->Open();
    EXPECT_EQ(divers().asString(Fld::FirstName), "Zoe");
    EXPECT_EQ(shared.currentDiverId, ids["Zoe"]);
    EXPECT_EQ(engine->state().filter, "Smith");

    engine->SearchChanged("");
    // An empty search loads exactly one page and marks the list as capped.
    EXPECT_EQ(divers().recordCount(), DiversEngine::ListRows);
    EXPECT_TRUE(engine->state().listCapped);
    ASSERT_TRUE(engine->NewDiver());
    // The new diver sorts after every bulk name, outside the loaded page, yet the save still finds
    // and selects it.
    ASSERT_TRUE(engine->SaveNewDiver("Yann", "Zylberstein", QDate(1990, 1, 1)));
    EXPECT_TRUE(engine->state().newDiverFound);
    EXPECT_EQ(divers().asString(Fld::LastName), "Zylberstein");
    engine->SearchChanged("aa00");
    // "aa00" matches the hundred names Aa0000 to Aa0099, a list the engine does not cap.
    EXPECT_EQ(divers().recordCount(), 100);
    EXPECT_FALSE(engine->state().listCapped);
}

// Setting the diver's organisation, before any post, moves the organisation lookup to that row and
// opens the levels list with that organisation as its parameter.
TEST_F(DiversFixture, LevelsFollowTheDiversOrganisation) {
    engine->Open();
    Dataset& org = dm.ds(Qry::qryDiveOrg);
    ASSERT_GE(org.recordCount(), 2);
    const int second = org.valueAt(1, Fld::OrganisationId).toInt();
    ASSERT_TRUE(moveToDiver("Zoe"));
    divers().edit();
    divers().setValue(Fld::DiveOrg, second);
    EXPECT_EQ(org.asInteger(Fld::OrganisationId), second);
    Dataset& levels = dm.ds(Qry::qryDiverLevel);
    ASSERT_TRUE(levels.isOpen());
    EXPECT_EQ(levels.param(Prm::DiveOrg).toInt(), second);
}

} // namespace

namespace {

// Counts through a one-off dataset on the same connection; the SQL must name its single column N.
int StoredCount(TdtmMain& dm, const QString& sql) {
    Dataset q(dm.connection(),
              DatasetDef{"qryStoredCount", sql, {}, {Computed("N", ColumnType::Int)}, {}, {}});
    q.open();
    return q.asInteger(Fld::N);
}

// Reads the stored Active flag through a dataset of its own, so the test sees what was written to
// the table.
bool StoredActive(TdtmMain& dm, int id) {
    Dataset q(dm.connection(),
              DatasetDef{"qryStoredActive",
                         "SELECT \"Active\" FROM \"Divers\" WHERE \"AutoDiverId\" = " + QString::number(id),
                         {},
                         FieldsOf(MainSchema::Divers(), {"Active"}),
                         {},
                         {}});
    q.open();
    return q.asBoolean(Fld::Active);
}

// A diver whom plans, equipment lists and holidays name is never deleted: the delete says how
// many records use the diver and offers to make an active diver inactive instead.
TEST_F(DiversFixture, ADiverInUseIsRefusedWithTheCountAndMayBeMadeInactive) {
    const int zoe = ids["Zoe"];
    const int bob = ids["Bob"];
    const QString z = QString::number(zoe);
    // Four records use the one diver: a plan naming the diver, another plan naming the diver as
    // buddy, an equipment list and a holiday. Hence the count of 4 in the refusal.
    dm.connection().execute("INSERT INTO \"EPlan\" (\"DiverId\") VALUES (" + z + ")");
    dm.connection().execute("INSERT INTO \"EPlan\" (\"DiverId\", \"Buddy\") VALUES (" + QString::number(bob) +
                            ", " + z + ")");
    dm.connection().execute("INSERT INTO \"Equipment\" (\"DiverId\", \"EquipmentName\") VALUES (" + z +
                            ", 'Warm water')");
    dm.connection().execute("INSERT INTO \"Holiday\" (\"DiverId\", \"HolidayName\") VALUES (" + z +
                            ", 'Malta')");
    const QString refusal = "4 records use this entry - unable to delete";
    const QString offer = "question: " + refusal + "\n\r" + DiverTexts::MakeInactiveInstead;
    const QString zoeRow = "SELECT COUNT(*) AS \"N\" FROM \"Divers\" WHERE \"AutoDiverId\" = " + z;

    struct Case {
        const char* what;
        UiServices::Answer answer;
        bool activeAfter;
        QStringList said;
    };
    // No leaves the diver active, and only the offer is said. Yes also saves the diver, which adds
    // the Saved message. In both cases the row stays and the dataset returns to browse mode.
    const Case cases[] = {
        {"No keeps the diver as they were", UiServices::Answer::No, true, {offer}},
        {"Yes makes the diver inactive and saves",
         UiServices::Answer::Yes,
         false,
         {offer, "information: " + DiverTexts::Saved}},
    };
    engine->Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(moveToDiver("Zoe"));
        ui.said.clear();
        ui.answers = {c.answer};
        // DeleteDiver returns false whenever the row is kept, even when the diver has been made
        // inactive.
        EXPECT_FALSE(engine->DeleteDiver());
        EXPECT_EQ(ui.said, c.said);
        EXPECT_EQ(StoredCount(dm, zoeRow), 1);
        EXPECT_EQ(StoredActive(dm, zoe), c.activeAfter);
        EXPECT_EQ(divers().state(), Dataset::State::Browse);
        // The list of active customers holds the diver only while the diver is active.
        EXPECT_EQ(listed("FirstName").contains("Zoe"), c.activeAfter);
    }

    // Inactive already: refused with the count, nothing offered, nothing changed.
    engine->HideDiversClicked(false);
    ASSERT_TRUE(moveToDiver("Zoe"));
    ui.said.clear();
    ui.answers.clear();
    EXPECT_FALSE(engine->DeleteDiver());
    // An inactive diver has nothing to offer, so only the refusal is shown, as a warning rather
    // than a question.
    EXPECT_EQ(ui.said, QStringList{"warning: " + refusal});
    EXPECT_EQ(StoredCount(dm, zoeRow), 1);

    // A diver nothing names is asked for and deleted.
    engine->HideDiversClicked(true);
    ASSERT_TRUE(moveToDiver("Adam"));
    ui.said.clear();
    // A diver nothing uses gets the usual delete question, Ok confirms it, and the row is removed.
    ui.answers = {UiServices::Answer::Ok};
    EXPECT_TRUE(engine->DeleteDiver());
    EXPECT_EQ(ui.said, QStringList{"question: " + ListEditing::DeleteQuestion()});
    EXPECT_EQ(StoredCount(dm, "SELECT COUNT(*) AS \"N\" FROM \"Divers\" WHERE \"AutoDiverId\" = " +
                                  QString::number(ids["Adam"])),
              0);
}

} // namespace
