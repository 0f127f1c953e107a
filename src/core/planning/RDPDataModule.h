#pragma once
#include "app/DataModule.h"

// TdtmRDP: the table store's connection dbRDP and its datasets. It has no logic of its own:
// the main data module sets its connection text and opens it at start.
class TdtmRDP : public DataModule {
    Q_OBJECT
public:
    explicit TdtmRDP(QObject* parent = nullptr);
    Connection& dbRDP() { return connection(); }
};

// The declarations of every table-store dataset (planning lookups, viewer, import and export).
QList<DatasetDef> RDPPlanningDatasets();
QList<DatasetDef> RDPTableDatasets();
