// import-tables and export-tables: the dive-table import and export of the Tables page.
#include "CliCommand.h"
#include "CliSession.h"
#include "tables/DiveTableExport.h"
#include "tables/DiveTableImport.h"
#include "tables/TableSetStore.h"
#include <QDir>
#include <algorithm>

// Registers import-tables. --name is required and --hours defaults to "6". Whatever remains after
// those must be exactly the three CSV paths, in the order RDP, SI, RNT.
static CliRegistrar importTables(
    QStringLiteral("import-tables"),
    QStringLiteral("import-tables --name NAME --hours H RDP.csv SI.csv RNT.csv"), [](CliContext& c) {
        TableImportRequest r;
        r.name = c.args.requireValue(QStringLiteral("--name"));
        r.hours = c.args.value(QStringLiteral("--hours"), QStringLiteral("6"));
        const QStringList files = c.args.rest();
        // A leftover option shows up among the rest, so any entry starting with "--" is refused.
        // For example "a.csv b.csv --x" is refused, and so is a list of two or four paths.
        if (files.size() != 3 || std::any_of(files.begin(), files.end(), [](const QString& f) {
                return f.startsWith(QLatin1String("--"));
            }))
            throw CliUsageError{QStringLiteral("import-tables needs the three files RDP.csv SI.csv RNT.csv")};
        r.rdpPath = files.at(0);
        r.sintPath = files.at(1);
        r.rntPath = files.at(2);
        CliSession s(c.paths, c.out, c.err);
        // The import runs on the session's table-store module and ui. Its log is printed first,
        // then the three formatting-error counts, indexed 0 for RDP, 1 for Surface Interval and 2
        // for Residual Nitrogen.
        const TableImportResult result = ImportDiveTables(s.rdp, s.ui, r);
        for (const QString& line : result.log)
            c.out << line << "\n";
        c.out << "Formatting errors: RDP " << result.errors[0] << ", Surface Interval " << result.errors[1]
              << ", Residual Nitrogen " << result.errors[2] << "\n";
        // The exit code is 0 only for the Kept outcome. Every other outcome returns 1, even though
        // the log has been printed.
        return result.outcome == TableImportOutcome::Kept ? 0 : 1;
    });

// Registers export-tables. --set and --dir are required, and the three flags choose which tables
// are written.
static CliRegistrar
    exportTables(QStringLiteral("export-tables"),
                 QStringLiteral("export-tables --set NAME --dir DIR [--rdp] [--si] [--rnt]"),
                 [](CliContext& c) {
                     const QString name = c.args.requireValue(QStringLiteral("--set"));
                     const QString dir = c.args.requireValue(QStringLiteral("--dir"));
                     TableExportChoice choice;
                     choice.rdp = c.args.flag(QStringLiteral("--rdp"));
                     choice.sint = c.args.flag(QStringLiteral("--si"));
                     choice.rnt = c.args.flag(QStringLiteral("--rnt"));
                     c.args.expectNoMore();
                     if (!choice.rdp && !choice.sint && !choice.rnt)
                         choice = TableExportChoice{}; // none named: all three, as the page's boxes start
                     CliSession s(c.paths, c.out, c.err);
                     // An id of 0 or less means no set has that name. Nothing is exported and the
                     // exit code is 1.
                     const int id = TableSetStore::SetIdByName(s.rdp, name, true);
                     if (id <= 0) {
                         c.err << "No dive table set named " << name << "\n";
                         return 1;
                     }
                     // This count is taken after the default above is applied, so it is the number
                     // of files the export is expected to write.
                     const int wanted = int(choice.rdp) + int(choice.sint) + int(choice.rnt);
                     // The folder as an absolute path: a short relative name (or "/tmp") is a
                     // real folder here, not a half-typed text of the page.
                     QString folder = QDir::cleanPath(QDir::current().absoluteFilePath(dir));
                     // QDir::cleanPath drops a trailing slash, so one is added back. With the
                     // current folder "/w" and dir "out/", the result is "/w/out/". The root "/"
                     // already ends in a slash and is left as is.
                     if (!folder.endsWith(QLatin1Char('/')))
                         folder += QLatin1Char('/');
                     const QStringList written = ExportDiveTables(s.rdp, s.ui, id, folder, choice);
                     for (const QString& p : written)
                         c.out << p << "\n";
                     // The exit code is 0 only when every chosen table produced a file. Fewer
                     // written paths give 1, although those that were written are still listed.
                     return int(written.size()) == wanted ? 0 : 1;
                 });
