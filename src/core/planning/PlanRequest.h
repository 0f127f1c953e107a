#pragma once
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

class DivePlanEngine;

// A new plan made as a user makes it on the plan screen: the new-plan button and dialog, the
// time in, the tables and measurement when given, depth and bottom time from their lists,
// safety stop, descent, ascent, leader and buddy, and the Save button after an edited time in.
struct PlanRequest {
    int diverId = 0;
    QString diverName;
    QDateTime timeIn;
    std::optional<int> diveTableOrgId;
    std::optional<QString> measure; // "Metric" or "Imperial"
    std::optional<int> depth;
    std::optional<int> bottomTime;
    std::optional<int> safetyStop;
    std::optional<int> descent;
    std::optional<int> ascent;
    std::optional<int> leaderId;
    std::optional<int> buddyId;
    std::optional<int> diveNumber;
    std::optional<int> boatId; // the boat of the dive, as picked in the plan's boat list
};

struct PlanOutcome {
    bool done = false;
    QString refusal; // why the plan was refused, naming the allowed values, or why it failed
    bool failed = false; // the request was allowed but could not be saved
    int planId = 0;
};

// Why the request's values are refused (date year, descent, ascent, safety stop, dive number),
// or empty; the same rules the screen and the new-plan dialog apply.
QString RequestRefusal(const PlanRequest& request);

// Runs the request as one unit of work: a refused request leaves no plan behind.
PlanOutcome MakePlan(DivePlanEngine& engine, const PlanRequest& request);
