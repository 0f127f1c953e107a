#pragma once
#include "data/Names.h"
#include <QList>
#include <QString>

class Dataset;
class TdtmMain;
class UiServices;

// The depth and weight conversion dialogs without widgets: the texts of their two boxes and
// their events. The arithmetic is UnitConversion's.

// What both dialogs' saves share. Each box's text must be a whole number within the range a
// sound value lies in; otherwise the dialog says which and stays open. The numbers are written
// into the current row as one unit of work: a write the store refuses is said with the failure
// text, and the row keeps what the store holds.
namespace ConversionSave {
struct Value {
    QString text;
    FieldName field;
    long long min;
    long long max;
};
inline constexpr long long MinDepthMetres = 0, MaxDepthMetres = 300;
inline constexpr long long MinDepthFeet = 0, MaxDepthFeet = 984;          // 300 m
inline constexpr long long MinBodyWeightLbs = 40, MaxBodyWeightLbs = 660; // 18 to 297 kg
QString DepthRangeText();      // "Please enter a depth from 0 to 300 metres (0 to 984 feet)"
QString BodyWeightRangeText(); // "Please enter a body weight from 40 to 660 Lbs (18 to 297 Kg)"
QString DepthFailureText();    // "Unable to save the depths of the dive site"
QString WeightFailureText();   // "Unable to save the body weight"
bool Save(Dataset& row, UiServices& ui, const QList<Value>& values, const QString& rangeText,
          const QString& failureText);
} // namespace ConversionSave

// Depth dialog over the current dive site (qryDiveSites).
class DepthConversion {
public:
    DepthConversion(TdtmMain& dm, UiServices& ui) : m_dm(dm), m_ui(ui) {}

    QString edtDepthM;
    QString edtDepthF;

    // The sites screen empties both boxes before showing; showing copies the screen's depths.
    void Clear();
    void Show(const QString& metresText, const QString& feetText);
    void MetresToFeet(); // leaving the metres box, or its button
    void FeetToMetres(); // leaving the feet box, or its button
    // Writes both depths as whole numbers within their ranges; true when the dialog closes.
    bool Save();

private:
    TdtmMain& m_dm;
    UiServices& m_ui;
};

// Weight dialog over the current equipment list (qryEquipment): the body weight in pounds.
class WeightConversion {
public:
    WeightConversion(Dataset& equipment, UiServices& ui) : m_equipment(equipment), m_ui(ui) {}

    QString edtLbs;
    QString edtKg;

    // The equipment screen hands its body weight; the kilograms follow at once.
    void Show(const QString& bodyWeightText);
    void PoundsToKilograms();
    void KilogramsToPounds();
    // Writes the pounds as BodyWeight; true when the dialog closes. A text that is not a whole
    // number of pounds within range, or a write the store refuses, is said and keeps it open.
    bool Save();

private:
    Dataset& m_equipment;
    UiServices& m_ui;
};
