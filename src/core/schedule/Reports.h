#pragma once
#include "ReportDocument.h"
#include <QDate>

class TdtmMain;
class Dataset;

// The six printed reports. Each Build function reopens the report's datasets with the record's
// key, as the screens' print buttons do, and builds the report from them; it throws DataError
// with a plain message when there is nothing to print. The screens and zelmarctl share them.

ReportDocument BuildDiverReport(TdtmMain& dm, int autoDiverId);
ReportDocument BuildDiveSiteReport(TdtmMain& dm, int diveSiteId);
ReportDocument BuildEquipmentReport(TdtmMain& dm, int equipmentId);
ReportDocument BuildDiveLogReport(TdtmMain& dm, int planId);
// The plans of one boat on one day (from 00:00 to 00:00 of the next day, both included).
ReportDocument BuildBoatPlanReport(TdtmMain& dm, const QString& boatDescription, const QDate& day);
// One diver's first plan of a day (the first row of qryEmergency) with its warnings.
ReportDocument BuildEmergencyReport(TdtmMain& dm, const QString& diverName, const QDate& day);

// From datasets that are already open, as the screens hold them: the emergency screen prints
// the current row of qryEmergency with the open qryWarnings; the boat plan dialog prints the
// rows of qryBoatPlan it has just opened.
ReportDocument EmergencyReportFromCurrent(TdtmMain& dm);
// The boat plan's heading names the chosen day; the print date follows in small type.
ReportDocument BoatPlanReportFromOpen(TdtmMain& dm, const QDate& day,
                                      const QDate& printedOn = QDate::currentDate());

// Reopens qryBoatPlan for one boat and day (the boat plan dialog's print step).
Dataset& OpenBoatPlan(TdtmMain& dm, const QString& boatDescription, const QDate& day);
// Reopens qryEmergency for one diver and day (the emergency screen's diver selection).
Dataset& OpenEmergency(TdtmMain& dm, const QString& diverName, const QDate& day);
