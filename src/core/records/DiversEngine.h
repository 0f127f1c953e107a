#pragma once
#include "DiversState.h"
#include <QDate>
#include <QDateTime>
#include <QObject>
#include <functional>

class Dataset;
class SharedState;
class TdtmMain;
class UiServices;

// The divers screen without widgets: the diver list qryDivers with its switches and search,
// the add-diver and add-holiday flows, the save, the picture and departure rules, and the
// refresh that follows every change of the current diver row. The screen renders state() and
// forwards its events here.
class DiversEngine : public QObject {
    Q_OBJECT
public:
    // The most rows the list loads at once; the search box reaches the others.
    static constexpr int ListRows = 500;

    DiversEngine(TdtmMain& dm, SharedState& shared, UiServices& ui, QObject* parent = nullptr);

    DiversState& state() { return m_state; }
    const DiversState& state() const { return m_state; }
    Dataset& divers() const;
    Dataset& holidays() const;
    // Today's date for the ages; tests fix it.
    void setToday(std::function<QDate()> today) { m_today = std::move(today); }

    // The opening's own steps (after the main window's reset): the look-up lists, the diver
    // list, the current diver selected (or the fallback rule), tracking on again.
    void Open();
    void ClearFilter() { m_state.filter.clear(); }

    void RefreshDiverList();
    void HideDiversClicked(bool checked);
    void HideStaffClicked(bool checked);
    void SearchChanged(const QString& text);

    // Add-diver flow: New appends the row (true when the dialog is to be shown); the dialog's
    // save returns whether it closes.
    bool NewDiver();
    QDate NewDiverBirthDate() const { return QDate(1980, 1, 1); }
    void SaveDiverDateChanged(const QDate& dob);
    bool SaveNewDiver(const QString& firstName, const QString& lastName, const QDate& dob);

    bool PostDiverRecord(const QString& firstName, const QString& lastName);
    // The navigator's delete: a diver whom plans, equipment lists or holidays still name is not
    // deleted; an active one may be made inactive instead. True when the diver was deleted.
    bool DeleteDiver();
    void PictureChosen(const QString& path);
    // Leaving one of the four arrival and departure controls, with the dates they show.
    void CheckDepartureDate(const QDate& shownArrive, const QDate& shownDepart);
    void SpecialitiesEdited(const QString& text);

    // Add-holiday flow.
    bool NewHoliday();
    void SaveHoliday(const QString& description);

    // The data module's change handlers.
    void DiversDataChange();
    void DiveOrgDataChange();

signals:
    void stateChanged();

private:
    void openDivers();
    bool walkToDiver(const std::function<bool(const Dataset&)>& match, const QString& lastName);
    void showPicture();
    void followDiveOrg();
    void reopenHolidays();

    TdtmMain& m_dm;
    SharedState& m_shared;
    UiServices& m_ui;
    DiversState m_state;
    std::function<QDate()> m_today = [] { return QDate::currentDate(); };
};
