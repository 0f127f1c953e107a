// Plan values outside their ranges are refused by one core rule, used by the screen's events,
// the new-plan dialog and MakePlan (zelmarctl); a refusal leaves the store as it was.
#include "PlanFixture.h"
#include "planning/PlanArithmetic.h"
#include <QSqlRecord>
#include <functional>

using namespace PlanArithmetic;
using PlanFixtureData::At;

namespace {

// Each range is checked just inside and just outside both ends, and the number and its text form
// must give the identical refusal, so the screen's text fields and the integer paths report the
// same message.
TEST(PlanValueRange, EachRangeHoldsAtBothEnds) {
    struct Case {
        PlanValue which;
        qint64 value;
        const char* refusal; // empty: accepted
    };
    // Descent and ascent allow 0 to 60, safety stop 1 to 20 (so 0 is refused), and dive number 0
    // to 99999; 2147483647, the largest int, is refused by range like any other value above 60.
    const Case cases[] = {
        {PlanValue::Descent, -1, "Descent -1 is out of range; allowed values: 0 to 60"},
        {PlanValue::Descent, 0, ""},
        {PlanValue::Descent, 60, ""},
        {PlanValue::Descent, 61, "Descent 61 is out of range; allowed values: 0 to 60"},
        {PlanValue::Descent, 2147483647, "Descent 2147483647 is out of range; allowed values: 0 to 60"},
        {PlanValue::Ascent, -1, "Ascent -1 is out of range; allowed values: 0 to 60"},
        {PlanValue::Ascent, 0, ""},
        {PlanValue::Ascent, 60, ""},
        {PlanValue::Ascent, 61, "Ascent 61 is out of range; allowed values: 0 to 60"},
        {PlanValue::SafetyStop, 0, "Safety stop 0 is out of range; allowed values: 1 to 20"},
        {PlanValue::SafetyStop, 1, ""},
        {PlanValue::SafetyStop, 20, ""},
        {PlanValue::SafetyStop, 21, "Safety stop 21 is out of range; allowed values: 1 to 20"},
        {PlanValue::DiveNumber, -1, "Dive number -1 is out of range; allowed values: 0 to 99999"},
        {PlanValue::DiveNumber, 0, ""},
        {PlanValue::DiveNumber, 99999, ""},
        {PlanValue::DiveNumber, 100000, "Dive number 100000 is out of range; allowed values: 0 to 99999"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(PlanValueRefusal(c.which, c.value), QString::fromLatin1(c.refusal));
        // QString::number writes the qint64 as plain decimal, so -1 becomes "-1" and the text path
        // is held to the same limits and message as the numeric one.
        EXPECT_EQ(PlanValueTextRefusal(c.which, QString::number(c.value)), QString::fromLatin1(c.refusal));
    }
    // Text: a number beyond any integer is still refused by range; text that is no number is
    // left to the field's own rule (it counts as 0).
    EXPECT_EQ(PlanValueTextRefusal(PlanValue::Descent, "99999999999999999999"),
              "Descent 99999999999999999999 is out of range; allowed values: 0 to 60");
    // Spaces around 7 give no refusal: either 7 or the 0 given to text that is no number lies
    // within 0 to 60.
    EXPECT_EQ(PlanValueTextRefusal(PlanValue::Descent, " 7 "), "");
    EXPECT_EQ(PlanValueTextRefusal(PlanValue::Descent, ""), "");
    EXPECT_EQ(PlanValueTextRefusal(PlanValue::Descent, "abc"), "");
}

// With a day/month/year format the conversion keeps the year as written, so 0026 stays year 26 and
// is not widened to 2026; the refusal then allows only 1900 to 2099, checked on the last minute
// outside and the first inside at each end.
TEST(PlanValueRange, DatesKeepTheirYearOrAreRefused) {
    const LocaleFormats gb = LocaleFormats::FromShortDateFormat("DD/MM/YYYY");
    struct Case {
        const char* text;
        int year; // 0: unreadable
        bool refused;
    };
    // A two-digit year "26" or a three-digit month "007" gives an invalid QDateTime, and
    // PlanDateRefusal must still refuse it.
    const Case cases[] = {
        {"24/07/2026 09:00:00", 2026, false}, {"24/07/0026 09:00:00", 26, true},
        {"24/07/0001 09:00:00", 1, true},     {"24/07/26 09:00:00", 0, true},
        {"31/12/1899 23:59:00", 1899, true},  {"01/01/1900 00:01:00", 1900, false},
        {"31/12/2099 23:59:00", 2099, false}, {"01/01/2100 00:00:00", 2100, true},
        {"24/007/2026 09:00", 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const QDateTime t = TryConvertDateTimeText(c.text, gb);
        // An invalid result is counted as year 0 so it can be compared with the unreadable rows of
        // the table.
        EXPECT_EQ(t.isValid() ? t.date().year() : 0, c.year);
        // Only whether a refusal exists is checked here; the wording is pinned once below, where
        // the text is quoted as typed, so the year reads 0026.
        EXPECT_EQ(!PlanDateRefusal(t, c.text).isEmpty(), c.refused);
    }
    EXPECT_EQ(PlanDateRefusal(TryConvertDateTimeText("24/07/0026", gb), "24/07/0026"),
              "Date '24/07/0026' is out of range; allowed years: 1900 to 2099");
}

// Fixture that dumps the plan and warning tables, compared before and after each refused input.
struct PlanValueRefusals : PlanFixture {
    // Every stored value of every plan and warning, to show that a refusal changed nothing.
    QStringList storeSnapshot() {
        QStringList rows;
        // Sorting by plan id and warning text keeps the dump in a fixed order, so equal lists mean
        // equal contents.
        for (const char* sql : {"SELECT * FROM \"EPlan\" ORDER BY \"PlanId\"",
                                "SELECT * FROM \"Warnings\" ORDER BY \"PlanId\", \"WarningText\""}) {
            QSqlQuery q(dm.dbDatabase().database());
            q.exec(QString::fromLatin1(sql));
            while (q.next()) {
                QStringList row;
                // All columns of a row are joined with '|' into one string, so a change to any
                // stored value makes the snapshots differ.
                for (int i = 0; i < q.record().count(); ++i)
                    row << q.value(i).toString();
                rows << row.join('|');
            }
        }
        return rows;
    }
};

TEST_F(PlanValueRefusals, TheScreenEventsRefuseAndLeaveTheStore) {
    const int diver = addDiver("Range", "Check");
    const int id = plan(diver, "2026-07-24 09:00:00", 18, 20);
    engine->SwitchDiver(diver, "Range Check");
    // MoveToPlan must succeed, otherwise the events would act on another row and an unchanged
    // store would prove nothing.
    ASSERT_TRUE(engine->MoveToPlan(id));
    struct Case {
        const char* what;
        std::function<bool(DivePlanEngine&)> event;
        const char* refusal;
    };
    // The descent event takes text, so a value beyond any int can reach it; the ascent and
    // safety-stop events take integers.
    const Case cases[] = {
        {"descent -1", [](DivePlanEngine& e) { return e.DescentLeft(QStringLiteral("-1")); },
         "Descent -1 is out of range; allowed values: 0 to 60"},
        {"descent max int", [](DivePlanEngine& e) { return e.DescentLeft(QStringLiteral("2147483647")); },
         "Descent 2147483647 is out of range; allowed values: 0 to 60"},
        {"descent overflow", [](DivePlanEngine& e) { return e.DescentLeft(QStringLiteral("99999999999")); },
         "Descent 99999999999 is out of range; allowed values: 0 to 60"},
        {"ascent 61", [](DivePlanEngine& e) { return e.AscentLeft(61); },
         "Ascent 61 is out of range; allowed values: 0 to 60"},
        {"stop 21", [](DivePlanEngine& e) { return e.SafetyStopChosen(21); },
         "Safety stop 21 is out of range; allowed values: 1 to 20"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QStringList before = storeSnapshot();
        ui.said.clear();
        // A refused event returns false and says exactly one thing, the core rule's message
        // prefixed with "warning: ".
        EXPECT_FALSE(c.event(*engine));
        EXPECT_EQ(ui.said, QStringList{QStringLiteral("warning: ") + c.refusal});
        EXPECT_EQ(storeSnapshot(), before);
    }
    // The limits themselves are taken, and change the plan.
    EXPECT_TRUE(engine->DescentLeft(QStringLiteral("60")));
    // With descent 60 the plan runs 09:00 + 60 + 20 + 3 + 3 = 10:26, showing that the stored
    // change also recalculates the time out.
    EXPECT_EQ(column(id, "Descent").toInt(), 60);
    EXPECT_EQ(column(id, "TimeOut").toString(), "2026-07-24 10:26:00");
}

// The store is snapshotted once after the first plan; every dialog attempt and every MakePlan
// request must leave it exactly so.
TEST_F(PlanValueRefusals, TheNewPlanDialogAndMakePlanRefuseAndLeaveTheStore) {
    const int diver = addDiver("Dialog", "Check");
    plan(diver, "2026-07-24 09:00:00", 18, 20);
    const QStringList before = storeSnapshot();
    struct Case {
        const char* dateText;
        const char* diveNo;
        const char* warning; // empty: refused without a message (an unreadable date)
    };
    const Case dialogCases[] = {
        {"24/07/0026 09:00:00", "2",
         "Date '24/07/0026 09:00:00' is out of range; allowed years: 1900 to 2099"},
        {"24/07/26 09:00:00", "2", ""},
        {"24/07/2026 12:00:00", "-4", "Dive number -4 is out of range; allowed values: 0 to 99999"},
        {"24/07/2026 12:00:00", "99999999999",
         "Dive number 99999999999 is out of range; allowed values: 0 to 99999"},
    };
    engine->SwitchDiver(diver, "Dialog Check");
    for (const Case& c : dialogCases) {
        SCOPED_TRACE(c.dateText);
        // The dialog is opened and its showing event run before its fields are set, and it is
        // cancelled after each attempt so the next case starts from a fresh dialog.
        ASSERT_TRUE(engine->NewPlanButton());
        engine->NewPlanDialogShowing();
        engine->state().dialogDateTimeText = c.dateText;
        engine->state().dialogDiveNoText = c.diveNo;
        ui.said.clear();
        EXPECT_FALSE(engine->NewPlanDialogSave());
        // An unreadable date is refused silently; each other case gives exactly one warning.
        EXPECT_EQ(ui.said, *c.warning ? QStringList{QStringLiteral("warning: ") + c.warning} : QStringList{});
        engine->NewPlanDialogCancel();
        EXPECT_EQ(storeSnapshot(), before);
    }

    struct RequestCase {
        const char* what;
        std::function<void(PlanRequest&)> change;
        const char* refusal;
    };
    const RequestCase requests[] = {
        {"descent", [](PlanRequest& r) { r.descent = 2147483647; },
         "Descent 2147483647 is out of range; allowed values: 0 to 60"},
        {"ascent", [](PlanRequest& r) { r.ascent = -1; },
         "Ascent -1 is out of range; allowed values: 0 to 60"},
        {"dive number", [](PlanRequest& r) { r.diveNumber = -1; },
         "Dive number -1 is out of range; allowed values: 0 to 99999"},
        {"year", [](PlanRequest& r) { r.timeIn = StoreValues::WallClock(QDate(1, 7, 24), QTime(9, 0)); },
         "Date '0001-07-24 09:00' is out of range; allowed years: 1900 to 2099"},
    };
    for (const RequestCase& c : requests) {
        SCOPED_TRACE(c.what);
        // Each request starts as a valid plan for the diver on the next day with one field
        // spoiled, so the refusal can only come from that field.
        PlanRequest r;
        r.diverId = diver;
        r.timeIn = At("2026-07-25 09:00:00");
        c.change(r);
        // MakePlan reports through its outcome instead of the screen: done stays false and refusal
        // holds the rule's text, where a date is written as "0001-07-24 09:00" rather than as
        // typed.
        const PlanOutcome o = MakePlan(*engine, r);
        EXPECT_FALSE(o.done);
        EXPECT_EQ(o.refusal, c.refusal);
        EXPECT_EQ(storeSnapshot(), before);
    }
}

} // namespace
