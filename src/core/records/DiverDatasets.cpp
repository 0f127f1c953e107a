// Datasets of the main store that read divers and their holidays.
#include "RecordDatasets.h"
#include "store/MainSchema.h"

using namespace MainSchema;

// Quoted, comma-separated column list of a field list, in its order.
static QString ColumnList(const QList<FieldDef>& fields) {
    QStringList cols;
    for (const FieldDef& f : fields)
        cols << QLatin1Char('"') + f.name + QLatin1Char('"');
    return cols.join(QStringLiteral(", "));
}

QList<DatasetDef> MainDiverDatasets() {
    QList<DatasetDef> d;

    // The search finds a diver by any part of the first or last name, ignoring letter case on
    // every engine, so "sm" finds Smith as well as Cosmo. A diver without a last name is never
    // listed. MaxRows caps what is loaded (null: every row); with the list index the engine
    // walks the register in name order and stops there, so a long register opens at once.
    d << DatasetDef{Qry::qryDivers,
        "SELECT " + ColumnList(FieldsOf(Divers())) +
            " FROM \"Divers\" WHERE \"Active\" = :ActiveDiver AND \"Staff\" = :ShowStaff"
            " AND \"LastName\" IS NOT NULL"
            " AND (UPPER(\"LastName\") LIKE '%' || UPPER(COALESCE(:Filter, '')) || '%'"
            " OR UPPER(COALESCE(\"FirstName\", '')) LIKE '%' || UPPER(COALESCE(:Filter, '')) || '%')"
            " ORDER BY \"LastName\", \"FirstName\" LIMIT COALESCE(:MaxRows, 2147483647)",
        {{Prm::ActiveDiver, ParamType::Bool},
         {Prm::ShowStaff, ParamType::Bool},
         {Prm::Filter, ParamType::Text},
         {Prm::MaxRows, ParamType::Int}},
        FieldsOf(Divers()),
        "Divers",
        Fld::AutoDiverId};

    d << DatasetDef{Qry::qryVerifyDiver,
        "SELECT \"AutoDiverId\", \"FullName\" AS \"VerifyDiver\" FROM \"Divers\""
        " WHERE \"Active\" = :ActiveDiver AND \"Staff\" = 1 ORDER BY \"LastName\", \"FirstName\"",
        {{Prm::ActiveDiver, ParamType::Bool}},
        {FieldAs(Divers(), Fld::AutoDiverId, Fld::AutoDiverId), FieldAs(Divers(), Fld::FullName, Fld::VerifyDiver)},
        {},
        {}};

    // The only diver list ordered by first name.
    d << DatasetDef{Qry::qryDiverList,
        "SELECT \"AutoDiverId\", \"FullName\" AS \"DiverName\" FROM \"Divers\""
        " WHERE \"Active\" = :ActiveDiver ORDER BY \"FirstName\", \"LastName\"",
        {{Prm::ActiveDiver, ParamType::Bool}},
        {FieldAs(Divers(), Fld::AutoDiverId, Fld::AutoDiverId), FieldAs(Divers(), Fld::FullName, Fld::DiverName)},
        {},
        {}};

    // The diver choosers load one page of names at a time, narrowed by what the user types (a
    // case-blind "contains"), so a register of any size never fills a list. Read through
    // DiverPage::Find only, which puts the exact name first (qryDiverListExact), so that the
    // current diver is found however many names contain it.
    d << DatasetDef{Qry::qryDiverListSearch,
        "SELECT \"AutoDiverId\", \"FullName\" AS \"DiverName\" FROM \"Divers\""
        " WHERE \"Active\" = :ActiveDiver"
        " AND UPPER(COALESCE(\"FullName\", '')) LIKE '%' || UPPER(COALESCE(:Filter, '')) || '%'"
        " ORDER BY \"FirstName\", \"LastName\" LIMIT :Rows",
        {{Prm::ActiveDiver, ParamType::Bool}, {Prm::Filter, ParamType::Text}, {Prm::Rows, ParamType::Int}},
        {FieldAs(Divers(), Fld::AutoDiverId, Fld::AutoDiverId), FieldAs(Divers(), Fld::FullName, Fld::DiverName)},
        {},
        {}};
    d << DatasetDef{Qry::qryDiverListExact,
        "SELECT \"AutoDiverId\", \"FullName\" AS \"DiverName\" FROM \"Divers\""
        " WHERE \"Active\" = :ActiveDiver AND \"FullName\" = :Filter"
        " ORDER BY \"FirstName\", \"LastName\" LIMIT :Rows",
        {{Prm::ActiveDiver, ParamType::Bool}, {Prm::Filter, ParamType::Text}, {Prm::Rows, ParamType::Int}},
        {FieldAs(Divers(), Fld::AutoDiverId, Fld::AutoDiverId), FieldAs(Divers(), Fld::FullName, Fld::DiverName)},
        {},
        {}};

    d << DatasetDef{Qry::qryGetDiverId,
                    "SELECT \"AutoDiverId\" FROM \"Divers\" WHERE \"FullName\" = :DiverName",
                    {{Prm::DiverName, ParamType::Text}},
                    {FieldAs(Divers(), Fld::AutoDiverId, Fld::AutoDiverId)},
                    {},
                    {}};

    d << DatasetDef{Qry::qryLeaders,
        "SELECT \"AutoDiverId\", \"FullName\" AS \"DiverName\" FROM \"Divers\""
        " WHERE \"GroupLeader\" = 1 ORDER BY \"LastName\", \"FirstName\"",
        {},
        {FieldAs(Divers(), Fld::AutoDiverId, Fld::AutoDiverId), FieldAs(Divers(), Fld::FullName, Fld::DiverName)},
        {},
        {}};

    d << DatasetDef{Qry::qryBuddy,
        "SELECT \"AutoDiverId\", \"FullName\" AS \"DiverName\" FROM \"Divers\""
        " WHERE \"Active\" = :ActiveDiver AND \"FullName\" <> :DiverName ORDER BY \"LastName\" NULLS FIRST, "
        "\"FirstName\" NULLS FIRST",
        {{Prm::ActiveDiver, ParamType::Bool}, {Prm::DiverName, ParamType::Text}},
        {FieldAs(Divers(), Fld::AutoDiverId, Fld::AutoDiverId), FieldAs(Divers(), Fld::FullName, Fld::DiverName)},
        {},
        {}};

    // One diver's names by key: finds the current diver in a register longer than the list loads.
    d << DatasetDef{Qry::qryDiverName,
                    "SELECT \"AutoDiverId\", \"FirstName\", \"LastName\" FROM \"Divers\" WHERE "
                    "\"AutoDiverId\" = :AutoDiverId",
                    {{Prm::AutoDiverId, ParamType::Int}},
                    FieldsOf(Divers(), {Fld::AutoDiverId, Fld::FirstName, Fld::LastName}),
                    {},
                    {}};

    d << DatasetDef{Qry::qryHoliday,
        "SELECT \"HolidayId\", \"DiverId\", \"HolidayName\" FROM \"Holiday\" WHERE \"DiverId\" = :DiverId",
        {{Prm::DiverId, ParamType::Int}},
        FieldsOf(Holiday()),
        "Holiday",
        Fld::HolidayId};
    return d;
}
