#pragma once

class AppPaths;

// The demo register's plans and log entries, made through the planning engine as a user would
// make them on the plan screen, so that every number in them comes from the tables.
void SeedDemoPlans(const AppPaths& paths);
