// The eight crosstab views turn the three data tables of the table store into the layout of a
// printed table card. They are written with CASE and MAX per letter so that the same text runs
// on SQLite and PostgreSQL; every view always offers all 26 letter columns and "DiveOrg",
// because the viewer binds every column by name.
#include "CrosstabViews.h"
#include <algorithm>
#include <iterator>

namespace {

QString q(const QString& name) {
    return QLatin1Char('"') + name + QLatin1Char('"');
}

// One letter column per group: MAX(CASE WHEN <groupColumn> = 'X' THEN <value> END) AS "X".
QString LetterColumns(FieldName groupColumn, const QString& value, bool descending = false) {
    QStringList cols;
    for (const QString& letter : CrosstabLetterColumns(descending))
        cols << QStringLiteral("MAX(CASE WHEN %1 = '%2' THEN %3 END) AS %4")
                    .arg(q(groupColumn.text()), letter, value, q(letter));
    return cols.join(QStringLiteral(", "));
}

// Two rows per depth: "RowKind" 0 holds the bottom times, 1 the safety-stop marks of those cells.
QString MatrixView(const QString& view, const QString& code) {
    const QString times =
        LetterColumns(Fld::PressureGroup, QStringLiteral("CAST(CAST(\"BottomTimeMins\" AS INTEGER) AS VARCHAR(255))"));
    const QString marks = LetterColumns(Fld::PressureGroup, QStringLiteral("\"SafetyStop\""));
    const QString from = QStringLiteral(" FROM \"RDPDiveMatrix\" WHERE \"ImpOrMet\" = '%1' AND \"Active\" = 1"
                                        " GROUP BY \"DiveOrg\", \"EANx\", \"Depth\"")
                             .arg(code);
    return QStringLiteral("CREATE VIEW %1 AS SELECT \"Depth\", \"DiveOrg\", \"EANx\", 0 AS \"RowKind\", %2%3"
                          " UNION ALL SELECT \"Depth\", \"DiveOrg\", \"EANx\", 1 AS \"RowKind\", %4%3")
        .arg(q(view), times, from, marks);
}

QString RntView(const QString& view, const QString& code, FieldName valueColumn) {
    return QStringLiteral("CREATE VIEW %1 AS SELECT \"NextDepth\", \"DiveOrg\", %2 FROM \"ResidualNitrogen\""
                          " WHERE \"ImpOrMet\" = '%3' AND \"Active\" = 1 GROUP BY \"DiveOrg\", \"NextDepth\"")
        .arg(q(view), LetterColumns(Fld::PGAfterSI, q(valueColumn.text())), code);
}

// The cell is the interval as printed, start and end joined by a dash.
QString SurfaceIntervalView(const QString& view, const QString& code) {
    const QString interval = QStringLiteral("CAST(\"StSI\" || '-' || \"EndSI\" AS VARCHAR(255))");
    return QStringLiteral("CREATE VIEW %1 AS SELECT \"StPG\", \"DiveOrg\", %2 FROM \"SINTCredit\""
                          " WHERE \"ImpOrMet\" = '%3' AND \"Active\" = 1 GROUP BY \"DiveOrg\", \"StPG\"")
        .arg(q(view), LetterColumns(Fld::EdPG, interval, true), code);
}

} // namespace

QStringList CrosstabViewStatements() {
    return {
        MatrixView(QStringLiteral("RDPDiveMatrix_CrosstabMetric"), QStringLiteral("M")),
        MatrixView(QStringLiteral("RDPDiveMatrix_CrosstabImperial"), QStringLiteral("I")),
        RntView(QStringLiteral("MetricRNT_Crosstab"), QStringLiteral("M"), Fld::RNT),
        RntView(QStringLiteral("MetricRNT_Crosstab_BT"), QStringLiteral("M"), Fld::MaxBT),
        RntView(QStringLiteral("ImperialRNT_Crosstab"), QStringLiteral("I"), Fld::RNT),
        RntView(QStringLiteral("ImperialRNT_Crosstab_BT"), QStringLiteral("I"), Fld::MaxBT),
        SurfaceIntervalView(QStringLiteral("MetricSurfaceIntervalCredit_Crosstab"), QStringLiteral("M")),
        SurfaceIntervalView(QStringLiteral("ImperialSurfaceIntervalCredit_Crosstab"), QStringLiteral("I")),
    };
}

QList<FieldName> CrosstabLetterNames(bool descending) {
    QList<FieldName> l(std::begin(CrosstabLetterFields), std::end(CrosstabLetterFields));
    if (descending)
        std::reverse(l.begin(), l.end());
    return l;
}

QStringList CrosstabLetterColumns(bool descending) {
    QStringList l;
    for (const FieldName n : CrosstabLetterNames(descending))
        l << n.text();
    return l;
}
