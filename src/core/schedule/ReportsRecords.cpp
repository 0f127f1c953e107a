// The diver, dive site and equipment reports.
#include "ReportTexts.h"
#include "Reports.h"
#include "data/DataError.h"
#include "store/DeclaredNames.h"
#include "store/MainDataModule.h"
#include <optional>

namespace {

// Closes the dataset before setting the parameter so that the open reads rows for the new value;
// the reference returned is the module's own dataset, so each later reopen of the same name
// changes what the caller sees.
Dataset& reopen(TdtmMain& dm, DatasetName name, ParamName param, const QVariant& value) {
    Dataset& ds = dm.ds(name);
    ds.close();
    ds.setParam(param, value);
    ds.open();
    return ds;
}

// Every printed value goes through ReportValue, so the three record reports format their fields
// alike.
QString v(const Dataset& ds, FieldName field) {
    return ReportValue(ds, field);
}

// Four address lines, the country and the postcode, one to a line.
QString address(const Dataset& ds, std::optional<FieldName> postcodeField, bool withCountry = true) {
    // The order is the four address lines, then the country when asked for, then the postcode when
    // a field is given; the dive site report passes neither, as it prints country and postcode in
    // fields of their own.
    QStringList lines{v(ds, Fld::Address1), v(ds, Fld::Address2), v(ds, Fld::Address3), v(ds, Fld::Address4)};
    if (withCountry)
        lines << v(ds, Fld::Country);
    if (postcodeField)
        lines << v(ds, *postcodeField);
    return JoinLines(lines);
}

QString fullName(const Dataset& ds) {
    // JoinLines puts the parts on separate lines; the line break is turned into a space so the
    // name reads as one line in the subtitle.
    return JoinLines({v(ds, Fld::FirstName), v(ds, Fld::LastName)}).replace(QLatin1Char('\n'), QLatin1Char(' '));
}

// The weight used with its unit; the equipment screen's field often holds the unit already
// ("8 Kg"), which must not print as "8 Kg Kg".
QString weightUsed(const Dataset& ds) {
    const QString used = v(ds, Fld::WeightUsed).trimmed();
    const QString unit = v(ds, Fld::WeightType).trimmed();
    // With used "8 Kg" and unit "kg" the case-blind suffix test matches and "8 Kg" is kept; with
    // used "8" and unit "Kg" the result is "8 Kg"; an empty weight stays empty, so no bare unit is
    // printed.
    if (used.isEmpty() || unit.isEmpty() || used.endsWith(unit, Qt::CaseInsensitive))
        return used;
    return used + QLatin1Char(' ') + unit;
}

} // namespace

ReportDocument BuildDiverReport(TdtmMain& dm, int autoDiverId) {
    // The parameter is declared as text.
    Dataset& d = reopen(dm, Qry::qryPrintDiver, Prm::AutoDiverId, QString::number(autoDiverId));
    // The check follows the reopen, so an id with no row ends the build with a DataError that
    // names the id, before any part of the report is made.
    if (d.isEmpty())
        throw DataError(QStringLiteral("There is no diver with the id %1").arg(autoDiverId));
    ReportDocument r;
    r.title = ReportTexts::DiverTitle;
    r.previewTitle = ReportTexts::DiverPreview;
    r.subtitle = fullName(d);
    // The picture is given as the stored path value, placed before the fields.
    r.pictures({v(d, Fld::DiverImage)});
    r.fields({{"Diver Number", v(d, Fld::DiverNo)},
              {"DOB", v(d, Fld::DOB)},
              {"First Name", v(d, Fld::FirstName)},
              {"Last Name", v(d, Fld::LastName)},
              {"Address", address(d, Fld::PostCodeZip)},
              {"Telephone", v(d, Fld::Tel)},
              {"Mobile", v(d, Fld::Mobile)},
              {"Email", v(d, Fld::Email)},
              {"Level", v(d, Fld::DiverLevelDesc)},
              {"Specialities", v(d, Fld::Specialities)},
              {"Measurement", v(d, Fld::Measurement)},
              {"EANx Certified", v(d, Fld::EANxCert)},
              {"Staff", v(d, Fld::Staff)},
              {"Active", v(d, Fld::Active)},
              {"Log Verified", v(d, Fld::Verified)},
              {"Accreditation", v(d, Fld::AccreditationVerified)},
              {"Insurance Company", v(d, Fld::InsureCo)},
              {"Policy Number", v(d, Fld::InsurePolNo)},
              {"Contact", v(d, Fld::ContactNo)}});
    r.memo(v(d, Fld::Emergency), "Emergency Contact Information");
    r.memo(v(d, Fld::Notes), ReportTexts::Notes);
    return r;
}

ReportDocument BuildDiveSiteReport(TdtmMain& dm, int diveSiteId) {
    Dataset& s = reopen(dm, Qry::qryPrintDiveSite, Prm::DiveSiteId, diveSiteId);
    if (s.isEmpty())
        throw DataError(
            QStringLiteral("There is no dive site with the id %1 (or its operator or country is missing)")
                .arg(diveSiteId));
    ReportDocument r;
    r.title = ReportTexts::DiveSiteTitle;
    r.previewTitle = ReportTexts::DiveSitePreview;
    r.subtitle = v(s, Fld::SiteName);
    // Three pairs to a line for these short values, where the other groups use the default layout.
    r.fields({{"Country", v(s, Fld::Country)},
              {"Resort Town", v(s, Fld::ResortTown)},
              {"Location", v(s, Fld::Location)},
              {"Depth M", v(s, Fld::DepthM)},
              {"Depth F", v(s, Fld::DepthF)}},
             3);
    // Address is built without postcode and country, which this report prints in "Postcode / Zip"
    // here and "Country" in the group above.
    r.fields({{"Company", v(s, Fld::CompanyName)},
              {"Address", address(s, {}, false)},
              {"Postcode / Zip", v(s, Fld::PostcodeZip)},
              {"Telephone", v(s, Fld::Tel)},
              {"Fax", v(s, Fld::Fax)},
              {"Email", v(s, Fld::Email)},
              {"Website", v(s, Fld::Website)}});
    // Yes/no flags, five to a line.
    r.flags({{"Deep Dive", v(s, Fld::Deep)},
             {"Boat Entry", v(s, Fld::BoatEntry)},
             {"Shore Entry", v(s, Fld::ShoreEntry)},
             {"Wreck Dive", v(s, Fld::Wreck)},
             {"Drift Dive", v(s, Fld::Drift)},
             {"Photo", v(s, Fld::Photo)},
             {"EANx", v(s, Fld::EANx)},
             {"Technical", v(s, Fld::Technical)},
             {"Cave", v(s, Fld::Cave)},
             {"Wall Dive", v(s, Fld::Wall)}},
            5);
    r.memo(v(s, Fld::SiteNotes), ReportTexts::SiteNotes);
    // Both location pictures follow the notes, at the end of the sheet.
    r.pictures({v(s, Fld::LocationImage1), v(s, Fld::LocationImage2)});
    return r;
}

ReportDocument BuildEquipmentReport(TdtmMain& dm, int equipmentId) {
    Dataset& e = reopen(dm, Qry::qryPrintEquipment, Prm::EquipmentId, equipmentId);
    if (e.isEmpty())
        throw DataError(QStringLiteral("There is no equipment set with the id %1").arg(equipmentId));
    ReportDocument r;
    r.title = ReportTexts::EquipmentTitle;
    r.previewTitle = ReportTexts::EquipmentPreview;
    r.subtitle = v(e, Fld::EquipmentName);
    r.fields({{"Diver Number", v(e, Fld::DiverNo)},
              {"Address", address(e, Fld::PostCodeZip)},
              {"First Name", v(e, Fld::FirstName)},
              {"Last Name", v(e, Fld::LastName)},
              {"Weight Used", weightUsed(e)},
              {"Heavy Undergarments", v(e, Fld::HeavyUnderGarments)},
              {"Salt Water", v(e, Fld::SaltWater)}});

    // One line per item: hire flag, size, cost, make, and for the suits their type and whether
    // one is worn. An empty field name leaves the cell empty.
    struct Item {
        // Printed in the first column as the row's name.
        const char* label;
        // Each optional names the field of one column; an empty one gives an empty cell, so every
        // row keeps the same seven columns.
        std::optional<FieldName> hire;
        std::optional<FieldName> size;
        std::optional<FieldName> cost;
        std::optional<FieldName> make;
        std::optional<FieldName> type;
        std::optional<FieldName> worn;
    };
    // The rows print in this order; only the wetsuit and drysuit fill the type and worn columns,
    // and "Additional" fills the cost alone.
    static const Item items[] = {
        {"Mask", Fld::MaskHire, Fld::MaskSize, Fld::MaskCost, Fld::MaskMake, {}, {}},
        {"Regulator", Fld::RegHire, {}, Fld::RegCost, Fld::RegMake, {}, {}},
        {"Fins", Fld::FinsHire, Fld::FinSize, Fld::FinsCost, Fld::FinsMake, {}, {}},
        {"Snorkel", Fld::SnorkelHire, {}, Fld::SnorkelCost, Fld::SnorkelMake, {}, {}},
        {"BCD", Fld::BCDHire, Fld::BCDSize, Fld::BCDCost, Fld::BCDMake, {}, {}},
        {"Cylinder", Fld::CylinderHire, Fld::CylinderSize, Fld::CylinderCost, Fld::CylinderMake, {}, {}},
        {"Wetsuit", Fld::WetsuitHire, Fld::WetsuitSize, Fld::WetsuitCost, Fld::WetsuitMake, Fld::WetsuitType, Fld::Wetsuit},
        {"Drysuit", Fld::DrySuitHire, Fld::DrySuitSize, Fld::DrySuitCost, Fld::DrySuitMake, Fld::DrySuitType, Fld::DrySuit},
        {"Computer", Fld::DiveComputerHire, {}, Fld::DiveComputerCost, Fld::DiveComputerMake, {}, {}},
        {"Additional", {}, {}, Fld::AdditionalCosts, {}, {}, {}},
    };
    // Returns the field's report value, or an empty string for a column the item lacks.
    auto cell = [&](const std::optional<FieldName>& field) { return field ? v(e, *field) : QString(); };
    QList<QStringList> rows;
    for (const Item& it : items)
        rows << QStringList{it.label,      cell(it.hire), cell(it.size), cell(it.cost),
                            cell(it.make), cell(it.type), cell(it.worn)};
    // The amount and the currency are joined and the line break made a space, so the total reads
    // as one line such as "120 EUR".
    const QString total =
        JoinLines({v(e, Fld::TotalCost), v(e, Fld::Currency)}).replace(QLatin1Char('\n'), QLatin1Char(' '));
    // The total goes in the fourth cell so that it stands under "Cost".
    rows << QStringList{"Total", {}, {}, total, {}, {}, {}};
    // The first heading is empty above the item names; the seven headings match the seven cells of
    // each row, the total row included.
    r.band({QString(), "Hire", "Size", "Cost", "Make", "Type", "Y/N"}, rows);
    r.memo(v(e, Fld::Notes), ReportTexts::Notes);
    return r;
}
