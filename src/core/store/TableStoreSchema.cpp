#include "TableStoreSchema.h"

namespace TableStoreSchema {

const TableDef& DiveTableOrg()
{
    static const TableDef t{"DiveTableOrg", {keyCol("DiveTableOrgId"), textCol("DiveTableOrgDesc", 255),
                                             intCol("RepDiveHours"), memoCol("Warnings")}};
    return t;
}

const TableDef& RDPDiveMatrix()
{
    static const TableDef t{"RDPDiveMatrix", {textCol("ImpOrMet", 255), realCol("EANx"), realCol("Depth"),
                                              textCol("PressureGroup", 255), realCol("BottomTimeMins"),
                                              textCol("SafetyStop", 255), realCol("02PartPressure"), realCol("CNS"),
                                              boolCol("Active"), intCol("DiveOrg")}};
    return t;
}

const TableDef& SINTCredit()
{
    static const TableDef t{"SINTCredit", {textCol("ImpOrMet", 50), intCol("EANx"), textCol("StPG", 50), textCol("StSI", 50),
                                           textCol("StSI_Mins", 50), textCol("EndSI", 50), textCol("EndSI_Mins", 50),
                                           textCol("EdPG", 50), boolCol("Active"), intCol("DiveOrg")}};
    return t;
}

const TableDef& ResidualNitrogen()
{
    static const TableDef t{"ResidualNitrogen", {textCol("ImpOrMet", 255), intCol("EANx"), realCol("NextDepth"),
                                                 textCol("PGAfterSI", 255), realCol("RNT"), realCol("MaxBT"),
                                                 boolCol("Active"), intCol("DiveOrg")}};
    return t;
}

QList<const TableDef*> AllTables()
{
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
