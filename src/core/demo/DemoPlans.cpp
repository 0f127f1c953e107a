/*
 * Seeds demo dive plans through a DivePlanEngine that reports to a silent UI. Each listed dive
 * becomes a plan request dated relative to today. A refused plan aborts the seeding with a
 * DataError. An accepted plan may then get a boat, set through its own edit and post, and may be
 * logged.
 */
#include "DemoPlans.h"
#include "planning/DivePlanEngine.h"
#include "planning/PlanRequest.h"
#include "data/DataError.h"
#include "store/MainDataModule.h"
#include "data/StoreValues.h"
#include "app/UiServices.h"
#include "store/DeclaredNames.h"

namespace {

struct DemoDive {
    int diverId;
    int dayOffset;
    QTime timeIn;
    int depth;
    int bottomTime;
    int boatId; // 0: none
    bool logAfter;
};

} // namespace

void SeedDemoPlans(TdtmMain& dm)
{
    SilentUi ui;
    DivePlanEngine engine(dm, ui, LocaleFormats::FromShortDateFormat(QStringLiteral("YYYY-MM-DD")));
    const QDate today = StoreValues::Now().date();
    // John Smith: a logged repetitive pair last week and a plan for tomorrow; Maria Cosmo plans
    // in feet; Sarah Jones leads tomorrow's boat dive; Anna Lindqvist has no plans at all.
    const DemoDive dives[] = {
        {1, -7, QTime(9, 0), 18, 37, 3, false},
        {1, -7, QTime(11, 0), 18, 24, 3, true},
        {1, 1, QTime(9, 0), 18, 24, 3, false},
        {2, 1, QTime(9, 30), 60, 36, 3, false},
        {3, 1, QTime(9, 0), 18, 31, 3, false},
    };
    for (const DemoDive& d : dives) {
        PlanRequest r;
        r.diverId = d.diverId;
        r.timeIn = StoreValues::WallClock(today.addDays(d.dayOffset), d.timeIn);
        r.depth = d.depth;
        r.bottomTime = d.bottomTime;
        r.safetyStop = 3;
        r.descent = 2;
        r.ascent = 3;
        // Diver 3's own plans get no leader; every other plan names diver 3 as leader.
        if (d.diverId != 3)
            r.leaderId = 3;
        const PlanOutcome o = MakePlan(engine, r);
        if (!o.done)
            throw DataError(QStringLiteral("The demo plan could not be made: %1").arg(o.refusal));
        // The boat and logging steps each move the engine to the new plan first and are skipped
        // when that move fails.
        if (d.boatId > 0 && engine.MoveToPlan(o.planId)) {
            Dataset& plan = engine.plan();
            plan.edit();
            plan.setValue(Fld::Boat, d.boatId);
            plan.post();
        }
        if (d.logAfter && engine.MoveToPlan(o.planId))
            engine.LogButton();
    }
}
