// export-log: a diver's logged dives written as a UDDF file for other dive logs.
#include "CliCommand.h"
#include "CliSession.h"
#include "base/AppPaths.h"
#include "logbook/LogExport.h"
#include <QDate>

namespace {

// Returns an invalid QDate when the option is absent, which the caller treats as no bound on that
// side.
QDate optionalDate(CliArgs& args, const QString& option) {
    if (!args.has(option))
        return {};
    const QString text = args.requireValue(option);
    const QDate d = QDate::fromString(text, Qt::ISODate);
    if (!d.isValid())
        throw CliUsageError{QStringLiteral("%1 needs YYYY-MM-DD, not '%2'").arg(option, text)};
    return d;
}

} // namespace

static CliRegistrar exportLog(
    QStringLiteral("export-log"),
    QStringLiteral(
        "export-log --diver NAME | --diver-id N [--from YYYY-MM-DD] [--to YYYY-MM-DD] --out FILE.uddf"),
    [](CliContext& c) {
        LogExportRequest req;
        const bool byName = c.args.has(QStringLiteral("--diver"));
        const bool byId = c.args.has(QStringLiteral("--diver-id"));
        // Exactly one way of naming the diver is accepted: giving both or neither makes the two
        // flags equal, and both cases are refused.
        if (byName == byId)
            throw CliUsageError{QStringLiteral("give either --diver NAME or --diver-id N")};
        if (byId) {
            const QString text = c.args.requireValue(QStringLiteral("--diver-id"));
            bool ok = false;
            req.diverId = text.toInt(&ok);
            // toInt fails on text such as "3x"; zero and negatives are refused too, so a diver id
            // here is always at least 1.
            if (!ok || req.diverId <= 0)
                throw CliUsageError{
                    QStringLiteral("--diver-id needs a whole number above 0, not '%1'").arg(text)};
        } else {
            req.diverName = c.args.requireValue(QStringLiteral("--diver"));
            if (req.diverName.trimmed().isEmpty())
                throw CliUsageError{QStringLiteral("--diver needs a name")};
        }
        req.from = optionalDate(c.args, QStringLiteral("--from"));
        req.to = optionalDate(c.args, QStringLiteral("--to"));
        // Only compared when both bounds are given; a missing bound is passed on as an invalid
        // date.
        if (req.from.isValid() && req.to.isValid() && req.from > req.to)
            throw CliUsageError{QStringLiteral("--from is after --to")};
        const QString out = c.args.requireValue(QStringLiteral("--out"));
        c.args.expectNoMore();

        // The stores are opened only after every argument has been checked, so a usage error
        // touches no store.
        CliSession s(c.paths, c.out, c.err);
        const int dives = ExportDiveLog(s.main, req, out);
        c.out << "Wrote " << dives << (dives == 1 ? " dive" : " dives") << " to " << out << "\n";
        return 0;
    });
