#pragma once
#include "data/Names.h"
#include "setup/SettingsLists.h"
#include "widgets/ScreenLeaving.h"
#include <QImage>
#include <QMap>
#include <QWidget>
#include <functional>

class Dataset;
class FileNameEdit;
class NamingDialog;
class NewSaveFlow;
class PictureBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QVBoxLayout;
class SettingsListPage;
class StarRating;
class TdtmMain;
class UiServices;

// TfrmSettings: the setup screen. Twelve pages in pgcAllSettings keep the reference lists, the
// boats, the background photo library and the emergency instructions; the Tables page hosts the
// dive-table tools, which are inserted into tablesPageLayout().
class TfrmSettings : public QWidget, public ScreenLeaving {
    Q_OBJECT
public:
    using MessageSetter = std::function<void(const QString&)>;

    TfrmSettings(TdtmMain& dm, UiServices& ui, MessageSetter setMessage, QWidget* parent = nullptr);
    ~TfrmSettings() override;

    // The screen's own steps of its opening: open the lists, reset the Tables page, fill the
    // course and level filters, show the Operators page. The main window traces "Main -> View
    // Settings", runs ResetNavigation, highlights btnSetup and stops its background timer before;
    // afterwards it embeds this screen and hides its background picture.
    void Open();

    QTabWidget* pgcAllSettings() const { return m_pages; }
    QVBoxLayout* tablesPageLayout() const { return m_tablesLayout; }
    void setTablesPageReset(std::function<void()> reset) { m_tablesReset = std::move(reset); }
    // The zoom window (shown modally with a copy of the picture); without one, clicking a
    // picture does nothing.
    void setZoomHandler(std::function<void(const QImage&)> zoom) { m_zoom = std::move(zoom); }

    SettingsListPage* page(SettingsList list) const { return m_listPages.value(list); }
    NamingDialog* dialog(SettingsList list) const { return m_dialogs.value(list); }
    NewSaveFlow* flow(SettingsList list) const { return m_flows.value(list); }

    // Handlers, named as the screen's operations.
    void cmbLevelFilterChange();
    void cmbCourseFilterChange();
    void ShowOrganisationStars();
    void ShowOperatorStars();
    void dtsOrganisationsDataChange();
    void dtsOperatorsDataChange();
    void dtsBoatListDataChange();
    void dtsAllPhotosDataChange();
    void newClick(SettingsList list);  // btnNew...Click
    void saveClick(SettingsList list); // btnSave...Click
    void edtSafetyChange(const QString& path);
    void edtBoatPhotoChange(const QString& path);
    void imgClearPic1Click();
    void imgBoatClick();
    void edtSelectPicChange(const QString& path);
    void imgPhotosClick();
    void btnSaveClick(); // the Emergency page

    // Before another screen is shown: each page's unsaved change is offered for saving (Yes
    // posts it as the page's Save does, No drops it, Cancel stays). A refused or failed save
    // keeps the screen on that page.
    bool mayLeave() override;

private:
    bool saveList(SettingsList list); // the page's Save; whether the row was posted
    // Asks about one page's unsaved change; whether the screen may be left.
    bool offerToSave(QWidget* page, Dataset& row, const std::function<bool()>& save);
    bool acceptRow(SettingsList list, const Dataset& row); // warns and refuses a row that may not be saved
    void buildListPages();
    void buildBoatsPage();
    void buildPhotosPage();
    void buildEmergencyPage();
    void addListPage(SettingsListPage* page);
    void addFlow(SettingsList list, NamingDialog* dialog,
                 QList<QPair<FieldName, std::function<QString()>>> keys, QWidget* focusAfter);
    void fillFilter(QComboBox* filter, DatasetName dataset);
    Dataset& ds(const DatasetKey& name) const;

    TdtmMain& m_dm;
    UiServices& m_ui;
    MessageSetter m_setMessage;
    std::function<void()> m_tablesReset;
    std::function<void(const QImage&)> m_zoom;
    QTabWidget* m_pages = nullptr;
    QVBoxLayout* m_tablesLayout = nullptr;
    QMap<SettingsList, SettingsListPage*> m_listPages;
    QMap<SettingsList, NamingDialog*> m_dialogs;
    QMap<SettingsList, NewSaveFlow*> m_flows;

    // Controls the handlers read or write.
    QComboBox* m_levelFilter = nullptr;
    QComboBox* m_courseFilter = nullptr;
    QLineEdit* m_rating = nullptr;
    QLineEdit* m_opRating = nullptr;
    StarRating* m_orgStars = nullptr;
    StarRating* m_opStars = nullptr;
    FileNameEdit* m_safety = nullptr;
    FileNameEdit* m_boatPhoto = nullptr;
    PictureBox* m_imgBoat = nullptr;
    PictureBox* m_clearPic = nullptr;
    FileNameEdit* m_selectPic = nullptr;
    PictureBox* m_imgPhotos = nullptr;
    QPlainTextEdit* m_instructions = nullptr;
};
