#pragma once
#include <QString>
#include <QStringList>

class TdtmRDP;
class TdtmMain;
class UiServices;

// Finding, renaming and deleting dive-table sets of the table store.
namespace TableSetStore {

// Names of all sets ordered by name (qryExportTableList), for the three lists of the page.
QStringList SetNames(TdtmRDP& rdp);
// Whether a new name is taken: compared trimmed and ignoring letter case with every set's name
// (the sample set "DummyData" among them), so that " dummydata" cannot pass for another set.
bool NameTaken(TdtmRDP& rdp, const QString& name);
// The stored name of another set that `name` would clash with (compared as NameTaken does),
// leaving out the set `exceptSetId`; empty when the name is free.
QString NameInUse(TdtmRDP& rdp, const QString& name, int exceptSetId);
// The identifier of the first (or last) set with exactly this name; 0 when there is none.
int SetIdByName(TdtmRDP& rdp, const QString& name, bool last);
// Removes the set's rows and the set itself. The identifier is bound, never pasted into the SQL.
void DeleteSetRows(TdtmRDP& rdp, int setId);
// The number of plans of the main store (qryEPlanTableCheck) that use the set.
int PlansUsingSet(TdtmMain& main, int setId);

// Rename with its refusals and messages; true when the set was renamed. A name that another
// set has (trimmed, in any letter case) is refused with a warning naming that set.
bool RenameSet(TdtmRDP& rdp, UiServices& ui, const QString& from, const QString& to);

// The delete of a chosen set (the last set of that name), after the user said OK to the
// question. A set used by a plan is never deleted, whatever the caller enabled. Returns true
// when the set was removed; `cancelled` tells a Cancel apart from a refusal or a failure.
bool DeleteSet(TdtmRDP& rdp, TdtmMain& main, UiServices& ui, const QString& name, bool* cancelled = nullptr);

// The text of lblDeleteInfo for a set used by plans, or empty when the set may be deleted.
QString DeleteInfo(TdtmRDP& rdp, TdtmMain& main, const QString& name);

} // namespace TableSetStore
