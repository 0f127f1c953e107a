#pragma once
#include <QImage>
#include <QString>
#include <QStringList>

// What the dive sites screen shows besides its bound fields, kept without widgets. Names follow
// the screen's components.
struct DiveSitesState {
    // The operator filter: the recommended entry first, then every other operator by name.
    QStringList cmbFilterSites;
    int filterIndex = -1; // the selected item; -1 while a typed text names none
    QString filterText;

    // Read-only form for the recommended list, editable form for an operator's own sites.
    bool recommendedMode = true;
    bool imgRecVisible = false;
    bool lblRecVisible = false;

    // The two photographs and the file each shows (the fallback picture's path when it shows that).
    QImage imgSite1, imgSite2;
    QString imgSite1Source, imgSite2Source;
    bool imgSite1Visible = false, imgSite2Visible = false;
    int pictureLoads = 0; // how often LoadSitePictures ran

    // Stars shown for the site's rating, 0 to 5.
    int stars = 0;

    // The add-site dialog's operator box.
    QStringList dialogOperators;
    QString dialogOperatorText;
    int dialogOperatorIndex = -1;

    // The controls that SetRecommendedMode switches, by component name.
    static const QStringList& DisabledWhenRecommended() {
        static const QStringList n{"btnConvert",    "btnDelete",  "chkDrift",     "chkWreck",
                                   "chkDeep",       "chkCave",    "chkWall",      "chkBoat",
                                   "chkShore",      "chkPhoto",   "chkEANx",      "chkTechnical",
                                   "cmbCountry",    "edtDirLink", "imgClearPic1", "imgClearPic2",
                                   "edtGoogleLink", "edtLink",    "edtSelectPic", "edtSelectPic2"};
        return n;
    }
    static const QStringList& HiddenWhenRecommended() {
        static const QStringList n{"cmbOperator", "lblOperator"};
        return n;
    }
    static const QStringList& ReadOnlyWhenRecommended() {
        static const QStringList n{"edtDepthFeet", "edtDepthMeters", "edtFileLink",  "edtGoogleEarthLink",
                                   "edtLatitude",  "edtLocation",    "edtLongitude", "edtRating",
                                   "edtResort",    "edtSiteName",    "memSiteNotes"};
        return n;
    }
};
