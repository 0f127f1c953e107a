#pragma once
#include <QSet>
#include <QString>
#include <QStringList>
#include <exception>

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

    // Controls coloured yellow by a warning, by component name; the rest are white.
    QSet<QString> highlighted;
    bool lblLimit = false;       // "LIMIT"
    bool lblContingency = false; // "Contingency Only"
    bool lblRequired = false;    // "Required"
    bool shpIgnoreYellow = false;
    bool redBackground = false;        // the sample tables are in use
    bool surfaceIntervalWhite = false; // interval drawn in white: a new sequence
    bool ignoreTablesMode = false;     // free edits shown instead of the three lists
    bool controlsEnabled = true;       // EnablePlanControls
    bool logButtonVisible = true;      // btnLogIt

    // Working values of the calculation, all text.
    QString currentMeasure;
    QString currentMix = QStringLiteral("21");
    QString currentDepth = QStringLiteral("0");
    QString currentTotalTime;

    // The screen's own state.
    int currentDiverId = 0;
    QString diverName;            // the selected item of cmbDiver
    bool activeDiversOnly = true; // the main window's setting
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
    bool isHighlighted(const QString& control) const { return highlighted.contains(control); }
};
