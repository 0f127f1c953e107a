/*
 * Works out an equipment list's recommended ballast in whole pounds and converts it for display
 * only at the end. CalcBallastWeight adds fixed amounts, suit shares from SuitPounds and a band
 * from BodyWeightBand, and stops early with a reason when both suits are chosen or a chosen suit
 * lacks figures.
 */
#include "BallastWeight.h"
#include "UnitConversion.h"

namespace Ballast {

// The limits are inclusive upward: 125 gives 4, 126 and 155 give 5, 156 gives 6, 187 gives 7, and
// 0 or a negative weight gives 4.
long long BodyWeightBand(long long b) {
    if (b < 126)
        return 4;
    if (b <= 155)
        return 5;
    if (b <= 186)
        return 6;
    return 7;
}

namespace {
// A suit's share: its percentage per full 100 lb (the remainder dropped), then its additional
// pounds. Without additional pounds there is nothing sound to show.
std::optional<long long> SuitPounds(const std::optional<SuitFigures>& suit, long long bodyWeight) {
    if (!suit || !suit->additional)
        return std::nullopt;
    // Example: 180 lb, 2 percent, 3 additional: 2 * (180 / 100) + 3 = 2 * 1 + 3 = 5.
    return suit->percent.value_or(0) * (bodyWeight / 100) + *suit->additional;
}
} // namespace

QString BothSuitsReason() {
    return QStringLiteral("No weight is recommended for a wetsuit and a drysuit together");
}

QString NoSuitTypeReason() {
    return QStringLiteral("Choose the suit's type to see the recommended weight");
}

QString UnreadableReason() {
    return QStringLiteral("The suit types cannot be read");
}

static QString DiveWeightCaption(const QString& weightType) {
    return weightType == QLatin1String("Lbs") ? QStringLiteral("Dive Weight Lbs")
                                              : QStringLiteral("Dive Weight Kg");
}

Result CalcBallastWeight(const Input& in) {
    Result r;
    // Not shown (below): an empty weight with its reason, in the list's own unit.
    r.diveWeightCaption = DiveWeightCaption(in.weightType);
    r.reason = NoSuitTypeReason();
    long long weight = 0;
    const long long b = UnitConversion::ParseWholeNumber(in.bodyWeight).value_or(0);

    // A diver with no suit gets a flat 4 lb in place of any suit share.
    if (!in.wetsuit && !in.drysuit)
        weight += 4;
    if (in.wetsuit && in.drysuit) {
        r.outcome = Outcome::BothSuits;
        r.reason = BothSuitsReason();
        return r;
    }
    if (in.wetsuit) {
        const auto suit = SuitPounds(in.wetsuitType, b);
        // Leaves the outcome Failed with the no-suit-type reason set above.
        if (!suit)
            return r;
        weight += *suit;
    }
    if (in.drysuit) {
        // Heavy garments are only counted inside the drysuit branch, so they add nothing with a
        // wetsuit or no suit.
        if (in.heavyGarments)
            weight += 9;
        const auto suit = SuitPounds(in.drysuitType, b);
        if (!suit)
            return r;
        weight += *suit;
    }
    weight += BodyWeightBand(b);
    if (in.freshWater)
        weight += 3;

    r.outcome = Outcome::Shown;
    r.reason.clear();
    r.pounds = weight;
    // Only the exact text "Lbs" shows pounds; for example 18 lb reads "18 Lbs".
    if (in.weightType == QLatin1String("Lbs")) {
        r.shown = weight;
        r.suggestWeight = QString::number(weight) + QStringLiteral(" Lbs");
    } else {
        r.shown = UnitConversion::KilogramsFromPounds(weight);
        r.suggestWeight = QString::number(r.shown) + QStringLiteral(" Kg");
    }
    return r;
}

} // namespace Ballast
