#pragma once
#include <QString>

class AppPaths;
class DataError;
class StoreSettings;
class TdtmMain;
class UiServices;

// The store connection of the start-up: the main store, then the table store, each checked
// before it is used. A failure shows "Error creating ODBC connection - closing application"
// with a second line naming the file and the reason, and returns false: the program then ends
// without using any screen.
bool OpenStoresAtStart(TdtmMain& dm, const AppPaths& paths, const StoreSettings& settings, UiServices& ui);

// The two lines shown (and printed by zelmarctl) when a store cannot be used.
QString StoreFailureText(const DataError& e);
