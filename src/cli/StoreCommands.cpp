// create-stores and version-report.
#include "CliCommand.h"
#include "CliSession.h"
#include "base/AppPaths.h"
#include "CoreAssembly.h"
#include "app/VersionReport.h"
#include <QCoreApplication>

static CliRegistrar createStores(
    QStringLiteral("create-stores"), QStringLiteral("create-stores [--demo]"), [](CliContext& c) {
        const bool demo = c.args.flag(QStringLiteral("--demo"));
        c.args.expectNoMore();
        CreateStores(c.paths, demo);
        c.out << "Created " << c.paths.mainStorePath() << "\n";
        c.out << "Created " << c.paths.tableStorePath() << "\n";
        return 0;
    });

static CliRegistrar versionReport(
    QStringLiteral("version-report"), QStringLiteral("version-report"), [](CliContext& c) {
        c.args.expectNoMore();
        CliSession s(c.paths, c.out, c.err);
        c.out << BuildVersionReport(s.main, QCoreApplication::applicationFilePath()) << "\n";
        return 0;
    });
