#pragma once
#include "data/DataModule.h"

// TdtmRDP: the table store's connection dbRDP and its datasets. It has no logic of its own:
// the main data module sets its connection text and opens it at start. Its datasets are
// declared by the planning and tables subsystems.
class TdtmRDP : public DataModule {
    Q_OBJECT
public:
    explicit TdtmRDP(QObject* parent = nullptr);
    Connection& dbRDP() { return connection(); }
};
