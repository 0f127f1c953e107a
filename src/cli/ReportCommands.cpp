// report: the printed reports written to a PDF, HTML or text file.
#include "CliCommand.h"
#include "CliSession.h"
#include "base/AppPaths.h"
#include "schedule/ReportRender.h"
#include "schedule/Reports.h"
#include <QDate>

namespace {

// No range is checked here: 0 or a negative id is passed on to the report builder as given.
int requireId(CliArgs& args, const QString& option) {
    const QString text = args.requireValue(option);
    bool ok = false;
    const int id = text.toInt(&ok);
    if (!ok)
        throw CliUsageError{QStringLiteral("%1 needs a whole number, not '%2'").arg(option, text)};
    return id;
}

QDate requireDate(CliArgs& args) {
    const QString text = args.requireValue(QStringLiteral("--date"));
    // Qt::ISODate takes year-first text; a day that does not exist in its month comes back invalid
    // and is refused.
    const QDate d = QDate::fromString(text, Qt::ISODate);
    if (!d.isValid())
        throw CliUsageError{QStringLiteral("--date needs YYYY-MM-DD, not '%1'").arg(text)};
    return d;
}

ReportFormat requireFormat(CliArgs& args) {
    const QString text = args.requireValue(QStringLiteral("--format"));
    // Lowered before comparing, so "PDF" or "Txt" are accepted, and the lowered name is the one
    // passed to ReportFormatFromName.
    const QString n = text.toLower();
    if (n != QLatin1String("pdf") && n != QLatin1String("html") && n != QLatin1String("txt"))
        throw CliUsageError{QStringLiteral("--format is pdf, html or txt, not '%1'").arg(text)};
    return ReportFormatFromName(n);
}

} // namespace

static CliRegistrar
    report(QStringLiteral("report"),
           QStringLiteral("report diver --id N | site --id N | equipment --id N | divelog --plan N | "
                          "boatplan --boat NAME --date YYYY-MM-DD | emergency --diver NAME --date YYYY-MM-DD "
                          "--format pdf|html|txt --out FILE"),
           [](CliContext& c) {
               // The first remaining word names the report; nothing at all, or an option in its
               // place, is refused.
               const QStringList rest = c.args.rest();
               if (rest.isEmpty() || rest.first().startsWith(QLatin1String("--")))
                   throw CliUsageError{QStringLiteral("which report?")};
               const QString kind = rest.first();
               // A fresh CliArgs over the words after the kind, so the shared options and the
               // kind's own options are consumed from one list, and expectNoMore checks that list
               // rather than c.args.
               CliArgs args(rest.mid(1));
               const ReportFormat format = requireFormat(args);
               const QString out = args.requireValue(QStringLiteral("--out"));

               // Read the keys before opening the stores, so that a usage mistake touches nothing.
               std::function<ReportDocument(TdtmMain&)> build;
               if (kind == QLatin1String("diver")) {
                   const int id = requireId(args, QStringLiteral("--id"));
                   build = [id](TdtmMain& dm) { return BuildDiverReport(dm, id); };
               } else if (kind == QLatin1String("site")) {
                   const int id = requireId(args, QStringLiteral("--id"));
                   build = [id](TdtmMain& dm) { return BuildDiveSiteReport(dm, id); };
               } else if (kind == QLatin1String("equipment")) {
                   const int id = requireId(args, QStringLiteral("--id"));
                   build = [id](TdtmMain& dm) { return BuildEquipmentReport(dm, id); };
               } else if (kind == QLatin1String("divelog")) {
                   const int id = requireId(args, QStringLiteral("--plan"));
                   build = [id](TdtmMain& dm) { return BuildDiveLogReport(dm, id); };
               } else if (kind == QLatin1String("boatplan")) {
                   const QString boat = args.requireValue(QStringLiteral("--boat"));
                   const QDate day = requireDate(args);
                   build = [boat, day](TdtmMain& dm) { return BuildBoatPlanReport(dm, boat, day); };
               } else if (kind == QLatin1String("emergency")) {
                   const QString diver = args.requireValue(QStringLiteral("--diver"));
                   const QDate day = requireDate(args);
                   build = [diver, day](TdtmMain& dm) { return BuildEmergencyReport(dm, diver, day); };
               } else {
                   // An unknown kind is refused only after --format and --out were read, so a bad
                   // format or a missing output file is reported first.
                   throw CliUsageError{QStringLiteral("unknown report '%1'").arg(kind)};
               }
               args.expectNoMore();

               CliSession s(c.paths, c.out, c.err);
               const ReportDocument doc = build(s.main);
               int pages = 0;
               // The callback keeps the last page number it is given, and that number is printed
               // as the page count for a PDF.
               WriteReportFile(doc, format, out, [&pages](int page) { pages = page; });
               c.out << "Wrote " << doc.title << " to " << out;
               // Only PDF output reports a page count; HTML and text files print just the title
               // and the path.
               if (format == ReportFormat::Pdf)
                   c.out << " (" << pages << (pages == 1 ? " page)" : " pages)");
               c.out << "\n";
               return 0;
           });
