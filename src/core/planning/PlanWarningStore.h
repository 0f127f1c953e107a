#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <utility>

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

    // Runs steps that add and show warnings many times over (a search a minute at a time, a
    // whole pass): what they add is kept here and reaches the store at the end, with one
    // reading of the stored texts and one refill of the list, instead of a round trip to the
    // store at every step. The store ends with the same rows and the list shows the same texts
    // as without it. Steps run inside it nest; the outermost writes. A failed write still
    // fails as it would have at the step that added the text.
    template <typename F> void Gathered(F&& steps)
    {
        ++m_gathering;
        try {
            std::forward<F>(steps)();
        } catch (...) {
            if (--m_gathering == 0)
                writeGatheredWhileFailing();
            throw;
        }
        if (--m_gathering == 0)
            writeGathered();
    }

private:
    // A warning kept for the end of a gathering.
    struct KeptWarning {
        QVariant planId;
        QString text;
    };
    void showStored();
    void writeGathered();
    void writeGatheredWhileFailing();

    PlanContext& m_c;
    int m_gathering = 0;
    QList<KeptWarning> m_kept;
    // How many kept warnings came before the last refill of the list asked for; -1: none asked.
    // Only the last refill matters: the rows only grow in between, so its list and marks cover
    // those of every earlier one.
    qsizetype m_refillAfter = -1;
};
