#pragma once
#include <functional>

class AppPaths;
class UiServices;

// The first start of an installed program: the user's data folder holds neither store yet.
// The user is told where the stores go, then createStores makes them there (an empty register
// with the sample dive-table set). Returns false, after an error message, only when that
// creation fails. An application folder, or a per-user folder that holds either store, is left
// to the store connection, which reports what is missing.
bool CreateStoresOnFirstStart(const AppPaths& paths, UiServices& ui,
                              const std::function<void(const AppPaths&)>& createStores);
