/*
 * Holds the setup screen's configuration for each list as one static table, and builds button
 * object names from it. TextsOf finds one entry by its enum value. The three name builders join a
 * fixed prefix with an entry's button suffix, and the New and Save names treat the photo page as a
 * special case.
 */
#include "SettingsLists.h"
#include "store/DeclaredNames.h"
#include <stdexcept>

const QList<SettingsListTexts>& SettingsLists() {
    // Built on first call and returned by reference, so the references handed out by TextsOf stay
    // valid for the rest of the program. Entries are aggregate-initialised by position in member
    // order: list, dataset, suffix, new and save traces, saved and failure texts, new and save
    // hints, dialog class, caption and area, the traces flag, then the walk fields. A value placed
    // in the wrong slot still compiles when the types match.
    static const QList<SettingsListTexts> lists{
        {SettingsList::Operators,
         Qry::qryOperators,
         "Operator",
         "Settings -> New Operator",
         "Settings -> Save Operator",
         "Saved dive operator information",
         "Unable to save dive operator information",
         "add dive operator",
         "save dive operator information",
         "TfrmSaveOperator",
         "Add New Dive Operator",
         "Save Operators",
         false,
         {Fld::CompanyName}},
        {SettingsList::Organisations,
         Qry::qryOrganisations,
         "Org",
         "Settings -> New Organisation",
         "Settings -> Save Organisation",
         "Saved dive organisation information",
         "Unable to save dive organisation information",
         "add dive organisation",
         "save dive organisation information",
         "TfrmSaveOrg",
         "New Dive Organisation",
         "Save Organisation",
         true,
         {Fld::Organisation}},
        {SettingsList::Levels,
         Qry::qryAllLevels,
         "Level",
         "Settings -> New Level",
         "Settings -> Save Level",
         "Saved diver level information",
         "Unable to save diver level information",
         "add new diver experience level",
         "save diver experience level information",
         "TfrmSaveLevel",
         "Save Diver Level",
         "Save Level",
         true,
         {Fld::DiverLevelDesc}},
        {SettingsList::Equipment,
         Qry::qryMakes,
         "Equipment",
         "Settings -> New Equipment",
         "Settings -> Save Equipment",
         "Saved equipment information",
         "Unable to save equipment information",
         "add equipment makes",
         "save equipment makes",
         "TfrmSaveMakes",
         "Save makes",
         "Save Makes",
         true,
         {Fld::MakeDesc, Fld::Type}},
        {SettingsList::Sizes,
         Qry::qryAllSizes,
         "Size",
         "Settings -> New Size",
         "Settings -> Save Size",
         "Saved sizes",
         "Unable to save sizes",
         "add equipment sizes",
         "save equipment sizes",
         "TfrmSaveSizes",
         "Save size description",
         "Save Sizes",
         true,
         {Fld::Size}},
        {SettingsList::Courses,
         Qry::qryAllCourses,
         "Course",
         "Settings -> New Course",
         "Settings -> Save Course",
         "Saved courses",
         "Unable to save courses",
         "add dive course",
         "save dive course information",
         "TfrmSaveCourse",
         "Save course",
         "Save Course",
         true,
         {Fld::CourseDesc}},
        {SettingsList::Insurance,
         Qry::qryInsureList,
         "Insure",
         "Settings -> New Insurance",
         "Settings -> Save Insurance",
         "Saved insurance companies",
         "Unable to save insurance companies",
         "add insurance company information",
         "save insurance company information",
         "TfrmSaveInsure",
         "Save Insurance Companies",
         "Save Insurance",
         true,
         {Fld::InsureCo}},
        {SettingsList::Countries,
         Qry::qrySettingCountry,
         "Country",
         "Settings -> New Country",
         "Settings -> Save Country",
         "Saved country",
         "Unable to save country",
         {},
         {},
         "TfrmSaveCountry",
         "Add a new country",
         "Save Countries",
         false,
         {Fld::Country}},
        {SettingsList::Boats,
         Qry::qryBoatList,
         "Boat",
         "Settings -> New Boat",
         "Settings -> Save Boat",
         "Saved boats",
         "Unable to save boats",
         "add dive boat",
         "save dive boat information",
         "TfrmSaveBoats",
         "Save boat information",
         "Save Boats",
         true,
         {Fld::Description}},
        {SettingsList::Photos,
         Qry::qryAllPhotos,
         "Image",
         "Settings -> New Images",
         "Settings -> Save Images",
         "Saved photos",
         "Unable to save photos",
         "add a dive photo for the main screen",
         "save main screen dive photos",
         "TfrmSaveImage",
         "Save new JPEG image",
         "Save Images",
         true,
         {Fld::Path}},
    };
    // Each SettingsList value has one entry, in enum order. Countries gives both hints as {},
    // which leaves them empty, so that page shows no hint. Operators and Countries are the two
    // entries with dialogTracesSave false.
    return lists;
}

// A linear search returns the first entry with a matching list. A value with no entry throws
// std::logic_error instead of returning a default, so an enum value added without a table row
// fails at its first lookup.
const SettingsListTexts& TextsOf(SettingsList list) {
    for (const SettingsListTexts& t : SettingsLists())
        if (t.list == list)
            return t;
    throw std::logic_error("unknown settings list");
}

// Operators gives "btnNewOperator"; Photos gives "btnNewImages" although its suffix is "Image".
QString NewButtonName(const SettingsListTexts& t) {
    // The photo page's buttons are plural, its navigator singular.
    return QStringLiteral("btnNew") +
           (t.list == SettingsList::Photos ? QStringLiteral("Images") : t.buttonSuffix);
}

// Makes the same Photos exception as the New button, giving "btnSaveImages"; Boats gives
// "btnSaveBoat".
QString SaveButtonName(const SettingsListTexts& t) {
    return QStringLiteral("btnSave") +
           (t.list == SettingsList::Photos ? QStringLiteral("Images") : t.buttonSuffix);
}

// There is no Photos exception here: the photo page's navigator uses the plain suffix, from
// "btnFirstImage" to "btnDeleteImage". The names come back in the order of the verbs.
QStringList NavigatorButtonNames(const SettingsListTexts& t) {
    QStringList names;
    for (const char* verb : {"First", "Previous", "Next", "Last", "Delete"})
        names << QStringLiteral("btn") + QLatin1String(verb) + t.buttonSuffix;
    return names;
}
