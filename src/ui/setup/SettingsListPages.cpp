// The eight plain list pages of the setup screen and their naming dialogs.
#include "SaveCountry.h"
#include "SaveCourse.h"
#include "SaveInsure.h"
#include "SaveLevel.h"
#include "SaveMakes.h"
#include "SaveOperator.h"
#include "SaveOrg.h"
#include "SaveSizes.h"
#include "Settings.h"
#include "SettingsListPage.h"
#include "store/MainDataModule.h"
#include "widgets/DatasetGrid.h"
#include "widgets/StarRating.h"
#include <QComboBox>
#include <QHBoxLayout>
#include "widgets/BuddyLabel.h"
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include "store/DeclaredNames.h"

namespace {

// The four address lines share one caption.
void AddAddress(SettingsListPage* p, const QStringList& names, const QString& caption) {
    // The fields follow the order of the names passed in: the first name is bound to Address1, the
    // fourth to Address4.
    static constexpr FieldName lines[] = {Fld::Address1, Fld::Address2, Fld::Address3, Fld::Address4};
    // The loop stops at whichever is shorter, the names or the four lines; surplus names are
    // ignored, and missing ones leave the later lines out.
    for (int i = 0; i < names.size() && i < int(std::size(lines)); ++i) {
        // Only the first line shows the caption; the later lines get an empty label.
        QLineEdit* line = p->addEdit(names.at(i), i == 0 ? caption : QString(), lines[i]);
        if (i > 0) // named by the shared caption and its place under it
            line->setAccessibleName(QStringLiteral("%1 line %2").arg(caption).arg(i + 1));
    }
}

QComboBox* AddFilter(SettingsListPage* p, const QString& name) {
    auto* c = new QComboBox(p);
    c->setObjectName(name);
    c->setMinimumWidth(180);
    QLabel* caption = SettingsListPage::MakeLabel(QStringLiteral("Organisation Filter"), p);
    NameByLabel(caption, c);
    p->topBar()->addWidget(caption);
    p->topBar()->addWidget(c);
    // The stretch pushes the caption and the combo to the left of the top bar.
    p->topBar()->addStretch();
    return c;
}

} // namespace

// Builds the list pages one at a time. Each page is created, filled with bound boxes, passed to
// addListPage, and then given a naming dialog through addFlow, with keys that read the dialog's
// boxes and a widget to focus after a save.
void TfrmSettings::buildListPages() {
    using Col = DatasetTableModel::Column;
    Dataset& countries = ds(Qry::qryCountries);
    // countryKey is the same dataset as countries. The three country lookups read it by CountryId
    // and show Country.
    Dataset& countryKey = countries;
    const FieldName cid = Fld::CountryId, cname = Fld::Country;

    // Operators.
    auto* ops = new SettingsListPage("tabOperators", "Dive Operators Maintenance Screen",
                                     TextsOf(SettingsList::Operators), ds(Qry::qryOperators), m_ui,
                                     "grdDiveSites", {Col{Fld::CompanyName, "Company Name"}}, false, this);
    // The company box is kept as the widget to focus after the operators dialog saves.
    QLineEdit* edtCompany = ops->addEdit("edtCompany", "Company Name", Fld::CompanyName);
    AddAddress(ops, {"edtAddress1", "edtAddress2", "edtAddress3", "edtAddress4"}, "Address");
    ops->addEdit("edtPostCodeZip", "PCode / Zip", Fld::PostcodeZip);
    ops->addEdit("edtTel", "Tel", Fld::Tel);
    ops->addEdit("edtFax", "Fax", Fld::Fax);
    ops->addEdit("edtEmail", "Email", Fld::Email);
    ops->addEdit("edtWebsite", "Website", Fld::Website);
    ops->addLookup("cmbOpCountry", "Country", Fld::Country, countryKey, cid, cname);
    ops->addMemo("memNotes", "Notes", Fld::Notes);
    // ShowOperatorStars reads m_opRating and m_opStars, and the operators data-change handler
    // calls it.
    m_opRating = ops->addEdit("edtOpRating", "Organisation Rating", Fld::Rating);
    m_opStars = new StarRating("imgOpStar", ops);
    ops->addFormRow(QString(), m_opStars);
    addListPage(ops);
    auto* dOps = new TfrmSaveOperator(ds(Qry::qryOperators), this);
    // The flow gets one key, the company name, read from the dialog's box when the flow runs.
    addFlow(SettingsList::Operators, dOps, {{Fld::CompanyName, [dOps] { return dOps->edtCompanyName->text(); }}},
            edtCompany);

    // Organisations.
    auto* orgs = new SettingsListPage(
        "tabOrganisations", "Dive Organisation Maintenance Screen", TextsOf(SettingsList::Organisations),
        ds(Qry::qryOrganisations), m_ui, "grdOrganisation",
        {Col{Fld::Organisation, "Organisation"}, Col{Fld::Fullname, "Organisation Name"}}, false, this);
    orgs->addEdit("edtOrganisation", "Organisation", Fld::Organisation);
    orgs->addEdit("edtFullname", "Organisation Name", Fld::Fullname);
    AddAddress(orgs, {"edtOrgAd1", "edtOrgAd2", "edtOrgAd3", "edtOrgAd4"}, "International Address");
    orgs->addEdit("edtOrgPCodeZip", "Postcode / ZIP", Fld::PostcodeZip);
    orgs->addEdit("edtOrgTel", "Telephone", Fld::Tel);
    orgs->addEdit("edtOrgFax", "Fax", Fld::Fax);
    orgs->addEdit("edtOrgEmail", "eMail", Fld::Email);
    orgs->addEdit("edtOrgWeb", "Website", Fld::Website);
    orgs->addLookup("cmbOrgCountry", "Country", Fld::Country, countryKey, cid, cname);
    // ShowOrganisationStars reads m_rating and m_orgStars.
    m_rating = orgs->addEdit("edtRating", "Organisation Rating", Fld::Rating);
    m_orgStars = new StarRating("imgStar", orgs);
    orgs->addFormRow(QString(), m_orgStars);
    addListPage(orgs);
    auto* dOrg = new TfrmSaveOrg(ds(Qry::qryOrganisations), this);
    // After a save, focus goes to the organisations grid.
    addFlow(SettingsList::Organisations, dOrg,
            {{Fld::Organisation, [dOrg] { return dOrg->edtOrganisation->text(); }}}, orgs->grid());

    // Levels.
    auto* levels = new SettingsListPage("tabLevels", "Diver Experience Level Maintenance Screen",
                                        TextsOf(SettingsList::Levels), ds(Qry::qryAllLevels), m_ui,
                                        "grdAllLevels", {Col{Fld::DiverLevelDesc, "Diver Levels"}}, false, this);
    // textActivated fires only on a user's choice, so Open's refill of this filter does not call
    // the handler.
    m_levelFilter = AddFilter(levels, "cmbLevelFilter");
    connect(m_levelFilter, &QComboBox::textActivated, this, [this] { cmbLevelFilterChange(); });
    levels->addEdit("edtLevel", "Diver Level", Fld::DiverLevelDesc);
    addListPage(levels);
    auto* dLevel = new TfrmSaveLevel(ds(Qry::qryAllLevels), this);
    addFlow(SettingsList::Levels, dLevel,
            {{Fld::DiverLevelDesc, [dLevel] { return dLevel->edtLevelDesc->text(); }}}, levels->grid());

    // Equipment makes: the grid is read-only; the type comes from the types in use.
    auto* makes = new SettingsListPage("tabEquipment", "Equipment Makes Maintenance Screen",
                                       TextsOf(SettingsList::Equipment), ds(Qry::qryMakes), m_ui, "grdMakes",
                                       {Col{Fld::Type, "Type"}, Col{Fld::MakeDesc, "Make"}}, true, this);
    // The key and the shown field are both Fld::Type, so the stored value is the same text the
    // combo shows.
    makes->addLookup("cmbMakes", "Equipment Type", Fld::Type, ds(Qry::qryTypes), Fld::Type, Fld::Type);
    makes->addEdit("edtMakeDesc", "Description", Fld::MakeDesc);
    addListPage(makes);
    auto* dMakes = new TfrmSaveMakes(ds(Qry::qryMakes), ds(Qry::qryTypes), this);
    // Two keys, the description first and then the type. With nullptr, no widget is given focus
    // after the save.
    addFlow(SettingsList::Equipment, dMakes,
            {{Fld::MakeDesc, [dMakes] { return dMakes->edtDesc->text(); }},
             {Fld::Type, [dMakes] { return dMakes->cmbMakes->currentText(); }}},
            nullptr);

    // Sizes.
    auto* sizes = new SettingsListPage(
        "tabSizes", "Equipment Sizes Maintenance Screen", TextsOf(SettingsList::Sizes), ds(Qry::qryAllSizes),
        m_ui, "grdSizes", {Col{Fld::Size, "Size"}, Col{Fld::SizeDescription, "Size Description"}}, false, this);
    sizes->addEdit("edtSizeDesc", "Size", Fld::Size);
    sizes->addEdit("edtSizeFullDesc", "Size Description", Fld::SizeDescription);
    addListPage(sizes);
    auto* dSizes = new TfrmSaveSizes(ds(Qry::qryAllSizes), this);
    // The flow's key is the size text. The description box is filled in the dialog but is not used
    // as a key.
    addFlow(SettingsList::Sizes, dSizes, {{Fld::Size, [dSizes] { return dSizes->edtSize->text(); }}},
            sizes->grid());

    // Courses.
    auto* courses = new SettingsListPage("tabCourses", "Dive Course Maintenance Screen",
                                         TextsOf(SettingsList::Courses), ds(Qry::qryAllCourses), m_ui,
                                         "grdCourses", {Col{Fld::CourseDesc, "Course"}}, false, this);
    m_courseFilter = AddFilter(courses, "cmbCourseFilter");
    // This filter works like the level filter, but the course flow also reads it for the new
    // course's organisation.
    connect(m_courseFilter, &QComboBox::textActivated, this, [this] { cmbCourseFilterChange(); });
    courses->addEdit("edtCourseDesc", "Course Name", Fld::CourseDesc);
    // The course stores an OrganisationId but shows the organisation's name. qryCourseOrg is
    // reopened before the course dialog shows and after each organisations save.
    courses->addLookup("cmbCourseOrg", "Organisation", Fld::OrganisationId, ds(Qry::qryCourseOrg), Fld::OrganisationId,
                       Fld::Organisation);
    addListPage(courses);
    auto* dCourse = new TfrmSaveCourse(ds(Qry::qryAllCourses), ds(Qry::qryCourseOrg), this);
    addFlow(SettingsList::Courses, dCourse,
            {{Fld::CourseDesc, [dCourse] { return dCourse->edtCourseDesc->text(); }}}, courses->grid());

    // Insurance companies.
    auto* ins = new SettingsListPage("tabInsurance", "Insurance Company Maintenance Screen",
                                     TextsOf(SettingsList::Insurance), ds(Qry::qryInsureList), m_ui, "grdInsure",
                                     {Col{Fld::InsureCo, "Insurance Company"}}, false, this);
    ins->addEdit("edtInsureCompany", "Company Name", Fld::InsureCo);
    ins->addEdit("edtInsureContact", "Contact No", Fld::ContactNo);
    // The object names are used exactly as given; only their position decides which address line
    // each box is bound to.
    AddAddress(ins, {"edtInsureAd1", "lblInsureAd2", "lblInsureAd3", "edtInsureAd4"},
               "International Address");
    ins->addEdit("edtInsurePCodeZip", "Postcode / ZIP", Fld::PostcodeZip);
    ins->addEdit("edtInsureTel", "Telephone", Fld::Tel);
    ins->addEdit("edtInsureEmail", "eMail", Fld::Email);
    ins->addEdit("edtInsureWeb", "Website", Fld::Website);
    ins->addEdit("edtInsureFax", "Fax", Fld::Fax);
    ins->addLookup("cmbInsCountry", "Country", Fld::Country, countryKey, cid, cname);
    addListPage(ins);
    auto* dIns = new TfrmSaveInsure(ds(Qry::qryInsureList), this);
    // The key is read from the dialog's description box, which is bound to the InsureCo field.
    addFlow(SettingsList::Insurance, dIns, {{Fld::InsureCo, [dIns] { return dIns->edtDescription->text(); }}},
            ins->grid());

    // Countries.
    auto* ctry = new SettingsListPage("tabCountries", "Country Maintenance Screen",
                                      TextsOf(SettingsList::Countries), ds(Qry::qrySettingCountry), m_ui,
                                      "grdCountry", {Col{Fld::Country, "Country"}}, false, this);
    // The country box is kept as the widget to focus after the countries dialog saves.
    QLineEdit* edtCountry = ctry->addEdit("edtCountry", "Country", Fld::Country);
    addListPage(ctry);
    auto* dCtry = new TfrmSaveCountry(ds(Qry::qrySettingCountry), this);
    addFlow(SettingsList::Countries, dCtry, {{Fld::Country, [dCtry] { return dCtry->edtCountry->text(); }}},
            edtCountry);
}
