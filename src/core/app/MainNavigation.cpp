/*
 * Keeps the main window's navigation state: the lit button name and whether home is shown. Each
 * change goes out through changed, and photographs through backgroundChanged. Every path through
 * ResetNavigation and Home first calls CloseUnwantedScreens, then clears the message. BusyCursor
 * shows the hourglass until the method returns.
 */
#include "MainNavigation.h"
#include "store/MainDataModule.h"
#include "SharedState.h"
#include "base/Trace.h"
#include "UiServices.h"
#include "store/DeclaredNames.h"

MainNavigation::MainNavigation(TdtmMain& dm, SharedState& shared, UiServices& ui,
                               BackgroundPictures::RandomPick pick, QObject* parent)
    : QObject(parent), m_dm(dm), m_shared(shared), m_ui(ui), m_pictures(std::move(pick)) {}

void MainNavigation::CloseUnwantedScreens() {
    AddTrace(QStringLiteral("Main -> Close unwanted screens"));
    m_shared.clearMessage();
    m_dm.dbDatabase().close();
    // Lets pending events run so that screens react to the closed store before the next step.
    m_ui.processEvents();
}

void MainNavigation::ResetNavigation() {
    BusyCursor busy(m_ui);
    CloseUnwantedScreens();
    AddTrace(QStringLiteral("Main -> Home"));
    m_shared.clearMessage();
    setHighlighted(QString());
    m_ui.processEvents();
}

void MainNavigation::Home() {
    BusyCursor busy(m_ui);
    CloseUnwantedScreens();
    AddTrace(QStringLiteral("Main -> Home"));
    m_shared.clearMessage();
    // The home flag is set and announced before the photographs load, and the highlight is cleared
    // afterwards, so changed may be emitted twice.
    m_home = true;
    emit changed();
    LoadBackgroundPictures();
    setHighlighted(QString());
    m_ui.processEvents();
}

void MainNavigation::LoadBackgroundPictures() {
    m_pictures.Load(m_dm.ds(Qry::qryPhotoList));
    m_shared.clearMessage();
    emit backgroundChanged(m_pictures.currentPath());
}

void MainNavigation::Highlight(const QString& buttonName) {
    setHighlighted(buttonName);
}

void MainNavigation::ShowScreen() {
    // Only a move away from home changes state; a second call emits nothing.
    if (!m_home)
        return;
    m_home = false;
    emit changed();
}

void MainNavigation::setHighlighted(const QString& name) {
    // An unchanged name emits nothing.
    if (name == m_highlighted)
        return;
    m_highlighted = name;
    emit changed();
}
