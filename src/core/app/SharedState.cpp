/*
 * Holds the current diver and message label, emitting their signals only when a value really
 * changes.
 */
#include "SharedState.h"
#include "base/Trace.h"

void SharedState::setCurrentDiver(int id, const QString& name) {
    // Either the id or the name differing is a change.
    if (id == currentDiverId && name == currentDiverName)
        return;
    currentDiverId = id;
    currentDiverName = name;
    emit currentDiverChanged(id, name);
}

bool SharedState::trackDiver(int id, const QString& name) {
    if (!trackCurrentDiver)
        return false;
    setCurrentDiver(id, name);
    return true;
}

// Matches by id alone. For ids 4 and 7 with current 7 it returns 1; with current 9, diver 4
// becomes current and -1 is returned.
int SharedState::FindCurrentDiver(const QVector<DiverEntry>& list) {
    for (int i = 0; i < list.size(); ++i) {
        if (list.at(i).id == currentDiverId)
            return i;
    }
    if (list.isEmpty())
        return -1;
    const DiverEntry& first = list.first();
    setCurrentDiver(first.id, first.name);
    AddTrace(QStringLiteral("Main -> Did not find diver, using first found ") + first.name +
             QLatin1Char(' ') + QString::number(first.id));
    return -1;
}

// Setting the same text again emits nothing.
void SharedState::setMessage(const QString& text) {
    if (text == m_message)
        return;
    m_message = text;
    emit messageChanged(text);
}
