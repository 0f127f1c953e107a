#pragma once
#include <QStringList>
#include <functional>

class Dataset;

// The home screen's rotating photographs: the paths of qryPhotoList (at most 498, the first by
// path), a random starting photograph, then one after another, wrapping round.
class BackgroundPictures {
public:
    static constexpr int MaxPictures = 498;
    // Returns a whole number from 0 to n inclusive; the clock-seeded generator by default.
    using RandomPick = std::function<int(int n)>;

    explicit BackgroundPictures(RandomPick pick = {});

    // Reads the paths from the open-able photo list dataset and picks the starting photograph.
    // Traces "Main -> Get ZelmarSoftware Background Settings". The dataset is closed afterwards.
    void Load(Dataset& qryPhotoList);

    int count() const { return int(m_paths.size()); }
    const QStringList& paths() const { return m_paths; }
    int current() const { return m_current; } // 1-based; 1 even without photographs
    QString currentPath() const;              // empty without photographs
    // The timer's step: the next photograph, after the last the first again.
    QString Advance();

private:
    RandomPick m_pick;
    QStringList m_paths;
    int m_current = 1;
};
