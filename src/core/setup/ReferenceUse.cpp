/*
 * Finds which records still point at a row of a reference table, so that a delete of that row can
 * be refused. HoldersOf maps a base table name to the table-and-column pairs that store its key.
 * RecordsUsing groups those pairs by holding table and runs one COUNT query per table with the key
 * bound as a parameter, then adds the counts. InUseText turns the total into the refusal message,
 * and a table missing from the map always counts as unused.
 */
#include "ReferenceUse.h"
#include "data/Dataset.h"
#include "store/DeclaredNames.h"

namespace ReferenceUse {

// The match is on the exact, case-sensitive name, and the first matching entry wins. One entry may
// list a table more than once, as EPlan holds Courses through both Course and Course2.
QList<Holder> HoldersOf(const QString& baseTable) {
    struct Entry {
        const char* baseTable;
        QList<Holder> holders;
    };
    // Built once, on the first call, and shared by every later call.
    static const QList<Entry> kEntries{
        {"Insurance", {{"Divers", Fld::InsureCompany}}},
        {"DiveOrg",
         {{"Divers", Fld::DiveOrg},
          {"DiverLevel", Fld::DiveOrg},
          {"Courses", Fld::OrganisationId},
          {"EPlan", Fld::OrganisationId}}},
        {"DiverLevel", {{"Divers", Fld::DiverLevelId}}},
        {"Courses", {{"EPlan", Fld::Course}, {"EPlan", Fld::Course2}}},
        {"Makes",
         {{"Equipment", Fld::MaskMake},
          {"Equipment", Fld::RegMake},
          {"Equipment", Fld::FinsMake},
          {"Equipment", Fld::SnorkelMake},
          {"Equipment", Fld::BCDMake},
          {"Equipment", Fld::CylinderMake},
          {"Equipment", Fld::WetsuitMake},
          {"Equipment", Fld::DrySuitMake},
          {"Equipment", Fld::DiveComputerMake}}},
        {"Sizes",
         {{"Equipment", Fld::MaskSize},
          {"Equipment", Fld::FinSize},
          {"Equipment", Fld::BCDSize},
          {"Equipment", Fld::WetsuitSize},
          {"Equipment", Fld::DrySuitSize}}},
        {"WetSuitTypes", {{"Equipment", Fld::WetsuitType}}},
        {"DrySuitTypes", {{"Equipment", Fld::DrySuitType}}},
        {"Countries", {{"Divers", Fld::Country}, {"DiveSites", Fld::CountryId}}},
        {"Boats", {{"EPlan", Fld::Boat}}},
        {"DiveOperators", {{"DiveSites", Fld::OperatorId}, {"EPlan", Fld::OperatorId}}},
        // A diver is held by the diver's own plans, by the plans that name the diver as leader or
        // buddy, by equipment lists and by holidays.
        {"Divers",
         {{"EPlan", Fld::DiverId},
          {"EPlan", Fld::GroupLeader},
          {"EPlan", Fld::Buddy},
          {"Equipment", Fld::DiverId},
          {"Holiday", Fld::DiverId}}},
        {"DiveSites", {{"EPlan", Fld::DiveSiteId}}},
    };
    for (const Entry& e : kEntries)
        if (baseTable == QLatin1String(e.baseTable))
            return e.holders;
    // An unknown base table yields an empty list, which RecordsUsing reads as zero uses.
    return {};
}

int RecordsUsing(Connection& connection, const QString& baseTable, const QVariant& key) {
    const QList<Holder> holders = HoldersOf(baseTable);
    // No query runs for a table without holders or for a null key; both report 0.
    if (holders.isEmpty() || key.isNull())
        return 0;
    // One count per holding table, each record once however many of its columns hold the key.
    QStringList tables;
    for (const Holder& h : holders)
        if (!tables.contains(h.table))
            tables << h.table;
    int count = 0;
    for (const QString& table : tables) {
        // For Divers and table EPlan this builds three tests, DiverId, GroupLeader and Buddy,
        // joined with OR, so a plan naming diver 12 as both leader and buddy counts once.
        QStringList tests;
        for (const Holder& h : holders)
            if (h.table == table)
                tests << QLatin1Char('"') + h.column.text() + QStringLiteral("\" = :Key");
        // Table and column names come from the list above, never from a value.
        Dataset q(connection, DatasetDef{Qry::qryReferenceUse,
                                         QStringLiteral("SELECT COUNT(*) AS \"Uses\" FROM \"") + table +
                                             QStringLiteral("\" WHERE ") + tests.join(QStringLiteral(" OR ")),
                                         {{Prm::Key, ParamType::Int}},
                                         {Computed(Fld::Uses, ColumnType::Int)},
                                         {},
                                         {}});
        // Every test reads the same :Key parameter, so one binding serves all of the table's
        // columns.
        q.setParam(Prm::Key, key);
        q.open();
        // A record is counted once per holding table, so a Divers key held by one plan and one
        // holiday gives 2.
        count += q.asInteger(Fld::Uses);
        q.close();
    }
    return count;
}

// Only exactly 1 takes the singular: 1 gives "1 record uses this entry - unable to delete", while
// 0 and 2 take "records use".
QString InUseText(int count) {
    return QString::number(count) +
           (count == 1 ? QStringLiteral(" record uses") : QStringLiteral(" records use")) +
           QStringLiteral(" this entry - unable to delete");
}

} // namespace ReferenceUse
