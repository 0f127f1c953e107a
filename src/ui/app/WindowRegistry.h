#pragma once
#include <QHash>
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <functional>

struct AppContext;

// Every window is created once at start, in a fixed order, and lives until the end. Windows
// register a factory under their class name; createAll runs the factories in that order.
// A window adds its openings to the main window from its factory (TfrmMain::setOpening).
class WindowRegistry {
public:
    using Factory = std::function<QWidget*(AppContext&)>;

    WindowRegistry() = default;
    ~WindowRegistry();
    WindowRegistry(const WindowRegistry&) = delete;
    WindowRegistry& operator=(const WindowRegistry&) = delete;

    // The start-up order of the windows after the main window.
    static const QStringList& CreationOrder();

    void add(const QString& className, Factory factory); // a name outside the order comes last
    bool isRegistered(const QString& className) const { return m_factories.contains(className); }
    void createAll(AppContext& ctx);

    QWidget* window(const QString& className) const;
    template <class T> T* get(const QString& className) const { return qobject_cast<T*>(window(className)); }
    QStringList created() const { return m_createdOrder; }

private:
    QHash<QString, Factory> m_factories;
    QStringList m_extra;
    QHash<QString, QPointer<QWidget>> m_windows;
    QStringList m_createdOrder;
};

// The windows of this program; one line per window (see Windows.cpp).
void RegisterWindows(WindowRegistry& registry);
