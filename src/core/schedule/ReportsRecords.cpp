// The diver, dive site and equipment reports.
#include "ReportTexts.h"
#include "Reports.h"
#include "data/DataError.h"
#include "store/MainDataModule.h"

namespace {

Dataset& reopen(TdtmMain& dm, const QString& name, const QString& param, const QVariant& value) {
    Dataset& ds = dm.ds(name);
    ds.close();
    ds.setParam(param, value);
    ds.open();
    return ds;
}

QString v(const Dataset& ds, const QString& field) {
    return ReportValue(ds, field);
}

// Four address lines, the country and the postcode, one to a line.
QString address(const Dataset& ds, const QString& postcodeField, bool withCountry = true) {
    QStringList lines{v(ds, "Address1"), v(ds, "Address2"), v(ds, "Address3"), v(ds, "Address4")};
    if (withCountry)
        lines << v(ds, "Country");
    if (!postcodeField.isEmpty())
        lines << v(ds, postcodeField);
    return JoinLines(lines);
}

QString fullName(const Dataset& ds) {
    return JoinLines({v(ds, "FirstName"), v(ds, "LastName")}).replace(QLatin1Char('\n'), QLatin1Char(' '));
}

// The weight used with its unit; the equipment screen's field often holds the unit already
// ("8 Kg"), which must not print as "8 Kg Kg".
QString weightUsed(const Dataset& ds) {
    const QString used = v(ds, "WeightUsed").trimmed();
    const QString unit = v(ds, "WeightType").trimmed();
    if (used.isEmpty() || unit.isEmpty() || used.endsWith(unit, Qt::CaseInsensitive))
        return used;
    return used + QLatin1Char(' ') + unit;
}

} // namespace

ReportDocument BuildDiverReport(TdtmMain& dm, int autoDiverId) {
    // The parameter is declared as text.
    Dataset& d = reopen(dm, "qryPrintDiver", "AutoDiverId", QString::number(autoDiverId));
    if (d.isEmpty())
        throw DataError(QStringLiteral("There is no diver with the id %1").arg(autoDiverId));
    ReportDocument r;
    r.title = ReportTexts::DiverTitle;
    r.previewTitle = ReportTexts::DiverPreview;
    r.subtitle = fullName(d);
    r.pictures({v(d, "DiverImage")});
    r.fields({{"Diver Number", v(d, "DiverNo")},
              {"DOB", v(d, "DOB")},
              {"First Name", v(d, "FirstName")},
              {"Last Name", v(d, "LastName")},
              {"Address", address(d, "PostCodeZip")},
              {"Telephone", v(d, "Tel")},
              {"Mobile", v(d, "Mobile")},
              {"Email", v(d, "Email")},
              {"Level", v(d, "DiverLevelDesc")},
              {"Specialities", v(d, "Specialities")},
              {"Measurement", v(d, "Measurement")},
              {"EANx Certified", v(d, "EANxCert")},
              {"Staff", v(d, "Staff")},
              {"Active", v(d, "Active")},
              {"Log Verified", v(d, "Verified")},
              {"Accreditation", v(d, "AccreditationVerified")},
              {"Insurance Company", v(d, "InsureCo")},
              {"Policy Number", v(d, "InsurePolNo")},
              {"Contact", v(d, "ContactNo")}});
    r.memo(v(d, "Emergency"), "Emergency Contact Information");
    r.memo(v(d, "Notes"), ReportTexts::Notes);
    return r;
}

ReportDocument BuildDiveSiteReport(TdtmMain& dm, int diveSiteId) {
    Dataset& s = reopen(dm, "qryPrintDiveSite", "DiveSiteId", diveSiteId);
    if (s.isEmpty())
        throw DataError(
            QStringLiteral("There is no dive site with the id %1 (or its operator or country is missing)")
                .arg(diveSiteId));
    ReportDocument r;
    r.title = ReportTexts::DiveSiteTitle;
    r.previewTitle = ReportTexts::DiveSitePreview;
    r.subtitle = v(s, "SiteName");
    r.fields({{"Country", v(s, "Country")},
              {"Resort Town", v(s, "ResortTown")},
              {"Location", v(s, "Location")},
              {"Depth M", v(s, "DepthM")},
              {"Depth F", v(s, "DepthF")}},
             3);
    r.fields({{"Company", v(s, "CompanyName")},
              {"Address", address(s, {}, false)},
              {"Postcode / Zip", v(s, "PostcodeZip")},
              {"Telephone", v(s, "Tel")},
              {"Fax", v(s, "Fax")},
              {"Email", v(s, "Email")},
              {"Website", v(s, "Website")}});
    r.flags({{"Deep Dive", v(s, "Deep")},
             {"Boat Entry", v(s, "BoatEntry")},
             {"Shore Entry", v(s, "ShoreEntry")},
             {"Wreck Dive", v(s, "Wreck")},
             {"Drift Dive", v(s, "Drift")},
             {"Photo", v(s, "Photo")},
             {"EANx", v(s, "EANx")},
             {"Technical", v(s, "Technical")},
             {"Cave", v(s, "Cave")},
             {"Wall Dive", v(s, "Wall")}},
            5);
    r.memo(v(s, "SiteNotes"), ReportTexts::SiteNotes);
    r.pictures({v(s, "LocationImage1"), v(s, "LocationImage2")});
    return r;
}

ReportDocument BuildEquipmentReport(TdtmMain& dm, int equipmentId) {
    Dataset& e = reopen(dm, "qryPrintEquipment", "EquipmentId", equipmentId);
    if (e.isEmpty())
        throw DataError(QStringLiteral("There is no equipment set with the id %1").arg(equipmentId));
    ReportDocument r;
    r.title = ReportTexts::EquipmentTitle;
    r.previewTitle = ReportTexts::EquipmentPreview;
    r.subtitle = v(e, "EquipmentName");
    r.fields({{"Diver Number", v(e, "DiverNo")},
              {"Address", address(e, "PostCodeZip")},
              {"First Name", v(e, "FirstName")},
              {"Last Name", v(e, "LastName")},
              {"Weight Used", weightUsed(e)},
              {"Heavy Undergarments", v(e, "HeavyUnderGarments")},
              {"Salt Water", v(e, "SaltWater")}});

    // One line per item: hire flag, size, cost, make, and for the suits their type and whether
    // one is worn. An empty field name leaves the cell empty.
    struct Item {
        const char* label;
        const char* hire;
        const char* size;
        const char* cost;
        const char* make;
        const char* type;
        const char* worn;
    };
    static const Item items[] = {
        {"Mask", "MaskHire", "MaskSize", "MaskCost", "MaskMake", "", ""},
        {"Regulator", "RegHire", "", "RegCost", "RegMake", "", ""},
        {"Fins", "FinsHire", "FinSize", "FinsCost", "FinsMake", "", ""},
        {"Snorkel", "SnorkelHire", "", "SnorkelCost", "SnorkelMake", "", ""},
        {"BCD", "BCDHire", "BCDSize", "BCDCost", "BCDMake", "", ""},
        {"Cylinder", "CylinderHire", "CylinderSize", "CylinderCost", "CylinderMake", "", ""},
        {"Wetsuit", "WetsuitHire", "WetsuitSize", "WetsuitCost", "WetsuitMake", "WetsuitType", "Wetsuit"},
        {"Drysuit", "DrySuitHire", "DrySuitSize", "DrySuitCost", "DrySuitMake", "DrySuitType", "DrySuit"},
        {"Computer", "DiveComputerHire", "", "DiveComputerCost", "DiveComputerMake", "", ""},
        {"Additional", "", "", "AdditionalCosts", "", "", ""},
    };
    auto cell = [&](const char* field) { return *field ? v(e, QString::fromLatin1(field)) : QString(); };
    QList<QStringList> rows;
    for (const Item& it : items)
        rows << QStringList{it.label,      cell(it.hire), cell(it.size), cell(it.cost),
                            cell(it.make), cell(it.type), cell(it.worn)};
    const QString total =
        JoinLines({v(e, "TotalCost"), v(e, "Currency")}).replace(QLatin1Char('\n'), QLatin1Char(' '));
    rows << QStringList{"Total", {}, {}, total, {}, {}, {}};
    r.band({QString(), "Hire", "Size", "Cost", "Make", "Type", "Y/N"}, rows);
    r.memo(v(e, "Notes"), ReportTexts::Notes);
    return r;
}
