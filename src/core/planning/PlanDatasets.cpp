// Datasets of the main store that read plans, log entries, their photos and warnings.
#include "PlanDatasets.h"
#include "store/MainSchema.h"

using namespace MainSchema;

// What planning reads of the divers: departure, preferred measurement and tables, earlier dives.
static QList<DatasetDef> PlanDiverDatasets() {
    QList<DatasetDef> d;
    d << DatasetDef{"qryFlightCheck",
                    "SELECT \"FlyDepart\" FROM \"Divers\" WHERE \"AutoDiverId\" = :AutoDiverId",
                    {{"AutoDiverId", ParamType::Int}},
                    FieldsOf(Divers(), {"FlyDepart"}),
                    {},
                    {}};
    d << DatasetDef{"qryCheckMeasure",
                    "SELECT \"Measurement\" FROM \"Divers\" WHERE \"AutoDiverId\" = :DiverId",
                    {{"DiverId", ParamType::Int}},
                    FieldsOf(Divers(), {"Measurement"}),
                    {},
                    {}};
    d << DatasetDef{"qryDiverPlan",
                    "SELECT \"AutoDiverId\", \"DiveTableOrgId\" FROM \"Divers\"",
                    {},
                    FieldsOf(Divers(), {"AutoDiverId", "DiveTableOrgId"}),
                    "Divers",
                    "AutoDiverId"};
    d << DatasetDef{"qryDiverDives",
                    "SELECT \"Dives\" FROM \"Divers\" WHERE \"AutoDiverId\" = :DiverId",
                    {{"DiverId", ParamType::Int}},
                    FieldsOf(Divers(), {"Dives"}),
                    {},
                    {}};
    // zelmarctl adds divers and finds them by full name through these two.
    QStringList diverCols;
    for (const FieldDef& f : FieldsOf(Divers()))
        diverCols << QLatin1Char('"') + f.name + QLatin1Char('"');
    d << DatasetDef{"qryNewDiver",
                    "SELECT " + diverCols.join(", ") + " FROM \"Divers\" WHERE 1 = 0",
                    {},
                    FieldsOf(Divers()),
                    "Divers",
                    "AutoDiverId"};
    // The buddy chooser's pages (see qryBuddy): read through DiverPage::FindBuddy, like the
    // diver choosers' pages, so that a register of any size never fills the list.
    const QString buddyOf =
        QStringLiteral("SELECT \"AutoDiverId\", \"FullName\" AS \"DiverName\" FROM \"Divers\""
                       " WHERE \"Active\" = :ActiveDiver AND \"FullName\" <> :DiverName");
    const QList<ParamDef> pageParams{{"ActiveDiver", ParamType::Bool},
                                     {"DiverName", ParamType::Text},
                                     {"Filter", ParamType::Text},
                                     {"Rows", ParamType::Int}};
    d << DatasetDef{
        "qryBuddySearch",
        buddyOf + " AND UPPER(COALESCE(\"FullName\", '')) LIKE '%' || UPPER(COALESCE(:Filter, '')) || '%'"
                  " ORDER BY \"LastName\", \"FirstName\" LIMIT :Rows",
        pageParams,
        {FieldAs(Divers(), "AutoDiverId", "AutoDiverId"), FieldAs(Divers(), "FullName", "DiverName")},
        {},
        {}};
    d << DatasetDef{
        "qryBuddyExact",
        buddyOf + " AND \"FullName\" = :Filter ORDER BY \"LastName\", \"FirstName\" LIMIT :Rows",
        pageParams,
        {FieldAs(Divers(), "AutoDiverId", "AutoDiverId"), FieldAs(Divers(), "FullName", "DiverName")},
        {},
        {}};
    // The stored buddy's name when it is not on the loaded page; none when qryBuddy would not list it.
    d << DatasetDef{
        "qryBuddyName",
        buddyOf + " AND \"AutoDiverId\" = :AutoDiverId",
        {{"ActiveDiver", ParamType::Bool}, {"DiverName", ParamType::Text}, {"AutoDiverId", ParamType::Int}},
        {FieldAs(Divers(), "AutoDiverId", "AutoDiverId"), FieldAs(Divers(), "FullName", "DiverName")},
        {},
        {}};
    d << DatasetDef{"qryPlanDiverByName",
                    "SELECT \"AutoDiverId\", \"FullName\" FROM \"Divers\" WHERE \"FullName\" = :FullName "
                    "ORDER BY \"AutoDiverId\"",
                    {{"FullName", ParamType::Text}},
                    FieldsOf(Divers(), {"AutoDiverId", "FullName"}),
                    {},
                    {}};
    return d;
}

QList<DatasetDef> MainPlanDatasets() {
    QList<DatasetDef> d;
    QStringList planCols;
    for (const FieldDef& f : FieldsExcept(EPlan(), {"Incident"}))
        planCols << QLatin1Char('"') + f.name + QLatin1Char('"');

    d << DatasetDef{"qryEPlan",
                    "SELECT " + planCols.join(", ") +
                        " FROM \"EPlan\" WHERE \"DiverId\" = :DiverId AND \"Logged\" = :Logged"
                        " ORDER BY \"TimeIn\" DESC, \"DiveNumber\" DESC",
                    {{"DiverId", ParamType::Int}, {"Logged", ParamType::Bool}},
                    FieldsExcept(EPlan(), {"Incident"}),
                    "EPlan",
                    "PlanId"};

    d << DatasetDef{
        "qryLastDives",
        "SELECT \"PlanId\", \"DiverId\", \"TimeOut\", \"Logged\", \"PressureGroup\", \"Depth\", \"Measure\", "
        "\"SeqNo\", \"DiveTableOrgId\""
        " FROM \"EPlan\" WHERE \"DiverId\" = :DiverId AND \"PlanId\" <> :PlanId AND \"Logged\" = :Logged"
        " ORDER BY \"TimeOut\" DESC",
        {{"DiverId", ParamType::Int}, {"PlanId", ParamType::Int}, {"Logged", ParamType::Bool}},
        FieldsOf(EPlan(), {"PlanId", "DiverId", "TimeOut", "Logged", "PressureGroup", "Depth", "Measure",
                           "SeqNo", "DiveTableOrgId"}),
        "EPlan",
        "PlanId"};

    d << DatasetDef{
        "qryNewDiveNo",
        "SELECT MAX(\"DiveNumber\") + 1 AS \"NewDiveNo\" FROM \"EPlan\" WHERE \"DiverId\" = :DiverId",
        {{"DiverId", ParamType::Int}},
        {Computed("NewDiveNo", ColumnType::Int)},
        {},
        {}};

    d << DatasetDef{
        "qryMaxDive",
        "SELECT MAX(\"DiveNumber\") + 1 AS \"MaxPlan\" FROM \"EPlan\" WHERE \"DiverId\" = :DiverId",
        {{"DiverId", ParamType::Int}},
        {Computed("MaxPlan", ColumnType::Int)},
        {},
        {}};

    d << DatasetDef{
        "qryAlreadyDiving",
        "SELECT \"PlanId\", \"DiverId\", \"TimeIn\", \"TimeOut\" FROM \"EPlan\" WHERE \"DiverId\" = :DiverId",
        {{"DiverId", ParamType::Int}},
        FieldsOf(EPlan(), {"PlanId", "DiverId", "TimeIn", "TimeOut"}),
        {},
        {}};

    // The pass reads only what it needs of a diver's many dives: the newest dive ending
    // before a moment (the first row that a walk of qryLastDives would stop at; a row without
    // a time out is no previous dive), and the dives whose span holds the plan's time in or
    // time out.
    d << DatasetDef{
        "qryLastDiveBefore",
        "SELECT \"PlanId\", \"DiverId\", \"TimeOut\", \"Logged\", \"PressureGroup\", \"Depth\", \"Measure\", "
        "\"SeqNo\", \"DiveTableOrgId\""
        " FROM \"EPlan\" WHERE \"DiverId\" = :DiverId AND \"PlanId\" <> :PlanId AND \"Logged\" = :Logged"
        " AND \"TimeOut\" < :Before"
        " ORDER BY \"TimeOut\" DESC LIMIT 1",
        {{"DiverId", ParamType::Int},
         {"PlanId", ParamType::Int},
         {"Logged", ParamType::Bool},
         {"Before", ParamType::DateTime}},
        FieldsOf(EPlan(), {"PlanId", "DiverId", "TimeOut", "Logged", "PressureGroup", "Depth", "Measure",
                           "SeqNo", "DiveTableOrgId"}),
        {},
        {}};

    // One branch per logged state, so that each reads the diver's index by time out; rows of
    // older stores without a logged state are dives of the diver too.
    const QString around = QStringLiteral(
        "SELECT \"PlanId\", \"DiverId\", \"TimeIn\", \"TimeOut\" FROM \"EPlan\" WHERE \"DiverId\" = :DiverId"
        " AND \"Logged\" %1 AND \"TimeOut\" > :EarliestEnd"
        " AND ((\"TimeIn\" < :PlanTimeIn AND \"TimeOut\" > :PlanTimeIn) OR (\"TimeIn\" < :PlanTimeOut AND "
        "\"TimeOut\" > :PlanTimeOut))");
    d << DatasetDef{"qryAlreadyDivingAround",
                    around.arg(QStringLiteral("= 0")) + " UNION ALL " + around.arg(QStringLiteral("= 1")) +
                        " UNION ALL " + around.arg(QStringLiteral("IS NULL")),
                    {{"DiverId", ParamType::Int},
                     {"EarliestEnd", ParamType::DateTime},
                     {"PlanTimeIn", ParamType::DateTime},
                     {"PlanTimeOut", ParamType::DateTime}},
                    FieldsOf(EPlan(), {"PlanId", "DiverId", "TimeIn", "TimeOut"}),
                    {},
                    {}};

    d << DatasetDef{"qryPlanDiver",
                    "SELECT \"PlanId\", \"DiverId\", \"Logged\" FROM \"EPlan\" WHERE \"PlanId\" = :PlanId",
                    {{"PlanId", ParamType::Int}},
                    FieldsOf(EPlan(), {"PlanId", "DiverId", "Logged"}),
                    {},
                    {}};

    d << DatasetDef{"qryOthersInSequence",
                    "SELECT \"PlanId\", \"LastPlanId\", \"Logged\", \"SeqNo\" FROM \"EPlan\" WHERE "
                    "\"PlanId\" = :LastPlanId",
                    {{"LastPlanId", ParamType::Int}},
                    FieldsOf(EPlan(), {"PlanId", "LastPlanId", "Logged", "SeqNo"}),
                    "EPlan",
                    "PlanId"};

    d << DatasetDef{"qryEPlanTableCheck",
                    "SELECT \"PlanId\", \"DiveTableOrgId\" FROM \"EPlan\"",
                    {},
                    FieldsOf(EPlan(), {"PlanId", "DiveTableOrgId"}),
                    {},
                    {}};

    d << DatasetDef{"qryPlanPhotos",
                    "SELECT \"DivePhotoId\", \"PlanId\", \"Path\", \"Description\" FROM \"ePlanPhotos\" "
                    "WHERE \"PlanId\" = :PlanId",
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

    d << DatasetDef{"qryWarnings",
                    "SELECT \"PlanId\", \"WarningText\" FROM \"Warnings\" WHERE \"PlanId\" = :PlanId ORDER "
                    "BY \"WarningText\" DESC",
                    {{"PlanId", ParamType::Int}},
                    FieldsOf(Warnings()),
                    "Warnings",
                    {}};
    d << PlanDiverDatasets();
    return d;
}
