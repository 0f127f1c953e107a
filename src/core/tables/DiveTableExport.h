#pragma once
#include <QString>
#include <QStringList>

class TdtmRDP;
class UiServices;

// Which of the three files to write.
struct TableExportChoice {
    bool rdp = true;
    bool sint = true;
    bool rnt = true;
};

// The lines of each file in the import format, header first; empty when a field has no value
// (the export of that file then writes nothing). Throws DataError when the store fails.
QStringList ExportRdpLines(TdtmRDP& rdp, int setId);
QStringList ExportSintLines(TdtmRDP& rdp, int setId);
QStringList ExportRntLines(TdtmRDP& rdp, int setId);

// Writes the chosen files of the set into the folder as RDP_data.csv, SI_data.csv and
// RNT_data.csv. An existing file is never overwritten: the user is warned and the next file is
// still tried. A file that cannot be read from the store or written (a missing folder, a full
// disk) is not left behind: the error names it and the reason, and the next file is still tried.
// Returns the paths written.
QStringList ExportDiveTables(TdtmRDP& rdp, UiServices& ui, int setId, const QString& folder,
                             TableExportChoice choice = {});
