// The Plan a Dive and Dive Log openings of the plan screen, its diver list and the change of diver.
#include "DivePlan.h"
#include "data/DataError.h"
#include "data/Dataset.h"
#include "store/MainDataModule.h"
#include "app/SharedState.h"
#include "base/Trace.h"
#include "app/UiServices.h"
#include "planning/DivePlanEngine.h"
#include "widgets/DatasetGrid.h"
#include "widgets/FileNameEdit.h"
#include "widgets/GlassButton.h"
#include "widgets/PictureBox.h"
#include "widgets/RecordNavigator.h"
#include <QCheckBox>
#include <QComboBox>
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
    try {
        int found = -1;
        QVector<DiverEntry> list;
        for (int i = 0; i < cmbDiver->count(); ++i) {
            list.push_back({cmbDiver->itemData(i).toInt(), cmbDiver->itemText(i)});
            if (found < 0 && cmbDiver->itemText(i) == m_shared.currentDiverName)
                found = i;
        }
        if (found >= 0) {
            cmbDiver->setCurrentIndex(found);
            SwitchDiver();
        } else {
            m_shared.FindCurrentDiver(list); // the first diver becomes current; nothing is selected
        }
    } catch (const std::exception&) {
    }
    if (!logMode) {
        DivePlanState& s = m_engine->state();
        s.lstWarnings.clear();
        s.clearPreviousDives();
        edtPG->clear();
    }
    chkLogged->setText(logMode ? QStringLiteral("Logged dive") : QStringLiteral("Log this profile"));
    for (const char* name : {"qryLeaders", "qryBoatList"}) {
        try {
            Dataset& ds = m_dm.ds(QString::fromLatin1(name));
            ds.close();
            ds.open();
        } catch (const std::exception&) {
        }
    }
    btnSlideshow->setVisible(logMode);
    btnAddPhoto->setVisible(logMode);
    btnNew->setVisible(!logMode);
    btnLogIt->setVisible(!logMode);
    render();
    repaint();
    m_ui.processEvents();
    m_ui.setBusy(false);
    guarded([this] { m_engine->records().SavePlan(); });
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
    AddTrace(QStringLiteral("Dive Plan -> Load Diver List"));
    m_ui.setBusy(true);
    try {
        cmbDiver->setCurrentIndex(-1);
        m_engine->recalculation().EnablePlanControls(false);
        m_shared.activeDiversOnly = chkHideDivers->isChecked();
        Dataset& q = m_dm.ds(QStringLiteral("qryDiverList"));
        q.close();
        q.setParam(QStringLiteral("ActiveDiver"), m_shared.activeDiversOnly);
        q.open();
        const QSignalBlocker block(cmbDiver);
        cmbDiver->clear();
        for (q.first(); !q.eof(); q.next()) {
            try {
                cmbDiver->addItem(q.asString(QStringLiteral("DiverName")), q.asInteger(QStringLiteral("AutoDiverId")));
            } catch (const std::exception&) {
                AddTrace(QStringLiteral("Dive Plan -> Error building diver list. Attempting to move to next value"));
            }
        }
        cmbDiver->setCurrentIndex(-1);
    } catch (const std::exception&) {
        m_ui.setBusy(false);
    }
    render();
}

void TfrmDivePlan::SwitchDiver()
{
    const QString name = cmbDiver->currentText();
    int id = 0;
    try {
        Dataset& q = m_dm.ds(QStringLiteral("qryGetDiverId"));
        q.close();
        q.setParam(QStringLiteral("DiverName"), name);
        q.open();
        id = q.asInteger(QStringLiteral("AutoDiverId"));
        q.close();
    } catch (const std::exception&) {
    }
    if (m_shared.trackCurrentDiver) {
        m_shared.setCurrentDiver(id, name);
        AddTrace(QStringLiteral("Dive Plan -> Diver changed to ") + name + QLatin1Char(' ') + QString::number(id));
    }
    m_engine->state().logMode = m_shared.logMode;
    bool newPlan = false;
    guarded([this, id, name, &newPlan] {
        newPlan = m_engine->SwitchDiver(id, name, m_shared.logMode);
    });
    // A diver without rows in this mode: the log (or, when no new plan was started, the plan
    // screen) is opened again for the current diver.
    const Dataset& p = m_engine->plan();
    const bool none = !p.isOpen() || p.isEmpty();
    if (none && !newPlan && m_shared.trackCurrentDiver)
        OpenMode(m_shared.logMode);
}
