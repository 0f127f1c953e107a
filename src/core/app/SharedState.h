#pragma once
#include <QColor>
#include <QObject>
#include <QString>
#include <QVector>

// The colours every screen takes at its creation.
namespace AppColours {
inline QColor Window() {
    return QColor(0x1B, 0x28, 0x59);
} // #1B2859
inline QColor Accent() {
    return QColor(157, 185, 235);
} // #9DB9EB
inline QColor ButtonNormal() {
    return QColor(0xA6, 0xCA, 0xF0);
} // sky blue
inline QColor ButtonShown() {
    return QColor(0x00, 0xFF, 0xFF);
} // aqua: the screen being shown
inline QColor ButtonGlow() {
    return QColor(0x8D, 0xBD, 0xFF);
}
} // namespace AppColours

// One row of a screen's diver list, as the fallback rule sees it.
struct DiverEntry {
    int id = 0;
    QString name;
};

// What the main window shares with its screens: the current diver (carried from screen to
// screen), whether the diver-change handlers may update it, the two diver-list settings, the
// plan screen's log mode and the one-line message under the content panel. Created once at
// start and handed to every screen; tests make their own.
class SharedState : public QObject {
    Q_OBJECT
public:
    explicit SharedState(QObject* parent = nullptr) : QObject(parent) {}

    int currentDiverId = 0;
    QString currentDiverName;
    bool trackCurrentDiver = true; // off while an opening selects its diver
    bool activeDiversOnly = true;  // the ActiveDiver parameter of the diver lists
    bool staffOnly = false;        // the ShowStaff parameter of qryDivers
    bool logMode = false;          // the plan screen shows the log rather than plans

    void setCurrentDiver(int id, const QString& name);
    // A diver-change handler's update: only while tracking is on.
    bool trackDiver(int id, const QString& name);

    // The index of the current diver in a screen's list. When it is not there the first diver
    // becomes current (traced) and -1 is returned, so the screen selects nothing; an empty list
    // leaves the current diver as it was.
    int FindCurrentDiver(const QVector<DiverEntry>& list);

    // The message label: any screen may write into it; every change of screen clears it.
    const QString& message() const { return m_message; }
    void setMessage(const QString& text);
    void clearMessage() { setMessage(QString()); }

signals:
    void messageChanged(const QString& text);
    void currentDiverChanged(int id, const QString& name);

private:
    QString m_message;
};

// Current-diver tracking is off while an opening fills its lists and selects its diver.
class DiverTrackingOff {
public:
    explicit DiverTrackingOff(SharedState& s) : m_s(s) { m_s.trackCurrentDiver = false; }
    ~DiverTrackingOff() { m_s.trackCurrentDiver = true; }
    DiverTrackingOff(const DiverTrackingOff&) = delete;
    DiverTrackingOff& operator=(const DiverTrackingOff&) = delete;

private:
    SharedState& m_s;
};
