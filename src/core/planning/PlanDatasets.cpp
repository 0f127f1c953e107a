// Datasets of the main store that read plans, log entries, their photos and warnings.
#include "PlanDatasets.h"
#include "store/MainSchema.h"

using namespace MainSchema;

// What planning reads of the divers: departure, preferred measurement and tables, earlier dives.
static QList<DatasetDef> PlanDiverDatasets() {
    QList<DatasetDef> d;
    d << DatasetDef{Qry::qryFlightCheck,
                    "SELECT \"FlyDepart\" FROM \"Divers\" WHERE \"AutoDiverId\" = :AutoDiverId",
                    {{Prm::AutoDiverId, ParamType::Int}},
                    FieldsOf(Divers(), {Fld::FlyDepart}),
                    {},
                    {}};
    d << DatasetDef{Qry::qryCheckMeasure,
                    "SELECT \"Measurement\" FROM \"Divers\" WHERE \"AutoDiverId\" = :DiverId",
                    {{Prm::DiverId, ParamType::Int}},
                    FieldsOf(Divers(), {Fld::Measurement}),
                    {},
                    {}};
    d << DatasetDef{Qry::qryDiverPlan,
                    "SELECT \"AutoDiverId\", \"DiveTableOrgId\" FROM \"Divers\"",
                    {},
                    FieldsOf(Divers(), {Fld::AutoDiverId, Fld::DiveTableOrgId}),
                    "Divers",
                    Fld::AutoDiverId};
    d << DatasetDef{Qry::qryDiverDives,
                    "SELECT \"Dives\" FROM \"Divers\" WHERE \"AutoDiverId\" = :DiverId",
                    {{Prm::DiverId, ParamType::Int}},
                    FieldsOf(Divers(), {Fld::Dives}),
                    {},
                    {}};
    // zelmarctl adds divers and finds them by full name through these two.
    QStringList diverCols;
    for (const FieldDef& f : FieldsOf(Divers()))
        diverCols << QLatin1Char('"') + f.name + QLatin1Char('"');
    d << DatasetDef{Qry::qryNewDiver,
                    "SELECT " + diverCols.join(", ") + " FROM \"Divers\" WHERE 1 = 0",
                    {},
                    FieldsOf(Divers()),
                    "Divers",
                    Fld::AutoDiverId};
    // The buddy chooser's pages (see qryBuddy): read through DiverPage::FindBuddy, like the
    // diver choosers' pages, so that a register of any size never fills the list. The diver is
    // left out by key: a plan opened by key alone, or a name shared by two divers, still lists
    // every other diver.
    const QString buddyOf =
        QStringLiteral("SELECT \"AutoDiverId\", \"FullName\" AS \"DiverName\" FROM \"Divers\""
                       " WHERE \"Active\" = :ActiveDiver AND \"AutoDiverId\" <> :DiverId");
    const QList<ParamDef> pageParams{{Prm::ActiveDiver, ParamType::Bool},
                                     {Prm::DiverId, ParamType::Int},
                                     {Prm::Filter, ParamType::Text},
                                     {Prm::Rows, ParamType::Int}};
    d << DatasetDef{Qry::qryBuddySearch,
        buddyOf + " AND UPPER(COALESCE(\"FullName\", '')) LIKE '%' || UPPER(COALESCE(:Filter, '')) || '%'"
                  " ORDER BY \"LastName\", \"FirstName\" LIMIT :Rows",
        pageParams,
        {FieldAs(Divers(), Fld::AutoDiverId, Fld::AutoDiverId), FieldAs(Divers(), Fld::FullName, Fld::DiverName)},
        {},
        {}};
    d << DatasetDef{Qry::qryBuddyExact,
        buddyOf + " AND \"FullName\" = :Filter ORDER BY \"LastName\", \"FirstName\" LIMIT :Rows",
        pageParams,
        {FieldAs(Divers(), Fld::AutoDiverId, Fld::AutoDiverId), FieldAs(Divers(), Fld::FullName, Fld::DiverName)},
        {},
        {}};
    // The stored buddy's name when it is not on the loaded page; none when qryBuddy would not list it.
    d << DatasetDef{Qry::qryBuddyName,
        buddyOf + " AND \"AutoDiverId\" = :AutoDiverId",
        {{Prm::ActiveDiver, ParamType::Bool}, {Prm::DiverId, ParamType::Int}, {Prm::AutoDiverId, ParamType::Int}},
        {FieldAs(Divers(), Fld::AutoDiverId, Fld::AutoDiverId), FieldAs(Divers(), Fld::FullName, Fld::DiverName)},
        {},
        {}};
    d << DatasetDef{Qry::qryPlanDiverByName,
                    "SELECT \"AutoDiverId\", \"FullName\" FROM \"Divers\" WHERE \"FullName\" = :FullName "
                    "ORDER BY \"AutoDiverId\"",
                    {{Prm::FullName, ParamType::Text}},
                    FieldsOf(Divers(), {Fld::AutoDiverId, Fld::FullName}),
                    {},
                    {}};
    return d;
}

QList<DatasetDef> MainPlanDatasets() {
    QList<DatasetDef> d;
    QStringList planCols;
    for (const FieldDef& f : FieldsExcept(EPlan(), {Fld::Incident}))
        planCols << QLatin1Char('"') + f.name + QLatin1Char('"');

    d << DatasetDef{Qry::qryEPlan,
                    "SELECT " + planCols.join(", ") +
                        " FROM \"EPlan\" WHERE \"DiverId\" = :DiverId AND \"Logged\" = :Logged"
                        " ORDER BY \"TimeIn\" DESC, \"DiveNumber\" DESC",
                    {{Prm::DiverId, ParamType::Int}, {Prm::Logged, ParamType::Bool}},
                    FieldsExcept(EPlan(), {Fld::Incident}),
                    "EPlan",
                    Fld::PlanId};

    d << DatasetDef{Qry::qryLastDives,
        "SELECT \"PlanId\", \"DiverId\", \"TimeOut\", \"Logged\", \"PressureGroup\", \"Depth\", \"Measure\", "
        "\"SeqNo\", \"DiveTableOrgId\""
        " FROM \"EPlan\" WHERE \"DiverId\" = :DiverId AND \"PlanId\" <> :PlanId AND \"Logged\" = :Logged"
        " ORDER BY \"TimeOut\" DESC",
        {{Prm::DiverId, ParamType::Int}, {Prm::PlanId, ParamType::Int}, {Prm::Logged, ParamType::Bool}},
        FieldsOf(EPlan(), {Fld::PlanId, Fld::DiverId, Fld::TimeOut, Fld::Logged, Fld::PressureGroup, Fld::Depth, Fld::Measure,
                           Fld::SeqNo, Fld::DiveTableOrgId}),
        "EPlan",
        Fld::PlanId};

    d << DatasetDef{Qry::qryNewDiveNo,
        "SELECT MAX(\"DiveNumber\") + 1 AS \"NewDiveNo\" FROM \"EPlan\" WHERE \"DiverId\" = :DiverId",
        {{Prm::DiverId, ParamType::Int}},
        {Computed(Fld::NewDiveNo, ColumnType::Int)},
        {},
        {}};

    d << DatasetDef{Qry::qryMaxDive,
        "SELECT MAX(\"DiveNumber\") + 1 AS \"MaxPlan\" FROM \"EPlan\" WHERE \"DiverId\" = :DiverId",
        {{Prm::DiverId, ParamType::Int}},
        {Computed(Fld::MaxPlan, ColumnType::Int)},
        {},
        {}};

    d << DatasetDef{Qry::qryAlreadyDiving,
        "SELECT \"PlanId\", \"DiverId\", \"TimeIn\", \"TimeOut\" FROM \"EPlan\" WHERE \"DiverId\" = :DiverId",
        {{Prm::DiverId, ParamType::Int}},
        FieldsOf(EPlan(), {Fld::PlanId, Fld::DiverId, Fld::TimeIn, Fld::TimeOut}),
        {},
        {}};

    // The pass reads only what it needs of a diver's many dives: the newest dive ending
    // before a moment (the first row that a walk of qryLastDives would stop at; a row without
    // a time out is no previous dive), and the dives whose span holds the plan's time in or
    // time out.
    d << DatasetDef{Qry::qryLastDiveBefore,
        "SELECT \"PlanId\", \"DiverId\", \"TimeOut\", \"Logged\", \"PressureGroup\", \"Depth\", \"Measure\", "
        "\"SeqNo\", \"DiveTableOrgId\""
        " FROM \"EPlan\" WHERE \"DiverId\" = :DiverId AND \"PlanId\" <> :PlanId AND \"Logged\" = :Logged"
        " AND \"TimeOut\" < :Before"
        " ORDER BY \"TimeOut\" DESC LIMIT 1",
        {{Prm::DiverId, ParamType::Int},
         {Prm::PlanId, ParamType::Int},
         {Prm::Logged, ParamType::Bool},
         {Prm::Before, ParamType::DateTime}},
        FieldsOf(EPlan(), {Fld::PlanId, Fld::DiverId, Fld::TimeOut, Fld::Logged, Fld::PressureGroup, Fld::Depth, Fld::Measure,
                           Fld::SeqNo, Fld::DiveTableOrgId}),
        {},
        {}};

    // One branch per logged state, so that each reads the diver's index by time out; rows of
    // older stores without a logged state are dives of the diver too.
    const QString around = QStringLiteral(
        "SELECT \"PlanId\", \"DiverId\", \"TimeIn\", \"TimeOut\" FROM \"EPlan\" WHERE \"DiverId\" = :DiverId"
        " AND \"Logged\" %1 AND \"TimeOut\" > :EarliestEnd"
        " AND ((\"TimeIn\" < :PlanTimeIn AND \"TimeOut\" > :PlanTimeIn) OR (\"TimeIn\" < :PlanTimeOut AND "
        "\"TimeOut\" > :PlanTimeOut))");
    d << DatasetDef{Qry::qryAlreadyDivingAround,
                    around.arg(QStringLiteral("= 0")) + " UNION ALL " + around.arg(QStringLiteral("= 1")) +
                        " UNION ALL " + around.arg(QStringLiteral("IS NULL")),
                    {{Prm::DiverId, ParamType::Int},
                     {Prm::EarliestEnd, ParamType::DateTime},
                     {Prm::PlanTimeIn, ParamType::DateTime},
                     {Prm::PlanTimeOut, ParamType::DateTime}},
                    FieldsOf(EPlan(), {Fld::PlanId, Fld::DiverId, Fld::TimeIn, Fld::TimeOut}),
                    {},
                    {}};

    d << DatasetDef{Qry::qryPlanDiver,
                    "SELECT \"PlanId\", \"DiverId\", \"Logged\" FROM \"EPlan\" WHERE \"PlanId\" = :PlanId",
                    {{Prm::PlanId, ParamType::Int}},
                    FieldsOf(EPlan(), {Fld::PlanId, Fld::DiverId, Fld::Logged}),
                    {},
                    {}};

    d << DatasetDef{Qry::qryOthersInSequence,
                    "SELECT \"PlanId\", \"LastPlanId\", \"Logged\", \"SeqNo\" FROM \"EPlan\" WHERE "
                    "\"PlanId\" = :LastPlanId",
                    {{Prm::LastPlanId, ParamType::Int}},
                    FieldsOf(EPlan(), {Fld::PlanId, Fld::LastPlanId, Fld::Logged, Fld::SeqNo}),
                    "EPlan",
                    Fld::PlanId};

    d << DatasetDef{Qry::qryEPlanTableCheck,
                    "SELECT \"PlanId\", \"DiveTableOrgId\" FROM \"EPlan\"",
                    {},
                    FieldsOf(EPlan(), {Fld::PlanId, Fld::DiveTableOrgId}),
                    {},
                    {}};

    d << DatasetDef{Qry::qryPlanPhotos,
                    "SELECT \"DivePhotoId\", \"PlanId\", \"Path\", \"Description\" FROM \"ePlanPhotos\" "
                    "WHERE \"PlanId\" = :PlanId",
                    {{Prm::PlanId, ParamType::Int}},
                    FieldsOf(EPlanPhotos()),
                    "ePlanPhotos",
                    Fld::DivePhotoId};

    d << DatasetDef{Qry::qryPlanPhotosAll,
                    "SELECT \"DivePhotoId\", \"PlanId\", \"Path\", \"Description\" FROM \"ePlanPhotos\"",
                    {},
                    FieldsOf(EPlanPhotos()),
                    "ePlanPhotos",
                    Fld::DivePhotoId};

    d << DatasetDef{Qry::qryWarnings,
                    "SELECT \"PlanId\", \"WarningText\" FROM \"Warnings\" WHERE \"PlanId\" = :PlanId ORDER "
                    "BY \"WarningText\" DESC",
                    {{Prm::PlanId, ParamType::Int}},
                    FieldsOf(Warnings()),
                    "Warnings",
                    {}};
    d << PlanDiverDatasets();
    return d;
}
