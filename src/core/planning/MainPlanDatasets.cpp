// Datasets of the main store that read plans, log entries, their photos and warnings.
#include "app/MainDataModule.h"
#include "app/MainSchema.h"

using namespace MainSchema;

// Lists the main-store datasets for plans, photos and warnings. Each entry gives a name, the SQL,
// the typed parameters and the field definitions, followed by a table name and a key column. These
// last two are empty for the computed lookups and for some read-only selections.
QList<DatasetDef> MainPlanDatasets()
{
    QList<DatasetDef> d;
    QStringList planCols;
    // The same FieldsExcept call feeds both the quoted column list and the field definitions, so
    // the selected columns and the declared fields always match.
    for (const FieldDef& f : FieldsExcept(EPlan(), {"Incident"}))
        planCols << QLatin1Char('"') + f.name + QLatin1Char('"');

    // Reads one diver's plans, either logged or not, newest time in first. Dive number breaks ties
    // between equal times.
    d << DatasetDef{"qryEPlan",
                    "SELECT " + planCols.join(", ") +
                        " FROM \"EPlan\" WHERE \"DiverId\" = :DiverId AND \"Logged\" = :Logged"
                        " ORDER BY \"TimeIn\" DESC, \"DiveNumber\" DESC",
                    {{"DiverId", ParamType::Int}, {"Logged", ParamType::Bool}},
                    FieldsExcept(EPlan(), {"Incident"}),
                    "EPlan",
                    "PlanId"};

    // Reads the diver's other dives, leaving out the plan given by :PlanId, newest time out first.
    d << DatasetDef{"qryLastDives",
                    "SELECT \"PlanId\", \"DiverId\", \"TimeOut\", \"Logged\", \"PressureGroup\", \"Depth\", \"Measure\", \"SeqNo\", \"DiveTableOrgId\""
                    " FROM \"EPlan\" WHERE \"DiverId\" = :DiverId AND \"PlanId\" <> :PlanId AND \"Logged\" = :Logged"
                    " ORDER BY \"TimeOut\" DESC",
                    {{"DiverId", ParamType::Int}, {"PlanId", ParamType::Int}, {"Logged", ParamType::Bool}},
                    FieldsOf(EPlan(), {"PlanId", "DiverId", "TimeOut", "Logged", "PressureGroup", "Depth", "Measure", "SeqNo", "DiveTableOrgId"}),
                    "EPlan",
                    "PlanId"};

    // MAX over no rows is NULL in SQL, so a diver without plans gets a NULL next dive number, not
    // 1.
    d << DatasetDef{"qryNewDiveNo",
                    "SELECT MAX(\"DiveNumber\") + 1 AS \"NewDiveNo\" FROM \"EPlan\" WHERE \"DiverId\" = :DiverId",
                    {{"DiverId", ParamType::Int}},
                    {Computed("NewDiveNo", ColumnType::Int)},
                    {},
                    {}};

    // Computes the same value as qryNewDiveNo under another column name.
    d << DatasetDef{"qryMaxDive",
                    "SELECT MAX(\"DiveNumber\") + 1 AS \"MaxPlan\" FROM \"EPlan\" WHERE \"DiverId\" = :DiverId",
                    {{"DiverId", ParamType::Int}},
                    {Computed("MaxPlan", ColumnType::Int)},
                    {},
                    {}};

    // Reads every plan of the diver with its time in and time out, in no particular order.
    d << DatasetDef{"qryAlreadyDiving",
                    "SELECT \"PlanId\", \"DiverId\", \"TimeIn\", \"TimeOut\" FROM \"EPlan\" WHERE \"DiverId\" = :DiverId",
                    {{"DiverId", ParamType::Int}},
                    FieldsOf(EPlan(), {"DiverId", "TimeIn", "TimeOut"}),
                    {},
                    {}};

    // Reads only the single plan named by :LastPlanId, with its own chain fields.
    d << DatasetDef{"qryOthersInSequence",
                    "SELECT \"PlanId\", \"LastPlanId\", \"Logged\", \"SeqNo\" FROM \"EPlan\" WHERE \"PlanId\" = :LastPlanId",
                    {{"LastPlanId", ParamType::Int}},
                    FieldsOf(EPlan(), {"PlanId", "LastPlanId", "Logged", "SeqNo"}),
                    "EPlan",
                    "PlanId"};

    // Reads every plan of every diver with its table set id.
    d << DatasetDef{"qryEPlanTableCheck",
                    "SELECT \"PlanId\", \"DiveTableOrgId\" FROM \"EPlan\"",
                    {},
                    FieldsOf(EPlan(), {"PlanId", "DiveTableOrgId"}),
                    {},
                    {}};

    // Reads the photos of one plan; qryPlanPhotosAll below reads the photos of all plans.
    d << DatasetDef{"qryPlanPhotos",
                    "SELECT \"DivePhotoId\", \"PlanId\", \"Path\", \"Description\" FROM \"ePlanPhotos\" WHERE \"PlanId\" = :PlanId",
                    {{"PlanId", ParamType::Int}},
                    FieldsOf(EPlanPhotos()),
                    "ePlanPhotos",
                    "DivePhotoId"};

    d << DatasetDef{"qryPlanPhotosAll",
                    "SELECT \"DivePhotoId\", \"PlanId\", \"Path\", \"Description\" FROM \"ePlanPhotos\"",
                    {},
                    FieldsOf(EPlanPhotos()),
                    "ePlanPhotos",
                    "DivePhotoId"};

    // Reads the warning texts of one plan in descending text order. No key column is given.
    d << DatasetDef{"qryWarnings",
                    "SELECT \"PlanId\", \"WarningText\" FROM \"Warnings\" WHERE \"PlanId\" = :PlanId ORDER BY \"WarningText\" DESC",
                    {{"PlanId", ParamType::Int}},
                    FieldsOf(Warnings()),
                    "Warnings",
                    {}};
    return d;
}
