/*
 * Keeps the photograph paths read from a dataset, picks a random starting photograph and steps
 * through them in a loop. The current position is 1-based.
 */
#include "BackgroundPictures.h"
#include "data/Dataset.h"
#include "base/Trace.h"
#include <QRandomGenerator>
#include "store/DeclaredNames.h"

BackgroundPictures::BackgroundPictures(RandomPick pick) : m_pick(std::move(pick)) {
    // bounded(n + 1) returns a value from 0 to n, matching the range RandomPick promises.
    if (!m_pick)
        m_pick = [](int n) { return int(QRandomGenerator::global()->bounded(n + 1)); };
}

void BackgroundPictures::Load(Dataset& q) {
    AddTrace(QStringLiteral("Main -> Get ZelmarSoftware Background Settings"));
    q.close();
    q.open();
    m_paths.clear();
    // Reading stops after MaxPictures rows, whatever number the dataset holds.
    for (q.first(); !q.eof() && m_paths.size() < MaxPictures; q.next())
        m_paths << q.asString(Fld::Path);
    // 0 counts as the first photograph, so the first is twice as likely as the others.
    m_current = std::max(1, m_pick(count()));
    q.close();
}

QString BackgroundPictures::currentPath() const {
    // Without photographs count() is 0, so any position is out of range and the result is empty.
    if (m_current < 1 || m_current > count())
        return {};
    return m_paths.at(m_current - 1);
}

// With 3 photographs and position 3, the position becomes 4, which is past the end, so it goes
// back to 1. With none, 2 exceeds 0 and it stays at 1.
QString BackgroundPictures::Advance() {
    ++m_current;
    if (m_current > count())
        m_current = 1;
    return currentPath();
}
