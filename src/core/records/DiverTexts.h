#pragma once
#include <QString>

// What the divers screen and its two dialogs say, in one place.
namespace DiverTexts {
inline const QString AllFields = QStringLiteral("Please ensure all fields are entered");
inline const QString Saved = QStringLiteral("Saved Diver Information");
inline const QString SaveFailed = QStringLiteral("Unable to save Diver information");
inline const QString PrintFailed = QStringLiteral("Unable to print the diver profile");
// Asked after the count of the records that still use a diver who cannot be deleted.
inline const QString MakeInactiveInstead = QStringLiteral("Make this diver inactive instead ?");
inline const QString BadPicture = QStringLiteral("Please use a valid .jpg file");
inline const QString DepartureWarning = QStringLiteral("Departure date cannot be before Arrival Date") +
                                        QStringLiteral("\n\r") +
                                        QStringLiteral("Setting departure date to arrival date plus 2 weeks");
// A long register shows its first rows; the search box finds the rest.
inline const QString ListCapped = QStringLiteral("Showing the first %1 divers: type a name to find others");
} // namespace DiverTexts
