#pragma once
#include <QDateTime>
#include <QString>
#include <optional>

class TdtmMain;

// A new diver as the register stores one, whichever front end asks.
struct NewDiverRecord {
    QString firstName;
    QString lastName;
    QString measurement; // "M" or "I"; empty: none chosen
    std::optional<int> diveTableOrgId;
    QDateTime flyDepart; // invalid: none
    bool groupLeader = false;
    bool staff = false;
    bool active = true;
};

namespace DiverRegister {

// Stores the diver as one unit and returns its AutoDiverId. The names pass the names rule
// (a refusal is thrown as DataError with its text); the full name is the one every list of
// divers reads; the yes/no columns are never left empty.
int AddDiver(TdtmMain& dm, const NewDiverRecord& diver);

} // namespace DiverRegister
