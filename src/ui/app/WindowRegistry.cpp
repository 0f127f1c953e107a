/*
 * Keeps the program's windows by class name. add stores a factory, and createAll runs the
 * factories in CreationOrder, followed by the names outside that order in the order they were
 * added. The destructor deletes the windows in reverse creation order. m_windows holds QPointer
 * entries, so a window already deleted elsewhere, for instance together with its Qt parent, reads
 * as null and is skipped. Each name is created at most once, and a name with no factory is passed
 * over.
 */
#include "WindowRegistry.h"
#include "AppContext.h"

WindowRegistry::~WindowRegistry() {
    // Newest first, so dialogs go before the screens they were opened from.
    for (auto it = m_createdOrder.crbegin(); it != m_createdOrder.crend(); ++it) {
        // Deleting a window also deletes its Qt children. Their QPointer entries then read as
        // null, so they are not deleted a second time.
        if (QWidget* w = m_windows.value(*it))
            delete w;
    }
}

const QStringList& WindowRegistry::CreationOrder() {
    // A factory may look up windows made before it: TfrmSelectSlide reads the TfrmSlideShow
    // window, which comes earlier in this list.
    static const QStringList order{QStringLiteral("TfrmDivePlan"),
                                   QStringLiteral("TfrmDivers"),
                                   QStringLiteral("TfrmZoom"),
                                   QStringLiteral("TfrmSites"),
                                   QStringLiteral("TfrmDiveCal"),
                                   QStringLiteral("TfrmSettings"),
                                   QStringLiteral("TfrmSaveDiver"),
                                   QStringLiteral("TfrmSaveSite"),
                                   QStringLiteral("TfrmConvertDepth"),
                                   QStringLiteral("TfrmEquipment"),
                                   QStringLiteral("TfrmRDPGrid"),
                                   QStringLiteral("TfrmSaveEquipment"),
                                   QStringLiteral("TfrmConvertWeight"),
                                   QStringLiteral("TfrmSaveOperator"),
                                   QStringLiteral("TfrmSaveOrg"),
                                   QStringLiteral("TfrmSaveLevel"),
                                   QStringLiteral("TfrmSaveMakes"),
                                   QStringLiteral("TfrmSaveSizes"),
                                   QStringLiteral("TfrmSaveCourse"),
                                   QStringLiteral("TfrmSaveImage"),
                                   QStringLiteral("TfrmSlideShow"),
                                   QStringLiteral("TfrmSaveBoats"),
                                   QStringLiteral("TfrmNewPlan"),
                                   QStringLiteral("TfrmBoatPlan"),
                                   QStringLiteral("TfrmAttachDivePhoto"),
                                   QStringLiteral("TfrmAbout"),
                                   QStringLiteral("TfrmEmergency"),
                                   QStringLiteral("TfrmSaveInsure"),
                                   QStringLiteral("TfrmSelectSlide"),
                                   QStringLiteral("TfrmSaveHols"),
                                   QStringLiteral("TfrmDebug"),
                                   QStringLiteral("TfrmSaveCountry")};
    return order;
}

void WindowRegistry::add(const QString& className, Factory factory) {
    // A name outside the fixed order joins m_extra once, in adding order. Adding a name again
    // replaces its factory without listing it twice.
    if (!CreationOrder().contains(className) && !m_extra.contains(className))
        m_extra << className;
    m_factories.insert(className, std::move(factory));
}

void WindowRegistry::createAll(AppContext& ctx) {
    // The concatenation builds a new list, so the loop does not see names added while the
    // factories run.
    for (const QString& name : CreationOrder() + m_extra) {
        const auto f = m_factories.constFind(name);
        // Names with no factory, or with a window already made, are skipped, so a second createAll
        // only makes the windows that are new.
        if (f == m_factories.constEnd() || m_windows.contains(name))
            continue;
        // A factory that returns null is still recorded as created; window() then gives null for
        // that name.
        QWidget* w = (*f)(ctx);
        // A screen made as a child of the main window shows only once it is embedded; left
        // visible, it would sit over the menu bar's left end from the first show.
        if (w && !w->isWindow())
            w->hide();
        m_windows.insert(name, w);
        m_createdOrder << name;
    }
}

QWidget* WindowRegistry::window(const QString& className) const {
    // Returns null for a name never created and for a window already deleted.
    return m_windows.value(className);
}
