// Every dataset the core declares, on both data modules, opened on the demo register.
#include "CoreAssembly.h"
#include "TestSupport.h"
#include "data/DataModule.h"
#include "store/MainDataModule.h"
#include "store/RDPDataModule.h"
#include "store/StoreSettings.h"
#include <QDateTime>
#include <gtest/gtest.h>

namespace {

// A value of the parameter's type that a screen could pass: a key of the demo rows, a yes, an
// empty filter, a day of the demo season.
QVariant DefaultFor(ParamType type) {
    switch (type) {
    case ParamType::Bool:
        return true;
    case ParamType::Int:
        return 1;
    case ParamType::DateTime:
        return QDateTime(QDate(2026, 7, 24), QTime(9, 0));
    case ParamType::Text:
        break;
    }
    return QString();
}

// Opens each dataset of a module; the opening itself refuses SQL the store cannot run and a
// declared field the result lacks. Returns how many were opened.
int OpenEvery(DataModule& module) {
    int opened = 0;
    for (const QString& name : module.datasetNames()) {
        SCOPED_TRACE(name.toStdString());
        Dataset& q = module.ds(DatasetKey(name));
        const DatasetDef& def = q.definition();
        q.close();
        for (const ParamDef& p : def.params)
            q.setParam(ParamKey(p.name), DefaultFor(p.type));
        try {
            q.open();
        } catch (const std::exception& e) {
            ADD_FAILURE() << "does not open: " << e.what();
            continue;
        }
        q.close();
        ++opened;
    }
    return opened;
}

TEST(CoreDatasets, EveryDeclaredDatasetOpensOnTheDemoRegister) {
    TempAppFolder folder(true, true);
    TdtmRDP rdp;
    TdtmMain dm{rdp};
    AddCoreDatasets(dm);
    dm.ConnectStores(folder.paths(), folder.settings());

    const QStringList mainNames = dm.datasetNames(), tableNames = rdp.datasetNames();
    // Every subsystem's group is declared: one dataset of each.
    for (const char* name : {"qryEPlan", "qryWarnings", "qryDivers", "qryDiveSites", "qryEquipment",
                             "qryCalendar", "qryOperators", "qryBoatList", "qryPlanPhotos"})
        EXPECT_TRUE(mainNames.contains(QLatin1String(name))) << name;
    for (const char* name : {"qryDiveTableOrg", "qryMetricRDP", "qryImpRDP", "qryEANxLevels"})
        EXPECT_TRUE(tableNames.contains(QLatin1String(name))) << name;
    EXPECT_EQ(OpenEvery(dm), mainNames.size());
    EXPECT_EQ(OpenEvery(rdp), tableNames.size());
}

} // namespace
