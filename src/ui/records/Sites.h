#pragma once
#include "data/Names.h"
#include "records/DiveSitesEngine.h"
#include "widgets/ScreenLeaving.h"
#include <QImage>
#include <QWidget>
#include <functional>

class DatasetGrid;
class FileNameEdit;
class PictureBox;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class RecordNavigator;
class StarRating;
class TdtmMain;
class TfrmConvertDepth;
class TfrmSaveSite;
class UiServices;

// TfrmSites: the dive sites of each operator, with the built-in recommended list that can be
// browsed but not changed. The rules and the state are DiveSitesEngine's; this screen renders
// them and forwards its events.
class TfrmSites : public QWidget, public ScreenLeaving {
    Q_OBJECT
public:
    TfrmSites(TdtmMain& dm, UiServices& ui, QWidget* parent = nullptr);
    ~TfrmSites() override;

    DiveSitesEngine& engine() { return *m_engine; }
    // A changed site is offered for saving before another screen takes this one's place.
    bool mayLeave() override;

    // The screen's own steps of its opening; the main window has traced, reset and embedded.
    void Open();

    // The windows this screen opens; without one its button does nothing.
    void setSaveSiteDialog(TfrmSaveSite* dialog);
    void setDepthDialog(TfrmConvertDepth* dialog) { m_depthDialog = dialog; }
    void setZoomHandler(std::function<void(const QImage&)> zoom) { m_zoom = std::move(zoom); }
    void setPrintHandler(std::function<void(int diveSiteId)> print) { m_print = std::move(print); }

    void btnNewClick();
    void btnConvertClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void build();
    QWidget* buildForm();
    QWidget* buildSide();
    void render();
    QLineEdit* boundEdit(const QString& name, FieldName field);
    QLabel* label(const QString& text, QWidget* buddy);

    TdtmMain& m_dm;
    UiServices& m_ui;
    std::unique_ptr<DiveSitesEngine> m_engine;
    TfrmSaveSite* m_saveDialog = nullptr;
    TfrmConvertDepth* m_depthDialog = nullptr;
    std::function<void(const QImage&)> m_zoom;
    std::function<void(int)> m_print;
    bool m_rendering = false;

    QComboBox* m_filter = nullptr;
    QLabel* m_imgRec = nullptr;
    QLabel* m_lblRec = nullptr;
    DatasetGrid* m_grid = nullptr;
    QLineEdit* m_rating = nullptr;
    QLineEdit* m_depthM = nullptr;
    QLineEdit* m_depthF = nullptr;
    StarRating* m_stars = nullptr;
    PictureBox* m_img1 = nullptr;
    PictureBox* m_img2 = nullptr;
    FileNameEdit* m_selectPic = nullptr;
    FileNameEdit* m_selectPic2 = nullptr;
    QList<QWidget*> m_clickReloads;
};
