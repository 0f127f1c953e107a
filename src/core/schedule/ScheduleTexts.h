#pragma once
#include <QString>

// The captions, messages and trace lines of the calendar, the boat plan and the emergency
// screen, kept in one place.
namespace ScheduleTexts {

inline const QString CalendarCaption = QStringLiteral("Dive Calendar");
inline const QString BoatPlanCaption = QStringLiteral("Boat Plan");
inline const QString EmergencyCaption = QStringLiteral("DIVER EMERGENCY INFORMATION");
inline const QString CalendarJobName = QStringLiteral("Dive Calendar");
// When the incident notes cannot be written, the user is told rather than losing them unseen.
inline const QString IncidentNotSaved = QStringLiteral("Unable to save the incident notes: ");

// The one header line of the printed day view: the day in the short date format and the boat.
inline QString CalendarPrintHeader(const QString& shortDate, const QString& boat) {
    return QStringLiteral("ZelmarSoftware - Dive Calendar for ") + shortDate + QStringLiteral(" for - ") +
           boat;
}

namespace Trace {
inline const QString CalendarCreation = QStringLiteral("Dive Calendar -> Form Creation");
inline const QString CalendarOpening = QStringLiteral("Main -> View Dive Calendar");
inline const QString BoatChange = QStringLiteral("Dive Calendar -> Boat Change");
inline const QString CheckCalendar = QStringLiteral("Dive Calendar -> Check Calendar");
inline const QString CheckCalendarItems = QStringLiteral("Dive Calendar -> Check Calendar Items");
inline const QString CalendarDataChanged = QStringLiteral("Data -> Calendar Data Changed");
inline const QString CalendarZoom = QStringLiteral("Dive Calendar -> Zoom Diver Image");
inline const QString CalendarPrint = QStringLiteral("Dive Calendar -> Print");

inline const QString BoatPlanCreation = QStringLiteral("Select Boat Plan -> Form Creation");
inline const QString BoatPlanOpening = QStringLiteral("Main -> View Boat Plan");
inline const QString BoatPlanDay = QStringLiteral("Select Boat Plan -> Calendar Selection");
inline const QString BoatPlanPrint = QStringLiteral("Select Boat Plan -> Print Boat Plan");

inline const QString EmergencyCreation = QStringLiteral("Emergency - > Form Creation");
inline const QString EmergencyOpening = QStringLiteral("Main -> View Emergency Screen");
inline const QString EmergencyDay = QStringLiteral("Emergency -> Calendar Date Selected");
inline const QString EmergencyDiver = QStringLiteral("Emergency -> Divers Selection Made");
inline const QString EmergencyDataChanged = QStringLiteral("Data -> Emergency Data Changed");
inline const QString EmergencyPrint = QStringLiteral("Emergency -> Print Emergency Report");
} // namespace Trace

} // namespace ScheduleTexts
