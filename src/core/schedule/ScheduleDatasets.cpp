// Datasets of the main store behind the dive calendar.
#include "ScheduleDatasets.h"
#include "store/MainSchema.h"

using namespace MainSchema;

QList<DatasetDef> MainScheduleDatasets() {
    // The calendar reads the saved view qryCalendar of the store; its columns keep the types of
    // the columns they come from.
    QList<DatasetDef> d;
    d << DatasetDef{Qry::qryCalendar,
        "SELECT \"BoatName\", \"PlanId\", \"TimeIn\", \"TimeOut\", \"DiverName\", \"SiteName\", "
        "\"CourseDesc\","
        " \"DiverLevelDesc\", \"DiverImage\", \"Captain\" FROM \"qryCalendar\" WHERE \"BoatName\" = :BoatName"
        " ORDER BY \"DiverName\"",
        {{Prm::BoatName, ParamType::Text}},
        {FieldAs(Boats(), Fld::Description, Fld::BoatName), FieldAs(EPlan(), Fld::PlanId, Fld::PlanId),
         FieldAs(EPlan(), Fld::TimeIn, Fld::TimeIn), FieldAs(EPlan(), Fld::TimeOut, Fld::TimeOut),
         FieldAs(Divers(), Fld::FullName, Fld::DiverName), FieldAs(DiveSites(), Fld::SiteName, Fld::SiteName),
         FieldAs(Courses(), Fld::CourseDesc, Fld::CourseDesc),
         FieldAs(DiverLevel(), Fld::DiverLevelDesc, Fld::DiverLevelDesc),
         FieldAs(Divers(), Fld::DiverImage, Fld::DiverImage), FieldAs(Boats(), Fld::Captain, Fld::Captain)},
        {},
        {}};
    return d;
}

QList<DatasetDef> MainCalendarDayDatasets() {
    // The calendar screen reads one day of one boat: the same columns, limited to plans that
    // touch the day (a day ends before the next 00:00), so a day of a long-kept register loads
    // only its own plans. EarliestIn lets the index on boat and time in bound the search (no
    // dive lasts a day).
    DatasetDef day = MainScheduleDatasets().first();
    day.rename(Qry::qryCalendarDay);
    day.sql =
        "SELECT \"BoatName\", \"PlanId\", \"TimeIn\", \"TimeOut\", \"DiverName\", \"SiteName\", "
        "\"CourseDesc\","
        " \"DiverLevelDesc\", \"DiverImage\", \"Captain\" FROM \"qryCalendar\" WHERE \"BoatName\" = :BoatName"
        " AND \"TimeIn\" >= :EarliestIn AND \"TimeIn\" < :PlanDateB AND COALESCE(\"TimeOut\", \"TimeIn\") >= "
        ":PlanDateA"
        " ORDER BY \"DiverName\"";
    day.params = {{Prm::BoatName, ParamType::Text},
                  {Prm::EarliestIn, ParamType::DateTime},
                  {Prm::PlanDateA, ParamType::DateTime},
                  {Prm::PlanDateB, ParamType::DateTime}};
    return {day};
}
