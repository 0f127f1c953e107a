/*
 * Checks one stored set, for one measurement and air, by comparing the lengths of distinct-value
 * lists: the matrix's depths against the residual-nitrogen depths, and the matrix's pressure
 * groups against the surface-interval start and end groups and the RNT groups. ReadList fetches
 * each list through a check dataset bound to the measure, the set and mix 21. AsWholeNumbers
 * rounds the depths, and Compare appends a header plus the positions that differ for each pair of
 * unequal length. A null group or a store failure stops the check, and lines already appended stay
 * in the log.
 */
#include "TableConsistencyCheck.h"
#include "data/DataError.h"
#include "store/DeclaredNames.h"
#include "store/RDPDataModule.h"
#include <algorithm>

namespace {

// Reading stops after 1000 values, so a longer list is cut there and compared at that size.
constexpr int MaxValues = 1000;
// Only the air rows (EANx 21) are checked.
constexpr int Air = 21;

// Distinct values of one check dataset, in its order, at most MaxValues of them.
QVariantList ReadList(TdtmRDP& rdp, DatasetName dataset, FieldName field, const QString& measure,
                      int setId) {
    Dataset& q = rdp.ds(dataset);
    q.close();
    q.setParam(Prm::Measure, measure);
    q.setParam(Prm::DiveOrg, setId);
    q.setParam(Prm::EANx, Air);
    q.open();
    QVariantList values;
    for (q.first(); !q.eof() && values.size() < MaxValues; q.next())
        values << q.value(field);
    q.close();
    return values;
}

QString At(const QStringList& list, int i, const QString& missing) {
    return i < list.size() ? list.at(i) : missing;
}

// Lists of different length are reported with their counts one higher, then position by
// position through one position past the end of the shorter list.
void Compare(const QStringList& rdp, const QStringList& other, const QString& missing, const QString& header,
             const QString& lineStart, const QString& lineMiddle, QStringList* log) {
    // Lists of equal length log nothing, even when their values differ. Example: RDP 10,12,14
    // against RNT 10,12 logs the header with counts 4 and 3, then only position 2: "RDP Depth [14]
    // does NOT match RNT Depth [0]", the missing text standing in for the absent value.
    if (rdp.size() == other.size())
        return;
    log->append(header);
    const int last = int(std::min(rdp.size(), other.size()));
    for (int i = 0; i <= last; ++i) {
        const QString a = At(rdp, i, missing), b = At(other, i, missing);
        if (a != b)
            log->append(lineStart + a + lineMiddle + b + QStringLiteral("]"));
    }
}

// Rounds each value to a whole number, so 12.0 and 12.4 both read "12"; a value that does not
// convert reads "0".
QStringList AsWholeNumbers(const QVariantList& values) {
    QStringList out;
    for (const QVariant& v : values)
        out << QString::number(qRound64(v.toDouble()));
    return out;
}

} // namespace

void CheckTableConsistency(TdtmRDP& rdp, int setId, const QString& measure, QStringList* log) {
    // A set id of 0 or below writes nothing.
    if (setId <= 0)
        return;
    // Any measure other than "M" is named Imperial in the lines.
    const QString name =
        measure == QLatin1String("M") ? QStringLiteral("Metric") : QStringLiteral("Imperial");
    try {
        const QStringList rdpDepths = AsWholeNumbers(ReadList(rdp, Qry::qryRDPDepths, Fld::Depth, measure, setId));
        const QStringList rntDepths =
            AsWholeNumbers(ReadList(rdp, Qry::qryRNTDepths, Fld::NextDepth, measure, setId));
        Compare(rdpDepths, rntDepths, QStringLiteral("0"),
                name + QStringLiteral(" Depth values are inconsistent between RDP (") +
                    QString::number(rdpDepths.size() + 1) + QStringLiteral(") and RNT (") +
                    QString::number(rntDepths.size() + 1) + QStringLiteral(")"),
                QStringLiteral("RDP Depth ["), QStringLiteral("] does NOT match RNT Depth ["), log);

        const QVariantList lists[4] = {
            ReadList(rdp, Qry::qryRDPPG, Fld::PressureGroup, measure, setId),
            ReadList(rdp, Qry::qryRNTPG, Fld::PGAfterSI, measure, setId),
            ReadList(rdp, Qry::qrySINTStPG, Fld::StPG, measure, setId),
            ReadList(rdp, Qry::qrySINTEdPG, Fld::EdPG, measure, setId),
        };
        // A cell stored without a group makes the group comparison meaningless.
        QStringList text[4];
        // A null value in any of the four lists ends the check here, after the depth lines have
        // already been logged.
        for (int l = 0; l < 4; ++l) {
            for (const QVariant& v : lists[l]) {
                if (v.isNull())
                    return;
                text[l] << v.toString();
            }
        }
        const QStringList& matrix = text[0];
        const struct {
            const QStringList* other;
            QString pairText;
        } pairs[] = {{&text[2], QStringLiteral(") and Surface Int Start (")},
                     {&text[3], QStringLiteral(") and Surface Int End (")},
                     {&text[1], QStringLiteral(") and RNT (")}};
        // Groups are compared as stored text, with an empty missing text, so an extra position
        // logs as "[]"; the pairs log in the order start groups, end groups, then RNT.
        for (const auto& p : pairs)
            Compare(matrix, *p.other, QString(),
                    name + QStringLiteral(" PG values are inconsistent between RDP (") +
                        QString::number(matrix.size() + 1) + p.pairText +
                        QString::number(p.other->size() + 1) + QStringLiteral(")"),
                    QStringLiteral("RDP PG ["), QStringLiteral("] does NOT match RNT PG ["), log);
    } catch (const DataError&) {
        // The check only reports; a store failure ends it without a line.
    }
}
