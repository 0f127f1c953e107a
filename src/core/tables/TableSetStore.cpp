/*
 * Finds, renames and deletes dive-table sets, which are identified by their names in
 * qryExportTableList. Each lookup closes and reopens that dataset to get a fresh read, and closes
 * it again afterwards. SetIdByName turns a name into an identifier. NameTaken and NameInUse
 * compare names trimmed and regardless of letter case. RenameSet edits the matching row through
 * the dataset. DeleteSet refuses a set that a plan of the main store uses (qryEPlanTableCheck),
 * asks the user, and then deletes the set's rows in one transaction.
 */
#include "TableSetStore.h"
#include "TableTexts.h"
#include "app/UiServices.h"
#include "data/DataError.h"
#include "store/DeclaredNames.h"
#include "store/MainDataModule.h"
#include "store/RDPDataModule.h"

namespace TableSetStore {

QStringList SetNames(TdtmRDP& rdp) {
    Dataset& q = rdp.ds(Qry::qryExportTableList);
    // Closing before opening re-runs the query, so sets added since the last read are listed.
    q.close();
    q.open();
    QStringList names;
    for (q.first(); !q.eof(); q.next())
        names << q.asString(Fld::DiveTableOrgDesc);
    q.close();
    return names;
}

int SetIdByName(TdtmRDP& rdp, const QString& name, bool last) {
    Dataset& q = rdp.ds(Qry::qryExportTableList);
    q.close();
    q.open();
    int id = 0;
    // With last set, the scan goes on past a match. For example, if ids 3 and 7 share a name,
    // first gives 3 and last gives 7.
    for (q.first(); !q.eof(); q.next()) {
        if (q.asString(Fld::DiveTableOrgDesc) == name) {
            id = q.asInteger(Fld::DiveTableOrgId);
            if (!last)
                break;
        }
    }
    q.close();
    return id;
}

void DeleteSetRows(TdtmRDP& rdp, int setId) {
    const QVariantMap p{{Prm::DiveOrg.text(), setId}};
    Connection& c = rdp.dbRDP();
    // The rows that refer to the set go first, then its own DiveTableOrg row; the commit comes
    // only after all four deletes.
    TransactionGuard guard(c);
    c.execute(QStringLiteral("DELETE FROM \"RDPDiveMatrix\" WHERE \"DiveOrg\" = :DiveOrg"), p);
    c.execute(QStringLiteral("DELETE FROM \"SINTCredit\" WHERE \"DiveOrg\" = :DiveOrg"), p);
    c.execute(QStringLiteral("DELETE FROM \"ResidualNitrogen\" WHERE \"DiveOrg\" = :DiveOrg"), p);
    c.execute(QStringLiteral("DELETE FROM \"DiveTableOrg\" WHERE \"DiveTableOrgId\" = :DiveOrg"), p);
    guard.commit();
}

int PlansUsingSet(TdtmMain& main, int setId) {
    Dataset& q = main.ds(Qry::qryEPlanTableCheck);
    q.close();
    q.open();
    int count = 0;
    for (q.first(); !q.eof(); q.next())
        if (!q.isNull(Fld::DiveTableOrgId) &&
            q.asInteger(Fld::DiveTableOrgId) == setId)
            ++count;
    q.close();
    return count;
}

namespace {
bool SameName(const QString& a, const QString& b) {
    // For example, " dummydata " matches "DummyData".
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}
} // namespace

bool NameTaken(TdtmRDP& rdp, const QString& name) {
    // The sample set "DummyData" is set 1 of every store, so it is among them.
    for (const QString& t : SetNames(rdp))
        if (SameName(t, name))
            return true;
    return false;
}

QString NameInUse(TdtmRDP& rdp, const QString& name, int exceptSetId) {
    Dataset& q = rdp.ds(Qry::qryExportTableList);
    q.close();
    q.open();
    QString clash;
    for (q.first(); !q.eof(); q.next()) {
        const QString t = q.asString(Fld::DiveTableOrgDesc);
        // Leaving out exceptSetId lets a set be renamed to its own name in another letter case.
        if (q.asInteger(Fld::DiveTableOrgId) != exceptSetId && SameName(t, name)) {
            clash = t;
            break;
        }
    }
    q.close();
    return clash;
}

bool RenameSet(TdtmRDP& rdp, UiServices& ui, const QString& from, const QString& to) {
    // Names shorter than two characters are refused, which also covers empty names.
    if (from.size() < 2 || to.size() < 2) {
        ui.warning(TableTexts::RenameMissing);
        return false;
    }
    if (from == TableTexts::SampleSetName) {
        ui.warning(TableTexts::SampleNotRenamed);
        return false;
    }
    try {
        // Its own name in another letter case is no clash.
        const QString clash = NameInUse(rdp, to, SetIdByName(rdp, from, false));
        if (!clash.isEmpty()) {
            ui.warning(TableTexts::RenameNameTaken(clash));
            return false;
        }
        Dataset& q = rdp.ds(Qry::qryExportTableList);
        q.close();
        q.open();
        for (q.first(); !q.eof(); q.next()) {
            // Only an exact match of the name counts, and only the first such row is renamed.
            if (q.asString(Fld::DiveTableOrgDesc) != from)
                continue;
            q.edit();
            q.setValue(Fld::DiveTableOrgDesc, to);
            q.post();
            q.close();
            ui.information(TableTexts::Renamed + from + QStringLiteral(" to ") + to);
            return true;
        }
        q.close();
    } catch (const DataError&) {
        // A refused rename leaves the set as it was; the page shows no message for it.
        rdp.ds(Qry::qryExportTableList).close();
    }
    return false;
}

QString DeleteInfo(TdtmRDP& rdp, TdtmMain& main, const QString& name) {
    // The last set of that name is the one DeleteSet removes.
    const int id = SetIdByName(rdp, name, true);
    if (id <= 0)
        return {};
    const int count = PlansUsingSet(main, id);
    // For example, a count of 3 gives "3 dives use this dive table unable to delete".
    return count > 0 ? QString::number(count) + TableTexts::InUse : QString();
}

bool DeleteSet(TdtmRDP& rdp, TdtmMain& main, UiServices& ui, const QString& name, bool* cancelled) {
    if (cancelled)
        *cancelled = false;
    try {
        const int id = SetIdByName(rdp, name, true);
        // An unknown name or a set in use returns false without a question, and cancelled stays
        // false.
        if (id <= 0 || PlansUsingSet(main, id) > 0)
            return false;
        if (ui.question(TableTexts::DeleteQuestion(name), UiServices::QuestionIcon::Warning) !=
            UiServices::Answer::Ok) {
            if (cancelled)
                *cancelled = true;
            return false;
        }
        DeleteSetRows(rdp, id);
        ui.information(TableTexts::Removed + name);
        return true;
    } catch (const DataError&) {
        return false;
    }
}

} // namespace TableSetStore
