#pragma once

class AppPaths;

// Creates both stores of an application folder with their initial rows (and, with demo, a
// small demo register). Refuses, changing nothing, when either store file exists already.
void CreateStores(const AppPaths& paths, bool demo);
