#pragma once
#include "data/Names.h"
#include "widgets/ScreenLeaving.h"
#include <QHash>
#include <QImage>
#include <QVariant>
#include <QWidget>
#include <functional>
#include <memory>

class DivePlanEngine;
class GlassButton;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QTimeEdit;
class DatasetGrid;
class DiveProfileView;
class DiverChooser;
class FileNameEdit;
class PictureBox;
class PlanFieldLink;
class RecordNavigator;
class SharedState;
class TdtmMain;
class TfrmNewPlan;
class UiServices;
struct LocaleFormats;

// TfrmDivePlan: a diver's dive plans and, in log mode, the diver's dive log. The screen renders
// the plan engine's state and the current plan row, and hands every event to the engine; the
// calculation, the checks and the plan-row operations all live there.
class TfrmDivePlan : public QWidget, public ScreenLeaving {
    Q_OBJECT
public:
    // What the plan screen asks of other windows; a button whose window is missing is disabled.
    struct Peers {
        std::function<void(int planId)> print;           // the "Dive Log" report of one plan
        std::function<void()> slideshow;                // slide choice, then the slideshow
        std::function<void()> addPhoto;                 // the add-photo dialog
        std::function<void(const QImage&)> zoom;        // the zoom window
        // Runs an opening through the main window: button, first trace line, steps after and
        // before the embedding.
        std::function<void(const QString&, const QString&, std::function<void()>, std::function<void()>)> host;
    };

    TfrmDivePlan(TdtmMain& dm, SharedState& shared, UiServices& ui, QWidget* parent = nullptr);
    TfrmDivePlan(TdtmMain& dm, SharedState& shared, UiServices& ui, const LocaleFormats& locale, QWidget* parent = nullptr);
    ~TfrmDivePlan() override;

    void setPeers(Peers peers);
    DivePlanEngine& engine() { return *m_engine; }
    TfrmNewPlan& newPlanDialog() { return *m_newPlan; }

    // The Plan a Dive and Dive Log openings.
    void OpenPlanADive() { OpenMode(false); }
    void OpenDiveLog() { OpenMode(true); }
    // Their steps before and after the screen is embedded.
    void PrepareOpening(bool logMode);
    void Opening(bool logMode);

    void ShowLogInformation(bool visible);
    // Where Export log writes; the file dialog asks when unset (tests set it).
    std::function<QString(const QString& suggestedName)> exportLogFile;
    void LoadDiverList();

    // A typed change of the plan or log entry shown (a comment, a temperature) is offered for
    // saving before another screen takes this one's place or the program ends.
    bool mayLeave() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void OpenMode(bool logMode);
    // The change of diver the user asked for; the opening runs again when the engine says so.
    void SwitchDiver(const std::function<bool()>& choice);
    void buildControls();
    void buildTopRow();
    void buildLeftColumn();
    void buildCalculation();
    void buildLogDetails();
    void nameControls();
    void orderTabs();
    void buildProfile();
    void renderProfile();
    void onExportLog();
    void bindPlan();
    void connectHandlers();
    void watchExit(QWidget* w);

    // Renders the engine's state; shows the new-plan dialog when the engine asks for it.
    void render();
    void afterEvent();
    // Runs a handler's work: focus changes meanwhile are not the user's, a list error reaches
    // the user, and the screen is rendered afterwards.
    void guarded(const std::function<void()>& work);
    void showNewPlanDialog();

    void movePlan(int how);
    void onTablesClosedUp(int index);
    void onMeasureChanged(int index);
    void onDepthChanged(int index);
    void onBottomTimeChosen(int index);
    void onSafetyStopChosen(int index);
    void onDataChangeHandling();
    void onIgnoreRDP(bool checked);
    void onLinkChosen(FieldName field, const QString& trace, const QString& path);
    void openLink(FieldName field, const QString& trace);
    void onPrint();
    void onSlideshow();
    void onAddPhoto();
    void onZoom();
    void showDiveImage();
    void timeInLeft();

    TdtmMain& m_dm;
    SharedState& m_shared;
    UiServices& m_ui;
    std::unique_ptr<LocaleFormats> m_locale;
    std::unique_ptr<DivePlanEngine> m_engine;
    TfrmNewPlan* m_newPlan = nullptr;
    Peers m_peers;
    PlanFieldLink* m_depthLink = nullptr;
    PlanFieldLink* m_btLink = nullptr;
    int m_eventDepth = 0; // focus changes caused by a running handler are not the user's

    // The controls, by their component names.
    QComboBox* cmbDiver = nullptr;
    DiverChooser* m_diverChooser = nullptr; // cmbDiver searched by typing
    DiverChooser* m_buddyChooser = nullptr; // cmbBuddies, the same way
    QVariant m_buddyShown;                  // the key of the buddy whose name the box shows
    QString m_shownDiveImage;               // the file imgDiveImage was last loaded from
    QCheckBox* chkHideDivers = nullptr;
    QComboBox* cmbTables = nullptr;
    QComboBox* cmbMeasure = nullptr;
    QComboBox* cmbEANx = nullptr;
    GlassButton *btnNew = nullptr, *btnSave = nullptr, *btnFirst = nullptr, *btnPrevious = nullptr, *btnNext = nullptr,
                *btnLast = nullptr, *btnDelete = nullptr, *btnPrint = nullptr, *btnSlideshow = nullptr,
                *btnAddPhoto = nullptr, *btnLogIt = nullptr;
    QComboBox *cmbHoliday = nullptr, *cmbOperator = nullptr, *cmbDiveSites = nullptr, *cmbEquipment = nullptr,
              *cmbLeader = nullptr, *cmbBuddies = nullptr, *cmbOrganisation = nullptr, *cmbCourse1 = nullptr,
              *cmbCourse2 = nullptr, *cmbBoat = nullptr;
    QCheckBox* chkActiveSites = nullptr;
    QDateEdit* calArriveDate = nullptr;
    QTimeEdit* calArriveTime = nullptr;
    QLineEdit *edtTimeOut = nullptr, *edtDiveNo = nullptr, *edtAirTemp = nullptr, *edtWaterTemp = nullptr, *edtVis = nullptr;
    QPlainTextEdit* memComments = nullptr;
    QListWidget* lstWarnings = nullptr;
    QLineEdit *edtSurfaceHours = nullptr, *edtSurfaceMins = nullptr, *edtStartPG = nullptr, *edtPG = nullptr,
              *edtDescent = nullptr, *edtSeq = nullptr, *edtAscent = nullptr, *edtDepth = nullptr, *edtBT = nullptr,
              *edtSafety = nullptr, *edtRNT = nullptr, *edtMaxBT = nullptr;
    QComboBox *cmbDepths = nullptr, *cmbBT = nullptr, *cmbSafetyStop = nullptr;
    QLabel *lblLimit = nullptr, *lblContingency = nullptr, *lblRequired = nullptr;
    QLineEdit *edtLastLogged = nullptr, *edtLastLogPG = nullptr, *edtLastLogDepth = nullptr, *edtLastPlanned = nullptr,
              *edtLastPlanPG = nullptr, *edtLastPlanDepth = nullptr;
    QCheckBox *chkIgnoreRDP = nullptr, *chkLogged = nullptr;
    QFrame* shpIgnore = nullptr;
    QLabel *lblAirTemp = nullptr, *lblWaterTemp = nullptr, *lblVis = nullptr, *lblVideo = nullptr, *lblDiveComp = nullptr,
           *lblDiveImages = nullptr;
    QLineEdit *edtVideo = nullptr, *edtComp = nullptr;
    FileNameEdit *edtVidLink = nullptr, *edtCompLink = nullptr;
    GlassButton *btnVideo = nullptr, *btnDiveComp = nullptr;
    DatasetGrid* grdPhotos = nullptr;
    RecordNavigator* navPhotos = nullptr;
    PictureBox* imgDiveImage = nullptr;
    DiveProfileView* pnlProfile = nullptr;
    GlassButton* btnExportLog = nullptr;
};
