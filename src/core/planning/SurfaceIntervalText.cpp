#include "SurfaceIntervalText.h"
#include "PlanArithmetic.h"
#include "data/DataFailure.h"
#include "data/Dataset.h"
#include "store/DeclaredNames.h"
#include "store/RDPDataModule.h"

namespace {

constexpr int kDefaultWindowHours = 48;

QString plain(const QVariant& v) {
    return v.isNull() || !v.isValid() ? QString() : v.toString();
}

// True when the stored hours mean a first dive; text that is no whole number is shown as it is.
bool beyondWindow(const QVariant& hours, int windowHours) {
    int h = 0;
    return PlanArithmetic::ToWholeNumber(plain(hours), &h) &&
           PlanArithmetic::StartsNewSequence(h, windowHours);
}

QString newSequence(IntervalRoom room) {
    if (room == IntervalRoom::Narrow)
        return SurfaceIntervalTexts::NoInterval;
    return SurfaceIntervalTexts::NoInterval + QStringLiteral(" (") + SurfaceIntervalTexts::NewSequence +
           QLatin1Char(')');
}

} // namespace

int RepetitiveWindowHours(TdtmRDP& rdp, const QVariant& setId) {
    int window = kDefaultWindowHours;
    try {
        // Read without moving the cursor: the plan screen's set list is bound to this dataset.
        Dataset& q = rdp.ds(Qry::qryDiveTableOrg);
        if (!q.isOpen())
            q.open();
        // The last matching row wins.
        for (int r = 0; r < q.recordCount(); ++r)
            if (q.valueAt(r, Fld::DiveTableOrgId).toInt() == setId.toInt())
                window = q.valueAt(r, Fld::RepDiveHours).toInt();
    } catch (const DataError& e) {
        // The behaviour's own fallback: a set list that cannot be read gives the default window.
        NoteIgnoredFailure(QStringLiteral("RepetitiveWindowHours"), e);
        window = kDefaultWindowHours;
    }
    return window;
}

QString SurfaceIntervalText(const QVariant& hours, const QVariant& minutes, int windowHours,
                            const QString& separator, IntervalRoom room) {
    if (plain(hours).isEmpty())
        return {};
    if (beyondWindow(hours, windowHours))
        return newSequence(room);
    return plain(hours) + separator + plain(minutes);
}

QString SurfaceIntervalPartText(const QVariant& part, const QVariant& hours, int windowHours,
                                IntervalRoom room) {
    if (beyondWindow(hours, windowHours))
        return newSequence(room);
    return plain(part);
}
