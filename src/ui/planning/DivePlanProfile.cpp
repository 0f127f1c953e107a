// The plan screen's profile of the planned dive and, in log mode, the log export.
#include "DivePlan.h"
#include "app/SharedState.h"
#include "app/UiServices.h"
#include "data/DataError.h"
#include "logbook/LogExport.h"
#include "planning/DivePlanEngine.h"
#include "widgets/DiveProfileView.h"
#include "widgets/GlassButton.h"
#include <QDir>
#include <QFileDialog>
#include <QRegularExpression>
#include <QStyle>

// Builds and drives the plan screen's depth profile and its Export Log button. buildProfile must
// run before renderProfile, because renderProfile dereferences both widgets. On each render, the
// profile is shown and refilled from the engine only outside log mode, and Export Log appears only
// in log mode. Export Log is enabled only while a diver is chosen (currentDiverId above zero).
// onExportLog turns the diver's name into a file name and gets a path from the exportLogFile hook
// or, without one, a save dialog. It then writes that diver's log through ExportDiveLog, reporting
// either the dive count or the DataError message.
void TfrmDivePlan::buildProfile() {
    // Below the previous dives, where the log details stand in log mode.
    pnlProfile = new DiveProfileView(this);
    pnlProfile->setObjectName(QStringLiteral("pnlProfile"));
    pnlProfile->setGeometry(440, 448, 421, 198);
    pnlProfile->setToolTip(QStringLiteral("the planned dive: depth against time"));

    // Log mode has no Add to Log button; Export Log takes its place.
    btnExportLog = new GlassButton(this);
    btnExportLog->setObjectName(QStringLiteral("btnExportLog"));
    btnExportLog->setToolTip(QStringLiteral("export the diver's log as a UDDF file"));
    btnExportLog->setAccessibleName(QStringLiteral("Export log"));
    btnExportLog->setText(QStringLiteral("Export log"));
    btnExportLog->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    btnExportLog->setGeometry(520, 62, 110, 30);
    btnExportLog->setCursor(Qt::PointingHandCursor);
    btnExportLog->setFocusPolicy(Qt::TabFocus);
    btnExportLog->hide();
    connect(btnExportLog, &QAbstractButton::clicked, this, [this] { onExportLog(); });
}

void TfrmDivePlan::renderProfile() {
    const bool logMode = m_shared.logMode;
    pnlProfile->setVisible(!logMode);
    if (!logMode)
        pnlProfile->setProfile(m_engine->PlanProfile());
    btnExportLog->setVisible(logMode);
    btnExportLog->setEnabled(m_engine->state().currentDiverId > 0);
}

void TfrmDivePlan::onExportLog() {
    const DivePlanState& s = m_engine->state();
    // Repeats the enabled rule of renderProfile, so a call made without a chosen diver writes
    // nothing.
    if (s.currentDiverId <= 0)
        return;
    QString suggested = s.diverName;
    // Each run of characters that are neither word characters nor hyphens becomes a single
    // underscore, e.g. "Ann O'Neil" gives "Ann_O_Neil".
    suggested.replace(QRegularExpression(QStringLiteral("[^\\w\\-]+")), QStringLiteral("_"));
    const QString file =
        exportLogFile
            ? exportLogFile(suggested)
            : QFileDialog::getSaveFileName(this, QStringLiteral("Export log"),
                                           QDir::home().filePath(suggested + QStringLiteral(".uddf")),
                                           QStringLiteral("UDDF dive log (*.uddf)"));
    // An empty name means the dialog was cancelled or the hook gave no file, so nothing is written
    // and no message is shown.
    if (file.isEmpty())
        return;
    try {
        // Only the diver id is set; the other three fields are left empty.
        const int dives = ExportDiveLog(m_dm, {s.currentDiverId, {}, {}, {}}, file);
        // The two-argument arg fills %2 and %3 together, so 1 gives "1 logged dive written to …"
        // and 3 gives "3 logged dives …".
        m_ui.information(QStringLiteral("%1 logged %2 written to %3")
                             .arg(dives)
                             .arg(dives == 1 ? QStringLiteral("dive") : QStringLiteral("dives"), file));
    } catch (const DataError& e) {
        m_ui.error(e.message());
    }
}
