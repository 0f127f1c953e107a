#pragma once
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

class Dataset;
class TdtmRDP;
struct PlanContext;
class PlanWarningStore;

// The repetitive-dive calculation on the current plan: the table lists, the previous dives,
// the surface interval and starting group, the residual nitrogen, the end pressure group and
// the time out. Every figure comes from the table store's lookups.
class PlanCalculation {
public:
    PlanCalculation(PlanContext& c, PlanWarningStore& w) : m_c(c), m_w(w) {}

    void BuildEANxList(const QString& measure); // throws DataError "Unable to build EANx list"
    void BuildDepths(const QString& measure, const QString& mix);
    void BuildBottomTimes(const QString& measure, const QString& mix, const QString& depth);
    // Every bottom time the table lists for the depth, before any limit; the screen is untouched.
    QStringList ListedBottomTimes(const QString& measure, const QString& mix, const QString& depth);
    void LimitBottomTimes(int limit);
    void RebuildPlanLists();

    void CalculateLastDives();
    void CalculateSurfaceInterval();
    void CheckRepetitiveWindow();
    void GetResidualNitrogen();
    void BottomTimeChanged();
    void GetPressureGroup(const QString& measure, const QString& mix, const QString& depth,
                          const QString& time);
    int MaxTimeForDepth(int depth, const QString& letter);
    void CalculateTimeOut();
    void TimeInChanged();

private:
    // One minute of GetPressureGroup's search; it tries the next minute itself.
    void searchPressureGroup(const QString& measure, const QString& mix, const QString& depth,
                             const QString& time);
    void readBottomTimes(const QString& measure, const QString& mix, const QString& depth,
                         QStringList* times, bool traced);
    struct PreviousDive;
    PreviousDive readPrevious(const QString& dateText, const QString& depthText, const QString& code) const;
    bool findLastDive(bool logged, const QVariant& planId, const QDateTime& reference, QString* timeText,
                      QString* groupText, QString* depthText);

    PlanContext& m_c;
    PlanWarningStore& m_w;
};

// The bottom times qryBT lists for a depth of a set, before any limit; a failed read leaves
// `times` as it was. `paramsSet` runs between setting the parameters and opening.
void ReadBottomTimes(Dataset& qryBT, const QString& measure, const QString& mix, const QString& depth,
                     const QVariant& setId, QStringList* times, const std::function<void()>& paramsSet = {},
                     bool traced = false);
QStringList ListedBottomTimes(TdtmRDP& rdp, const QString& measure, const QString& mix, const QString& depth,
                              const QVariant& setId);
