// The recommended ballast weight, worked by hand: 4 lb without a suit, a suit's pounds per full
// 100 lb of body weight plus its additional pounds, 9 lb for heavy garments under a drysuit,
// the body-weight band, 3 lb in fresh water, then kilograms at 0.45 rounded half to even.
#include "records/BallastWeight.h"
#include <gtest/gtest.h>

using namespace Ballast;

namespace {
const SuitFigures kWet10Plus2{10, 2};
const SuitFigures kDry8Plus4{8, 4};

Input NoSuit(const char* body, const char* unit = "Lbs") {
    Input in;
    in.bodyWeight = QString::fromLatin1(body);
    in.weightType = QString::fromLatin1(unit);
    return in;
}
Input Wetsuit(const char* body, SuitFigures figures, const char* unit = "Lbs") {
    Input in = NoSuit(body, unit);
    in.wetsuit = true;
    in.wetsuitType = figures;
    return in;
}
Input Drysuit(const char* body, SuitFigures figures, bool heavy, const char* unit = "Lbs") {
    Input in = NoSuit(body, unit);
    in.drysuit = true;
    in.drysuitType = figures;
    in.heavyGarments = heavy;
    return in;
}
Input Fresh(Input in) {
    in.freshWater = true;
    return in;
}
Input Heavy(Input in) {
    in.heavyGarments = true;
    return in;
}
} // namespace

TEST(BallastWeight, ShownRecommendations) {
    struct Case {
        const char* what;
        Input in;
        long long pounds;
        const char* label;
    };
    const Case cases[] = {
        // The worked examples.
        {"no suit, 120 lb", NoSuit("120"), 8, "8 Lbs"},                                 // 4 + 4
        {"no suit, fresh water, kg", Fresh(NoSuit("120", "Kg")), 11, "5 Kg"},           // 4.95
        {"wetsuit 10/2, 180 lb", Wetsuit("180", kWet10Plus2), 18, "18 Lbs"},            // 10 + 2 + 6
        {"wetsuit 10/2, 180 lb, kg", Wetsuit("180", kWet10Plus2, "Kg"), 18, "8 Kg"},    // 8.1
        {"drysuit 8/4, heavy, 200 lb", Drysuit("200", kDry8Plus4, true), 36, "36 Lbs"}, // 9 + 16 + 4 + 7
        // Kilograms of exact halves go to the even neighbour.
        {"10 lb", Wetsuit("0", {0, 6}, "Kg"), 10, "4 Kg"},      // 6 + 4 = 10, 4.5
        {"30 lb", Wetsuit("180", {10, 14}, "Kg"), 30, "14 Kg"}, // 10 + 14 + 6 = 30, 13.5
        // Band edges, without a suit (4 + band).
        {"125", NoSuit("125"), 8, "8 Lbs"},
        {"126", NoSuit("126"), 9, "9 Lbs"},
        {"155", NoSuit("155"), 9, "9 Lbs"},
        {"156", NoSuit("156"), 10, "10 Lbs"},
        {"186", NoSuit("186"), 10, "10 Lbs"},
        {"187", NoSuit("187"), 11, "11 Lbs"},
        {"188", NoSuit("188"), 11, "11 Lbs"},
        // Only full hundreds of body weight count.
        {"99", Wetsuit("99", {10, 0}), 4, "4 Lbs"},     // 0 + 4
        {"100", Wetsuit("100", {10, 0}), 14, "14 Lbs"}, // 10 + 4
        {"199", Wetsuit("199", {10, 0}), 17, "17 Lbs"}, // 10 + 7
        {"200", Wetsuit("200", {10, 0}), 27, "27 Lbs"}, // 20 + 7
        // Heavy garments count under a drysuit only.
        {"heavy, no suit", Heavy(NoSuit("120")), 8, "8 Lbs"},
        {"heavy, wetsuit", Heavy(Wetsuit("180", kWet10Plus2)), 18, "18 Lbs"},
        {"drysuit without heavy", Drysuit("200", kDry8Plus4, false), 27, "27 Lbs"},
        // A body weight that is not a whole number counts as 0 (band below 126).
        {"empty body weight", NoSuit(""), 8, "8 Lbs"},
        {"letters", NoSuit("abc"), 8, "8 Lbs"},
        {"decimal", Wetsuit("180.5", kWet10Plus2), 6, "6 Lbs"}, // 0 + 2 + 4
        // A suit row without a percentage adds only its additional pounds.
        {"no percentage", Wetsuit("180", {std::nullopt, 2}), 8, "8 Lbs"},
        // Any unit but "Lbs", also none, shows kilograms.
        {"empty unit", NoSuit("120", ""), 8, "4 Kg"}, // 3.6
        {"lower-case lbs", NoSuit("120", "lbs"), 8, "4 Kg"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Result r = CalcBallastWeight(c.in);
        ASSERT_EQ(r.outcome, Outcome::Shown);
        EXPECT_EQ(r.pounds, c.pounds);
        EXPECT_EQ(r.suggestWeight, QString::fromLatin1(c.label));
        EXPECT_EQ(r.diveWeightCaption,
                  QString::fromLatin1(c.label).endsWith("Lbs") ? "Dive Weight Lbs" : "Dive Weight Kg");
    }
}

TEST(BallastWeight, NothingToShow) {
    Input both = Wetsuit("180", kWet10Plus2);
    both.drysuit = true;
    both.drysuitType = kDry8Plus4;
    Input noWetRow = Wetsuit("180", kWet10Plus2);
    noWetRow.wetsuitType.reset();
    Input noDryRow = Drysuit("180", kDry8Plus4, true);
    noDryRow.drysuitType.reset();
    struct Case {
        const char* what;
        Input in;
        Outcome outcome;
        QString reason;
    };
    const Case cases[] = {
        {"both suits", both, Outcome::BothSuits, BothSuitsReason()},
        {"wetsuit type without a row", noWetRow, Outcome::Failed, NoSuitTypeReason()},
        {"drysuit type without a row", noDryRow, Outcome::Failed, NoSuitTypeReason()},
        {"no additional pounds", Wetsuit("180", {10, std::nullopt}), Outcome::Failed, NoSuitTypeReason()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const char* unit : {"Lbs", "Kg", ""}) {
            Input in = c.in;
            in.weightType = QString::fromLatin1(unit);
            const Result r = CalcBallastWeight(in);
            EXPECT_EQ(r.outcome, c.outcome);
            EXPECT_TRUE(r.suggestWeight.isEmpty());
            EXPECT_EQ(r.reason, c.reason);
            // The caption still names the list's own unit.
            EXPECT_EQ(r.diveWeightCaption,
                      QString::fromLatin1(unit) == "Lbs" ? "Dive Weight Lbs" : "Dive Weight Kg");
        }
    }
}

TEST(BallastWeight, BodyWeightBands) {
    const std::pair<long long, long long> bands[] = {{0, 4},   {125, 4}, {126, 5}, {155, 5}, {156, 6},
                                                     {186, 6}, {187, 7}, {188, 7}, {400, 7}};
    for (const auto& [body, added] : bands) {
        SCOPED_TRACE(body);
        EXPECT_EQ(BodyWeightBand(body), added);
    }
}
