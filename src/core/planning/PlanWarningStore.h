#pragma once
#include <QString>
#include <QStringList>

struct PlanContext;
enum class PlanMark;

// The warnings of the current plan, kept per plan in the main store (qryWarnings) and listed
// on the plan screen with the concerned controls highlighted.
class PlanWarningStore {
public:
    explicit PlanWarningStore(PlanContext& c) : m_c(c) {}

    // Stores the text once for the current plan; a plan without PlanId gets none.
    void AddWarning(const QString& text);
    // Removes the current plan's rows containing the text, then refreshes the list.
    void ClearWarning(const QString& text);
    // The same for several texts at once.
    void ClearWarnings(const QStringList& texts);
    // Refills the list from the store and applies the highlights that follow from it.
    void ShowWarnings();
    // Every highlighted control back to its normal state.
    void ClearPlanHighlights();

    // Marks what a warning concerns; the checks use it when they raise a warning.
    void highlight(PlanMark mark);

private:
    PlanContext& m_c;
};
