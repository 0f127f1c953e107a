#pragma once
#include "schedule/DayPlan.h"
#include <QScrollArea>

class QPrinter;

// A one-day planner: the hours of the day down the left, each item a box from its start to its
// end with its time and text, overlapping items side by side. A click (or the Up and Down keys)
// selects an item; the screen decides what a selection means. Read only.
class DayPlanner : public QScrollArea {
    Q_OBJECT
public:
    explicit DayPlanner(QWidget* parent = nullptr);

    void setDay(const QDate& day);
    // Items laid out in lanes (LayOutLanes); the view scrolls to the first of the day.
    void setItems(const QList<DayPlanItem>& items);
    void setSelectedKey(int key);

    const QDate& day() const { return m_view.day; }
    const QList<DayPlanItem>& items() const { return m_items; }
    int selectedKey() const { return m_view.selectedKey; }
    // The drawing surface inside the scroll area, and an item's box on it (tests click there).
    QWidget* canvas() const { return m_canvas; }
    QRect itemRect(int key) const;

    // The day view on one landscape page under a single header line, through the printer the
    // caller set up; the hours printed are those that hold the items.
    void print(QPrinter& printer, const QString& header, const QString& jobName) const;

signals:
    void itemSelected(int key);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    friend class DayPlannerCanvas;
    QRect canvasArea() const;
    void paintCanvas(class QPainter& p) const;
    void clicked(const QPoint& p);

    QWidget* m_canvas;
    DayPlanPaint m_view;
    QList<DayPlanItem> m_items;
};
