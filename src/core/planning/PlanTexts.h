#pragma once
#include <QString>
#include <QStringList>

// The plan's warning and hint texts, kept in one place: the checks raise them, the pass clears
// them, the screen highlights by them. Stored texts are at most 50 characters.
namespace PlanTexts {
inline const QString UnablePressureGroup = QStringLiteral("WARNING - Unable to calculate pressure group");
inline const QString NoDecoLimit = QStringLiteral("WARNING - No Decompression Limit Reached !");
inline const QString SafetyStopRequired = QStringLiteral("WARNING - Safety Stop Required !");
inline const QString Contingency = QStringLiteral("WARNING - CONTINGENCY PLANNING ONLY !");
inline const QString NotUsingTables = QStringLiteral("WARNING - Not using Dive Tables !");
inline const QString ReverseProfile = QStringLiteral("WARNING - Dive plan is reverse profile !");
inline const QString WithinDeparture = QStringLiteral("WARNING - Diving within 24 hours of departure !");
inline const QString RntExceeds = QStringLiteral("WARNING - RNT Exceeds Maximum time for this depth");
inline const QString DummyTables = QStringLiteral("WARNING - DIVING USING DUMMY DIVE TABLE DATA !!!");
inline const QString TablesChanged = QStringLiteral("WARNING - DIVE TABLES CHANGED WITHIN 24 HOURS");
inline const QString MeasurementChanged = QStringLiteral("HINT - Dive Measurement Changed");
inline const QString EndPressureGroup = QStringLiteral("HINT - End Pressure Group =");
inline const QString AfterDeparture = QStringLiteral("HINT - Diving after departure");
inline const QString NoLeader = QStringLiteral("HINT - No Dive Leader Selected");
inline const QString NoBuddy = QStringLiteral("HINT - No Dive Buddy Selected");
inline const QString Deeper30m = QStringLiteral("HINT - Repetitive Dive Deeper than 30m");
inline const QString Deeper100F = QStringLiteral("HINT - Repetitive Dive Deeper than 100F");
inline const QString Ascent18m = QStringLiteral("HINT - Ascent Rate exceeds 18m/min");
inline const QString Descent18m = QStringLiteral("HINT - Descent Rate exceeds 18m/min");
inline const QString Ascent9m = QStringLiteral("HINT - Ascent Rate exceeds 9m/min");
inline const QString Descent9m = QStringLiteral("HINT - Descent Rate exceeds 9m/min");
inline const QString Ascent60f = QStringLiteral("HINT - Ascent Rate exceeds 60f/min");
inline const QString Descent60f = QStringLiteral("HINT - Descent Rate exceeds 60f/min");
inline const QString Ascent30f = QStringLiteral("HINT - Ascent Rate exceeds 30f/min");
inline const QString Descent30f = QStringLiteral("HINT - Descent Rate exceeds 30f/min");
inline const QString BottomTimeNotSelected = QStringLiteral("HINT - Bottom Time NOT selected");
inline const QString DepthNotSelected = QStringLiteral("HINT - Depth NOT selected");
// Said when a change of depth or measure empties a bottom time that had been chosen, so that an
// accidental change does not pass unseen; it stays until a bottom time is chosen again. A stored
// warning holds at most 50 characters.
inline const QString BottomTimeCleared = QStringLiteral("HINT - Bottom Time cleared - please choose again");
inline const QString AlreadyDiving = QStringLiteral("HINT - Diving when already on a Dive");

// Texts that carry a value after them.
inline QString EndPressureGroupText(const QString& group) {
    return QStringLiteral("HINT - End Pressure Group = ") + group;
}
inline QString AfterDepartureText(const QString& date) {
    return QStringLiteral("HINT - Diving after departure on ") + date;
}

// What the pass removes before it runs the checks again, in this order. The two texts ending
// in "=" and "departure" remove the hints that carry a group or a date (containment).
inline const QStringList& ClearedTexts() {
    static const QStringList t{UnablePressureGroup,
                               NoDecoLimit,
                               SafetyStopRequired,
                               Contingency,
                               NotUsingTables,
                               ReverseProfile,
                               WithinDeparture,
                               RntExceeds,
                               DummyTables,
                               TablesChanged,
                               MeasurementChanged,
                               EndPressureGroup,
                               AfterDeparture,
                               NoLeader,
                               NoBuddy,
                               Deeper30m,
                               Deeper100F,
                               Ascent18m,
                               Descent18m,
                               Ascent9m,
                               Descent9m,
                               Ascent60f,
                               Descent60f,
                               Ascent30f,
                               Descent30f,
                               BottomTimeNotSelected,
                               DepthNotSelected,
                               AlreadyDiving};
    return t;
}

// Messages of the plan screen and the new-plan dialog.
inline const QString SavedDivePlan = QStringLiteral("Saved Dive Plan");
inline const QString ErrorWithTimeIn = QStringLiteral("Error with Time In");
// A log records dives done: a dive that ends after now is logged only when confirmed.
inline const QString LogFutureDiveQuestion =
    QStringLiteral("This dive ends in the future. Add it to the log as a dive done ?");
inline const QString DiveAddedToLog =
    QStringLiteral("Dive added to log - this will show next time you view the log\nAll dives prior to this "
                   "(in sequence) will have been logged");
inline const QString UnableToUseDate = QStringLiteral("Unable to use date/time. Using current date/time");
inline const QString CheckDiveNumber =
    QStringLiteral("Please check dive number, it may have been used already");
inline const QString UnableToBuildEANx = QStringLiteral("Unable to build EANx list");
// Not texts of the original screens: a change the store did not take is said once, with why,
// and the screen shows the plan as stored.
inline const QString PlanNotSaved = QStringLiteral("The dive plan was not saved; it is shown as it is stored.");
inline const QString PlanNotSavedKept =
    QStringLiteral("The dive plan was not saved; your change is still shown and is saved with Save.");
inline const QString ResidualLookupFailed =
    QStringLiteral("The residual nitrogen time could not be looked up in the dive tables");
inline const QString PreviousDiveLookupFailed = QStringLiteral("The diver's previous dives could not be read");
inline const QString CreditLookupFailed =
    QStringLiteral("The surface interval credit could not be looked up in the dive tables");
inline const QString NotAvailable = QStringLiteral("N/A");
inline const QString NoGroup = QStringLiteral("PG -");
} // namespace PlanTexts
