/*
 * Holds the equipment screen's user messages and its trace lines as inline constants, so every
 * file that includes this header shares one definition of each.
 */
#pragma once
#include <QString>

// The equipment screen's own texts: messages and trace lines.
namespace EquipmentTexts {
inline const QString Area = QStringLiteral("Equipment");
inline const QString DialogArea = QStringLiteral("Save Equipment");
inline const QString DialogCaption = QStringLiteral("Save New Equipment");

// Saved is reported through the unit of work in Save, CannotShow by GetEquipment's catch, and
// CannotPrint by both failure paths of Print.
inline const QString Saved = QStringLiteral("Saved Equipment Information");
inline const QString CannotShow = QStringLiteral("Unable to show diver equipment");
inline const QString CannotPrint = QStringLiteral("Unable to print the equipment profile");
// Not a text of the original screen: a save the store refused is said, never passed over.
inline const QString SaveFailed = QStringLiteral("Unable to save the equipment information");

// Each trace line starts with the area and an arrow and then names the step, so one screen's lines
// can be picked out of the trace.
inline const QString TraceOpening = QStringLiteral("Main -> View Equipment");
inline const QString TraceLoadList = QStringLiteral("Equipment -> Load Divers List");
// This line is handed to DiverPage::Find as the trace for diver rows it skips while building a
// page.
inline const QString TraceListRowSkipped =
    QStringLiteral("Equipment -> Error building diver list. Attempting to move to next value");
inline const QString TraceLoadEquipment = QStringLiteral("Equipment -> Load Divers Equipment");
inline const QString TraceGetEquipment = QStringLiteral("Equipment -> Get Equipment");
// Ends in a space because GetEquipment appends the diver's name, a space and the id.
inline const QString TraceDiverChanged = QStringLiteral("Equipment -> Diver changed to ");
inline const QString TraceEnable = QStringLiteral("Equipment -> Enable and/or Disable options");
inline const QString TraceNew = QStringLiteral("Equipment -> New Equipment");
inline const QString TraceSave = QStringLiteral("Equipment -> Save");
inline const QString TracePrint = QStringLiteral("Equipment -> Print Equipment");
inline const QString TraceCalc = QStringLiteral("Equipment -> Calculate Divers Weight");
// Traced by CalcBallastWeight when Ballast reports that both suits are ticked.
inline const QString TraceBothSuits = QStringLiteral(
    "Equipment -> Possible attempt to calc buoyancy with BOTH wetsuit and drysuit. Supressing error");
inline const QString TraceDialogSave = QStringLiteral("Save Equipment -> Save");
} // namespace EquipmentTexts
