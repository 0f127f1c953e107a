#pragma once
#include "data/Names.h"
#include "widgets/ScreenLeaving.h"
#include <QImage>
#include <QWidget>
#include <functional>
#include <memory>

class DatasetGrid;
class DiversEngine;
class FileNameEdit;
class PictureBox;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QFormLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTimeEdit;
class RecordNavigator;
class SharedState;
class StarRating;
class TdtmMain;
class TfrmSaveDiver;
class TfrmSaveHols;
class UiServices;
struct ReportDocument;

// TfrmDivers: the register of divers. Nearly every control is bound to the current row of
// qryDivers; the rules run in DiversEngine, and this widget renders its state and forwards
// the events.
class TfrmDivers : public QWidget, public ScreenLeaving {
    Q_OBJECT
public:
    TfrmDivers(TdtmMain& dm, SharedState& shared, UiServices& ui, QWidget* parent = nullptr);
    ~TfrmDivers() override;

    // What the screen reaches outside itself: the zoom window and the report output.
    struct Peers {
        std::function<void(const QImage&)> zoom;
        std::function<void(const ReportDocument&)> print; // default: the report output dialog
    };
    void setPeers(Peers peers);

    // The opening's own steps, after the main window has embedded the screen.
    void Opening();
    DiversEngine& engine() { return *m_engine; }
    TfrmSaveDiver& saveDiverDialog() { return *m_saveDiver; }
    TfrmSaveHols& saveHolsDialog() { return *m_saveHols; }
    // A changed diver is offered for saving before another screen takes this one's place.
    bool mayLeave() override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    QWidget* buildListColumn();
    QWidget* buildPersonColumn();
    QWidget* buildDivingColumn();
    QLineEdit* edit(QFormLayout* form, const char* name, const QString& label, FieldName field);
    QComboBox* lookup(QFormLayout* form, const char* name, const QString& label, FieldName field,
                      DatasetName listName, FieldName key, FieldName shown, bool tableStore = false);
    QCheckBox* check(const char* name, const QString& caption, FieldName field);
    void render();
    void onNew();
    void onPrint();
    void onHoliday();
    void checkDeparture();

    TdtmMain& m_dm;
    SharedState& m_shared;
    UiServices& m_ui;
    std::unique_ptr<DiversEngine> m_engine;
    Peers m_peers;
    TfrmSaveDiver* m_saveDiver = nullptr;
    TfrmSaveHols* m_saveHols = nullptr;
    QString m_shownPicture;

    QLineEdit* edtSearch = nullptr;
    DatasetGrid* grdDivers = nullptr;
    QCheckBox* chkHideDivers = nullptr;
    QCheckBox* chkHideStaff = nullptr;
    QLabel* lblListCapped = nullptr;
    QLineEdit* edtFirstName = nullptr;
    QLineEdit* edtLastName = nullptr;
    QLineEdit* edtEmail = nullptr;
    QLineEdit* edtSpeciality = nullptr;
    QDateEdit* calDOB = nullptr;
    QLabel* lblAge = nullptr;
    StarRating* stars = nullptr;
    PictureBox* imgDiver = nullptr;
    FileNameEdit* edtSelectPic = nullptr;
    QDateEdit* calArriveDate = nullptr;
    QTimeEdit* calArriveTime = nullptr;
    QDateEdit* calDepartDate = nullptr;
    QTimeEdit* calDepartTime = nullptr;
    QLabel* lblDepart = nullptr;
    QPushButton* btnNew = nullptr;
    QPushButton* btnSave = nullptr;
    QPushButton* btnPrint = nullptr;
    QPushButton* btnHoliday = nullptr;
};
