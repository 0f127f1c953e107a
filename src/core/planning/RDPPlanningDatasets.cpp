// The planning lookups of the table store. Depths, bottom times and mixes arrive as decimal
// text from the plan screen; they are cast so that the store compares them as numbers.
#include "PlanDatasets.h"
#include "store/TableStoreSchema.h"

using namespace TableStoreSchema;

// Builds the table store's lookup declarations. Each DatasetDef pairs a query name with its SQL,
// its typed parameters, and the fields it reads, which FieldsOf takes from the table's schema.
QList<DatasetDef> RDPPlanningDatasets()
{
    QList<DatasetDef> d;
    // Mixes for one unit system and organisation, each listed once in ascending order. Every
    // RDPDiveMatrix lookup here also filters on Active = 1, so inactive rows never reach the
    // lists.
    d << DatasetDef{Qry::qryEANx,
                    "SELECT DISTINCT \"EANx\" FROM \"RDPDiveMatrix\" WHERE \"ImpOrMet\" = :ImpOrMet AND \"DiveOrg\" = :DiveOrg"
                    " AND \"Active\" = 1 ORDER BY \"EANx\"",
                    {{Prm::ImpOrMet, ParamType::Text}, {Prm::DiveOrg, ParamType::Int}},
                    FieldsOf(RDPDiveMatrix(), {Fld::EANx}), {}, {}};
    // Depends on a chosen mix. EANx arrives as text and is cast to DOUBLE PRECISION, so "32" and
    // "32.0" both match a stored 32.
    d << DatasetDef{Qry::qryDepths,
                    "SELECT DISTINCT \"Depth\" FROM \"RDPDiveMatrix\" WHERE \"ImpOrMet\" = :ImpOrMet"
                    " AND \"EANx\" = CAST(:EANx AS DOUBLE PRECISION) AND \"DiveOrg\" = :DiveOrg AND \"Active\" = 1 ORDER BY \"Depth\"",
                    {{Prm::ImpOrMet, ParamType::Text}, {Prm::EANx, ParamType::Text}, {Prm::DiveOrg, ParamType::Int}},
                    FieldsOf(RDPDiveMatrix(), {Fld::Depth}), {}, {}};
    // Bottom times for a chosen mix and depth, both cast from text, in ascending order.
    d << DatasetDef{Qry::qryBT,
                    "SELECT DISTINCT \"BottomTimeMins\" FROM \"RDPDiveMatrix\" WHERE \"ImpOrMet\" = :ImpOrMet"
                    " AND \"EANx\" = CAST(:EANx AS DOUBLE PRECISION) AND \"Depth\" = CAST(:Depth AS DOUBLE PRECISION)"
                    " AND \"DiveOrg\" = :DiveOrg AND \"Active\" = 1 ORDER BY \"BottomTimeMins\"",
                    {{Prm::ImpOrMet, ParamType::Text}, {Prm::EANx, ParamType::Text}, {Prm::Depth, ParamType::Text}, {Prm::DiveOrg, ParamType::Int}},
                    FieldsOf(RDPDiveMatrix(), {Fld::BottomTimeMins}), {}, {}};
    // BTM is the bottom time as text, cast like the depth. One cell may yield several group and
    // safety-stop pairs, ordered by group and then by safety stop.
    d << DatasetDef{Qry::qryPG,
                    "SELECT DISTINCT \"PressureGroup\", \"SafetyStop\" FROM \"RDPDiveMatrix\" WHERE \"ImpOrMet\" = :ImpOrMet"
                    " AND \"EANx\" = CAST(:EANx AS DOUBLE PRECISION) AND \"Depth\" = CAST(:Depth AS DOUBLE PRECISION)"
                    " AND \"BottomTimeMins\" = CAST(:BTM AS DOUBLE PRECISION) AND \"DiveOrg\" = :DiveOrg AND \"Active\" = 1"
                    " ORDER BY \"PressureGroup\", \"SafetyStop\"",
                    {{Prm::ImpOrMet, ParamType::Text}, {Prm::EANx, ParamType::Text}, {Prm::Depth, ParamType::Text},
                     {Prm::BTM, ParamType::Text}, {Prm::DiveOrg, ParamType::Int}},
                    FieldsOf(RDPDiveMatrix(), {Fld::PressureGroup, Fld::SafetyStop}), {}, {}};
    // Every cell of one depth, for the one-minute search of the pressure group: read once.
    d << DatasetDef{Qry::qryPGCells,
                    "SELECT DISTINCT \"BottomTimeMins\", \"PressureGroup\", \"SafetyStop\" FROM \"RDPDiveMatrix\""
                    " WHERE \"ImpOrMet\" = :ImpOrMet AND \"EANx\" = CAST(:EANx AS DOUBLE PRECISION)"
                    " AND \"Depth\" = CAST(:Depth AS DOUBLE PRECISION) AND \"DiveOrg\" = :DiveOrg AND \"Active\" = 1"
                    " ORDER BY \"BottomTimeMins\", \"PressureGroup\" NULLS FIRST, \"SafetyStop\" NULLS FIRST",
                    {{Prm::ImpOrMet, ParamType::Text}, {Prm::EANx, ParamType::Text}, {Prm::Depth, ParamType::Text}, {Prm::DiveOrg, ParamType::Int}},
                    FieldsOf(RDPDiveMatrix(), {Fld::BottomTimeMins, Fld::PressureGroup, Fld::SafetyStop}), {}, {}};
    // One row per unit system, mix and depth, holding that depth's largest bottom time.
    // MaxOfBottomTimeMins is declared as a computed Real column because it is an aggregate, not a
    // field of the table.
    d << DatasetDef{Qry::qryMaxTimeDepth,
                    "SELECT \"ImpOrMet\", \"EANx\", \"Depth\", MAX(\"BottomTimeMins\") AS \"MaxOfBottomTimeMins\" FROM \"RDPDiveMatrix\""
                    " WHERE \"DiveOrg\" = :DiveOrg AND \"Active\" = 1 GROUP BY \"ImpOrMet\", \"EANx\", \"Depth\""
                    " ORDER BY \"ImpOrMet\", \"EANx\", \"Depth\"",
                    {{Prm::DiveOrg, ParamType::Int}},
                    FieldsOf(RDPDiveMatrix(), {Fld::ImpOrMet, Fld::EANx, Fld::Depth}) << Computed(Fld::MaxOfBottomTimeMins, ColumnType::Real),
                    {}, {}};
    // Here EANx is cast to INTEGER, not DOUBLE PRECISION as in the matrix lookups. The rows give,
    // for a starting group, the start and end surface-interval minutes and the group reached.
    d << DatasetDef{Qry::qrySIntCredit,
                    "SELECT \"ImpOrMet\", \"EANx\", \"StPG\", \"StSI_Mins\", \"EndSI_Mins\", \"EdPG\" FROM \"SINTCredit\""
                    " WHERE \"ImpOrMet\" = :ImpOrMet AND \"EANx\" = CAST(:EANx AS INTEGER) AND \"StPG\" = :StPG"
                    " AND \"DiveOrg\" = :DiveOrg AND \"Active\" = 1",
                    {{Prm::ImpOrMet, ParamType::Text}, {Prm::EANx, ParamType::Text}, {Prm::StPG, ParamType::Text}, {Prm::DiveOrg, ParamType::Int}},
                    FieldsOf(SINTCredit(), {Fld::ImpOrMet, Fld::EANx, Fld::StPG, Fld::StSI_Mins, Fld::EndSI_Mins, Fld::EdPG}), {}, {}};
    // NextDepth is an Int parameter compared without a cast, unlike the text depths above. It is
    // looked up with the group after the surface interval and gives RNT and MaxBT.
    d << DatasetDef{Qry::qryResidualNitrogen,
                    "SELECT \"RNT\", \"MaxBT\" FROM \"ResidualNitrogen\" WHERE \"ImpOrMet\" = :ImpOrMet"
                    " AND \"NextDepth\" = :NextDepth AND \"PGAfterSI\" = :PGAfterSI AND \"DiveOrg\" = :DiveOrg AND \"Active\" = 1",
                    {{Prm::ImpOrMet, ParamType::Text}, {Prm::NextDepth, ParamType::Int}, {Prm::PGAfterSI, ParamType::Text}, {Prm::DiveOrg, ParamType::Int}},
                    FieldsOf(ResidualNitrogen(), {Fld::RNT, Fld::MaxBT}), {}, {}};
    // No parameters and no Active filter. The rows are ordered by description and carry each
    // organisation's RepDiveHours.
    d << DatasetDef{Qry::qryDiveTableOrg,
                    "SELECT \"DiveTableOrgId\", \"DiveTableOrgDesc\", \"RepDiveHours\" FROM \"DiveTableOrg\" ORDER BY \"DiveTableOrgDesc\"",
                    {},
                    FieldsOf(DiveTableOrg(), {Fld::DiveTableOrgId, Fld::DiveTableOrgDesc, Fld::RepDiveHours}), {}, {}};
    return d;
}
