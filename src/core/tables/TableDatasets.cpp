// The viewer, import, check and export datasets of the table store.
#include "tables/CrosstabViews.h"
#include "TableDatasets.h"
#include "store/TableStoreSchema.h"

using namespace TableStoreSchema;

namespace {

// Wraps each name in double quotes and joins them with commas, so A, B becomes "A", "B"; as quoted
// SQL identifiers the names keep their case.
QString Quoted(const QStringList& names) {
    QStringList out;
    for (const QString& n : names)
        out << QLatin1Char('"') + n + QLatin1Char('"');
    return out.join(QStringLiteral(", "));
}

QString Quoted(const QList<FieldName>& names) {
    QStringList texts;
    for (const FieldName n : names)
        texts << n.text();
    return Quoted(texts);
}

// One computed field per crosstab letter, in the same order as the letters in the SELECT list;
// text letters get length 255 and other types 0.
QList<FieldDef> LetterFields(ColumnType type, bool descending = false) {
    QList<FieldDef> f;
    for (const FieldName l : CrosstabLetterNames(descending))
        f << Computed(l, type, type == ColumnType::Text ? 255 : 0);
    return f;
}

// A crosstab of the residual-nitrogen pair: "NextDepth", "A".."Z" for one set.
DatasetDef RntCrosstab(DatasetName name, const QString& view) {
    const QList<FieldName> letters = CrosstabLetterNames();
    return DatasetDef{
        name,
        QStringLiteral("SELECT \"NextDepth\", \"DiveOrg\", %1 FROM \"%2\" WHERE \"DiveOrg\" = :DiveOrg ORDER "
                       "BY \"NextDepth\"")
            .arg(Quoted(letters), view),
        {{Prm::DiveOrg, ParamType::Int}},
        QList<FieldDef>{Computed(Fld::NextDepth, ColumnType::Real), Computed(Fld::DiveOrg, ColumnType::Int)} +
            LetterFields(ColumnType::Real),
        {},
        {}};
}

// The letters are text because the matrix holds both bottom times and the "Y"/"C"/"X" marks.
// Ordering by Depth and then RowKind keeps each depth's rows together, the sequence
// PaintMatrixGrid reads as alternating bottom-time and mark rows. The two parameters are the ones
// reopenMatrix binds.
DatasetDef MatrixCrosstab(DatasetName name, const QString& view) {
    const QList<FieldName> letters = CrosstabLetterNames();
    return DatasetDef{
        name,
        QStringLiteral(
            "SELECT \"Depth\", \"DiveOrg\", \"EANx\", \"RowKind\", %1 FROM \"%2\""
            " WHERE \"EANx\" = :EANxLevel AND \"DiveOrg\" = :DiveOrg ORDER BY \"Depth\", \"RowKind\"")
            .arg(Quoted(letters), view),
        {{Prm::EANxLevel, ParamType::Int}, {Prm::DiveOrg, ParamType::Int}},
        QList<FieldDef>{Computed(Fld::Depth, ColumnType::Real), Computed(Fld::DiveOrg, ColumnType::Int),
                        Computed(Fld::EANx, ColumnType::Real), Computed(Fld::RowKind, ColumnType::Int)} +
            LetterFields(ColumnType::Text),
        {},
        {}};
}

// The letters come in descending order, both in the SELECT and in the field list; StPG is the row
// label, stored as text of length 50.
DatasetDef SurfaceIntervalCrosstab(DatasetName name, const QString& view) {
    const QList<FieldName> letters = CrosstabLetterNames(true);
    return DatasetDef{
        name,
        QStringLiteral(
            "SELECT \"StPG\", \"DiveOrg\", %1 FROM \"%2\" WHERE \"DiveOrg\" = :DiveOrg ORDER BY \"StPG\"")
            .arg(Quoted(letters), view),
        {{Prm::DiveOrg, ParamType::Int}},
        QList<FieldDef>{Computed(Fld::StPG, ColumnType::Text, 50), Computed(Fld::DiveOrg, ColumnType::Int)} +
            LetterFields(ColumnType::Text, true),
        {},
        {}};
}

// The distinct values of one column of the set's active rows of one measurement and mix,
// read by the import's consistency check.
DatasetDef CheckList(DatasetName name, const TableDef& table, FieldName column) {
    // QString::arg fills every %1, so the one column is both the selected value and the sort key.
    // The three parameters are the ones ReadList binds.
    return DatasetDef{
        name,
        QStringLiteral(
            "SELECT DISTINCT \"%1\" FROM \"%2\" WHERE \"ImpOrMet\" = :Measure AND \"DiveOrg\" = :DiveOrg"
            " AND \"EANx\" = :EANx AND \"Active\" = 1 ORDER BY \"%1\"")
            .arg(column.text(), table.name),
        {{Prm::Measure, ParamType::Text}, {Prm::DiveOrg, ParamType::Int}, {Prm::EANx, ParamType::Int}},
        FieldsOf(table, {column}),
        {},
        {}};
}

} // namespace

// Each DatasetDef gives a name, SQL, parameters and fields, then a table name and a key field; the
// datasets that are only read leave those two empty.
QList<DatasetDef> RDPTableDatasets() {
    QList<DatasetDef> d;

    // Viewer.
    d << DatasetDef{Qry::qryEANxLevels,
                    "SELECT DISTINCT \"EANx\" FROM \"RDPDiveMatrix\" WHERE \"DiveOrg\" = :DiveOrg AND "
                    "\"Active\" = 1 ORDER BY \"EANx\"",
                    {{Prm::DiveOrg, ParamType::Int}},
                    FieldsOf(RDPDiveMatrix(), {Fld::EANx}),
                    {},
                    {}};
    // Only the view differs between metric and imperial; these query names are the ones
    // reopenMatrix asks for.
    d << MatrixCrosstab(Qry::qryMetricRDP, "RDPDiveMatrix_CrosstabMetric");
    d << MatrixCrosstab(Qry::qryImpRDP, "RDPDiveMatrix_CrosstabImperial");
    // The _BT views feed the bottom-time grids and the plain views the RNT grids, as ChangeTables
    // pairs them.
    d << RntCrosstab(Qry::qryMRNT, "MetricRNT_Crosstab");
    d << RntCrosstab(Qry::qryMRNTBT, "MetricRNT_Crosstab_BT");
    d << RntCrosstab(Qry::qryIRNT, "ImperialRNT_Crosstab");
    d << RntCrosstab(Qry::qryIRNTBT, "ImperialRNT_Crosstab_BT");
    // The surface-interval crosstabs, read by ChangeTables with StPG as the row label.
    d << SurfaceIntervalCrosstab(Qry::qryMSInt, "MetricSurfaceIntervalCredit_Crosstab");
    d << SurfaceIntervalCrosstab(Qry::qryISInt, "ImperialSurfaceIntervalCredit_Crosstab");

    // Import: the set list (also used to append the new set) and the three appenders.
    d << DatasetDef{Qry::qryExportTableList,
                    "SELECT \"DiveTableOrgId\", \"DiveTableOrgDesc\", \"RepDiveHours\" FROM \"DiveTableOrg\" "
                    "ORDER BY \"DiveTableOrgDesc\"",
                    {},
                    FieldsOf(DiveTableOrg(), {Fld::DiveTableOrgId, Fld::DiveTableOrgDesc, Fld::RepDiveHours}),
                    "DiveTableOrg",
                    Fld::DiveTableOrgId};
    // The appenders select every row of their table, with no WHERE, and name the table rows are
    // added to; DiveOrg in each list ties a new row to its set.
    const QList<FieldName> rdpCols{Fld::ImpOrMet,   Fld::EANx,           Fld::Depth, Fld::PressureGroup, Fld::BottomTimeMins,
                              Fld::SafetyStop, Fld::O2PartPressure, Fld::CNS,   Fld::Active,        Fld::DiveOrg};
    d << DatasetDef{Qry::qryNewRDP,
                    QStringLiteral("SELECT %1 FROM \"RDPDiveMatrix\"").arg(Quoted(rdpCols)),
                    {},
                    FieldsOf(RDPDiveMatrix(), rdpCols),
                    "RDPDiveMatrix",
                    {}};
    // This list also serves the surface-interval export below.
    const QList<FieldName> sintCols{Fld::ImpOrMet, Fld::EANx,       Fld::StPG, Fld::StSI,   Fld::StSI_Mins,
                               Fld::EndSI,    Fld::EndSI_Mins, Fld::EdPG, Fld::Active, Fld::DiveOrg};
    d << DatasetDef{Qry::qryNewSINT, QStringLiteral("SELECT %1 FROM \"SINTCredit\"").arg(Quoted(sintCols)),
                    {},           FieldsOf(SINTCredit(), sintCols),
                    "SINTCredit", {}};
    const QList<FieldName> rntCols{Fld::ImpOrMet, Fld::EANx,  Fld::NextDepth, Fld::PGAfterSI,
                              Fld::RNT,      Fld::MaxBT, Fld::Active,    Fld::DiveOrg};
    d << DatasetDef{Qry::qryNewRNT,
                    QStringLiteral("SELECT %1 FROM \"ResidualNitrogen\"").arg(Quoted(rntCols)),
                    {},
                    FieldsOf(ResidualNitrogen(), rntCols),
                    "ResidualNitrogen",
                    {}};
    // Selects the one set row by id and carries the table and key, so the Warnings column of that
    // row can be written.
    d << DatasetDef{Qry::qryImportWarnings,
        "SELECT \"DiveTableOrgId\", \"Warnings\" FROM \"DiveTableOrg\" WHERE \"DiveTableOrgId\" = :DiveOrg",
        {{Prm::DiveOrg, ParamType::Int}},
        FieldsOf(DiveTableOrg(), {Fld::DiveTableOrgId, Fld::Warnings}),
        "DiveTableOrg",
        Fld::DiveTableOrgId};

    // Consistency check.
    d << CheckList(Qry::qryRDPDepths, RDPDiveMatrix(), Fld::Depth);
    // Each check list matches a ReadList call in CheckTableConsistency: depths from the matrix and
    // the RNT table, and groups from the matrix, the RNT table and both surface-interval columns.
    d << CheckList(Qry::qryRNTDepths, ResidualNitrogen(), Fld::NextDepth);
    d << CheckList(Qry::qryRDPPG, RDPDiveMatrix(), Fld::PressureGroup);
    d << CheckList(Qry::qryRNTPG, ResidualNitrogen(), Fld::PGAfterSI);
    d << CheckList(Qry::qrySINTStPG, SINTCredit(), Fld::StPG);
    d << CheckList(Qry::qrySINTEdPG, SINTCredit(), Fld::EdPG);

    // Export: every row of the set, active or not. Cells without group, time or mark are
    // written as "0", 0 and "N" so that the files read back through the import.
    d << DatasetDef{Qry::qryExportRDP,
                    "SELECT \"ImpOrMet\", \"EANx\", \"Depth\","
                    " CASE WHEN \"PressureGroup\" IS NULL OR \"PressureGroup\" = '' THEN '0' ELSE "
                    "\"PressureGroup\" END AS \"PressureGroupX\","
                    " COALESCE(\"BottomTimeMins\", 0) AS \"BottomTimeMinsX\","
                    " CASE WHEN COALESCE(\"SafetyStop\", '') = '' THEN 'N' ELSE \"SafetyStop\" END AS "
                    "\"SafetyStopX\", \"Active\""
                    " FROM \"RDPDiveMatrix\" WHERE \"DiveOrg\" = :DiveOrg",
                    {{Prm::DiveOrg, ParamType::Int}},
                    FieldsOf(RDPDiveMatrix(), {Fld::ImpOrMet, Fld::EANx, Fld::Depth})
                        << Computed(Fld::PressureGroupX, ColumnType::Text, 255)
                        << Computed(Fld::BottomTimeMinsX, ColumnType::Real)
                        << Computed(Fld::SafetyStopX, ColumnType::Text, 255)
                        << FieldsOf(RDPDiveMatrix(), {Fld::Active}),
                    {},
                    {}};
    // The surface-interval export reuses the appender's column list, DiveOrg included.
    d << DatasetDef{Qry::qryExportSINT,
        QStringLiteral("SELECT %1 FROM \"SINTCredit\" WHERE \"DiveOrg\" = :DiveOrg").arg(Quoted(sintCols)),
        {{Prm::DiveOrg, ParamType::Int}},
        FieldsOf(SINTCredit(), sintCols),
        {},
        {}};
    // The RNT export names its own columns, without DiveOrg.
    const QList<FieldName> rntExport{Fld::ImpOrMet, Fld::EANx, Fld::NextDepth, Fld::PGAfterSI, Fld::RNT, Fld::MaxBT, Fld::Active};
    d << DatasetDef{Qry::qryExportRNT,
                    QStringLiteral("SELECT %1 FROM \"ResidualNitrogen\" WHERE \"DiveOrg\" = :DiveOrg")
                        .arg(Quoted(rntExport)),
                    {{Prm::DiveOrg, ParamType::Int}},
                    FieldsOf(ResidualNitrogen(), rntExport),
                    {},
                    {}};
    return d;
}
