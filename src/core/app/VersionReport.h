#pragma once
#include <QString>

class TdtmMain;

// ShowVersionReport's text: program version, the store versions, paths and the masked
// connection texts, lines ended as the report has always ended them ("\n\r").
QString BuildVersionReport(TdtmMain& dm, const QString& programPath);
