#pragma once
#include <QWidget>
#include <functional>
#include <memory>

class DayPlanner;
class DiveCalEngine;
class PictureBox;
class QCalendarWidget;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TdtmMain;

// TfrmDiveCal: who dives when, for one boat and one day. The rules are in DiveCalEngine; this
// screen shows its state and hands it the user's choices.
class TfrmDiveCal : public QWidget {
    Q_OBJECT
public:
    explicit TfrmDiveCal(TdtmMain& dm, QWidget* parent = nullptr);
    ~TfrmDiveCal() override;

    // The opening's own steps, after the screen is embedded.
    void Open();
    DiveCalEngine& engine() { return *m_engine; }

    // What the picture click and the print button use; the window registry sets them.
    void setZoomHandler(std::function<void(const QImage&)> zoom) { m_zoom = std::move(zoom); }
    // Prints the planner's day view with the header line; the default asks for a printer.
    void setPrintHandler(std::function<void(DayPlanner&, const QString& header)> print) {
        m_print = std::move(print);
    }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void render();
    void onPrint();

    TdtmMain& m_dm;
    std::unique_ptr<DiveCalEngine> m_engine;
    QComboBox* cmbBoats;
    QCalendarWidget* calPlannedDate;
    DayPlanner* calPlanner;
    QLineEdit *edtDiver, *edtSite, *edtCourse, *edtCaptain;
    QLabel *lblDiver, *lblSite, *lblCourse, *lblCaptain;
    PictureBox* imgDiver;
    QPushButton* btnPrint;
    bool m_rendering = false;
    std::function<void(const QImage&)> m_zoom;
    std::function<void(DayPlanner&, const QString&)> m_print;
};
