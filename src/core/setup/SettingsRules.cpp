/*
 * Carries the setup screen's decisions and writes without touching widgets. It turns a rating into
 * stars, applies the JPEG path test shared by the boat and photo pages, and opens and filters the
 * screen's datasets. It also stores picture and safety-list paths, saves the emergency row, loads
 * pictures and decides whether a list row may be saved. Callers pass in the datasets and a
 * UiServices for messages, and the write functions take the dataset through edit, setValue and
 * post themselves. They differ in whether a DataError is reported or swallowed.
 */
#include "SettingsRules.h"
#include "ListEditing.h"
#include "app/UiServices.h"
#include "base/Trace.h"
#include "data/DataError.h"
#include "data/DataFailure.h"
#include "store/DeclaredNames.h"
#include "store/MainDataModule.h"
#include <QImageReader>

namespace SettingsRules {

// For example, " 3 " trims to 3 and shows 3, "7" is capped to 5, "x" fails to parse and counts as
// 0, and "-2" yields nullopt.
std::optional<int> StarsForRating(const QString& ratingText) {
    bool ok = false;
    const int value = ratingText.trimmed().toInt(&ok);
    const int rating = ok ? value : 0;
    if (rating < 0)
        return std::nullopt;
    return qMin(rating, 5);
}

bool IsJpegPicturePath(const QString& path) {
    // The path is uppercased once so both suffix checks ignore case: "reef.Jpeg" becomes
    // "REEF.JPEG", whose last five characters match. Only the ending is checked; whether the file
    // exists or is readable as a picture is left to Load.
    const QString upper = path.toUpper();
    return upper.right(4) == QLatin1String(".JPG") || upper.right(5) == QLatin1String(".JPEG");
}

QList<DatasetName> OpeningDatasets() {
    return {Qry::qryOperators,  Qry::qryOrganisations, Qry::qryAllLevels, Qry::qryMakes,
            Qry::qryTypes,      Qry::qryAllSizes,      Qry::qryAllCourses, Qry::qryAllPhotos,
            Qry::qryBoatList,   Qry::qryEmergencyInfo, Qry::qryInsureList, Qry::qryCourseOrg,
            Qry::qryCountries,  Qry::qrySettingCountry};
}

void OpenScreenDatasets(TdtmMain& dm) {
    // Names the main data module does not hold are skipped rather than opened.
    for (const DatasetName name : OpeningDatasets())
        if (dm.hasDataset(name))
            dm.ds(name).open();
}

QStringList OrganisationNames(TdtmMain& dm) {
    Dataset& q = dm.ds(Qry::qryFilterCourse);
    // The close and open run the query again, so the names reflect rows added since it was last
    // opened.
    q.close();
    q.open();
    QStringList names;
    for (q.first(); !q.eof(); q.next())
        names << q.asString(Fld::Organisation);
    return names;
}

void ReopenForOrganisation(Dataset& ds, const QString& orgName) {
    // The parameter is set while the dataset is closed, and the open then runs the query with the
    // new organisation.
    ds.close();
    ds.setParam(Prm::OrgName, orgName);
    ds.open();
}

QVariant OrganisationIdByName(TdtmMain& dm, const QString& orgName) {
    Dataset& q = dm.ds(Qry::qryGetOrgId);
    q.close();
    q.setParam(Prm::OrgName, orgName);
    q.open();
    return q.value(Fld::OrganisationId);
}

QString InvalidPictureText() {
    return QStringLiteral("Please use a valid .jpg file");
}

QString PictureClearedText() {
    return QStringLiteral("Boat image cleared");
}

QString PhotoPathFailedText() {
    return QStringLiteral("Unable to show path of file");
}

void ChooseBoatPhoto(Dataset& boats, const QString& path, UiServices& ui) {
    // The trace is written before the path check, so a refused file is traced too.
    AddTrace(QStringLiteral("Settings -> Boat Picture Changed"));
    // A refused file leaves the boat's stored photograph as it is.
    if (!IsJpegPicturePath(path)) {
        ui.warning(InvalidPictureText());
        return;
    }
    IgnoreDataFailure(QStringLiteral("Settings -> Store boat picture path"), [&] {
        boats.edit();
        boats.setValue(Fld::BoatPhoto, path);
        boats.post();
    });
}

void ClearBoatPhoto(Dataset& boats, UiServices& ui) {
    AddTrace(QStringLiteral("Settings -> Clear Boat Picture"));
    // Any DataError from edit, setValue or post is swallowed with no message to the user.
    try {
        boats.edit();
        boats.setValue(Fld::BoatPhoto, QString());
        ui.information(PictureClearedText());
        boats.post();
    } catch (const DataError&) {
    }
}

// Has no path check and no trace: any path is stored, and a DataError is dropped without telling
// the user.
void ChooseSafetyList(Dataset& boats, const QString& path) {
    try {
        boats.edit();
        boats.setValue(Fld::SafetyList, path);
        boats.post();
    } catch (const DataError&) {
    }
}

void ChoosePhotoPath(Dataset& photos, const QString& path, UiServices& ui) {
    // The library shows JPEG pictures only; another file is refused before it is stored.
    if (!IsJpegPicturePath(path)) {
        ui.warning(InvalidPictureText());
        return;
    }
    // Unlike a boat photo, a photo path whose write fails is reported to the user through the
    // warning below.
    try {
        photos.edit();
        photos.setValue(Fld::Path, path);
        photos.post();
    } catch (const DataError&) {
        ui.warning(PhotoPathFailedText());
    }
}

QString EmergencySavedText() {
    return QStringLiteral("Saved emergency information");
}

QString EmergencySaveFailedText() {
    return QStringLiteral("Unable to save emergency information");
}

bool SaveEmergencyInfo(Dataset& emergency, UiServices& ui) {
    AddTrace(QStringLiteral("Settings -> Save"));
    // The trace comes first; the save, its messages and the row's state on failure are all left to
    // ListEditing::SaveCurrentRow.
    return ListEditing::SaveCurrentRow(emergency, ui, EmergencySavedText(), EmergencySaveFailedText());
}

QStringList EmergencyGuidanceLines() {
    return {"Please enter instructions above for how to deal with an emergency situation.",
            "Please include the information for who to contact.",
            "Please include any information about your dive centre that will assist getting emergency help.",
            "Please include the location within your centre for the emergency first aid equipment.",
            "Please keep the information short and concise to save time reading in an emergency situation.",
            "",
            "",
            "This information will be used on the emergency screen so that all information is at hand",
            "on one screen.",
            "",
            "This screen allows you to customise insructions so that anyone can find the",
            "information needed quickly.",
            ""};
}

static PictureView Load(const QString& path) {
    PictureView v;
    // An empty path returns the default view, hidden with a null image, without opening any file.
    if (path.isEmpty())
        return v;
    QImageReader reader(path);
    // Applies the orientation stored in the image file, so a photograph taken sideways is shown
    // upright.
    reader.setAutoTransform(true);
    v.image = reader.read();
    // A failed read leaves a null image, which hides the control instead of showing an empty
    // frame.
    v.visible = !v.image.isNull();
    return v;
}

PictureView BoatPicture(const QString& boatPhoto) {
    // A boat without a readable photograph shows nothing, not the placeholder.
    return Load(boatPhoto);
}

PictureView LibraryPicture(const QString& path) {
    return Load(path);
}

QString BlankNameText() {
    return QStringLiteral("Please enter a name before saving");
}

QString CourseWithoutOrgText() {
    return QStringLiteral("Please choose the organisation of the course");
}

QString UnsavedChangesQuestion() {
    return QStringLiteral(
        "This record has changes that are not saved.\n\rSave them before leaving this page?");
}

QString SaveRefusal(SettingsList list, const Dataset& row) {
    const SettingsListTexts& t = TextsOf(list);
    // Photos are judged by their path alone and return here, so the blank-name test never runs for
    // them.
    if (list == SettingsList::Photos)
        return IsJpegPicturePath(row.asString(Fld::Path)) ? QString() : InvalidPictureText();
    // The first walk field counts as the name, such as MakeDesc for makes or Description for
    // boats. A name of only spaces counts as blank.
    if (!t.walkFields.isEmpty() && row.asString(t.walkFields.first()).trimmed().isEmpty())
        return BlankNameText();
    if (list == SettingsList::Courses) {
        const QVariant org = row.value(Fld::OrganisationId);
        // A null organisation, or one whose value converts to 0 or less, is refused. This test
        // runs only after the name has passed, so a row missing both reports the blank name.
        if (org.isNull() || org.toInt() <= 0)
            return CourseWithoutOrgText();
    }
    return {};
}

} // namespace SettingsRules
