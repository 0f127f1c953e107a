// The planning lookups of the table store. Depths, bottom times and mixes arrive as decimal
// text from the plan screen; they are cast so that the store compares them as numbers.
#include "PlanDatasets.h"
#include "store/TableStoreSchema.h"

using namespace TableStoreSchema;

QList<DatasetDef> RDPPlanningDatasets()
{
    QList<DatasetDef> d;
    d << DatasetDef{"qryEANx",
                    "SELECT DISTINCT \"EANx\" FROM \"RDPDiveMatrix\" WHERE \"ImpOrMet\" = :ImpOrMet AND \"DiveOrg\" = :DiveOrg"
                    " AND \"Active\" = 1 ORDER BY \"EANx\"",
                    {{"ImpOrMet", ParamType::Text}, {"DiveOrg", ParamType::Int}},
                    FieldsOf(RDPDiveMatrix(), {"EANx"}), {}, {}};
    d << DatasetDef{"qryDepths",
                    "SELECT DISTINCT \"Depth\" FROM \"RDPDiveMatrix\" WHERE \"ImpOrMet\" = :ImpOrMet"
                    " AND \"EANx\" = CAST(:EANx AS DOUBLE PRECISION) AND \"DiveOrg\" = :DiveOrg AND \"Active\" = 1 ORDER BY \"Depth\"",
                    {{"ImpOrMet", ParamType::Text}, {"EANx", ParamType::Text}, {"DiveOrg", ParamType::Int}},
                    FieldsOf(RDPDiveMatrix(), {"Depth"}), {}, {}};
    d << DatasetDef{"qryBT",
                    "SELECT DISTINCT \"BottomTimeMins\" FROM \"RDPDiveMatrix\" WHERE \"ImpOrMet\" = :ImpOrMet"
                    " AND \"EANx\" = CAST(:EANx AS DOUBLE PRECISION) AND \"Depth\" = CAST(:Depth AS DOUBLE PRECISION)"
                    " AND \"DiveOrg\" = :DiveOrg AND \"Active\" = 1 ORDER BY \"BottomTimeMins\"",
                    {{"ImpOrMet", ParamType::Text}, {"EANx", ParamType::Text}, {"Depth", ParamType::Text}, {"DiveOrg", ParamType::Int}},
                    FieldsOf(RDPDiveMatrix(), {"BottomTimeMins"}), {}, {}};
    d << DatasetDef{"qryPG",
                    "SELECT DISTINCT \"PressureGroup\", \"SafetyStop\" FROM \"RDPDiveMatrix\" WHERE \"ImpOrMet\" = :ImpOrMet"
                    " AND \"EANx\" = CAST(:EANx AS DOUBLE PRECISION) AND \"Depth\" = CAST(:Depth AS DOUBLE PRECISION)"
                    " AND \"BottomTimeMins\" = CAST(:BTM AS DOUBLE PRECISION) AND \"DiveOrg\" = :DiveOrg AND \"Active\" = 1"
                    " ORDER BY \"PressureGroup\", \"SafetyStop\"",
                    {{"ImpOrMet", ParamType::Text}, {"EANx", ParamType::Text}, {"Depth", ParamType::Text},
                     {"BTM", ParamType::Text}, {"DiveOrg", ParamType::Int}},
                    FieldsOf(RDPDiveMatrix(), {"PressureGroup", "SafetyStop"}), {}, {}};
    // Every cell of one depth, for the one-minute search of the pressure group: read once.
    d << DatasetDef{"qryPGCells",
                    "SELECT DISTINCT \"BottomTimeMins\", \"PressureGroup\", \"SafetyStop\" FROM \"RDPDiveMatrix\""
                    " WHERE \"ImpOrMet\" = :ImpOrMet AND \"EANx\" = CAST(:EANx AS DOUBLE PRECISION)"
                    " AND \"Depth\" = CAST(:Depth AS DOUBLE PRECISION) AND \"DiveOrg\" = :DiveOrg AND \"Active\" = 1"
                    " ORDER BY \"BottomTimeMins\", \"PressureGroup\" NULLS FIRST, \"SafetyStop\" NULLS FIRST",
                    {{"ImpOrMet", ParamType::Text}, {"EANx", ParamType::Text}, {"Depth", ParamType::Text}, {"DiveOrg", ParamType::Int}},
                    FieldsOf(RDPDiveMatrix(), {"BottomTimeMins", "PressureGroup", "SafetyStop"}), {}, {}};
    d << DatasetDef{"qryMaxTimeDepth",
                    "SELECT \"ImpOrMet\", \"EANx\", \"Depth\", MAX(\"BottomTimeMins\") AS \"MaxOfBottomTimeMins\" FROM \"RDPDiveMatrix\""
                    " WHERE \"DiveOrg\" = :DiveOrg AND \"Active\" = 1 GROUP BY \"ImpOrMet\", \"EANx\", \"Depth\""
                    " ORDER BY \"ImpOrMet\", \"EANx\", \"Depth\"",
                    {{"DiveOrg", ParamType::Int}},
                    FieldsOf(RDPDiveMatrix(), {"ImpOrMet", "EANx", "Depth"}) << Computed("MaxOfBottomTimeMins", ColumnType::Real),
                    {}, {}};
    d << DatasetDef{"qrySIntCredit",
                    "SELECT \"ImpOrMet\", \"EANx\", \"StPG\", \"StSI_Mins\", \"EndSI_Mins\", \"EdPG\" FROM \"SINTCredit\""
                    " WHERE \"ImpOrMet\" = :ImpOrMet AND \"EANx\" = CAST(:EANx AS INTEGER) AND \"StPG\" = :StPG"
                    " AND \"DiveOrg\" = :DiveOrg AND \"Active\" = 1",
                    {{"ImpOrMet", ParamType::Text}, {"EANx", ParamType::Text}, {"StPG", ParamType::Text}, {"DiveOrg", ParamType::Int}},
                    FieldsOf(SINTCredit(), {"ImpOrMet", "EANx", "StPG", "StSI_Mins", "EndSI_Mins", "EdPG"}), {}, {}};
    d << DatasetDef{"qryResidualNitrogen",
                    "SELECT \"RNT\", \"MaxBT\" FROM \"ResidualNitrogen\" WHERE \"ImpOrMet\" = :ImpOrMet"
                    " AND \"NextDepth\" = :NextDepth AND \"PGAfterSI\" = :PGAfterSI AND \"DiveOrg\" = :DiveOrg AND \"Active\" = 1",
                    {{"ImpOrMet", ParamType::Text}, {"NextDepth", ParamType::Int}, {"PGAfterSI", ParamType::Text}, {"DiveOrg", ParamType::Int}},
                    FieldsOf(ResidualNitrogen(), {"RNT", "MaxBT"}), {}, {}};
    d << DatasetDef{"qryDiveTableOrg",
                    "SELECT \"DiveTableOrgId\", \"DiveTableOrgDesc\", \"RepDiveHours\" FROM \"DiveTableOrg\" ORDER BY \"DiveTableOrgDesc\"",
                    {},
                    FieldsOf(DiveTableOrg(), {"DiveTableOrgId", "DiveTableOrgDesc", "RepDiveHours"}), {}, {}};
    return d;
}
