// Datasets of the photo library: the setup screen's list and the main window's background.
#include "ScheduleDatasets.h"
#include "store/MainSchema.h"

using namespace MainSchema;

QList<DatasetDef> MainPhotoDatasets() {
    const QString all = QStringLiteral("SELECT \"PhotoId\", \"Path\" FROM \"Photos\" ORDER BY \"Path\"");
    QList<DatasetDef> d;
    d << DatasetDef{"qryAllPhotos", all, {}, FieldsOf(Photos()), "Photos", "PhotoId"};
    d << DatasetDef{"qryPhotoList", all, {}, FieldsOf(Photos()), "Photos", "PhotoId"};
    return d;
}
