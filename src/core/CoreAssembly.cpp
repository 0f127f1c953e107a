/*
 * Adds every subsystem's datasets to the two data modules and creates a folder's stores. The
 * main-module overload adds its own datasets and then calls the table-store overload on
 * main.rdp(), so one call fills both. CreateStores packs the crosstab view statements, the
 * table-store seeder and a demo seeder into a StoreContent and hands it to CreateStoreFiles.
 */
#include "CoreAssembly.h"
#include "base/AppPaths.h"
#include "demo/DemoPlans.h"
#include "logbook/LogbookDatasets.h"
#include "planning/PlanDatasets.h"
#include "records/RecordDatasets.h"
#include "schedule/ScheduleDatasets.h"
#include "setup/ReferenceDatasets.h"
#include "store/MainDataModule.h"
#include "store/RDPDataModule.h"
#include "store/StoreCreation.h"
#include "tables/CrosstabViews.h"
#include "tables/TableDatasets.h"
#include "tables/TableSeed.h"

void AddCoreDatasets(TdtmRDP& rdp)
{
    rdp.addAll(RDPPlanningDatasets());
    rdp.addAll(RDPTableDatasets());
}

void AddCoreDatasets(TdtmMain& main)
{
    main.addAll(MainDiverDatasets());
    main.addAll(MainSiteDatasets());
    main.addAll(MainEquipmentDatasets());
    main.addAll(MainPlanDatasets());
    main.addAll(MainPhotoDatasets());
    main.addAll(MainReferenceDatasets());
    main.addAll(MainPrintDatasets());
    main.addAll(MainScheduleDatasets());
    main.addAll(MainCalendarDayDatasets());
    main.addAll(MainLogbookDatasets());
    AddCoreDatasets(main.rdp());
}

void CreateStores(const AppPaths& paths, bool demo)
{
    StoreContent content;
    content.tableStoreStatements = CrosstabViewStatements();
    content.seedTableStore = SeedTableStore;
    // The demo seeder builds its own pair of modules for the folder it is given, adds all
    // datasets, connects them to the stores and then seeds the demo plans. rdp is declared first,
    // so it is constructed before dm and destroyed after it.
    content.seedDemo = [](const AppPaths& p) {
        TdtmRDP rdp;
        TdtmMain dm(rdp);
        AddCoreDatasets(dm);
        dm.ConnectStores(p, StoreSettings::Load(p));
        SeedDemoPlans(dm);
    };
    CreateStoreFiles(paths, StoreSettings::Load(paths), demo, content);
}
