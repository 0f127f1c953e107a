/*
 * Writes a dive-table set to the three CSV files that the import reads back. Lines opens an export
 * query for the set, puts the header first and adds one comma-joined line per record; each file's
 * lambda picks the record's fields in header order. Text and Whole throw MissingValue on a null
 * field, which empties that file's whole list. ExportDiveTables runs the chosen files in turn,
 * skips existing paths and empty lists, writes each one through TableFileText::WriteNewFile, and
 * reports every outcome through UiServices.
 */
#include "DiveTableExport.h"
#include "TableFileText.h"
#include "TableTexts.h"
#include "app/UiServices.h"
#include "base/OutputFile.h"
#include "data/DataError.h"
#include "store/DeclaredNames.h"
#include "store/RDPDataModule.h"
#include <QDir>
#include <QFileInfo>
#include <functional>

namespace {

// A field without a value ends the file's export (an empty list of lines).
struct MissingValue {};

QString Text(const Dataset& q, FieldName field) {
    if (q.isNull(field))
        throw MissingValue{};
    return q.asString(field);
}

QString Whole(const Dataset& q, FieldName field) {
    if (q.isNull(field))
        throw MissingValue{};
    // Stored numbers are written as whole numbers rounded by qRound64, so 12.0 becomes "12" and
    // 29.5 becomes "30".
    return QString::number(qRound64(q.asFloat(field)));
}

QString TrueFalse(const Dataset& q) {
    return q.asBoolean(Fld::Active) ? QStringLiteral("True") : QStringLiteral("False");
}

QStringList Lines(TdtmRDP& rdp, DatasetName dataset, int setId, const QString& header,
                  const std::function<QStringList(const Dataset&)>& fields) {
    Dataset& q = rdp.ds(dataset);
    // The dataset comes from rdp and may still be open from earlier use, so it is closed before
    // the set id is bound and then reopened with it.
    q.close();
    q.setParam(Prm::DiveOrg, setId);
    q.open();
    QStringList lines{header};
    try {
        for (q.first(); !q.eof(); q.next())
            lines << fields(q).join(QLatin1Char(','));
    } catch (const MissingValue&) {
        // Even the header is dropped, so the caller sees an empty list and writes no file. A
        // DataError is not caught here and reaches the caller.
        lines.clear();
    }
    q.close();
    return lines;
}

} // namespace

QStringList ExportRdpLines(TdtmRDP& rdp, int setId) {
    return Lines(rdp, Qry::qryExportRDP, setId,
                 QStringLiteral("ImpOrMet,Depth,PressureGroup,BottomTimeMins,SafetyStop,Active"),
                 [](const Dataset& q) {
                     return QStringList{Text(q, Fld::ImpOrMet),       Whole(q, Fld::Depth),
                                        Text(q, Fld::PressureGroupX), Whole(q, Fld::BottomTimeMinsX),
                                        Text(q, Fld::SafetyStopX),    TrueFalse(q)};
                 });
}

QStringList ExportSintLines(TdtmRDP& rdp, int setId) {
    return Lines(
        rdp, Qry::qryExportSINT, setId,
        QStringLiteral("ImpOrMet,StartPG,StartSI,StartSIMins,EndSI,EndSIMins,EndPG,Active"),
        [](const Dataset& q) {
            QStringList f;
            // Every interval column, the minute columns included, is copied as stored text without
            // rounding.
            for (const FieldName n :
                 {Fld::ImpOrMet, Fld::StPG, Fld::StSI, Fld::StSI_Mins, Fld::EndSI, Fld::EndSI_Mins, Fld::EdPG})
                f << Text(q, n);
            return f << TrueFalse(q);
        });
}

QStringList ExportRntLines(TdtmRDP& rdp, int setId) {
    return Lines(rdp, Qry::qryExportRNT, setId,
                 QStringLiteral("ImpOrMet,NextDepth,PGAfterSI,RNT,MaxBT,Active"), [](const Dataset& q) {
                     return QStringList{Text(q, Fld::ImpOrMet),  Whole(q, Fld::NextDepth),
                                        Text(q, Fld::PGAfterSI), Whole(q, Fld::RNT),
                                        Whole(q, Fld::MaxBT),    TrueFalse(q)};
                 });
}

QStringList ExportDiveTables(TdtmRDP& rdp, UiServices& ui, int setId, const QString& folder,
                             TableExportChoice choice) {
    QStringList written;
    // A folder path of four characters or fewer writes nothing and shows no message.
    if (folder.size() <= 4)
        return written;
    const struct {
        bool chosen;
        const char* file;
        QStringList (*lines)(TdtmRDP&, int);
    } files[] = {{choice.rdp, "RDP_data.csv", ExportRdpLines},
                 {choice.sint, "SI_data.csv", ExportSintLines},
                 {choice.rnt, "RNT_data.csv", ExportRntLines}};
    // For example, "/data/out" becomes "/data/out/" plus the file name; a path already ending in a
    // separator is kept as it is.
    const QString base = folder.endsWith(QLatin1Char('/')) || folder.endsWith(QDir::separator())
                             ? folder
                             : folder + QDir::separator();
    for (const auto& f : files) {
        if (!f.chosen)
            continue;
        const QString path = base + QLatin1String(f.file);
        if (QFileInfo::exists(path)) {
            ui.warning(TableTexts::FileExists + path);
            continue;
        }
        try {
            const QStringList lines = f.lines(rdp, setId);
            // An empty list means a field had no value, and that file is skipped without a
            // message.
            if (lines.isEmpty())
                continue;
            // Each file is said as it goes: the next one is still tried.
            if (const QString why = TableFileText::WriteNewFile(path, lines); !why.isEmpty()) {
                ui.error(OutputFile::FailureText(path, why));
                continue;
            }
            ui.information(TableTexts::Created + path);
            written << path;
        } catch (const DataError& e) {
            ui.error(OutputFile::FailureText(path, e.message()));
        }
    }
    return written;
}
