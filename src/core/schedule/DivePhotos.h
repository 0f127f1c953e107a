#pragma once
#include <QImage>
#include <QString>

class TdtmMain;
class Dataset;

// Photos of dives: the files stay where they are, the store keeps their paths.

// Attaches a photo to a plan: a new row of qryPlanPhotos with the plan, the description and the
// path as given; then qryPlanPhotos is reopened for the plan and the first row with that path
// becomes the current one. The file itself is not looked at. Throws DataError on a failure.
void AttachDivePhoto(TdtmMain& dm, int planId, const QString& description, const QString& path);

// The picture of a file; a null image when the path is empty or the file cannot be read.
QImage LoadPicture(const QString& path);

// The slideshow's walk through the photos. The mode persists between showings.
class SlideShowState {
public:
    enum class Mode { CurrentDive, AllDives };

    explicit SlideShowState(TdtmMain& dm) : m_dm(dm) {}

    Mode mode() const { return m_mode; }
    void setMode(Mode m) { m_mode = m; }

    // The first picture: all dives reopens qryPlanPhotosAll and takes its first row; current dive
    // takes the current row of qryPlanPhotos as the plan screen holds it. A null image when there
    // is no photo or its file cannot be loaded (the slideshow then reports and closes).
    QImage start();
    // The next row of the mode's dataset, back to the first after the last; a null image when
    // that file cannot be loaded (the previous picture stays).
    QImage next();
    QString currentPath() const { return m_path; }

private:
    Dataset& dataset() const;
    QImage loadCurrent();

    TdtmMain& m_dm;
    Mode m_mode = Mode::CurrentDive;
    QString m_path;
};
