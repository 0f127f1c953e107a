// Datasets of the photo library: the setup screen's list and the main window's background.
#include "ScheduleDatasets.h"
#include "store/MainSchema.h"

using namespace MainSchema;

QList<DatasetDef> MainPhotoDatasets() {
    const QString all = QStringLiteral("SELECT \"PhotoId\", \"Path\" FROM \"Photos\" ORDER BY \"Path\"");
    QList<DatasetDef> d;
    d << DatasetDef{Qry::qryAllPhotos, all, {}, FieldsOf(Photos()), "Photos", Fld::PhotoId};
    d << DatasetDef{Qry::qryPhotoList, all, {}, FieldsOf(Photos()), "Photos", Fld::PhotoId};
    return d;
}
