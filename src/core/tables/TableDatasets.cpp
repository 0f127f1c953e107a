// The viewer, import, check and export datasets of the table store.
#include "tables/CrosstabViews.h"
#include "TableDatasets.h"
#include "store/TableStoreSchema.h"

using namespace TableStoreSchema;

namespace {

QString Quoted(const QStringList& names) {
    QStringList out;
    for (const QString& n : names)
        out << QLatin1Char('"') + n + QLatin1Char('"');
    return out.join(QStringLiteral(", "));
}

QList<FieldDef> LetterFields(ColumnType type, bool descending = false) {
    QList<FieldDef> f;
    for (const QString& l : CrosstabLetterColumns(descending))
        f << Computed(l, type, type == ColumnType::Text ? 255 : 0);
    return f;
}

// A crosstab of the residual-nitrogen pair: "NextDepth", "A".."Z" for one set.
DatasetDef RntCrosstab(const QString& name, const QString& view) {
    const QStringList letters = CrosstabLetterColumns();
    return DatasetDef{
        name,
        QStringLiteral("SELECT \"NextDepth\", \"DiveOrg\", %1 FROM \"%2\" WHERE \"DiveOrg\" = :DiveOrg ORDER "
                       "BY \"NextDepth\"")
            .arg(Quoted(letters), view),
        {{"DiveOrg", ParamType::Int}},
        QList<FieldDef>{Computed("NextDepth", ColumnType::Real), Computed("DiveOrg", ColumnType::Int)} +
            LetterFields(ColumnType::Real),
        {},
        {}};
}

DatasetDef MatrixCrosstab(const QString& name, const QString& view) {
    const QStringList letters = CrosstabLetterColumns();
    return DatasetDef{
        name,
        QStringLiteral(
            "SELECT \"Depth\", \"DiveOrg\", \"EANx\", \"RowKind\", %1 FROM \"%2\""
            " WHERE \"EANx\" = :EANxLevel AND \"DiveOrg\" = :DiveOrg ORDER BY \"Depth\", \"RowKind\"")
            .arg(Quoted(letters), view),
        {{"EANxLevel", ParamType::Int}, {"DiveOrg", ParamType::Int}},
        QList<FieldDef>{Computed("Depth", ColumnType::Real), Computed("DiveOrg", ColumnType::Int),
                        Computed("EANx", ColumnType::Real), Computed("RowKind", ColumnType::Int)} +
            LetterFields(ColumnType::Text),
        {},
        {}};
}

DatasetDef SurfaceIntervalCrosstab(const QString& name, const QString& view) {
    const QStringList letters = CrosstabLetterColumns(true);
    return DatasetDef{
        name,
        QStringLiteral(
            "SELECT \"StPG\", \"DiveOrg\", %1 FROM \"%2\" WHERE \"DiveOrg\" = :DiveOrg ORDER BY \"StPG\"")
            .arg(Quoted(letters), view),
        {{"DiveOrg", ParamType::Int}},
        QList<FieldDef>{Computed("StPG", ColumnType::Text, 50), Computed("DiveOrg", ColumnType::Int)} +
            LetterFields(ColumnType::Text, true),
        {},
        {}};
}

// The distinct values of one column of the set's active rows of one measurement and mix,
// read by the import's consistency check.
DatasetDef CheckList(const QString& name, const TableDef& table, const QString& column) {
    return DatasetDef{
        name,
        QStringLiteral(
            "SELECT DISTINCT \"%1\" FROM \"%2\" WHERE \"ImpOrMet\" = :Measure AND \"DiveOrg\" = :DiveOrg"
            " AND \"EANx\" = :EANx AND \"Active\" = 1 ORDER BY \"%1\"")
            .arg(column, table.name),
        {{"Measure", ParamType::Text}, {"DiveOrg", ParamType::Int}, {"EANx", ParamType::Int}},
        FieldsOf(table, {column}),
        {},
        {}};
}

} // namespace

QList<DatasetDef> RDPTableDatasets() {
    QList<DatasetDef> d;

    // Viewer.
    d << DatasetDef{"qryEANxLevels",
                    "SELECT DISTINCT \"EANx\" FROM \"RDPDiveMatrix\" WHERE \"DiveOrg\" = :DiveOrg AND "
                    "\"Active\" = 1 ORDER BY \"EANx\"",
                    {{"DiveOrg", ParamType::Int}},
                    FieldsOf(RDPDiveMatrix(), {"EANx"}),
                    {},
                    {}};
    d << MatrixCrosstab("qryMetricRDP", "RDPDiveMatrix_CrosstabMetric");
    d << MatrixCrosstab("qryImpRDP", "RDPDiveMatrix_CrosstabImperial");
    d << RntCrosstab("qryMRNT", "MetricRNT_Crosstab");
    d << RntCrosstab("qryMRNTBT", "MetricRNT_Crosstab_BT");
    d << RntCrosstab("qryIRNT", "ImperialRNT_Crosstab");
    d << RntCrosstab("qryIRNTBT", "ImperialRNT_Crosstab_BT");
    d << SurfaceIntervalCrosstab("qryMSInt", "MetricSurfaceIntervalCredit_Crosstab");
    d << SurfaceIntervalCrosstab("qryISInt", "ImperialSurfaceIntervalCredit_Crosstab");

    // Import: the set list (also used to append the new set) and the three appenders.
    d << DatasetDef{"qryExportTableList",
                    "SELECT \"DiveTableOrgId\", \"DiveTableOrgDesc\", \"RepDiveHours\" FROM \"DiveTableOrg\" "
                    "ORDER BY \"DiveTableOrgDesc\"",
                    {},
                    FieldsOf(DiveTableOrg(), {"DiveTableOrgId", "DiveTableOrgDesc", "RepDiveHours"}),
                    "DiveTableOrg",
                    "DiveTableOrgId"};
    const QStringList rdpCols{"ImpOrMet",   "EANx",           "Depth", "PressureGroup", "BottomTimeMins",
                              "SafetyStop", "02PartPressure", "CNS",   "Active",        "DiveOrg"};
    d << DatasetDef{"qryNewRDP",
                    QStringLiteral("SELECT %1 FROM \"RDPDiveMatrix\"").arg(Quoted(rdpCols)),
                    {},
                    FieldsOf(RDPDiveMatrix(), rdpCols),
                    "RDPDiveMatrix",
                    {}};
    const QStringList sintCols{"ImpOrMet", "EANx",       "StPG", "StSI",   "StSI_Mins",
                               "EndSI",    "EndSI_Mins", "EdPG", "Active", "DiveOrg"};
    d << DatasetDef{"qryNewSINT", QStringLiteral("SELECT %1 FROM \"SINTCredit\"").arg(Quoted(sintCols)),
                    {},           FieldsOf(SINTCredit(), sintCols),
                    "SINTCredit", {}};
    const QStringList rntCols{"ImpOrMet", "EANx",  "NextDepth", "PGAfterSI",
                              "RNT",      "MaxBT", "Active",    "DiveOrg"};
    d << DatasetDef{"qryNewRNT",
                    QStringLiteral("SELECT %1 FROM \"ResidualNitrogen\"").arg(Quoted(rntCols)),
                    {},
                    FieldsOf(ResidualNitrogen(), rntCols),
                    "ResidualNitrogen",
                    {}};
    d << DatasetDef{
        "qryImportWarnings",
        "SELECT \"DiveTableOrgId\", \"Warnings\" FROM \"DiveTableOrg\" WHERE \"DiveTableOrgId\" = :DiveOrg",
        {{"DiveOrg", ParamType::Int}},
        FieldsOf(DiveTableOrg(), {"DiveTableOrgId", "Warnings"}),
        "DiveTableOrg",
        "DiveTableOrgId"};

    // Consistency check.
    d << CheckList("qryRDPDepths", RDPDiveMatrix(), "Depth");
    d << CheckList("qryRNTDepths", ResidualNitrogen(), "NextDepth");
    d << CheckList("qryRDPPG", RDPDiveMatrix(), "PressureGroup");
    d << CheckList("qryRNTPG", ResidualNitrogen(), "PGAfterSI");
    d << CheckList("qrySINTStPG", SINTCredit(), "StPG");
    d << CheckList("qrySINTEdPG", SINTCredit(), "EdPG");

    // Export: every row of the set, active or not. Cells without group, time or mark are
    // written as "0", 0 and "N" so that the files read back through the import.
    d << DatasetDef{"qryExportRDP",
                    "SELECT \"ImpOrMet\", \"EANx\", \"Depth\","
                    " CASE WHEN \"PressureGroup\" IS NULL OR \"PressureGroup\" = '' THEN '0' ELSE "
                    "\"PressureGroup\" END AS \"PressureGroupX\","
                    " COALESCE(\"BottomTimeMins\", 0) AS \"BottomTimeMinsX\","
                    " CASE WHEN COALESCE(\"SafetyStop\", '') = '' THEN 'N' ELSE \"SafetyStop\" END AS "
                    "\"SafetyStopX\", \"Active\""
                    " FROM \"RDPDiveMatrix\" WHERE \"DiveOrg\" = :DiveOrg",
                    {{"DiveOrg", ParamType::Int}},
                    FieldsOf(RDPDiveMatrix(), {"ImpOrMet", "EANx", "Depth"})
                        << Computed("PressureGroupX", ColumnType::Text, 255)
                        << Computed("BottomTimeMinsX", ColumnType::Real)
                        << Computed("SafetyStopX", ColumnType::Text, 255)
                        << FieldsOf(RDPDiveMatrix(), {"Active"}),
                    {},
                    {}};
    d << DatasetDef{
        "qryExportSINT",
        QStringLiteral("SELECT %1 FROM \"SINTCredit\" WHERE \"DiveOrg\" = :DiveOrg").arg(Quoted(sintCols)),
        {{"DiveOrg", ParamType::Int}},
        FieldsOf(SINTCredit(), sintCols),
        {},
        {}};
    const QStringList rntExport{"ImpOrMet", "EANx", "NextDepth", "PGAfterSI", "RNT", "MaxBT", "Active"};
    d << DatasetDef{"qryExportRNT",
                    QStringLiteral("SELECT %1 FROM \"ResidualNitrogen\" WHERE \"DiveOrg\" = :DiveOrg")
                        .arg(Quoted(rntExport)),
                    {{"DiveOrg", ParamType::Int}},
                    FieldsOf(ResidualNitrogen(), rntExport),
                    {},
                    {}};
    return d;
}
