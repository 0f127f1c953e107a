/*
 * Records photo paths against plans in qryPlanPhotos, loads image files, and steps through the
 * photos of one plan or of all plans for the slideshow. SlideShowState picks its dataset by mode.
 * start() takes that dataset's current row, reopening it first for all dives, and next() steps on,
 * wrapping at the end. Both remember a path only when its picture loaded.
 */
#include "DivePhotos.h"
#include "data/DataError.h"
#include "store/MainDataModule.h"
#include <QImageReader>
#include "store/DeclaredNames.h"

void AttachDivePhoto(TdtmMain& dm, int planId, const QString& description, const QString& path) {
    Dataset& photos = dm.ds(Qry::qryPlanPhotos);
    photos.close();
    photos.setParam(Prm::PlanId, planId);
    photos.open();
    photos.insert();
    photos.setValue(Fld::PlanId, planId);
    photos.setValue(Fld::Description, description);
    photos.setValue(Fld::Path, path);
    photos.post();

    // The reopen lists the new row with the plan's others; the loop stops on the first row with
    // the same path, leaving it current.
    photos.close();
    photos.setParam(Prm::PlanId, planId);
    photos.open();
    for (photos.first(); !photos.eof(); photos.next())
        if (photos.asString(Fld::Path) == path)
            return;
}

QImage LoadPicture(const QString& path) {
    if (path.trimmed().isEmpty())
        return {};
    QImageReader reader(path);
    // Applies the orientation stored in the image's metadata.
    reader.setAutoTransform(true);
    return reader.read();
}

Dataset& SlideShowState::dataset() const {
    return m_dm.ds(m_mode == Mode::AllDives ? Qry::qryPlanPhotosAll : Qry::qryPlanPhotos);
}

QImage SlideShowState::loadCurrent() {
    const QString path = dataset().asString(Fld::Path);
    QImage img = LoadPicture(path);
    if (!img.isNull())
        m_path = path;
    return img;
}

QImage SlideShowState::start() {
    m_path.clear();
    try {
        Dataset& ds = dataset();
        if (m_mode == Mode::AllDives) {
            ds.close();
            ds.open();
        }
        if (!ds.isOpen() || ds.recNo() < 0)
            return {};
        return loadCurrent();
    } catch (const DataError&) {
        return {};
    }
}

QImage SlideShowState::next() {
    try {
        Dataset& ds = dataset();
        if (!ds.eof())
            ds.next();
        // Stepping past the last row wraps to the first, so the slideshow cycles.
        if (ds.eof())
            ds.first();
        return loadCurrent();
    } catch (const DataError&) {
        return {};
    }
}
