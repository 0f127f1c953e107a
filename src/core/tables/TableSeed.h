#pragma once

class Connection;

// The initial content of a new table store: the sample set "DummyData" with identifier 1.
void SeedTableStore(Connection& c);
