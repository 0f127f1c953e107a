/*
 * Defines the four tables of the table store and the statements that create them on either engine.
 * Each definition is a function-local static built on its first call, so the pointers that
 * AllTables returns stay valid for the whole program. AllTables gives the order in which tables
 * are created, checked for a clean copy and copied. CreateStatements adds three lookup indexes
 * after the CREATE TABLE statements.
 */
#include "TableStoreSchema.h"

namespace TableStoreSchema {

const TableDef& DiveTableOrg()
{
    // DiveTableOrg is the only one of the four with a key column, so it is the one whose key
    // counter the catch-up steps concern.
    static const TableDef t{"DiveTableOrg", {keyCol(Fld::DiveTableOrgId), textCol(Fld::DiveTableOrgDesc, 255),
                                             intCol(Fld::RepDiveHours), memoCol(Fld::Warnings)}};
    return t;
}

const TableDef& RDPDiveMatrix()
{
    static const TableDef t{"RDPDiveMatrix", {textCol(Fld::ImpOrMet, 255), realCol(Fld::EANx), realCol(Fld::Depth),
                                              textCol(Fld::PressureGroup, 255), realCol(Fld::BottomTimeMins),
                                              textCol(Fld::SafetyStop, 255), realCol(Fld::O2PartPressure), realCol(Fld::CNS),
                                              boolCol(Fld::Active), intCol(Fld::DiveOrg)}};
    return t;
}

const TableDef& SINTCredit()
{
    static const TableDef t{"SINTCredit", {textCol(Fld::ImpOrMet, 50), intCol(Fld::EANx), textCol(Fld::StPG, 50), textCol(Fld::StSI, 50),
                                           textCol(Fld::StSI_Mins, 50), textCol(Fld::EndSI, 50), textCol(Fld::EndSI_Mins, 50),
                                           textCol(Fld::EdPG, 50), boolCol(Fld::Active), intCol(Fld::DiveOrg)}};
    return t;
}

const TableDef& ResidualNitrogen()
{
    static const TableDef t{"ResidualNitrogen", {textCol(Fld::ImpOrMet, 255), intCol(Fld::EANx), realCol(Fld::NextDepth),
                                                 textCol(Fld::PGAfterSI, 255), realCol(Fld::RNT), realCol(Fld::MaxBT),
                                                 boolCol(Fld::Active), intCol(Fld::DiveOrg)}};
    return t;
}

QList<const TableDef*> AllTables()
{
    // The order here is used for creation, for copying and for the list of checks after a copy.
    return {&DiveTableOrg(), &RDPDiveMatrix(), &SINTCredit(), &ResidualNitrogen()};
}

QStringList CreateStatements(StoreEngine engine)
{
    QStringList s;
    for (const TableDef* t : AllTables())
        s << CreateTableSql(*t, engine);
    // Planning lookups filter by set, measurement, mix and depth.
    s << QStringLiteral("CREATE INDEX \"IX_RDPDiveMatrix_Lookup\" ON \"RDPDiveMatrix\" (\"DiveOrg\", \"ImpOrMet\", \"EANx\", \"Depth\", \"BottomTimeMins\")");
    s << QStringLiteral("CREATE INDEX \"IX_SINTCredit_Lookup\" ON \"SINTCredit\" (\"DiveOrg\", \"ImpOrMet\", \"EANx\", \"StPG\")");
    s << QStringLiteral("CREATE INDEX \"IX_ResidualNitrogen_Lookup\" ON \"ResidualNitrogen\" (\"DiveOrg\", \"ImpOrMet\", \"NextDepth\", \"PGAfterSI\")");
    return s;
}

} // namespace TableStoreSchema
