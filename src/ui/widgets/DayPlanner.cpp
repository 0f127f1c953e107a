/*
 * Draws a one-day view that scrolls. DayPlanner is a scroll area, and its inner DayPlannerCanvas
 * is a fixed surface 24 hours tall that passes painting and left clicks back to the planner.
 * Drawing, hit testing and item boxes are all delegated to PaintDayPlan, DayPlanItemAt and
 * DayPlanItemRect. All three get the same DayPlanPaint state and canvas rectangle, so what is
 * drawn and what is clicked agree. A selection by click or arrow key updates that state and the
 * accessible description, then emits itemSelected. Printing reuses the painter on a copy of the
 * state with its own hours and no selection.
 */
#include "DayPlanner.h"
#include <QKeyEvent>
#include <QPainter>
#include <QPrinter>
#include <QScrollBar>

namespace {
// Pixels per hour on screen: the canvas is 24 of these, 1152 pixels, tall, and scroll positions
// are multiples of it.
constexpr int kHourHeight = 48;
} // namespace

class DayPlannerCanvas : public QWidget {
public:
    explicit DayPlannerCanvas(DayPlanner* planner) : QWidget(planner), m_planner(planner) {
        // Only a minimum height: with a resizable widget the canvas takes the viewport's width and
        // scrolls vertically.
        setMinimumHeight(24 * kHourHeight);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        // The canvas paints nothing of its own; the planner draws everything, so the screen and
        // the printout share one painting path.
        m_planner->paintCanvas(p);
    }
    void mousePressEvent(QMouseEvent* e) override {
        if (e->button() == Qt::LeftButton)
            m_planner->clicked(e->position().toPoint());
    }

private:
    DayPlanner* m_planner;
};

DayPlanner::DayPlanner(QWidget* parent) : QScrollArea(parent), m_canvas(new DayPlannerCanvas(this)) {
    setWidget(m_canvas);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFocusPolicy(Qt::StrongFocus);
    // On screen the whole day, hours 0 to 24, is always laid out.
    m_view.hours = DayPlanHours{0, 24};
}

void DayPlanner::setDay(const QDate& day) {
    m_view.day = day;
    m_canvas->update();
}

void DayPlanner::setItems(const QList<DayPlanItem>& items) {
    m_items = items;
    // Scroll so the day's first dive is near the top, or the morning when there is none.
    int firstHour = 7;
    const DayPlanHours h = HoursOfItems(items, m_view.day);
    // With no items, the hours found are ignored and the view scrolls to 7 o'clock, 336 pixels
    // down.
    if (!items.isEmpty())
        firstHour = h.first;
    // A first hour of 9, for example, scrolls to 432 pixels.
    verticalScrollBar()->setValue(firstHour * kHourHeight);
    m_canvas->update();
}

void DayPlanner::setSelectedKey(int key) {
    if (m_view.selectedKey == key)
        return;
    m_view.selectedKey = key;
    // Screen readers hear which item is selected.
    QString caption;
    // The last item with the key supplies the caption; no match leaves the description empty.
    for (const DayPlanItem& it : m_items)
        if (it.key == key)
            caption = it.caption();
    setAccessibleDescription(caption);
    m_canvas->update();
}

QRect DayPlanner::canvasArea() const {
    // The area spans the canvas's current width but always the full 24-hour height, whatever part
    // the viewport shows.
    return QRect(0, 0, m_canvas->width(), 24 * kHourHeight);
}

QRect DayPlanner::itemRect(int key) const {
    for (const DayPlanItem& it : m_items)
        if (it.key == key)
            return DayPlanItemRect(m_view, canvasArea(), it);
    return {};
}

void DayPlanner::paintCanvas(QPainter& p) const {
    PaintDayPlan(p, m_view, canvasArea(), m_items);
}

void DayPlanner::clicked(const QPoint& pos) {
    const int key = DayPlanItemAt(m_view, canvasArea(), m_items, pos);
    // Zero means no item lies under the point, so a click on empty space keeps the current
    // selection.
    if (key == 0)
        return;
    setSelectedKey(key);
    emit itemSelected(key);
}

void DayPlanner::keyPressEvent(QKeyEvent* event) {
    const int step = event->key() == Qt::Key_Down ? 1 : event->key() == Qt::Key_Up ? -1 : 0;
    if (step == 0 || m_items.isEmpty()) {
        QScrollArea::keyPressEvent(event);
        return;
    }
    int index = 0;
    // When no item has the selected key, index stays 0 and the first item is chosen. Otherwise the
    // step is clamped, so Up on the first item or Down on the last stays put.
    for (int i = 0; i < m_items.size(); ++i)
        if (m_items.at(i).key == m_view.selectedKey)
            index = std::clamp(i + step, 0, int(m_items.size()) - 1);
    const int key = m_items.at(index).key;
    setSelectedKey(key);
    // Scrolls the centre of the item's box into view with an hour's margin above and below.
    ensureVisible(0, itemRect(key).center().y(), 0, kHourHeight);
    emit itemSelected(key);
}

void DayPlanner::print(QPrinter& printer, const QString& header, const QString& jobName) const {
    printer.setDocName(jobName);
    printer.setPageOrientation(QPageLayout::Landscape);
    QPainter p(&printer);
    // Drawn in points, so the same text sizes suit every printer's resolution.
    const QRectF page = printer.pageLayout().paintRect(QPageLayout::Point);
    p.setWindow(0, 0, int(page.width()), int(page.height()));
    // The viewport is the paint rectangle in device pixels, shifted to the origin, which maps the
    // point-sized window onto the printable area.
    p.setViewport(printer.pageLayout()
                      .paintRectPixels(printer.resolution())
                      .translated(-printer.pageLayout().paintRectPixels(printer.resolution()).topLeft()));
    QFont headerFont = font();
    headerFont.setPixelSize(13);
    headerFont.setBold(true);
    p.setFont(headerFont);
    const QRect headerRect(0, 0, int(page.width()), 22);
    p.drawText(headerRect, Qt::AlignLeft | Qt::AlignVCenter, header);
    QFont itemFont = font();
    itemFont.setPixelSize(8);
    p.setFont(itemFont);
    DayPlanPaint view = m_view;
    view.selectedKey = 0; // the printout marks no item
    // The printout keeps only the hours that hold items, unlike the full day used on screen.
    view.hours = HoursOfItems(m_items, m_view.day);
    view.timeColumnWidth = 36;
    // Items are drawn below the 22-point header, after a 4-point gap, and fill the rest of the
    // page.
    PaintDayPlan(p, view, QRect(0, 26, int(page.width()), int(page.height()) - 26), m_items);
}
