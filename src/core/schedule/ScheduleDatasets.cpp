// Datasets of the main store behind the dive calendar.
#include "ScheduleDatasets.h"
#include "store/MainSchema.h"

using namespace MainSchema;

QList<DatasetDef> MainScheduleDatasets()
{
    // The calendar reads the saved view qryCalendar of the store; its columns keep the types of
    // the columns they come from.
    QList<DatasetDef> d;
    d << DatasetDef{"qryCalendar",
                    "SELECT \"BoatName\", \"PlanId\", \"TimeIn\", \"TimeOut\", \"DiverName\", \"SiteName\", \"CourseDesc\","
                    " \"DiverLevelDesc\", \"DiverImage\", \"Captain\" FROM \"qryCalendar\" WHERE \"BoatName\" = :BoatName"
                    " ORDER BY \"DiverName\"",
                    {{"BoatName", ParamType::Text}},
                    {FieldAs(Boats(), "Description", "BoatName"), FieldAs(EPlan(), "PlanId", "PlanId"),
                     FieldAs(EPlan(), "TimeIn", "TimeIn"), FieldAs(EPlan(), "TimeOut", "TimeOut"),
                     FieldAs(Divers(), "FullName", "DiverName"), FieldAs(DiveSites(), "SiteName", "SiteName"),
                     FieldAs(Courses(), "CourseDesc", "CourseDesc"), FieldAs(DiverLevel(), "DiverLevelDesc", "DiverLevelDesc"),
                     FieldAs(Divers(), "DiverImage", "DiverImage"), FieldAs(Boats(), "Captain", "Captain")},
                    {},
                    {}};
    return d;
}
