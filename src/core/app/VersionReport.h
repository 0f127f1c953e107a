#pragma once
#include <QString>

class TdtmMain;

#include <QStringList>

// The version report's lines: program version, the store versions, paths and the masked
// connection texts.
QStringList VersionReportLines(TdtmMain& dm, const QString& programPath);
// ShowVersionReport's message text: the lines ended as the report has always ended them in its
// message box ("\n\r"). A console prints VersionReportLines one per line instead.
QString BuildVersionReport(TdtmMain& dm, const QString& programPath);
