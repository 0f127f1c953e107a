#include "ConversionDialogs.h"
#include "SiteTexts.h"
#include "UnitConversion.h"
#include "app/UiServices.h"
#include "base/Trace.h"
#include "data/DataError.h"
#include "store/MainDataModule.h"
#include "store/DeclaredNames.h"

void DepthConversion::Clear() {
    edtDepthM.clear();
    edtDepthF.clear();
}

void DepthConversion::Show(const QString& metresText, const QString& feetText) {
    edtDepthF = feetText;
    edtDepthM = metresText;
}

void DepthConversion::MetresToFeet() {
    AddTrace(QStringLiteral("Convert Depth -> Exit Metric Depth"));
    if (const std::optional<QString> feet = UnitConversion::MetresTextToFeet(edtDepthM))
        edtDepthF = *feet;
}

void DepthConversion::FeetToMetres() {
    AddTrace(QStringLiteral("Convert Depth -> Exit Imperial Depth"));
    edtDepthM = UnitConversion::FeetTextToMetres(edtDepthF);
}

bool DepthConversion::Save() {
    AddTrace(QStringLiteral("Convert Depth -> Save"));
    const std::optional<long long> metres = UnitConversion::ParseWholeNumber(edtDepthM);
    const std::optional<long long> feet = UnitConversion::ParseWholeNumber(edtDepthF);
    if (!metres || !feet) {
        m_ui.warning(SiteTexts::InvalidNumber);
        return false;
    }
    m_dm.DepthSaveActive = true;
    try {
        Dataset& site = m_dm.ds(Qry::qryDiveSites);
        site.edit();
        site.setValue(Fld::DepthM, *metres);
        site.setValue(Fld::DepthF, *feet);
        site.post();
    } catch (const DataError&) {
        // The dialog stays open; the flag must not stay set, or no site would reload its
        // pictures again.
        m_dm.DepthSaveActive = false;
        return false;
    }
    m_dm.DepthSaveActive = false;
    return true;
}

void WeightConversion::Show(const QString& bodyWeightText) {
    edtLbs = bodyWeightText;
    PoundsToKilograms();
}

void WeightConversion::PoundsToKilograms() {
    AddTrace(QStringLiteral("Convert Weight -> Exit Lbs"));
    if (const std::optional<QString> kg = UnitConversion::PoundsTextToKilograms(edtLbs))
        edtKg = *kg;
}

void WeightConversion::KilogramsToPounds() {
    AddTrace(QStringLiteral("Convert Weight -> Exit Kg"));
    edtLbs = UnitConversion::KilogramsTextToPounds(edtKg);
}

bool WeightConversion::Save() {
    AddTrace(QStringLiteral("Convert Weight -> Save"));
    const std::optional<long long> pounds = UnitConversion::ParseWholeNumber(edtLbs);
    if (!pounds)
        return false;
    m_equipment.edit();
    m_equipment.setValue(Fld::BodyWeight, *pounds);
    m_equipment.post();
    return true;
}
