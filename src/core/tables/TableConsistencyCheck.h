#pragma once
#include <QStringList>

class TdtmRDP;

// The check that runs after a clean import: depths of the matrix against the residual-nitrogen
// table, and the matrix's pressure groups against the other tables, for one measurement
// ("M" Metric, "I" Imperial) and air. It only reports: the lines are appended to the log.
// Ends silently on any failure; never changes data.
void CheckTableConsistency(TdtmRDP& rdp, int setId, const QString& measure, QStringList* log);
