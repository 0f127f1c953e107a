#pragma once
#include <QString>

// The messages and log texts of the dive-table import, export, rename and delete, kept in
// one place so that screens, zelmarctl and tests share them.
namespace TableTexts {
inline const QString NoRdpFile = QStringLiteral("Please supply a file for Recreational Dive Planning");
inline const QString NoSintFile = QStringLiteral("Please supply a file for Surface Intervals");
inline const QString NoRntFile = QStringLiteral("Please supply a file for Residual Nitrogen Time");
inline const QString RdpNotCsv = QStringLiteral("RDP Filename MUST end in .CSV");
inline const QString SintNotCsv = QStringLiteral("Surface Interval Filename MUST end in .CSV");
inline const QString RntNotCsv = QStringLiteral("Residual Nitrogen Filename MUST end in .CSV");
inline const QString NameInUse = QStringLiteral("Filename is already in use - Please correct and try again");
inline const QString SetNotCreated = QStringLiteral("The dive table could not be created: ");

inline const QString AddedLine1 =
    QStringLiteral("Dive Table Data Added - whilst we check for VERY BASIC formatting errors");
inline const QString AddedLine2 = QStringLiteral("YOU are responsible for checking the data is correct");
inline const QString Removed = QStringLiteral("Removed dive table data for ");

inline const QString FileExists = QStringLiteral("File already exists ");
inline const QString Created = QStringLiteral("Created ");

inline const QString RenameMissing =
    QStringLiteral("Please select a dive table to rename and a name to rename it to");
inline const QString SampleSetName = QStringLiteral("DummyData");
inline const QString SampleNotRenamed = QStringLiteral("DummyData cannot be renamed");
inline const QString Renamed = QStringLiteral("Renamed Dive table ");
inline const QString InUse = QStringLiteral(" dives use this dive table unable to delete");
// Asked before a set is deleted; a set deleted by mistake cannot be had back.
inline QString DeleteQuestion(const QString& name) {
    return QStringLiteral("Are you sure you want to delete the dive table ") + name + QStringLiteral(" ?");
}
// A second set of the same name could no longer be told apart in the lists.
inline QString RenameNameTaken(const QString& existing) {
    return QStringLiteral("There is already a dive table named ") + existing +
           QStringLiteral(" - please choose another name");
}
} // namespace TableTexts
