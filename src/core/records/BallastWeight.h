#pragma once
#include <QString>
#include <optional>

// The recommended ballast weight of an equipment list. Everything is whole pounds until the
// last step, which shows kilograms unless the list asks for pounds.
namespace Ballast {

// One suit-type row as the calculation reads it: pounds per full 100 lb of body weight and
// pounds added once. A missing percentage counts as 0; missing additional pounds stop the
// calculation, as does a type without a row.
struct SuitFigures {
    std::optional<long long> percent;
    std::optional<long long> additional;
};

struct Input {
    QString bodyWeight; // as the list holds it; empty or not a whole number counts as 0
    bool wetsuit = false;
    bool drysuit = false;
    bool heavyGarments = false; // counts with a drysuit only
    bool freshWater = false;
    std::optional<SuitFigures> wetsuitType; // nullopt: no type chosen or no such row
    std::optional<SuitFigures> drysuitType;
    QString weightType; // "Lbs" shows pounds; anything else, also empty, kilograms
};

enum class Outcome {
    Shown,     // the result below is what the screen shows
    BothSuits, // wetsuit and drysuit together: no recommendation, with the reason
    Failed,    // a suit type without figures: no recommendation, with the reason
};

struct Result {
    Outcome outcome = Outcome::Failed;
    long long pounds = 0;      // the weight before any conversion
    long long shown = 0;       // pounds, or kilograms rounded half to even
    QString suggestWeight;     // lblSuggestWeight, "18 Lbs" or "8 Kg"; empty when not shown
    QString diveWeightCaption; // lblDiveWeight, "Dive Weight Lbs" or "Dive Weight Kg"
    QString reason;            // why no weight is shown (lblSuggestWeight's tooltip)
};

// The pounds added for a body weight: 4 below 126, 5 to 155, 6 to 186, 7 from 187.
long long BodyWeightBand(long long bodyWeight);

Result CalcBallastWeight(const Input& input);

// The reasons shown where no weight can be recommended.
QString BothSuitsReason();
QString NoSuitTypeReason();
QString UnreadableReason(); // the suit types cannot be read

} // namespace Ballast
