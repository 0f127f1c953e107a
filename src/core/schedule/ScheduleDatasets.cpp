// Datasets of the main store behind the dive calendar.
#include "ScheduleDatasets.h"
#include "store/MainSchema.h"

using namespace MainSchema;

QList<DatasetDef> MainScheduleDatasets() {
    // The calendar reads the saved view qryCalendar of the store; its columns keep the types of
    // the columns they come from.
    QList<DatasetDef> d;
    d << DatasetDef{
        "qryCalendar",
        "SELECT \"BoatName\", \"PlanId\", \"TimeIn\", \"TimeOut\", \"DiverName\", \"SiteName\", "
        "\"CourseDesc\","
        " \"DiverLevelDesc\", \"DiverImage\", \"Captain\" FROM \"qryCalendar\" WHERE \"BoatName\" = :BoatName"
        " ORDER BY \"DiverName\"",
        {{"BoatName", ParamType::Text}},
        {FieldAs(Boats(), "Description", "BoatName"), FieldAs(EPlan(), "PlanId", "PlanId"),
         FieldAs(EPlan(), "TimeIn", "TimeIn"), FieldAs(EPlan(), "TimeOut", "TimeOut"),
         FieldAs(Divers(), "FullName", "DiverName"), FieldAs(DiveSites(), "SiteName", "SiteName"),
         FieldAs(Courses(), "CourseDesc", "CourseDesc"),
         FieldAs(DiverLevel(), "DiverLevelDesc", "DiverLevelDesc"),
         FieldAs(Divers(), "DiverImage", "DiverImage"), FieldAs(Boats(), "Captain", "Captain")},
        {},
        {}};
    return d;
}

QList<DatasetDef> MainCalendarDayDatasets() {
    // The calendar screen reads one day of one boat: the same columns, limited to plans that
    // touch the day, so a day of a long-kept register loads only its own plans. EarliestIn
    // lets the index on boat and time in bound the search (no dive lasts a day).
    DatasetDef day = MainScheduleDatasets().first();
    day.name = QStringLiteral("qryCalendarDay");
    day.sql =
        "SELECT \"BoatName\", \"PlanId\", \"TimeIn\", \"TimeOut\", \"DiverName\", \"SiteName\", "
        "\"CourseDesc\","
        " \"DiverLevelDesc\", \"DiverImage\", \"Captain\" FROM \"qryCalendar\" WHERE \"BoatName\" = :BoatName"
        " AND \"TimeIn\" BETWEEN :EarliestIn AND :PlanDateB AND COALESCE(\"TimeOut\", \"TimeIn\") >= "
        ":PlanDateA"
        " ORDER BY \"DiverName\"";
    day.params = {{"BoatName", ParamType::Text},
                  {"EarliestIn", ParamType::DateTime},
                  {"PlanDateA", ParamType::DateTime},
                  {"PlanDateB", ParamType::DateTime}};
    return {day};
}
