#pragma once
#include <QString>

// What the divers screen and its two dialogs show besides their bound fields, kept without
// widgets: the engine writes it, the screen renders it. Names follow the components.
struct DiversState {
    // The two list switches and the search text of the grid.
    bool chkHideDivers = true; // "show active divers only"
    bool chkHideStaff = false; // "show staff only"
    QString filter;
    bool listCapped = false; // more divers match than the list holds

    QString lblAge = QStringLiteral("0");
    QString lblAgeReason;         // why lblAge is empty (its tooltip)
    int stars = 0;                // imgStar1 .. imgStarN shown
    QString starsReason;          // why no stars are shown for the count (their tooltip)
    QString picturePath;          // the file imgDiver shows (the diver's or the fallback)
    bool imgDiverVisible = false; // hidden until a diver row has been shown
    bool lblDepartVisible = true;

    // The add-diver dialog.
    QString saveDiverAge = QStringLiteral("0"); // its lblAge
    QString saveDiverAgeReason;
    QString newFirstName, newLastName;          // what its save looked for
    bool newDiverFound = false;                 // the walk after its save found the new row
};
