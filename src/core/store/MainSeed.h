#pragma once

class Connection;

// The initial rows of a new main store; with demo, a small demo register besides.
void SeedMainStore(Connection& c, bool demo);
