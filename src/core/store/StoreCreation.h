#pragma once
#include <QStringList>
#include <functional>

class AppPaths;
class Connection;
class StoreSettings;

// What the subsystems add to new stores: statements after the table store's schema, and the
// initial rows that only their rules can make.
struct StoreContent {
    QStringList tableStoreStatements;
    std::function<void(Connection&)> seedTableStore;
    // Runs with demo only, once both stores hold their initial rows.
    std::function<void(const AppPaths&)> seedDemo;
};

// Creates both stores of an application folder with their initial rows (and, with demo, a
// small demo register), as files or in the server databases the settings name. Refuses,
// changing nothing, when either store file exists already or either database holds tables.
void CreateStoreFiles(const AppPaths& paths, const StoreSettings& settings, bool demo, const StoreContent& content);
