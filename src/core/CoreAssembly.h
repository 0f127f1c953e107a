#pragma once

class AppPaths;
class TdtmMain;
class TdtmRDP;

// The top of the core: the one place that knows every subsystem. Both front ends, the tests
// and the benchmarks make their data modules and then call AddCoreDatasets once.

// Adds every subsystem's datasets to the main data module and to its table-store module.
void AddCoreDatasets(TdtmMain& main);
// Adds the table-store datasets alone, for work that needs no main store.
void AddCoreDatasets(TdtmRDP& rdp);

// Creates both stores of an application folder with their views and initial rows, and with
// demo the demo register. Refuses, changing nothing, when either store file exists already.
void CreateStores(const AppPaths& paths, bool demo);
