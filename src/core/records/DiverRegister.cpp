#include "DiverRegister.h"
#include "DiverNames.h"
#include "data/DataError.h"
#include "data/Dataset.h"
#include "store/MainDataModule.h"

namespace DiverRegister {

int AddDiver(TdtmMain& dm, const NewDiverRecord& d) {
    const QString refusal = DiverNames::Refusal(d.firstName, d.lastName);
    if (!refusal.isEmpty())
        throw DataError(refusal);
    Dataset& q = dm.ds(QStringLiteral("qryNewDiver"));
    TransactionGuard unit(dm.dbDatabase());
    q.close();
    q.open();
    q.append();
    q.setValue(QStringLiteral("FirstName"), d.firstName);
    q.setValue(QStringLiteral("LastName"), d.lastName);
    q.setValue(QStringLiteral("FullName"), DiverNames::FullName(d.firstName, d.lastName));
    if (!d.measurement.isEmpty())
        q.setValue(QStringLiteral("Measurement"), d.measurement);
    if (d.diveTableOrgId)
        q.setValue(QStringLiteral("DiveTableOrgId"), *d.diveTableOrgId);
    if (d.flyDepart.isValid())
        q.setValue(QStringLiteral("FlyDepart"), d.flyDepart);
    for (const char* flag : {"EANxCert", "Verified", "AccreditationVerified"})
        q.setValue(QString::fromLatin1(flag), false);
    q.setValue(QStringLiteral("GroupLeader"), d.groupLeader);
    q.setValue(QStringLiteral("Staff"), d.staff);
    q.setValue(QStringLiteral("Active"), d.active);
    q.post();
    const int id = q.asInteger(QStringLiteral("AutoDiverId"));
    unit.commit();
    return id;
}

} // namespace DiverRegister
