#pragma once
#include <QString>

// The dive sites screen's and the conversion dialogs' own texts, kept in one place.
namespace SiteTexts {

inline const QString Recommended = QStringLiteral(" ZelmarSoftware Recommended");
inline const QString NoOperators = QStringLiteral("You have no dive operators available");
// A new site's operator name that names no operator: the add-site dialog stays open.
inline QString UnknownOperator(const QString& name) {
    if (name.trimmed().isEmpty())
        return QStringLiteral("Please choose the dive operator of the new site from the list");
    return QStringLiteral("There is no dive operator named \"%1\": please choose one from the list")
        .arg(name);
}
inline const QString Saved = QStringLiteral("Saved Dive Site Information");
inline const QString SaveFailed = QStringLiteral("Unable to save Dive Site information");
inline const QString InvalidPicture = QStringLiteral("Please use a valid .jpg file");
inline const QString InvalidMapLink = QStringLiteral("Please use a valid .kmz file");
inline const QString FileMissing = QStringLiteral("The selected file does not exist");
inline const QString LinkFailed = QStringLiteral("Unable to open linked file or folder");
inline QString PictureCleared(int which) {
    return QStringLiteral("Dive site image %1 cleared").arg(which);
}
inline const QString InvalidNumber = QStringLiteral("Please enter a valid numerical value");

} // namespace SiteTexts
