#pragma once
#include <QString>
#include <QStringList>

class TdtmRDP;
class UiServices;

// What the user gives for a new dive-table set.
struct TableImportRequest {
    QString name;  // as typed, neither trimmed nor otherwise tested
    QString hours; // the repetitive-dive window, as typed
    QString rdpPath;
    QString sintPath;
    QString rntPath;
};

// What the page shows while an import runs: its labels, counters and progress bars.
class TableImportObserver {
public:
    virtual ~TableImportObserver() = default;
    virtual void importStarted() {} // show the error labels and bars; counters "0", bars 0
    virtual void fileStarted(int lineCount) { Q_UNUSED(lineCount); } // barProgress maximum
    virtual void lineDone(int position) { Q_UNUSED(position); }      // barProgress position
    virtual void fileDone(int file, int errorCount) {
        Q_UNUSED(file);
        Q_UNUSED(errorCount);
    }                                // 0 RDP, 1 SINT, 2 RNT
    virtual void importFinished() {} // hide both bars
};

enum class TableImportOutcome {
    Refused, // a check refused the import before anything was written
    Removed, // a faulty line removed the whole set again
    Kept,    // every line was clean: the set is in the store
};

struct TableImportResult {
    TableImportOutcome outcome = TableImportOutcome::Refused;
    int setId = 0;
    int errors[3] = {0, 0, 0}; // RDP, SINT, RNT
    QStringList log;           // the import log, as stored with the set
};

// The whole import of one dive-table set, in one transaction: the set is either complete (all
// three files clean) or not in the store at all, even after a crash in the middle.
TableImportResult ImportDiveTables(TdtmRDP& rdp, UiServices& ui, const TableImportRequest& request,
                                   TableImportObserver* observer = nullptr);
