/*
 * Inserts one diver through the new-diver query inside a transaction guard, after the names rule
 * has passed. Optional fields are written only when set, and the new key is read back before the
 * commit.
 */
#include "DiverRegister.h"
#include "DiverNames.h"
#include "data/DataError.h"
#include "data/Dataset.h"
#include "store/MainDataModule.h"
#include "store/DeclaredNames.h"

namespace DiverRegister {

int AddDiver(TdtmMain& dm, const NewDiverRecord& d) {
    const QString refusal = DiverNames::Refusal(d.firstName, d.lastName);
    // Refused names throw before the guard is created, so no transaction is started and nothing is
    // written.
    if (!refusal.isEmpty())
        throw DataError(refusal);
    Dataset& q = dm.ds(Qry::qryNewDiver);
    TransactionGuard unit(dm.dbDatabase());
    q.close();
    q.open();
    q.append();
    q.setValue(Fld::FirstName, d.firstName);
    q.setValue(Fld::LastName, d.lastName);
    q.setValue(Fld::FullName, DiverNames::FullName(d.firstName, d.lastName));
    if (!d.measurement.isEmpty())
        q.setValue(Fld::Measurement, d.measurement);
    if (d.diveTableOrgId)
        q.setValue(Fld::DiveTableOrgId, *d.diveTableOrgId);
    if (d.flyDepart.isValid())
        q.setValue(Fld::FlyDepart, d.flyDepart);
    for (const FieldName flag : {Fld::EANxCert, Fld::Verified, Fld::AccreditationVerified})
        q.setValue(flag, false);
    q.setValue(Fld::GroupLeader, d.groupLeader);
    q.setValue(Fld::Staff, d.staff);
    q.setValue(Fld::Active, d.active);
    q.post();
    // The key is read after post and before commit; anything that throws before commit leaves the
    // guard uncommitted when it is destroyed.
    const int id = q.asInteger(Fld::AutoDiverId);
    unit.commit();
    return id;
}

} // namespace DiverRegister
