#pragma once
#include "app/SharedState.h"
#include <QSet>
#include <QString>
#include <QStringList>
#include <exception>
#include <set>

// What a warning concerns; the screen colours the controls that show it.
enum class PlanMark {
    ArriveDate,
    ArriveTime,
    TimeOut,
    Leader,
    Buddies,
    Measure,
    DepthList,
    BottomTimeList,
    SafetyStopList,
    PressureGroup,
    ResidualNitrogen,
    Ascent,
    Descent,
};

// What the plan screen shows besides its bound fields, kept without widgets: the calculation
// writes it, the screen renders it. Names follow the screen's components.
struct DivePlanState {
    // The three table lists, each item the decimal text of a value.
    QStringList cmbEANx;
    int cmbEANxIndex = -1; // selected item, -1 for none
    QStringList cmbDepths;
    QStringList cmbBT;

    // The previous-dive display.
    QString edtLastLogged, edtLastLogPG, edtLastLogDepth;
    QString edtLastPlanned, edtLastPlanPG, edtLastPlanDepth;

    // The warning list, hidden while a pass runs.
    QStringList lstWarnings;
    bool lstWarningsVisible = true;

    // What the current warnings concern: coloured yellow on the screen; the rest is white.
    std::set<PlanMark> highlighted;
    bool lblLimit = false;       // "LIMIT"
    bool lblContingency = false; // "Contingency Only"
    bool lblRequired = false;    // "Required"
    bool shpIgnoreYellow = false;
    bool redBackground = false;        // the sample tables are in use
    bool surfaceIntervalWhite = false; // interval drawn in white: a new sequence
    bool ignoreTablesMode = false;     // free edits shown instead of the three lists
    bool controlsEnabled = true;       // EnablePlanControls
    bool logButtonVisible = true;      // btnLogIt
    QString imgDiveImage;              // the picture file shown: the photograph or the placeholder

    // Working values of the calculation, all text.
    QString currentMeasure;
    QString currentMix = QStringLiteral("21");
    QString currentDepth = QStringLiteral("0");
    QString currentTotalTime;

    // The screen's own state.
    int currentDiverId = 0;
    QString diverName;            // the diver chosen in cmbDiver
    bool activeDiversOnly = true; // chkHideDivers, which is also the main window's setting

    // The diver list cmbDiver: one page of names (never the whole register), the text shown in
    // its box, and the names that match what the user typed.
    QVector<DiverEntry> cmbDiver;
    QString diverText;
    QVector<DiverEntry> diverMatches;
    bool diverChosen = false; // a diver was chosen since the list was loaded
    // The buddy list cmbBuddies: one page of the divers other than the chosen one, and the names
    // that match what the user typed. The box shows the plan's stored buddy.
    QVector<DiverEntry> cmbBuddies;
    QVector<DiverEntry> buddyMatches;
    bool logMode = false;
    bool timeInEdited = false;
    bool busy = false; // guards GetPlanData against re-entry
    // Why the last event's changes were not stored (the screen shows the plan as stored);
    // empty after an event the store took.
    QString storeFailure;

    // The new-plan dialog's state; newPlanDialogShown asks the screen to show it modally.
    bool newPlanDialogShown = false;
    // Why the dialog's last save failed (the dialog stays open); empty after a good save.
    std::exception_ptr newPlanSaveFailure;
    bool SuspendRecalculation = false;
    int suggestedDiveNumber = 0;
    QString dialogDiveNoText;
    QString dialogDateTimeText;
    QString dialogMeasureText = QStringLiteral("cmbMeasure"); // its initial text, nothing selected

    void clearPreviousDives() {
        edtLastLogged.clear();
        edtLastLogPG.clear();
        edtLastLogDepth.clear();
        edtLastPlanned.clear();
        edtLastPlanPG.clear();
        edtLastPlanDepth.clear();
    }
    // Nothing of an earlier plan stays on show when the diver has no row in the shown mode
    // (a log without a logged dive): no hints, marks, previous dives or table lists.
    void clearPlanDisplay() {
        lstWarnings.clear();
        highlighted.clear();
        lblLimit = lblContingency = lblRequired = shpIgnoreYellow = false;
        redBackground = surfaceIntervalWhite = false;
        clearPreviousDives();
        cmbEANx.clear();
        cmbEANxIndex = -1;
        cmbDepths.clear();
        cmbBT.clear();
    }
    // Max BT as shown. On a first dive no residual-nitrogen row applies and the stored figure is
    // 0, which would read as "no time at all": the depth's own limit, its longest listed bottom
    // time, is shown instead ("-" without a list). The stored figure is left as calculated.
    QString MaxBTShown(const QString& stored) const {
        if (!surfaceIntervalWhite || stored.trimmed() != QLatin1String("0"))
            return stored;
        int longest = -1;
        for (const QString& item : cmbBT) {
            bool ok = false;
            const int minutes = item.toInt(&ok);
            if (ok && minutes > longest)
                longest = minutes;
        }
        return longest > 0 ? QString::number(longest) : QStringLiteral("-");
    }
    bool isHighlighted(PlanMark mark) const { return highlighted.count(mark) > 0; }
};
