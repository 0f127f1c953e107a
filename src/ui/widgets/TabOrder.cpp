/*
 * Gathers, depth first, each non-window descendant that takes focus by Tab, with its rectangle in
 * the container's coordinates and the index of the first region holding its centre. The list is
 * sorted by region and then top, cut into rows, each row sorted by left, and the result chained
 * pairwise with QWidget::setTabOrder.
 */
#include "TabOrder.h"
#include <QWidget>
#include <algorithm>
#include <vector>

namespace {

struct Placed {
    QWidget* control;
    QRect rect; // in the container's coordinates
    int region;
};

void Collect(QWidget* container, QWidget* parent, const QList<QRect>& regions, std::vector<Placed>& out) {
    for (QObject* child : parent->children()) {
        auto* w = qobject_cast<QWidget*>(child);
        // A separate window is skipped together with all its children.
        if (!w || w->isWindow())
            continue;
        if (w->focusPolicy() & Qt::TabFocus) {
            const QRect r(w->mapTo(container, QPoint(0, 0)), w->size());
            int region = 0;
            // A control in no region gets regions.size(), which sorts after every real region.
            while (region < regions.size() && !regions.at(region).contains(r.center()))
                ++region;
            out.push_back({w, r, region});
        } else {
            Collect(container, w, regions, out);
        }
    }
}

} // namespace

void OrderTabsByPosition(QWidget* container, const QList<QRect>& regions) {
    std::vector<Placed> controls;
    Collect(container, container, regions, controls);
    // Region, then top; ties keep the order of creation.
    std::stable_sort(controls.begin(), controls.end(), [](const Placed& a, const Placed& b) {
        return a.region != b.region ? a.region < b.region : a.rect.top() < b.rect.top();
    });
    // Rows: a control whose top is within half a row of the row's first control joins it.
    for (auto row = controls.begin(); row != controls.end();) {
        // Half the height of the row's first control, capped at 12 px. With a 30-px box, tops up
        // to 12 px lower join its row.
        const int tolerance = std::min(row->rect.height(), 24) / 2;
        auto end = row + 1;
        while (end != controls.end() && end->region == row->region &&
               end->rect.top() - row->rect.top() <= tolerance)
            ++end;
        std::stable_sort(row, end,
                         [](const Placed& a, const Placed& b) { return a.rect.left() < b.rect.left(); });
        row = end;
    }
    for (size_t i = 1; i < controls.size(); ++i)
        QWidget::setTabOrder(controls[i - 1].control, controls[i].control);
}
