#pragma once

class TdtmMain;

// The demo register's plans and log entries, made through the planning engine as a user would
// make them on the plan screen, so that every number in them comes from the tables. dm holds
// every dataset and is connected to the new stores.
void SeedDemoPlans(TdtmMain& dm);
