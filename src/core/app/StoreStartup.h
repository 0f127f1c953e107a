#pragma once

class AppPaths;
class StoreSettings;
class TdtmMain;
class UiServices;

// The store connection of the start-up: the main store, then the table store. A failure shows
// "Error creating ODBC connection - closing application" and returns false: the program then
// ends without using any screen.
bool OpenStoresAtStart(TdtmMain& dm, const AppPaths& paths, const StoreSettings& settings, UiServices& ui);
