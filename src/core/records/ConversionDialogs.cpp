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

namespace ConversionSave {

QString DepthRangeText() {
    return QStringLiteral("Please enter a depth from %1 to %2 metres (%3 to %4 feet)")
        .arg(MinDepthMetres)
        .arg(MaxDepthMetres)
        .arg(MinDepthFeet)
        .arg(MaxDepthFeet);
}

QString BodyWeightRangeText() {
    return QStringLiteral("Please enter a body weight from %1 to %2 Lbs (%3 to %4 Kg)")
        .arg(MinBodyWeightLbs)
        .arg(MaxBodyWeightLbs)
        .arg(UnitConversion::KilogramsFromPounds(MinBodyWeightLbs))
        .arg(UnitConversion::KilogramsFromPounds(MaxBodyWeightLbs));
}

QString DepthFailureText() {
    return QStringLiteral("Unable to save the depths of the dive site");
}

QString WeightFailureText() {
    return QStringLiteral("Unable to save the body weight");
}

bool Save(Dataset& row, UiServices& ui, const QList<Value>& values, const QString& rangeText,
          const QString& failureText) {
    QList<long long> numbers;
    for (const Value& v : values) {
        const std::optional<long long> n = UnitConversion::ParseWholeNumber(v.text);
        if (!n) {
            ui.warning(SiteTexts::InvalidNumber);
            return false;
        }
        numbers << *n;
    }
    for (qsizetype i = 0; i < values.size(); ++i)
        if (numbers.at(i) < values.at(i).min || numbers.at(i) > values.at(i).max) {
            ui.warning(rangeText);
            return false;
        }
    // One unit: a write the store refuses is rolled back and said once; a refusal before the
    // store (a closed list) keeps the dialog open silently.
    UnitOfWork unit(row.connection(), ui);
    unit.reportOnlyStoreFailures = true;
    const bool saved = unit.run(
        [&] {
            row.edit();
            for (qsizetype i = 0; i < values.size(); ++i)
                row.setValue(values.at(i).field, numbers.at(i));
            row.post();
        },
        failureText);
    // A refused row keeps its typed values; drop them, so that no later move of the list posts
    // what the store refused. The dialog keeps the user's numbers for another try.
    if (!saved && row.state() != Dataset::State::Browse && row.state() != Dataset::State::Inactive)
        row.cancel();
    return saved;
}

} // namespace ConversionSave

bool DepthConversion::Save() {
    AddTrace(QStringLiteral("Convert Depth -> Save"));
    // Set while the depths are written, so that they do not reload the site pictures; cleared
    // however the save ends, or no site would reload its pictures again.
    struct Active {
        bool& flag;
        ~Active() { flag = false; }
    } active{m_dm.DepthSaveActive};
    m_dm.DepthSaveActive = true;
    return ConversionSave::Save(
        m_dm.ds(Qry::qryDiveSites), m_ui,
        {{edtDepthM, Fld::DepthM, ConversionSave::MinDepthMetres, ConversionSave::MaxDepthMetres},
         {edtDepthF, Fld::DepthF, ConversionSave::MinDepthFeet, ConversionSave::MaxDepthFeet}},
        ConversionSave::DepthRangeText(), ConversionSave::DepthFailureText());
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
    return ConversionSave::Save(
        m_equipment, m_ui,
        {{edtLbs, Fld::BodyWeight, ConversionSave::MinBodyWeightLbs, ConversionSave::MaxBodyWeightLbs}},
        ConversionSave::BodyWeightRangeText(), ConversionSave::WeightFailureText());
}
