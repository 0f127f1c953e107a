#pragma once
#include "DiveSitesState.h"
#include <QObject>
#include <functional>

class Dataset;
class TdtmMain;
class UiServices;

// The dive sites screen without widgets: it keeps the screen state and takes the screen's
// events on the current row of qryDiveSites. The data module's change handler of that dataset
// (dtsDiveSitesDataChange) and the picture loader live here too.
class DiveSitesEngine : public QObject {
    Q_OBJECT
public:
    DiveSitesEngine(TdtmMain& dm, UiServices& ui, QObject* parent = nullptr);

    DiveSitesState& state() { return m_state; }
    const DiveSitesState& state() const { return m_state; }
    Dataset& sites() const;
    // The text the stars follow; by default the site's Rating, the screen hands its rating box.
    void setRatingTextSource(std::function<QString()> source) { m_ratingText = std::move(source); }

    // The screen's own steps of its opening (after ResetNavigation and the embedding).
    void Open();
    void cmbFilterSitesChange(const QString& text);
    void SetRecommendedMode(bool readOnly);

    // Add-site flow: false when no row could be added (no dialog to show).
    bool btnNewClick();
    // The dialog's save with the texts of its site name and operator boxes; true: it closed.
    bool SaveSiteDialogSave(const QString& siteNameText, const QString& operatorText);

    void btnSaveClick();
    void PictureChosen(int which, const QString& path); // 1 or 2
    void ClearPicture(int which);
    void LinkChosen(const QString& path, bool folder);
    void btnLinkFileClick();
    void GoogleLinkChosen(const QString& path);
    void btnGoogleClick();
    int PrintSiteId() const; // traces the print and gives the site to print
    void ConvertDepthsClicked() const;
    QImage ZoomPicture(int which) const; // traces the zoom and gives the photograph shown
    // A click into one of the site's boxes reloads both photographs, whatever the flags say.
    void FieldClicked();

    void ShowRatingStars();
    void LoadSitePictures();
    void dtsDiveSitesDataChange();

signals:
    void stateChanged();

private:
    void reopenOperators();
    int operatorIdOfFilter(const QString& text);
    void setSkip(bool on);

    TdtmMain& m_dm;
    UiServices& m_ui;
    DiveSitesState m_state;
    std::function<QString()> m_ratingText;
};
