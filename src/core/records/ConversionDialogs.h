#pragma once
#include <QString>

class Dataset;
class TdtmMain;
class UiServices;

// The depth and weight conversion dialogs without widgets: the texts of their two boxes and
// their events. The arithmetic is UnitConversion's.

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
    // Writes both depths as whole numbers; true when the dialog closes.
    bool Save();

private:
    TdtmMain& m_dm;
    UiServices& m_ui;
};

// Weight dialog over the current equipment list (qryEquipment): the body weight in pounds.
class WeightConversion {
public:
    explicit WeightConversion(Dataset& equipment) : m_equipment(equipment) {}

    QString edtLbs;
    QString edtKg;

    // The equipment screen hands its body weight; the kilograms follow at once.
    void Show(const QString& bodyWeightText);
    void PoundsToKilograms();
    void KilogramsToPounds();
    // False when the pounds are not a whole number (the dialog stays open, nothing said).
    // Otherwise BodyWeight is written and true returned; a failed post throws DataError, and
    // the dialog closes all the same.
    bool Save();

private:
    Dataset& m_equipment;
};
