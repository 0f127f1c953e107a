// The Plan a Dive and Dive Log openings of the plan screen, its diver list and the change of diver.
#include "DivePlan.h"
#include "app/SharedState.h"
#include "app/UiServices.h"
#include "base/Trace.h"
#include "data/DataError.h"
#include "data/DataFailure.h"
#include "data/Dataset.h"
#include "planning/DivePlanEngine.h"
#include "store/DeclaredNames.h"
#include "store/MainDataModule.h"
#include "widgets/DatasetGrid.h"
#include "widgets/FileNameEdit.h"
#include "widgets/GlassButton.h"
#include "widgets/PictureBox.h"
#include "widgets/RecordNavigator.h"
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

void TfrmDivePlan::OpenMode(bool logMode)
{
    m_shared.trackCurrentDiver = false;
    const QString button = logMode ? QStringLiteral("btnDiveLog") : QStringLiteral("btnPlanDive");
    const QString trace = logMode ? QStringLiteral("Main -> View Dive Log") : QStringLiteral("Main -> Plan a Dive");
    if (m_peers.host) {
        m_peers.host(button, trace, [this, logMode] { Opening(logMode); }, [this, logMode] { PrepareOpening(logMode); });
        return;
    }
    // Without a main window (tests): the same steps in the same order.
    AddTrace(trace);
    PrepareOpening(logMode);
    Opening(logMode);
}

void TfrmDivePlan::PrepareOpening(bool logMode)
{
    m_engine->warnings().ClearPlanHighlights();
    m_shared.logMode = logMode;
    m_engine->state().logMode = logMode;
    ShowLogInformation(logMode);
    render();
}

void TfrmDivePlan::Opening(bool logMode)
{
    show();
    LoadDiverList();
    // Tracking is off during an opening, so the choice never asks for the opening again.
    guarded([this] { m_engine->SelectCurrentDiver(); });
    if (!logMode) {
        DivePlanState& s = m_engine->state();
        s.lstWarnings.clear();
        s.clearPreviousDives();
        edtPG->clear();
    }
    chkLogged->setText(logMode ? QStringLiteral("Logged dive") : QStringLiteral("Log this profile"));
    // The two lists are read only: one that cannot be read stays empty and the screen opens.
    for (const DatasetName list : {Qry::qryLeaders, Qry::qryBoatList}) {
        IgnoreDataFailure(QStringLiteral("Dive Plan -> Opening: ") + list.text(), [&] {
            Dataset& ds = m_dm.ds(list);
            ds.close();
            ds.open();
        });
    }
    btnSlideshow->setVisible(logMode);
    btnAddPhoto->setVisible(logMode);
    btnNew->setVisible(!logMode);
    btnLogIt->setVisible(!logMode);
    render();
    repaint();
    m_ui.processEvents();
    m_ui.setBusy(false);
    // Only a row on show is saved: a diver without rows in this mode, or a new plan's dialog
    // closed without a save, leaves the plans closed or empty and nothing to save.
    guarded([this] { m_engine->SaveShownPlan(); });
    m_shared.trackCurrentDiver = true;
}

void TfrmDivePlan::ShowLogInformation(bool visible)
{
    AddTrace(QStringLiteral("Main -> Show Log Information"));
    for (QWidget* w : std::initializer_list<QWidget*>{lblAirTemp, lblWaterTemp, lblVis, lblVideo, lblDiveComp, btnVideo,
                                                       btnDiveComp, edtAirTemp, edtWaterTemp, edtVis, grdPhotos, navPhotos,
                                                       edtVidLink, edtVideo, edtCompLink, edtComp, imgDiveImage, lblDiveImages})
        w->setVisible(visible);
    if (auto* shp = findChild<QWidget*>(QStringLiteral("shpLog")))
        shp->setVisible(visible);
}

void TfrmDivePlan::LoadDiverList()
{
    m_engine->LoadDiverList();
}

void TfrmDivePlan::SwitchDiver(const std::function<bool()>& choice)
{
    // A diver without rows in this mode: the log (or, when no new plan was started, the plan
    // screen) is opened again for the current diver.
    bool again = false;
    guarded([&again, &choice] { again = choice(); });
    if (again)
        OpenMode(m_shared.logMode);
}
