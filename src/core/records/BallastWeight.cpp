#include "BallastWeight.h"
#include "UnitConversion.h"

namespace Ballast {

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
    return suit->percent.value_or(0) * (bodyWeight / 100) + *suit->additional;
}
} // namespace

Result CalcBallastWeight(const Input& in) {
    Result r;
    long long weight = 0;
    const long long b = UnitConversion::ParseWholeNumber(in.bodyWeight).value_or(0);

    if (!in.wetsuit && !in.drysuit)
        weight += 4;
    if (in.wetsuit && in.drysuit) {
        r.outcome = Outcome::BothSuits;
        return r;
    }
    if (in.wetsuit) {
        const auto suit = SuitPounds(in.wetsuitType, b);
        if (!suit)
            return r;
        weight += *suit;
    }
    if (in.drysuit) {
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
    r.pounds = weight;
    if (in.weightType == QLatin1String("Lbs")) {
        r.shown = weight;
        r.suggestWeight = QString::number(weight) + QStringLiteral(" Lbs");
        r.diveWeightCaption = QStringLiteral("Dive Weight Lbs");
    } else {
        r.shown = UnitConversion::KilogramsFromPounds(weight);
        r.suggestWeight = QString::number(r.shown) + QStringLiteral(" Kg");
        r.diveWeightCaption = QStringLiteral("Dive Weight Kg");
    }
    return r;
}

} // namespace Ballast
