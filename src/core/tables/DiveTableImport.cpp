#include "DiveTableImport.h"
#include "TableConsistencyCheck.h"
#include "TableFileText.h"
#include "TableRowAppender.h"
#include "TableSetStore.h"
#include "TableTexts.h"
#include "app/UiServices.h"
#include "base/Trace.h"
#include "data/DataError.h"
#include "store/DeclaredNames.h"
#include "store/RDPDataModule.h"
#include <optional>
#include <vector>

using TableFileText::TrimField;
using TableFileText::WholeNumber;

namespace {

constexpr int Air = 21;

// What differs between the three files.
struct FileKind {
    DatasetName dataset; // the append dataset
    int commas;         // fields - 1
    QString linesFound; // trace ending after the line count
    QString emptyFile;  // warning for a file without lines
    QString cleanStart; // log text of a clean file
    QString header;     // the first line, as the export writes it
    QString otherTrace; // trace and log texts of a fault other than the measurement
    QString otherLog;
};

const FileKind Kinds[3] = {
    {Qry::qryNewRDP, 5, QStringLiteral(" lines found in RDP file to import"),
     QStringLiteral("Empty CSV file found for Recreation Dive Plan"),
     QStringLiteral("Recreational Dive Plan data has zero formatting errors ("),
     QStringLiteral("ImpOrMet,Depth,PressureGroup,BottomTimeMins,SafetyStop,Active"),
     QStringLiteral("Import Table -> RDP - FORMATTING ERROR ON LINE "),
     QStringLiteral("RDP formatting error on line ")},
    {Qry::qryNewSINT, 7, QStringLiteral(" lines found in Surface Interval file to import"),
     QStringLiteral("Empty CSV file found for Surface Intervals"),
     QStringLiteral("Surface Interval data has zero formatting errors ("),
     QStringLiteral("ImpOrMet,StartPG,StartSI,StartSIMins,EndSI,EndSIMins,EndPG,Active"),
     QStringLiteral("Import Table -> SINT - FORMATTING ERROR ON LINE "),
     QStringLiteral("Surface Interval formatting error on line ")},
    {Qry::qryNewRNT, 5, QStringLiteral(" lines found in Residual Nitrogen file to import"),
     QStringLiteral("Empty CSV file found for Residual Nitrogen"),
     QStringLiteral("Residual Nitrogen data has zero formatting errors ("),
     QStringLiteral("ImpOrMet,NextDepth,PGAfterSI,RNT,MaxBT,Active"),
     QStringLiteral("Import Table -> RNT - FORMATTING ERROR ON LINE "),
     QStringLiteral("Residual Nitrogen formatting error on line ")},
};

// Each fault is counted and logged with its own text, followed by a line that names the file,
// the line number and the reason.
class LineFaults {
public:
    LineFaults(QStringList* log, int* errors, QString path)
        : m_log(log), m_errors(errors), m_path(std::move(path)) {}
    void add(const QString& traceText, const QString& logText, const QString& line, int lineNumber,
             const QString& reason) {
        AddTrace(traceText);
        m_log->append(logText);
        AddTrace(QStringLiteral("Import Table -> ") + line);
        detail(lineNumber, reason);
    }
    // A fault without a log line of its own (a line with the wrong number of commas).
    void detail(int lineNumber, const QString& reason) {
        m_log->append(m_path + QStringLiteral(" line ") + QString::number(lineNumber) + QStringLiteral(": ") +
                      reason);
        ++*m_errors;
    }

private:
    QStringList* m_log;
    int* m_errors;
    QString m_path;
};

// The sane range of a table's depth: above 0, at most 100 m or 330 ft.
std::optional<QString> DepthOutOfRange(const QString& measure, int depth) {
    const int most = measure.toUpper() == QLatin1String("M") ? 100 : 330;
    if (depth > 0 && depth <= most)
        return std::nullopt;
    return QStringLiteral("depth %1 is out of range; allowed 1 to %2").arg(depth).arg(most);
}

// A line whose row is discarded: a number that does not convert or a refused row.
struct LineRejected {};

// Column positions of the appender, looked up once per file rather than once per field.
class Columns {
public:
    explicit Columns(const TableRowAppender& a) : m_a(a), m_cache(Fld::Count, -1) {}
    int operator()(FieldName name) {
        int& i = m_cache[std::size_t(name.id())];
        if (i < 0)
            i = m_a.index(name);
        return i;
    }

private:
    const TableRowAppender& m_a;
    std::vector<int> m_cache; // by the field's id; -1 not looked up yet
};

bool ActiveFlag(const QString& field) {
    return field.toUpper() == QLatin1String("TRUE");
}

QString FirstChar(const QString& field) {
    return field.left(1);
}

class TableImporter {
public:
    TableImporter(TdtmRDP& rdp, UiServices& ui, TableImportObserver* obs, TableImportResult& r)
        : m_rdp(rdp), m_ui(ui), m_obs(obs), m_r(r) {}

    void readFile(int file, const QString& path);

private:
    void fillRdp(const QStringList& f, int i, const QString& line, Columns& c, QVector<QVariant>& row,
                 LineFaults& faults);
    void fillSint(const QStringList& f, int i, const QString& line, Columns& c, QVector<QVariant>& row,
                  LineFaults& faults);
    void fillRnt(const QStringList& f, int i, const QString& line, Columns& c, QVector<QVariant>& row,
                 LineFaults& faults);

    TdtmRDP& m_rdp;
    UiServices& m_ui;
    TableImportObserver* m_obs;
    TableImportResult& m_r;
};

// The measurement code of a line: "I" or "M" in any case ("0" too where allowAbsent); anything
// else is a fault of that file, with its own trace and log texts.
static bool MeasureAccepted(const QString& measure, bool allowAbsent) {
    const QString mu = measure.toUpper();
    return mu == QLatin1String("I") || mu == QLatin1String("M") ||
           (allowAbsent && measure == QLatin1String("0"));
}

void TableImporter::fillRdp(const QStringList& f, int i, const QString& line, Columns& c,
                            QVector<QVariant>& row, LineFaults& faults) {
    const QString n = QString::number(i), shown = QString::number(i + 1);
    const QString measure = FirstChar(f.at(0));
    if (MeasureAccepted(measure, true))
        row[c(Fld::ImpOrMet)] = measure;
    else
        faults.add(QStringLiteral("Import Table -> RDP - IMPERIAL OR METRIC FORMATTING ERROR ON LINE ") + n,
                   QStringLiteral("RDP Imp/Met formatting error on line ") + shown, line, i + 1,
                   QStringLiteral("measurement '%1' is not I or M").arg(f.at(0)));

    const auto depth = WholeNumber(f.at(1));
    const QString group = FirstChar(f.at(2));
    const auto time = WholeNumber(f.at(3));
    std::optional<QString> reason;
    if (!depth)
        reason = QStringLiteral("depth '%1' is not a whole number").arg(f.at(1));
    else if (!time)
        reason = QStringLiteral("bottom time '%1' is not a whole number").arg(f.at(3));
    else if (auto r = DepthOutOfRange(measure, *depth))
        reason = r;
    else if (*time < 0)
        reason = QStringLiteral("bottom time %1 is negative").arg(*time);
    if (reason) {
        faults.add(QStringLiteral("Import Table -> RDP - FORMATTING ERROR ON LINE ") + n,
                   QStringLiteral("RDP formatting error on line ") + shown, line, i + 1, *reason);
        throw LineRejected{};
    }
    row[c(Fld::Depth)] = *depth;
    if (!group.isEmpty() && group != QLatin1String("0"))
        row[c(Fld::PressureGroup)] = group;
    if (*time > 0)
        row[c(Fld::BottomTimeMins)] = *time;

    QString mark = FirstChar(f.at(4));
    if (mark == QLatin1String("0"))
        mark.clear();
    const QString upper = mark.toUpper();
    if (mark.isEmpty() || upper == QLatin1String("Y") || upper == QLatin1String("X") ||
        upper == QLatin1String("C") || upper == QLatin1String("N"))
        row[c(Fld::SafetyStop)] = mark.isEmpty() ? QStringLiteral("") : mark;
    else
        faults.add(QStringLiteral("Import Table -> RDP - SAFETY STOP FORMATTING ERROR ON LINE ") + n,
                   QStringLiteral("RDP Safety Stop formatting error on line ") + shown +
                       QStringLiteral(" [") + mark + QStringLiteral("]"),
                   line, i + 1, QStringLiteral("safety-stop mark '%1' is not Y, X, C or N").arg(mark));
    row[c(Fld::Active)] = ActiveFlag(f.at(5));
}

void TableImporter::fillSint(const QStringList& f, int i, const QString& line, Columns& c,
                             QVector<QVariant>& row, LineFaults& faults) {
    const QString n = QString::number(i), shown = QString::number(i + 1);
    const QString measure = FirstChar(f.at(0));
    if (MeasureAccepted(measure, false))
        row[c(Fld::ImpOrMet)] = measure;
    else
        faults.add(QStringLiteral("Import Table -> RDP - SURFACE INTERVAL FORMATTING ERROR ON LINE ") + n,
                   QStringLiteral("Surface Interval formatting error on line ") + shown, line, i + 1,
                   QStringLiteral("measurement '%1' is not I or M").arg(f.at(0)));
    const auto start = TableFileText::RoundedMinutes(f.at(3));
    const auto end = TableFileText::RoundedMinutes(f.at(5));
    std::optional<QString> reason;
    if (!start)
        reason = QStringLiteral("start minutes '%1' are not a number").arg(f.at(3));
    else if (!end)
        reason = QStringLiteral("end minutes '%1' are not a number").arg(f.at(5));
    else if (*start < 0 || *end < 0)
        reason = QStringLiteral("minutes %1 are negative").arg(*start < 0 ? *start : *end);
    else if (*start > *end)
        reason =
            QStringLiteral("the interval starts at %1 minutes, after its end at %2").arg(*start).arg(*end);
    if (reason) {
        faults.add(QStringLiteral("Import Table -> SINT - FORMATTING ERROR ON LINE ") + n,
                   QStringLiteral("Surface Interval formatting error on line ") + shown, line, i + 1,
                   *reason);
        throw LineRejected{};
    }
    row[c(Fld::StPG)] = f.at(1);
    row[c(Fld::StSI)] = f.at(2);
    row[c(Fld::StSI_Mins)] = QString::number(*start);
    row[c(Fld::EndSI)] = f.at(4);
    row[c(Fld::EndSI_Mins)] = QString::number(*end);
    row[c(Fld::EdPG)] = f.at(6);
    row[c(Fld::Active)] = ActiveFlag(f.at(7));
}

void TableImporter::fillRnt(const QStringList& f, int i, const QString& line, Columns& c,
                            QVector<QVariant>& row, LineFaults& faults) {
    const QString n = QString::number(i), shown = QString::number(i + 1);
    const QString measure = FirstChar(f.at(0));
    if (MeasureAccepted(measure, false))
        row[c(Fld::ImpOrMet)] = measure;
    else
        faults.add(QStringLiteral("Import Table -> RDP - RESIDUAL NITROGEN FORMATTING ERROR ON LINE ") + n,
                   QStringLiteral("RNT formatting error on line ") + shown, line, i + 1,
                   QStringLiteral("measurement '%1' is not I or M").arg(f.at(0)));
    const auto depth = WholeNumber(f.at(1));
    const auto rnt = WholeNumber(f.at(3));
    const auto maxBt = WholeNumber(f.at(4));
    std::optional<QString> reason;
    if (!depth)
        reason = QStringLiteral("depth '%1' is not a whole number").arg(f.at(1));
    else if (!rnt)
        reason = QStringLiteral("residual nitrogen time '%1' is not a whole number").arg(f.at(3));
    else if (!maxBt)
        reason = QStringLiteral("maximum bottom time '%1' is not a whole number").arg(f.at(4));
    else if (auto r = DepthOutOfRange(measure, *depth))
        reason = r;
    else if (*rnt < 0 || *maxBt < 0)
        reason = QStringLiteral("minutes %1 are negative").arg(*rnt < 0 ? *rnt : *maxBt);
    if (reason) {
        faults.add(QStringLiteral("Import Table -> RNT - FORMATTING ERROR ON LINE ") + n,
                   QStringLiteral("Residual Nitrogen formatting error on line ") + shown, line, i + 1,
                   *reason);
        throw LineRejected{};
    }
    row[c(Fld::NextDepth)] = *depth;
    row[c(Fld::PGAfterSI)] = f.at(2);
    row[c(Fld::RNT)] = *rnt;
    row[c(Fld::MaxBT)] = *maxBt;
    row[c(Fld::Active)] = ActiveFlag(f.at(5));
}

// The header line of a kind, compared field by field, trimmed and ignoring letter case.
bool IsHeader(const QString& line, const QString& header) {
    const QStringList got = line.split(QLatin1Char(','));
    const QStringList want = header.split(QLatin1Char(','));
    if (got.size() != want.size())
        return false;
    for (qsizetype k = 0; k < got.size(); ++k)
        if (TrimField(got.at(k)).compare(want.at(k), Qt::CaseInsensitive) != 0)
            return false;
    return true;
}

void TableImporter::readFile(int file, const QString& path) {
    const FileKind& kind = Kinds[file];
    int& errors = m_r.errors[file];
    QList<TableFileText::Line> lines;
    QString why;
    if (!TableFileText::LoadLines(path, &lines, &why)) {
        errors = 1;
        m_r.log << QStringLiteral("cannot read %1: %2").arg(path, why);
        if (m_obs)
            m_obs->fileDone(file, errors);
        return;
    }
    const int count = int(lines.size());
    AddTrace(QStringLiteral("Import Table -> ") + QString::number(count) + kind.linesFound);
    if (m_obs)
        m_obs->fileStarted(count);
    if (count == 0) {
        errors = 1;
        m_ui.warning(kind.emptyFile);
        if (m_obs)
            m_obs->fileDone(file, errors);
        return;
    }

    TableRowAppender appender(m_rdp.dbRDP(), m_rdp.ds(kind.dataset).definition());
    const int eanx = appender.index(Fld::EANx);
    const int diveOrg = appender.index(Fld::DiveOrg);
    LineFaults faults(&m_r.log, &errors, path);
    Columns columns(appender);
    int written = 0;
    // The first line must be the header: without it the first row would be lost unnoticed. A
    // file of the header alone is read as one data line, which fails.
    if (!IsHeader(lines.first().text, kind.header))
        faults.add(kind.otherTrace + QStringLiteral("0"), kind.otherLog + QStringLiteral("1"),
                   lines.first().text, 1,
                   QStringLiteral("the first line must be the header \"%1\"").arg(kind.header));
    else if (count == 1 && m_obs)
        m_obs->lineDone(0);
    const int first = count > 1 || !IsHeader(lines.first().text, kind.header) ? 1 : 0;
    if (first == 1 && m_obs)
        m_obs->lineDone(1);
    for (int i = first; i < count; ++i) {
        const QString& line = lines.at(i).text;
        if (!lines.at(i).utf8) {
            faults.add(kind.otherTrace + QString::number(i), kind.otherLog + QString::number(i + 1), line,
                       i + 1, QStringLiteral("the line is not UTF-8 text"));
        } else if (line.count(QLatin1Char(',')) != kind.commas) {
            faults.detail(i + 1, QStringLiteral("%1 commas expected, %2 found")
                                     .arg(kind.commas)
                                     .arg(line.count(QLatin1Char(','))));
        } else {
            QStringList fields = line.split(QLatin1Char(','));
            for (QString& f : fields)
                f = TrimField(f);
            QVector<QVariant> row = appender.newRow();
            try {
                if (file == 0)
                    fillRdp(fields, i, line, columns, row, faults);
                else if (file == 1)
                    fillSint(fields, i, line, columns, row, faults);
                else
                    fillRnt(fields, i, line, columns, row, faults);
                row[eanx] = Air;
                row[diveOrg] = m_r.setId;
                try {
                    appender.append(row);
                } catch (const DataError& e) {
                    if (e.failsTheUnit())
                        throw; // the store was lost or refused the unit: no line is worth going on for
                    faults.add(kind.otherTrace + QString::number(i), kind.otherLog + QString::number(i + 1),
                               line, i + 1, e.message());
                    throw LineRejected{};
                }
                ++written;
                AddTrace(QStringLiteral("Import Table -> ") + line);
            } catch (const LineRejected&) {
                // The line is counted and logged; its row is not written.
            }
        }
        if (m_obs)
            m_obs->lineDone(i + 1);
    }
    if (m_obs)
        m_obs->fileDone(file, errors);
    if (errors == 0)
        m_r.log << kind.cleanStart + QString::number(written + 1) + QStringLiteral("/") +
                       QString::number(count) + QStringLiteral(")");
}

// The seven checks before anything is written; the first that fails is shown.
QString Refusal(TdtmRDP& rdp, const TableImportRequest& r) {
    if (r.rdpPath.size() < 9)
        return TableTexts::NoRdpFile;
    if (r.sintPath.size() < 9)
        return TableTexts::NoSintFile;
    if (r.rntPath.size() < 9)
        return TableTexts::NoRntFile;
    const auto notCsv = [](const QString& p) { return p.right(4).toLower() != QLatin1String(".csv"); };
    if (notCsv(r.rdpPath))
        return TableTexts::RdpNotCsv;
    if (notCsv(r.sintPath))
        return TableTexts::SintNotCsv;
    if (notCsv(r.rntPath))
        return TableTexts::RntNotCsv;
    if (TableSetStore::NameTaken(rdp, r.name))
        return TableTexts::NameInUse;
    return {};
}

// Appends the set's row; 0 when the store refuses it (an empty name, hours that are no number).
int CreateSet(TdtmRDP& rdp, const TableImportRequest& r, QStringList* log) {
    const auto hours = WholeNumber(r.hours.trimmed());
    if (r.name.isEmpty() || !hours || *hours <= 0 || *hours > 48) {
        log->append(TableTexts::SetNotCreated +
                    (r.name.isEmpty() ? QStringLiteral("no name given")
                     : !hours         ? QStringLiteral("the hours are not a whole number")
                              : QStringLiteral("hours %1 are out of range; allowed 1 to 48").arg(*hours)));
        return 0;
    }
    Dataset& list = rdp.ds(Qry::qryExportTableList);
    try {
        list.close();
        list.open();
        list.append();
        list.setValue(Fld::DiveTableOrgDesc, r.name);
        list.setValue(Fld::RepDiveHours, *hours);
        list.post();
        list.close();
    } catch (const DataError& e) {
        list.close();
        log->append(TableTexts::SetNotCreated + e.message());
        return 0;
    }
    return TableSetStore::SetIdByName(rdp, r.name, false);
}

void StoreLog(TdtmRDP& rdp, int setId, const QStringList& log) {
    Dataset& q = rdp.ds(Qry::qryImportWarnings);
    try {
        q.close();
        q.setParam(Prm::DiveOrg, setId);
        q.open();
        if (!q.isEmpty()) {
            q.edit();
            q.setValue(Fld::Warnings, log.join(QLatin1Char('\n')));
            q.post();
        }
        q.close();
    } catch (const DataError&) {
        q.close();
    }
}

} // namespace

TableImportResult ImportDiveTables(TdtmRDP& rdp, UiServices& ui, const TableImportRequest& request,
                                   TableImportObserver* observer) {
    TableImportResult r;
    BusyCursor busy(ui);
    if (observer)
        observer->importStarted();
    const auto finish = [&] {
        if (observer)
            observer->importFinished();
    };

    const QString refusal = Refusal(rdp, request);
    if (!refusal.isEmpty()) {
        ui.warning(refusal);
        finish();
        return r;
    }

    Connection& c = rdp.dbRDP();
    TransactionGuard unit(c);
    r.setId = CreateSet(rdp, request, &r.log);
    if (r.setId <= 0) {
        finish();
        return r;
    }
    AddTrace(QStringLiteral("Import Table -> ") + request.name + QStringLiteral(" = ") +
             QString::number(r.setId));

    TableImporter importer(rdp, ui, observer, r);
    const QString paths[3] = {request.rdpPath, request.sintPath, request.rntPath};
    for (int file = 0; file < 3; ++file)
        importer.readFile(file, paths[file]);
    AddTrace(QStringLiteral("Import Table -> RDP table - ") + QString::number(r.errors[2]) +
             QStringLiteral(" errors found"));

    if (r.errors[0] + r.errors[1] + r.errors[2] == 0) {
        CheckTableConsistency(rdp, r.setId, QStringLiteral("M"), &r.log);
        CheckTableConsistency(rdp, r.setId, QStringLiteral("I"), &r.log);
        const QString stars(72, QLatin1Char('*'));
        r.log << stars << TableTexts::AddedLine1 << TableTexts::AddedLine2 << stars;
        StoreLog(rdp, r.setId, r.log);
        unit.commit();
        r.outcome = TableImportOutcome::Kept;
    } else {
        try {
            TableSetStore::DeleteSetRows(rdp, r.setId);
            unit.commit();
        } catch (const DataError&) {
            // Rolling back the unit removes the set just as well.
        }
        r.log << TableTexts::Removed + request.name;
        r.outcome = TableImportOutcome::Removed;
    }
    finish();
    return r;
}
