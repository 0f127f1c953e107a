#pragma once
#include <QDate>
#include <QLocale>
#include <QString>

// The texts of the printed reports and their output, kept in one place.
namespace ReportTexts {

inline const QString OutputOptions = QStringLiteral("Output Options");
inline const QString ReportStatus = QStringLiteral("Report Status");
inline const QString GeneratingPage = QStringLiteral("Generating page %p");
inline const QString PrintingPage = QStringLiteral("Printing page %p");
inline const QString PrinterJobTitle = QStringLiteral("Rave Report");
// Every report's preview opens at this zoom, so that a whole page fits on the screen.
inline constexpr int PreviewZoomPercent = 70;
inline const QString PdfRendererName = QStringLiteral("Adobe Acrobat (PDF)");
inline const QString PdfPattern = QStringLiteral("*.pdf");
inline const QString HtmlRendererName = QStringLiteral("Web Page (HTML)");
inline const QString HtmlPattern = QStringLiteral("*.html;*.htm");
inline const QString TextRendererName = QStringLiteral("Plain Text (TXT)");
inline const QString TextPattern = QStringLiteral("*.txt");

inline const QString DiverTitle = QStringLiteral("Diver Profile");
inline const QString DiveSiteTitle = QStringLiteral("Dive Site Information");
inline const QString EquipmentTitle = QStringLiteral("Diver Equipment Details");
inline const QString DiveLogTitle = QStringLiteral("Dive Log");
inline const QString BoatPlanTitle = QStringLiteral("Boat Plan");
inline const QString EmergencyTitle = QStringLiteral("Emergency Information");

inline const QString DiverPreview = QStringLiteral("Zelmar Diver Profile");
inline const QString DiveSitePreview = QStringLiteral("Zelmar Dive Site Information");
inline const QString EquipmentPreview = QStringLiteral("Zelmar Equipment Information");
inline const QString DiveLogPreview = QStringLiteral("Diver Plan");
inline const QString BoatPlanPreview = QStringLiteral("Zelmar Boat Plan");
inline const QString EmergencyPreview = QStringLiteral("Zelmar Emergency Information");

inline const QString HintsAndWarnings = QStringLiteral("Hints and Warnings");
inline const QString DiveProfileCaption = QStringLiteral("Dive Profile");
// Captions of the free-text boxes, so that no printed value stands without its label.
inline const QString Notes = QStringLiteral("Notes");
inline const QString SiteNotes = QStringLiteral("Site Notes");
inline const QString Comments = QStringLiteral("Comments");
// The fixed word after a bottom time or a safety stop.
inline const QString Minutes = QStringLiteral("Minutes");
// The breathing mix of a plan that names none: air, as the plan screen shows it.
inline const QString AirMix = QStringLiteral("21");
// The operator's standing instructions and numbers on the emergency sheet, as on the screen.
inline const QString EmergencyInstructions = QStringLiteral("Emergency Instructions");
inline const QString EmergencyTelephones = QStringLiteral("Emergency Telephone Numbers");
inline const QString NoBoatPlanDivers = QStringLiteral("There are no divers for that boat on that date");

// Messages of the print buttons when a report fails.
inline const QString DiverPrintFailed = QStringLiteral("Unable to print the diver profile");
inline const QString EquipmentPrintFailed = QStringLiteral("Unable to print the equipment profile");
inline const QString DiveLogPrintFailed = QStringLiteral("Unable to print the dive log");
inline const QString EmergencyPrintFailed = QStringLiteral("Unable to print the emergency information");

// A status text with its page number in place of %p.
inline QString PageText(const QString& pattern, int page) {
    return QString(pattern).replace(QStringLiteral("%p"), QString::number(page));
}

// The small line under the boat plan's heading: "printed 12 December 2026".
inline QString PrintedOn(const QDate& day) {
    return QStringLiteral("printed ") + QLocale::system().toString(day, QStringLiteral("d MMMM yyyy"));
}

} // namespace ReportTexts
