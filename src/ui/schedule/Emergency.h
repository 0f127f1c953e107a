#pragma once
#include <QWidget>
#include <functional>
#include <memory>

class EmergencyEngine;
class PictureBox;
class QCalendarWidget;
class QListView;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QStringListModel;
class ReportDocument;
class TdtmMain;
class UiServices;

// TfrmEmergency: everything known about one diver's dive of a day on one page. The rules are in
// EmergencyEngine; the incident notes are the one field the user writes.
class TfrmEmergency : public QWidget {
    Q_OBJECT
public:
    TfrmEmergency(TdtmMain& dm, UiServices& ui, QWidget* parent = nullptr);
    ~TfrmEmergency() override;

    // The opening's own steps; returns the message label's text.
    QString Open();
    EmergencyEngine& engine() { return *m_engine; }
    // Where the quick print goes; the default is the default printer, without a dialog.
    void setPrinter(std::function<void(const ReportDocument&)> print) { m_print = std::move(print); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void render();
    void onPrint();

    UiServices& m_ui;
    std::unique_ptr<EmergencyEngine> m_engine;
    QCalendarWidget* calPlannedDate;
    QListView* lstDivers;
    QStringListModel* m_divers;
    PictureBox* imgDiver;
    QPlainTextEdit* memIncident;
    QPlainTextEdit* memInstructions;
    QListWidget* lstWarnings;
    QPushButton* btnPrint;
    std::function<void(const ReportDocument&)> m_print;
    bool m_rendering = false;
};
