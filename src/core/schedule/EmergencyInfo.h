#pragma once
#include "ReportDocument.h"
#include <QDate>
#include <QImage>
#include <QObject>
#include <QStringList>

class Dataset;
class TdtmMain;
class UiServices;

// What the emergency screen shows besides its bound fields.
struct EmergencyState {
    QDate chosenDay;
    QDate monthView;
    QStringList lstDivers;        // the active divers, sorted alphabetically
    bool imgDiverVisible = false; // hidden until a diver's plans have been read
    QImage diverPicture;          // the row's picture, or the placeholder
    QStringList lstWarnings;      // the shown plan's warnings, sorted alphabetically
    QString memInstructions;      // the operator's standing instructions
};

// The emergency screen without widgets: one diver's dives of one day from qryEmergency, with
// the incident notes of the shown dive as the only thing that is written.
class EmergencyEngine : public QObject {
    Q_OBJECT
public:
    EmergencyEngine(TdtmMain& dm, UiServices& ui, QObject* parent = nullptr);

    const EmergencyState& state() const { return m_state; }
    Dataset& emergency() const;

    // The opening's own steps: today, the active divers, the instructions. Returns the message
    // label's text, the three emergency telephone numbers.
    QString Open(const QDate& today);
    // The day is only remembered; the shown plan changes at the next diver click.
    void DaySelected(const QDate& day);
    void DiverClicked(const QString& diverName);

    // Writes the shown dive's incident notes when they were changed and not yet saved: when the
    // memo loses the focus, before another diver's plans are read, and when the screen is left
    // (the main store is closed by every change of screen). False when the save failed.
    bool PostIncident();

    // The quick print's report of the shown dive, its notes saved first. Throws DataError when
    // there is no dive to print.
    ReportDocument QuickPrintReport();

signals:
    void stateChanged();

private:
    void emergencyDataChanged();

    TdtmMain& m_dm;
    UiServices& m_ui;
    EmergencyState m_state;
};
