/*
 * Gathers the version report's lines: the program's version from its file, the Data, Sites and
 * Upgrade versions from the store's versions query, then the paths and both masked connection
 * texts.
 */
#include "VersionReport.h"
#include "store/MainDataModule.h"
#include "base/Trace.h"
#include "Version.h"
#include "store/DeclaredNames.h"

QStringList VersionReportLines(TdtmMain& dm, const QString& programPath)
{
    AddTrace(QStringLiteral("Sanity -> Checking Versions"));
    Dataset& q = dm.ds(Qry::qryVersions);
    // Closed and opened again so the rows are read afresh rather than left from an earlier use.
    q.close();
    q.open();
    const QString app = GetFileVersionText(programPath, QStringLiteral("%d.%d.%d.%d"));
    QString data, sites, upgrade;
    for (q.first(); !q.eof(); q.next()) {
        const QString desc = q.asString(Fld::Desc);
        // A description found twice keeps the last row's version; one not found leaves its line
        // ending at the equals sign.
        if (desc == QLatin1String("Data"))
            data = q.asString(Fld::Version);
        else if (desc == QLatin1String("Sites"))
            sites = q.asString(Fld::Version);
        else if (desc == QLatin1String("Upgrade"))
            upgrade = q.asString(Fld::Version);
    }
    const QStringList lines{QStringLiteral("Application = ") + app,
                            QStringLiteral("Data = ") + data,
                            QStringLiteral("Sites = ") + sites,
                            QStringLiteral("Upgrade = ") + upgrade,
                            QStringLiteral("Path = ") + programPath,
                            QStringLiteral("BasePath = ") + dm.applicationFolder(),
                            QString(),
                            dm.maskedMainConnectionText(),
                            QString(),
                            dm.maskedTableConnectionText()};
    // Closed again, so the query is left closed for its next user.
    q.close();
    return lines;
}

QString BuildVersionReport(TdtmMain& dm, const QString& programPath)
{
    return VersionReportLines(dm, programPath).join(QStringLiteral("\n\r"));
}
