#pragma once
#include "SettingsLists.h"
#include "data/Names.h"
#include <QImage>
#include <QString>
#include <QStringList>
#include <optional>

class Dataset;
class TdtmMain;
class UiServices;

// The setup screen's rules, free of widgets: star counts, the picture-path rule, the
// organisation filters, the boats, photos and emergency pages' writes.
namespace SettingsRules {

// Stars shown for the text of a rating box: not a whole number counts as 0; 0 to 4 show that
// many, above 4 all five; a negative value leaves the stars as they were (nullopt).
std::optional<int> StarsForRating(const QString& ratingText);

// A picture path is accepted when it ends in ".jpg" or ".jpeg", in any case.
bool IsJpegPicturePath(const QString& path);

// The datasets the setup screen opens, in the order it opens them.
QList<DatasetName> OpeningDatasets();
void OpenScreenDatasets(TdtmMain& dm);

// Reopens qryFilterCourse and returns every organisation's short name in order.
QStringList OrganisationNames(TdtmMain& dm);
// Close, set OrgName, open: the level and course pages' filter.
void ReopenForOrganisation(Dataset& ds, const QString& orgName);
// The key of the organisation whose short name is orgName (null when none).
QVariant OrganisationIdByName(TdtmMain& dm, const QString& orgName);

// Boats page.
// Why the current row of a list may not be saved (empty: it may). A blank name would sort first
// and show as an empty line; a course without an organisation drops out of the list, which
// always shows one organisation's courses; the photo library holds JPEG pictures only.
QString SaveRefusal(SettingsList list, const Dataset& row);
QString BlankNameText();      // "Please enter a name before saving"
QString CourseWithoutOrgText(); // "Please choose the organisation of the course"
// Asked with Yes, No and Cancel when the screen is left with a changed row.
QString UnsavedChangesQuestion();

QString InvalidPictureText();  // "Please use a valid .jpg file"
QString PictureClearedText();  // "Boat image cleared"
QString PhotoPathFailedText(); // "Unable to show path of file"
// A chosen boat photograph: stored and posted when it is a JPEG path; otherwise the warning is
// shown and the stored photograph kept. Failures are ignored.
void ChooseBoatPhoto(Dataset& boats, const QString& path, UiServices& ui);
void ClearBoatPhoto(Dataset& boats, UiServices& ui);
void ChooseSafetyList(Dataset& boats, const QString& path);
// Photos page and new-photo dialog: store the path at once; a failure is reported.
void ChoosePhotoPath(Dataset& photos, const QString& path, UiServices& ui);
// Emergency page: post the row as one unit of work; the saved text only after the checked
// write, the failure text as an error otherwise (the row stays in edit state). True when stored.
bool SaveEmergencyInfo(Dataset& emergency, UiServices& ui);
QString EmergencySavedText();      // "Saved emergency information"
QString EmergencySaveFailedText(); // "Unable to save emergency information"
QStringList EmergencyGuidanceLines();

// A picture to show: when `visible` is false the control is hidden.
struct PictureView {
    bool visible = false;
    QImage image;
};
// The boat's photograph, or hidden when it has none or the file cannot be read.
PictureView BoatPicture(const QString& boatPhoto);
// A library photograph, hidden when the path is empty or unreadable.
PictureView LibraryPicture(const QString& path);

} // namespace SettingsRules
