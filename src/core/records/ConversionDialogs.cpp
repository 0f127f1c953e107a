#include "ConversionDialogs.h"
#include "app/UnitOfWork.h"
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
    // One unit: a write the store refuses is rolled back and said once; a refusal before the
    // store (a closed list) keeps the dialog open silently. Either way the flag must not stay
    // set, or no site would reload its pictures again.
    UnitOfWork unit(m_dm.dbDatabase(), m_ui);
    unit.reportOnlyStoreFailures = true;
    Dataset& site = m_dm.ds(Qry::qryDiveSites);
    const bool saved = unit.run([&] {
        site.edit();
        site.setValue(Fld::DepthM, *metres);
        site.setValue(Fld::DepthF, *feet);
        site.post();
    });
    // A refused row keeps its typed values; drop them, so that no later move of the site list
    // posts what the store refused. The dialog keeps the user's numbers for another try.
    if (!saved && site.state() != Dataset::State::Browse && site.state() != Dataset::State::Inactive)
        site.cancel();
    m_dm.DepthSaveActive = false;
    return saved;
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
