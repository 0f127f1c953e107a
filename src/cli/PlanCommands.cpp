// add-diver, plan and log: the plan screen's operations run as a user would run them.
#include "CliCommand.h"
#include "CliSession.h"
#include "app/DateTimeText.h"
#include "base/AppPaths.h"
#include "data/DataError.h"
#include "planning/DivePlanEngine.h"
#include "planning/PlanArithmetic.h"
#include "planning/PlanRequest.h"
#include "records/DiverNames.h"
#include "records/DiverRegister.h"
#include "store/DeclaredNames.h"
#include "tables/TableSetStore.h"
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <optional>

namespace {

// Dates on the command line, and in the texts the tool prints, are written year first.
LocaleFormats CliDates() {
    return LocaleFormats::FromShortDateFormat(QStringLiteral("YYYY-MM-DD"));
}

QDateTime ParseCliTime(const QString& option, const QString& text) {
    // An unreadable text comes back as an invalid QDateTime, which is turned into a usage error
    // naming the option and the expected form.
    const QDateTime t = TryConvertDateTimeText(text, CliDates());
    if (!t.isValid())
        throw CliUsageError{
            QStringLiteral("%1 needs a date and time as \"YYYY-MM-DD HH:MM\", not '%2'").arg(option, text)};
    return t;
}

int SetIdByName(CliSession& s, const QString& name) {
    // Any id above 0 is a match; otherwise the refusal lists every set name so the user can retry
    // with one of them.
    if (const int id = TableSetStore::SetIdByName(s.rdp, name, false); id > 0)
        return id;
    throw CliUsageError{QStringLiteral("no dive-table set named '%1'; sets: %2")
                            .arg(name, TableSetStore::SetNames(s.rdp).join(QStringLiteral(", ")))};
}

int DiverIdByName(CliSession& s, const QString& option, const QString& name) {
    Dataset& q = s.main.ds(Qry::qryPlanDiverByName);
    // The shared dataset is closed, given its parameter, opened, read and closed again; every
    // lookup in this file follows this close, set, open, close order and leaves the dataset
    // closed.
    q.close();
    q.setParam(Prm::FullName, name);
    q.open();
    QStringList ids;
    // Every matching id is collected rather than stopping at the first, so that a shared name can
    // be refused with the ids to choose from.
    for (q.first(); !q.eof(); q.next())
        ids << q.asString(Fld::AutoDiverId);
    q.close();
    if (ids.isEmpty())
        throw CliUsageError{QStringLiteral("%1: no diver named '%2'").arg(option, name)};
    // Two divers may share a name; guessing one would plan for the wrong person.
    if (ids.size() > 1)
        throw CliUsageError{QStringLiteral("%1: %2 divers are named '%3' (ids %4); use %5-id N")
                                .arg(option)
                                .arg(ids.size())
                                .arg(name, ids.join(QStringLiteral(", ")), option)};
    return ids.first().toInt();
}

// A diver chosen by id: the id must be a diver's.
int DiverIdChecked(CliSession& s, const QString& option, int id) {
    // No parameter is set: every row the query returns is scanned for the id, so the check costs
    // one pass over them.
    Dataset& q = s.main.ds(Qry::qryDiverPlan);
    q.close();
    q.open();
    for (q.first(); !q.eof(); q.next())
        if (q.asInteger(Fld::AutoDiverId) == id) {
            // Closed before returning, so the found path leaves the dataset closed just as the
            // not-found path does.
            q.close();
            return id;
        }
    q.close();
    throw CliUsageError{QStringLiteral("%1: no diver with id %2").arg(option).arg(id)};
}

// The boat of a plan: one of the register's boats, named with the list when it is not.
void RequireBoat(CliSession& s, int boatId) {
    Dataset& q = s.main.ds(Qry::qryBoatList);
    q.close();
    q.open();
    // A QMap keeps the boats sorted by id, so the refusal lists them in id order, for example "1
    // Blue, 3 Red".
    QMap<int, QString> boats;
    for (q.first(); !q.eof(); q.next())
        boats.insert(q.asInteger(Fld::BoatId), q.asString(Fld::Description));
    q.close();
    if (boats.contains(boatId))
        return;
    QStringList listed;
    for (auto it = boats.cbegin(); it != boats.cend(); ++it)
        listed << QStringLiteral("%1 %2").arg(it.key()).arg(it.value());
    // An empty register says "none" rather than ending the message with an empty list.
    throw CliUsageError{
        QStringLiteral("--boat: no boat with id %1; boats: %2")
            .arg(boatId)
            .arg(listed.isEmpty() ? QStringLiteral("none") : listed.join(QStringLiteral(", ")))};
}

// An absent option gives nullopt and leaves the request's value unset; the 0 fallback is never
// used because has was checked first, and intValue refuses text that is not a whole number.
std::optional<int> OptionalInt(CliArgs& a, const QString& name) {
    if (!a.has(name))
        return std::nullopt;
    return a.intValue(name, 0);
}

// A plan value: a number out of the plan's range is refused naming the range, even one too
// large for any integer.
std::optional<int> OptionalPlanValue(CliArgs& a, const QString& name, PlanArithmetic::PlanValue which) {
    if (!a.has(name))
        return std::nullopt;
    // The raw text goes to PlanValueTextRefusal before any conversion; the toInt check after it
    // still refuses text that the range check let through but that is not a whole number.
    const QString text = a.value(name);
    const QString refusal = PlanArithmetic::PlanValueTextRefusal(which, text);
    if (!refusal.isEmpty())
        throw CliUsageError{refusal};
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    if (!ok)
        throw CliUsageError{QStringLiteral("%1 needs a whole number, not '%2'").arg(name, text)};
    return v;
}

// Null stays null, both integer widths become JSON numbers, date-times become year-first text
// without a zone, and any other type falls back to its string form.
QJsonValue JsonOf(const QVariant& v) {
    // Checked before the type switch, since a null Int would otherwise come out as 0.
    if (v.isNull())
        return QJsonValue::Null;
    switch (v.typeId()) {
    case QMetaType::Bool:
        return v.toBool();
    case QMetaType::Int:
    case QMetaType::LongLong:
        return v.toLongLong();
    case QMetaType::Double:
        return v.toDouble();
    case QMetaType::QDateTime:
        // For example, nine o'clock on the first of January of the year 2000 is written as
        // "2000-01-01T09:00:00".
        return v.toDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
    default:
        return v.toString();
    }
}

// Writes every field of the engine's current plan row under its own name, then the depth and
// bottom-time lists from the engine's state, then the warning texts stored for that plan.
QJsonObject PlanJson(DivePlanEngine& engine, TdtmMain& main) {
    Dataset& p = engine.plan();
    QJsonObject o;
    for (const FieldDef& f : p.fields())
        o.insert(f.name, JsonOf(p.value(FieldKey(f.name))));
    o.insert(QStringLiteral("Depths"), QJsonArray::fromStringList(engine.state().cmbDepths));
    o.insert(QStringLiteral("BottomTimes"), QJsonArray::fromStringList(engine.state().cmbBT));
    Dataset& w = main.ds(Qry::qryWarnings);
    w.close();
    // The warnings are looked up by the plan's own PlanId, so they belong to the row written
    // above.
    w.setParam(Prm::PlanId, p.value(Fld::PlanId));
    w.open();
    QStringList texts;
    for (w.first(); !w.eof(); w.next())
        texts << w.asString(Fld::WarningText);
    w.close();
    o.insert(QStringLiteral("Warnings"), QJsonArray::fromStringList(texts));
    return o;
}

} // namespace

static CliRegistrar addDiver(
    QStringLiteral("add-diver"),
    QStringLiteral(
        "add-diver --first F --last L [--measurement M|I] [--tables NAME] [--depart \"YYYY-MM-DD HH:MM\"] "
        "[--leader] [--staff] [--inactive]"),
    [](CliContext& c) {
        const QString first = c.args.requireValue(QStringLiteral("--first"));
        const QString last = c.args.requireValue(QStringLiteral("--last"));
        // The names are checked before any store is opened, as are the measurement and the
        // departure below.
        const QString nameRefusal = DiverNames::Refusal(first, last);
        if (!nameRefusal.isEmpty())
            throw CliUsageError{nameRefusal};
        const QString measurement = c.args.value(QStringLiteral("--measurement"));
        const QString tables = c.args.value(QStringLiteral("--tables"));
        const QString depart = c.args.value(QStringLiteral("--depart"));
        // flag removes each switch it finds, so expectNoMore sees only what no read has claimed.
        const bool leader = c.args.flag(QStringLiteral("--leader"));
        const bool staff = c.args.flag(QStringLiteral("--staff"));
        const bool inactive = c.args.flag(QStringLiteral("--inactive"));
        c.args.expectNoMore();
        // An empty measurement means the option was absent; it is passed on empty in the record.
        if (!measurement.isEmpty() && measurement != QLatin1String("M") && measurement != QLatin1String("I"))
            throw CliUsageError{QStringLiteral("--measurement is M or I, not '%1'").arg(measurement)};
        // Checked before the stores are opened: a refused value touches nothing.
        QDateTime departure;
        if (!depart.isEmpty()) {
            // ParseCliTime refuses unreadable text; DateRangeRefusal then refuses a readable time
            // it does not accept, and both messages name the option.
            departure = ParseCliTime(QStringLiteral("--depart"), depart);
            if (const QString refusal = DateRangeRefusal(departure, depart); !refusal.isEmpty())
                throw CliUsageError{QStringLiteral("--depart: ") + refusal};
        }
        CliSession s(c.paths, c.out, c.err);
        std::optional<int> setId;
        // The set can only be looked up once the stores are open, since it is read from them; an
        // unknown name is still refused before AddDiver runs.
        if (!tables.isEmpty())
            setId = SetIdByName(s, tables);
        NewDiverRecord d;
        d.firstName = first;
        d.lastName = last;
        d.measurement = measurement;
        // Left as nullopt when --tables was not given.
        d.diveTableOrgId = setId;
        if (!depart.isEmpty())
            d.flyDepart = departure;
        d.groupLeader = leader;
        d.staff = staff;
        // The diver is active unless --inactive was given.
        d.active = !inactive;
        c.out << DiverRegister::AddDiver(s.main, d) << "\n";
        return 0;
    });

static CliRegistrar planDive(
    QStringLiteral("plan"),
    QStringLiteral(
        "plan --diver NAME | --diver-id N --time-in \"YYYY-MM-DD HH:MM\" [--tables NAME] [--measure "
        "Metric|Imperial] "
        "[--depth N] [--bottom-time N] [--safety-stop N] [--descent N] [--ascent N] [--leader NAME] "
        "[--buddy NAME] [--dive-number N] [--boat N]"),
    [](CliContext& c) {
        // --diver is consumed with value, while --diver-id is first tested with has and then
        // consumed by intValue, so an absent option leaves diver empty or byId false.
        const QString diver = c.args.value(QStringLiteral("--diver"));
        const bool byId = c.args.has(QStringLiteral("--diver-id"));
        const int diverId = c.args.intValue(QStringLiteral("--diver-id"), 0);
        // The two sides are equal when both or neither are given: with --diver-id 7 alone, diver
        // is empty and byId is true, so true == false is false and the request goes on; an empty
        // --diver text counts as absent.
        if (diver.isEmpty() == !byId)
            throw CliUsageError{QStringLiteral("give either --diver NAME or --diver-id N")};
        PlanRequest r;
        r.diverName = diver;
        r.timeIn =
            ParseCliTime(QStringLiteral("--time-in"), c.args.requireValue(QStringLiteral("--time-in")));
        const QString tables = c.args.value(QStringLiteral("--tables"));
        const QString measure = c.args.value(QStringLiteral("--measure"));
        if (!measure.isEmpty() && measure != QLatin1String("Metric") && measure != QLatin1String("Imperial"))
            throw CliUsageError{QStringLiteral("--measure is Metric or Imperial, not '%1'").arg(measure)};
        // r.measure is left unset when --measure is absent.
        if (!measure.isEmpty())
            r.measure = measure;
        // Depth and bottom time are read with plain intValue and no range check here, unlike the
        // four plan values below.
        r.depth = OptionalInt(c.args, QStringLiteral("--depth"));
        r.bottomTime = OptionalInt(c.args, QStringLiteral("--bottom-time"));
        using PlanArithmetic::PlanValue;
        r.safetyStop = OptionalPlanValue(c.args, QStringLiteral("--safety-stop"), PlanValue::SafetyStop);
        r.descent = OptionalPlanValue(c.args, QStringLiteral("--descent"), PlanValue::Descent);
        r.ascent = OptionalPlanValue(c.args, QStringLiteral("--ascent"), PlanValue::Ascent);
        r.diveNumber = OptionalPlanValue(c.args, QStringLiteral("--dive-number"), PlanValue::DiveNumber);
        r.boatId = OptionalInt(c.args, QStringLiteral("--boat"));
        const QString leader = c.args.value(QStringLiteral("--leader"));
        const QString buddy = c.args.value(QStringLiteral("--buddy"));
        c.args.expectNoMore();

        CliSession s(c.paths, c.out, c.err);
        // The diver, set, leader and buddy are resolved only after the stores open, because they
        // are looked up there; each failure is still a usage error thrown before MakePlan runs.
        r.diverId = byId ? DiverIdChecked(s, QStringLiteral("--diver-id"), diverId)
                         : DiverIdByName(s, QStringLiteral("--diver"), diver);
        if (!tables.isEmpty())
            r.diveTableOrgId = SetIdByName(s, tables);
        if (!leader.isEmpty())
            r.leaderId = DiverIdByName(s, QStringLiteral("--leader"), leader);
        if (!buddy.isEmpty()) {
            r.buddyId = DiverIdByName(s, QStringLiteral("--buddy"), buddy);
            // Compared with the resolved diver id, so it also catches a buddy named when the diver
            // was given by id.
            if (*r.buddyId == r.diverId)
                throw CliUsageError{
                    QStringLiteral("--buddy: '%1' is the diver of the plan; a buddy is another diver")
                        .arg(buddy)};
        }
        // The boat is checked against the register only when --boat was given.
        if (r.boatId)
            RequireBoat(s, *r.boatId);
        // The console UI answers every question OK, so the engine goes on as if a user had
        // confirmed each one.
        DivePlanEngine engine(s.main, s.ui, CliDates());
        const PlanOutcome o = MakePlan(engine, r);
        if (!o.done) {
            c.err << "zelmarctl plan: " << o.refusal << Qt::endl;
            // A plan that was not made exits 1 when the outcome is marked failed and 2 otherwise,
            // the values of ExitFailed and ExitRefused.
            return o.failed ? 1 : 2;
        }
        // Only a made plan is printed, as indented JSON on standard output; the refusals above go
        // to standard error.
        c.out << QJsonDocument(PlanJson(engine, s.main)).toJson(QJsonDocument::Indented);
        return 0;
    });

static CliRegistrar logPlan(QStringLiteral("log"), QStringLiteral("log --plan ID"), [](CliContext& c) {
    const QString idText = c.args.requireValue(QStringLiteral("--plan"));
    bool ok = false;
    const int planId = idText.toInt(&ok);
    // Only text that toInt cannot read is refused here; an id with no plan is refused after the
    // lookup below, with exit 2.
    if (!ok)
        throw CliUsageError{QStringLiteral("--plan needs a plan id, not '%1'").arg(idText)};
    c.args.expectNoMore();
    CliSession s(c.paths, c.out, c.err);
    // Messages from the engine are held until the unit commits; each early return leaves them
    // unreleased, so a failed log prints no success message from the engine.
    HeldConsoleUi held(s.ui);
    QList<int> logged;
    {
        // The whole command is one unit that takes the write lock first: a store locked by
        // another program or workstation stops it here, with that reason (exit 3), instead of
        // a step failing half-way and being taken for a plan that is not there. Every step
        // joins this unit; a failure anywhere rolls all of it back.
        TransactionGuard unit(s.main.dbDatabase());
        Dataset& q = s.main.ds(Qry::qryPlanDiver);
        q.close();
        q.setParam(Prm::PlanId, planId);
        q.open();
        // Returning with exit 2 leaves the unit uncommitted, as every return before the commit
        // below does.
        if (q.isEmpty()) {
            c.err << "zelmarctl log: no plan " << planId << Qt::endl;
            return 2;
        }
        if (q.asBoolean(Fld::Logged)) {
            c.err << "zelmarctl log: plan " << planId << " is logged already" << Qt::endl;
            return 2;
        }
        const int diverId = q.asInteger(Fld::DiverId);
        q.close();
        DivePlanEngine engine(s.main, held, CliDates());
        // The engine is switched to the plan's own diver first, because MoveToPlan looks for the
        // plan among that diver's plans.
        engine.SwitchDiver(diverId, QString());
        if (!engine.MoveToPlan(planId)) {
            c.err << "zelmarctl log: plan " << planId << " is not among its diver's plans" << Qt::endl;
            return 2;
        }
        // LogButton returns the ids it logged; the requested plan has to be among them for the
        // command to succeed.
        logged = engine.LogButton();
        // The log button reopens the diver's plans; when none is left the screen would start a
        // new one, which the tool does not keep.
        if (engine.state().newPlanDialogShown)
            engine.NewPlanDialogCancel();
        const QStringList errors = held.errors();
        // Success needs no held error and the plan's id among those logged; otherwise the command
        // exits 1 without committing, and held errors "a" and "b" are printed as ": a; b".
        if (!errors.isEmpty() || !logged.contains(planId)) {
            c.err << "zelmarctl log: plan " << planId << " was not logged"
                  << (errors.isEmpty() ? QString() : QStringLiteral(": ") + errors.join(QStringLiteral("; ")))
                  << Qt::endl;
            return 1;
        }
        unit.commit();
    }
    // Released after the unit's scope has closed, so the held messages reach the console only once
    // the commit has been made.
    held.release();
    // Each logged plan id is printed on its own line.
    for (int id : logged)
        c.out << id << "\n";
    return 0;
});
