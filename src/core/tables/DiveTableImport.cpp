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
#include <QRegularExpression>
#include <QSet>
#include <optional>
#include <vector>

using TableFileText::TrimField;
using TableFileText::WholeNumber;

namespace {

constexpr int Air = 21;

// How one field of a line is read. A value that breaks its rule is refused, never cut or
// changed into one that passes: the fault names the file, line and column.
enum class Rule {
    Measure,        // "I" or "M" in any case (only the first character counts)
    MeasureOrZero,  // the same, or "0"
    Depth,          // a whole number within the table's depth range for the line's measurement
    MatrixGroup,    // one letter "A" to "Z"; "0" (or nothing) means no group
    SetGroup,       // one of the letters the set's dive matrix uses
    BottomTime,     // a whole number of minutes, 0 or more; written only when above 0
    Minutes,        // a whole number of minutes, 0 or more
    RoundedMinutes, // a number of minutes, 0 or more, rounded (halves to even), stored as text
    Time,           // h:mm with mm below 60, stored as written
    Mark,           // safety-stop mark: "Y", "X", "C" or "N" in any case, or none ("0" or nothing)
    Active,         // True or False, in any case
};

struct ColumnRule {
    Rule rule;
    FieldName target;
    const char* what; // the value's name in a fault
};

// What differs between the three files.
struct FileKind {
    DatasetName dataset; // the append dataset
    std::vector<ColumnRule> columns;
    QString linesFound; // trace ending after the line count
    QString emptyFile;  // warning for a file without lines
    QString cleanStart; // log text of a clean file
    QString header;     // the first line, as the export writes it
    QString measureTrace; // trace and log texts of a measurement fault
    QString measureLog;
    QString otherTrace; // trace and log texts of any other fault
    QString otherLog;
    int commas() const { return int(columns.size()) - 1; }
};

const FileKind Kinds[3] = {
    {Qry::qryNewRDP,
     {{Rule::MeasureOrZero, Fld::ImpOrMet, "measurement"},
      {Rule::Depth, Fld::Depth, "depth"},
      {Rule::MatrixGroup, Fld::PressureGroup, "pressure group"},
      {Rule::BottomTime, Fld::BottomTimeMins, "bottom time"},
      {Rule::Mark, Fld::SafetyStop, "safety-stop mark"},
      {Rule::Active, Fld::Active, "Active"}},
     QStringLiteral(" lines found in RDP file to import"),
     QStringLiteral("Empty CSV file found for Recreation Dive Plan"),
     QStringLiteral("Recreational Dive Plan data has zero formatting errors ("),
     QStringLiteral("ImpOrMet,Depth,PressureGroup,BottomTimeMins,SafetyStop,Active"),
     QStringLiteral("Import Table -> RDP - IMPERIAL OR METRIC FORMATTING ERROR ON LINE "),
     QStringLiteral("RDP Imp/Met formatting error on line "),
     QStringLiteral("Import Table -> RDP - FORMATTING ERROR ON LINE "),
     QStringLiteral("RDP formatting error on line ")},
    {Qry::qryNewSINT,
     {{Rule::Measure, Fld::ImpOrMet, "measurement"},
      {Rule::SetGroup, Fld::StPG, "starting pressure group"},
      {Rule::Time, Fld::StSI, "start of the interval"},
      {Rule::RoundedMinutes, Fld::StSI_Mins, "start minutes"},
      {Rule::Time, Fld::EndSI, "end of the interval"},
      {Rule::RoundedMinutes, Fld::EndSI_Mins, "end minutes"},
      {Rule::SetGroup, Fld::EdPG, "pressure group after the interval"},
      {Rule::Active, Fld::Active, "Active"}},
     QStringLiteral(" lines found in Surface Interval file to import"),
     QStringLiteral("Empty CSV file found for Surface Intervals"),
     QStringLiteral("Surface Interval data has zero formatting errors ("),
     QStringLiteral("ImpOrMet,StartPG,StartSI,StartSIMins,EndSI,EndSIMins,EndPG,Active"),
     QStringLiteral("Import Table -> RDP - SURFACE INTERVAL FORMATTING ERROR ON LINE "),
     QStringLiteral("Surface Interval formatting error on line "),
     QStringLiteral("Import Table -> SINT - FORMATTING ERROR ON LINE "),
     QStringLiteral("Surface Interval formatting error on line ")},
    {Qry::qryNewRNT,
     {{Rule::Measure, Fld::ImpOrMet, "measurement"},
      {Rule::Depth, Fld::NextDepth, "depth"},
      {Rule::SetGroup, Fld::PGAfterSI, "pressure group after the surface interval"},
      {Rule::Minutes, Fld::RNT, "residual nitrogen time"},
      {Rule::Minutes, Fld::MaxBT, "maximum bottom time"},
      {Rule::Active, Fld::Active, "Active"}},
     QStringLiteral(" lines found in Residual Nitrogen file to import"),
     QStringLiteral("Empty CSV file found for Residual Nitrogen"),
     QStringLiteral("Residual Nitrogen data has zero formatting errors ("),
     QStringLiteral("ImpOrMet,NextDepth,PGAfterSI,RNT,MaxBT,Active"),
     QStringLiteral("Import Table -> RDP - RESIDUAL NITROGEN FORMATTING ERROR ON LINE "),
     QStringLiteral("RNT formatting error on line "),
     QStringLiteral("Import Table -> RNT - FORMATTING ERROR ON LINE "),
     QStringLiteral("Residual Nitrogen formatting error on line ")},
};

// Each fault is counted and logged with its own text, followed by a line that names the file,
// the line number, the column where one field is at fault, and the reason.
class LineFaults {
public:
    LineFaults(QStringList* log, int* errors, QString path)
        : m_log(log), m_errors(errors), m_path(std::move(path)) {}
    void add(const QString& traceText, const QString& logText, const QString& line, int lineNumber,
             int column, const QString& reason) {
        AddTrace(traceText);
        m_log->append(logText);
        AddTrace(QStringLiteral("Import Table -> ") + line);
        detail(lineNumber, column, reason);
    }
    // A fault without a log line of its own (a line with the wrong number of commas); column 0
    // when the whole line is at fault.
    void detail(int lineNumber, int column, const QString& reason) {
        QString where = m_path + QStringLiteral(" line ") + QString::number(lineNumber);
        if (column > 0)
            where += QStringLiteral(" column ") + QString::number(column);
        m_log->append(where + QStringLiteral(": ") + reason);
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

QString FirstChar(const QString& field) {
    return field.left(1);
}

// A field as a fault shows it: at most 20 characters, control characters as \xNN, so that a
// hostile line can neither flood the log nor drive a terminal.
QString Shown(const QString& field) {
    QString out;
    for (const QChar c : field.left(20)) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            out += QStringLiteral("\\x") +
                   QStringLiteral("%1").arg(c.unicode(), 2, 16, QLatin1Char('0')).toUpper();
        else
            out += c;
    }
    if (field.size() > 20)
        out += QStringLiteral("...");
    return out;
}

// The measurement code of a line: "I" or "M" in any case ("0" too where allowed).
bool MeasureAccepted(const QString& measure, bool allowZero) {
    const QString mu = measure.toUpper();
    return mu == QLatin1String("I") || mu == QLatin1String("M") ||
           (allowZero && measure == QLatin1String("0"));
}

bool IsGroupLetter(const QString& field) {
    return field.size() == 1 && field.at(0) >= QLatin1Char('A') && field.at(0) <= QLatin1Char('Z');
}

// h:mm (hours of one to three digits), the minutes below 60.
bool IsIntervalTime(const QString& field) {
    static const QRegularExpression time(QStringLiteral("^[0-9]{1,3}:[0-5][0-9]$"));
    return time.match(field).hasMatch();
}

// A field read by its rule: the value to store (none: the column stays empty), or why not.
struct FieldRead {
    std::optional<QVariant> value;
    QString fault;
};

class TableImporter {
public:
    TableImporter(TdtmRDP& rdp, UiServices& ui, TableImportObserver* obs, TableImportResult& r)
        : m_rdp(rdp), m_ui(ui), m_obs(obs), m_r(r) {}

    void readFile(int file, const QString& path);

private:
    FieldRead readField(const ColumnRule& c, const QString& field, const QString& measure);
    void fillRow(const FileKind& kind, const QStringList& f, int i, const QString& line, Columns& c,
                 QVector<QVariant>& row, LineFaults& faults);

    TdtmRDP& m_rdp;
    UiServices& m_ui;
    TableImportObserver* m_obs;
    TableImportResult& m_r;
    QSet<QString> m_letters;   // the pressure groups of the set's dive matrix
    bool m_matrixRead = false; // the dive matrix's file had lines to read
};

FieldRead TableImporter::readField(const ColumnRule& c, const QString& f, const QString& measure) {
    const QString what = QString::fromLatin1(c.what);
    const auto fault = [&](const QString& why) { return FieldRead{std::nullopt, why}; };
    const auto notWhole = [&] {
        return fault(QStringLiteral("%1 '%2' is not a whole number").arg(what, Shown(f)));
    };
    switch (c.rule) {
    case Rule::Measure:
    case Rule::MeasureOrZero: {
        const QString m = FirstChar(f);
        if (!MeasureAccepted(m, c.rule == Rule::MeasureOrZero))
            return fault(QStringLiteral("measurement '%1' is not I or M").arg(Shown(f)));
        return {m, {}};
    }
    case Rule::Depth: {
        const auto depth = WholeNumber(f);
        if (!depth)
            return notWhole();
        if (auto r = DepthOutOfRange(measure, *depth))
            return fault(*r);
        return {*depth, {}};
    }
    case Rule::MatrixGroup:
        if (f.isEmpty() || f == QLatin1String("0"))
            return {std::nullopt, {}};
        if (!IsGroupLetter(f))
            return fault(
                QStringLiteral("pressure group '%1' is not one letter A to Z (0 for none)").arg(Shown(f)));
        m_letters.insert(f);
        return {f, {}};
    case Rule::SetGroup:
        // Without a dive matrix (its file unreadable or empty, already a fault of its own) a
        // group is still one letter, but no letter of the set can be named.
        if (!m_matrixRead) {
            if (!IsGroupLetter(f))
                return fault(QStringLiteral("%1 '%2' is not one letter A to Z").arg(what, Shown(f)));
            return {f, {}};
        }
        if (!m_letters.contains(f)) {
            QStringList letters(m_letters.begin(), m_letters.end());
            letters.sort();
            return fault(QStringLiteral("%1 '%2' is not one of the set's pressure groups (%3)")
                             .arg(what, Shown(f),
                                  letters.isEmpty() ? QStringLiteral("the dive matrix gives none")
                                                    : letters.join(QStringLiteral(", "))));
        }
        return {f, {}};
    case Rule::BottomTime:
    case Rule::Minutes: {
        const auto minutes = WholeNumber(f);
        if (!minutes)
            return notWhole();
        if (*minutes < 0)
            return fault(c.rule == Rule::BottomTime
                             ? QStringLiteral("bottom time %1 is negative").arg(*minutes)
                             : QStringLiteral("minutes %1 are negative").arg(*minutes));
        if (c.rule == Rule::BottomTime && *minutes == 0)
            return {std::nullopt, {}};
        return {*minutes, {}};
    }
    case Rule::RoundedMinutes: {
        const auto minutes = TableFileText::RoundedMinutes(f);
        if (!minutes)
            return fault(QStringLiteral("%1 '%2' are not a number").arg(what, Shown(f)));
        if (*minutes < 0)
            return fault(QStringLiteral("minutes %1 are negative").arg(*minutes));
        return {QString::number(*minutes), {}};
    }
    case Rule::Time:
        if (!IsIntervalTime(f))
            return fault(
                QStringLiteral("%1 '%2' is not a time h:mm with minutes below 60").arg(what, Shown(f)));
        return {f, {}};
    case Rule::Mark: {
        QString mark = FirstChar(f);
        if (mark == QLatin1String("0"))
            mark.clear();
        const QString upper = mark.toUpper();
        if (!mark.isEmpty() && upper != QLatin1String("Y") && upper != QLatin1String("X") &&
            upper != QLatin1String("C") && upper != QLatin1String("N"))
            return fault(QStringLiteral("safety-stop mark '%1' is not Y, X, C or N").arg(Shown(mark)));
        return {mark.isEmpty() ? QStringLiteral("") : mark, {}};
    }
    case Rule::Active: {
        const QString upper = f.toUpper();
        if (upper != QLatin1String("TRUE") && upper != QLatin1String("FALSE"))
            return fault(QStringLiteral("Active '%1' is not True or False").arg(Shown(f)));
        return {upper == QLatin1String("TRUE"), {}};
    }
    }
    return fault(QStringLiteral("no rule for this column"));
}

void TableImporter::fillRow(const FileKind& kind, const QStringList& f, int i, const QString& line,
                            Columns& c, QVector<QVariant>& row, LineFaults& faults) {
    const QString n = QString::number(i), shown = QString::number(i + 1);
    const QString measure = FirstChar(f.at(0));
    for (int k = 0; k < int(kind.columns.size()); ++k) {
        const ColumnRule& rule = kind.columns[std::size_t(k)];
        const FieldRead read = readField(rule, f.at(k), measure);
        if (read.fault.isEmpty()) {
            if (read.value)
                row[c(rule.target)] = *read.value;
            continue;
        }
        // A bad measurement or safety-stop mark is said with its own texts and leaves that one
        // column unset; the line's other fields are still read. Any other fault ends the line.
        if (rule.rule == Rule::Measure || rule.rule == Rule::MeasureOrZero) {
            faults.add(kind.measureTrace + n, kind.measureLog + shown, line, i + 1, k + 1, read.fault);
        } else if (rule.rule == Rule::Mark) {
            QString mark = FirstChar(f.at(k));
            faults.add(QStringLiteral("Import Table -> RDP - SAFETY STOP FORMATTING ERROR ON LINE ") + n,
                       QStringLiteral("RDP Safety Stop formatting error on line ") + shown +
                           QStringLiteral(" [") + mark + QStringLiteral("]"),
                       line, i + 1, k + 1, read.fault);
        } else {
            faults.add(kind.otherTrace + n, kind.otherLog + shown, line, i + 1, k + 1, read.fault);
            throw LineRejected{};
        }
    }
    // An interval cannot end before it starts.
    if (kind.dataset == Qry::qryNewSINT) {
        const qint64 start = row[c(Fld::StSI_Mins)].toLongLong(), end = row[c(Fld::EndSI_Mins)].toLongLong();
        if (start > end) {
            faults.add(
                kind.otherTrace + n, kind.otherLog + shown, line, i + 1, 4,
                QStringLiteral("the interval starts at %1 minutes, after its end at %2").arg(start).arg(end));
            throw LineRejected{};
        }
    }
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

    if (file == 0)
        m_matrixRead = true;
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
                   lines.first().text, 1, 0,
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
                       i + 1, 0, QStringLiteral("the line is not UTF-8 text"));
        } else if (line.count(QLatin1Char(',')) != kind.commas()) {
            faults.detail(i + 1, 0,
                          QStringLiteral("%1 commas expected, %2 found")
                              .arg(kind.commas())
                              .arg(line.count(QLatin1Char(','))));
        } else {
            QStringList fields = line.split(QLatin1Char(','));
            for (QString& f : fields)
                f = TrimField(f);
            QVector<QVariant> row = appender.newRow();
            try {
                fillRow(kind, fields, i, line, columns, row, faults);
                row[eanx] = Air;
                row[diveOrg] = m_r.setId;
                try {
                    appender.append(row);
                } catch (const DataError& e) {
                    if (e.failsTheUnit())
                        throw; // the store was lost or refused the unit: no line is worth going on for
                    faults.add(kind.otherTrace + QString::number(i), kind.otherLog + QString::number(i + 1),
                               line, i + 1, 0, e.message());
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
