#pragma once
#include "DiveLogBook.h"
#include <QDate>

class TdtmMain;

// Which diver's logged dives to export: by key, else by name; the days are inclusive and an
// invalid date leaves that end open.
struct LogExportRequest {
    int diverId = 0;
    QString diverName;
    QDate from, to;
};

// The diver's logged dives read from the main store and converted to the exchange units: depths
// in metres whatever the plan's measure, temperatures in kelvin. Throws DataError when no diver
// (or more than one) matches.
LogBook::Log BuildDiveLog(TdtmMain& dm, const LogExportRequest& request);

// Writes the log as UDDF to the file; returns the number of dives written. Throws DataError.
int ExportDiveLog(TdtmMain& dm, const LogExportRequest& request, const QString& file);

// A temperature text of a plan in kelvin: Celsius for metric plans, Fahrenheit for imperial ones;
// none when the text is not a number.
std::optional<double> TemperatureKelvin(const QString& text, const QString& measure);
// A depth of a plan in metres.
double DepthMetres(double depth, const QString& measure);
