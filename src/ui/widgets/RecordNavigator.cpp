/*
 * Builds a row of tool buttons over one dataset, each with a painted icon and a hint, and wires
 * each click to a ListEditing call: the four moves, delete (or the screen's own delete action),
 * cancel, and set or go to a bookmark. The bookmark is a value kept in this widget between the two
 * bookmark clicks. When the extra buttons exist, the dataset's state and data changes refresh
 * which of cancel and the bookmark buttons are enabled.
 */
#include "RecordNavigator.h"
#include "data/Dataset.h"
#include "app/UiServices.h"
#include "setup/ListEditing.h"
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>

namespace {

// Our own small glyphs: a bar and a triangle for first/last, a triangle for previous/next, a
// cross for delete, a struck-through circle for cancel, a ribbon for the bookmark (with an
// arrow into it for going there).
QIcon NavigatorIcon(int kind) {
    QPixmap pm(20, 20);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    const QColor ink(0x1B, 0x28, 0x59);
    // Only the delete cross is red; every other glyph uses the ink colour.
    p.setBrush(kind == RecordNavigator::Delete ? QColor(0xC0, 0x20, 0x20) : ink);
    const bool left = kind == RecordNavigator::First || kind == RecordNavigator::Previous;
    QPainterPath tri;
    // kind < Delete picks the four move kinds, since the enum runs First, Previous, Next, Last
    // before Delete. First and Previous point left and Next and Last point right, and First and
    // Last also get a 2-px bar at their outer edge.
    if (kind < RecordNavigator::Delete) {
        if (left) {
            tri.moveTo(15, 4);
            tri.lineTo(6, 10);
            tri.lineTo(15, 16);
        } else {
            tri.moveTo(5, 4);
            tri.lineTo(14, 10);
            tri.lineTo(5, 16);
        }
        tri.closeSubpath();
        p.drawPath(tri);
        if (kind == RecordNavigator::First)
            p.drawRect(3, 4, 2, 12);
        if (kind == RecordNavigator::Last)
            p.drawRect(15, 4, 2, 12);
    } else if (kind == RecordNavigator::Delete) {
        // The pen was switched off for the filled shapes, so the cross gets its own 3-px pen in
        // the brush's red.
        QPen pen(p.brush().color(), 3);
        p.setPen(pen);
        p.drawLine(5, 5, 15, 15);
        p.drawLine(15, 5, 5, 15);
    } else if (kind == RecordNavigator::Cancel) {
        p.setPen(QPen(ink, 2));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QRectF(4, 4, 12, 12));
        p.drawLine(QPointF(6, 14), QPointF(14, 6));
    } else {
        QPainterPath ribbon;
        // For go-to, the ribbon shifts 3 px right so that it spans x 9 to 17, clear of the arrow
        // drawn at x 2 to 8.
        const qreal x = kind == RecordNavigator::GoToBookmark ? 9 : 6;
        ribbon.moveTo(x, 3);
        ribbon.lineTo(x + 8, 3);
        ribbon.lineTo(x + 8, 17);
        ribbon.lineTo(x + 4, 13);
        ribbon.lineTo(x, 17);
        ribbon.closeSubpath();
        p.drawPath(ribbon);
        if (kind == RecordNavigator::GoToBookmark) {
            QPainterPath arrow;
            arrow.moveTo(2, 7);
            arrow.lineTo(8, 10);
            arrow.lineTo(2, 13);
            arrow.closeSubpath();
            p.drawPath(arrow);
        }
    }
    return QIcon(pm);
}

} // namespace

RecordNavigator::RecordNavigator(Dataset& ds, UiServices& ui, const QStringList& buttonNames,
                                 const QString& deleteHint, QWidget* parent)
    : QWidget(parent), m_ds(ds) {
    // Indexed by Button. The Delete slot is null because its hint comes from the deleteHint
    // argument.
    static const char* const hints[] = {"view first record", "view previous record", "view next record",
                                        "view last record",  nullptr,                "cancel edit",
                                        "set bookmark",      "go to bookmark"};
    static const ListEditing::Move moves[] = {ListEditing::Move::First, ListEditing::Move::Prior,
                                              ListEditing::Move::Next, ListEditing::Move::Last};
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    // Eight buttons when more than five names are given, else five. With six names there are still
    // eight buttons, and value(i) gives the two unnamed ones an empty object name.
    const int count = buttonNames.size() > Delete + 1 ? GoToBookmark + 1 : Delete + 1;
    for (int i = 0; i < count; ++i) {
        auto* b = new QToolButton(this);
        b->setObjectName(buttonNames.value(i));
        b->setIcon(NavigatorIcon(i));
        b->setIconSize(QSize(20, 20));
        b->setAutoRaise(false);
        b->setToolTip(i == Delete ? deleteHint : QString::fromLatin1(hints[i]));
        // An icon button is named by its hint; a delete button without one by what it does.
        b->setAccessibleName(b->toolTip().isEmpty() ? QStringLiteral("delete record") : b->toolTip());
        layout->addWidget(b);
        m_buttons << b;
        switch (i) {
        case Delete:
            // m_deleteAction is read at click time, so a setDeleteAction call made after
            // construction still replaces the plain delete.
            connect(b, &QToolButton::clicked, this, [this, &ds, &ui] {
                if (m_deleteAction)
                    m_deleteAction();
                else
                    ListEditing::DeleteRecord(ds, ui);
            });
            break;
        case Cancel:
            connect(b, &QToolButton::clicked, this, [&ds] { ListEditing::CancelEdit(ds); });
            break;
        case SetBookmark:
            // The mark is kept in this widget, and the refresh enables go-to now that there is
            // one.
            connect(b, &QToolButton::clicked, this, [this] {
                m_bookmark = ListEditing::Bookmark(m_ds);
                updateButtons();
            });
            break;
        case GoToBookmark:
            connect(b, &QToolButton::clicked, this, [this, &ui] {
                // ui.processEvents is called only when GoToBookmark returns true.
                if (ListEditing::GoToBookmark(m_ds, m_bookmark))
                    ui.processEvents();
            });
            break;
        default: {
            // Only reached for i 0 to 3, since 4 to 7 have their own cases, which matches the four
            // entries of moves.
            const ListEditing::Move move = moves[i];
            connect(b, &QToolButton::clicked, this, [&ds, &ui, move] { ListEditing::MoveRecord(ds, move, ui); });
        }
        }
    }
    // Only the eight-button form watches the dataset. updateButtons reaches the Cancel and
    // bookmark buttons by index, and a five-button navigator has none.
    if (count > Cancel) {
        connect(&ds, &Dataset::stateChanged, this, &RecordNavigator::updateButtons);
        connect(&ds, &Dataset::dataChanged, this, &RecordNavigator::updateButtons);
        updateButtons();
    }
}

void RecordNavigator::updateButtons() {
    // Cancel has something to drop only while the row is being edited; a bookmark needs a row to
    // mark and, to go to, a mark.
    const Dataset::State state = m_ds.state();
    m_buttons.at(Cancel)->setEnabled(state == Dataset::State::Edit || state == Dataset::State::Insert);
    m_buttons.at(SetBookmark)->setEnabled(m_ds.isOpen() && m_ds.recNo() >= 0);
    // Go-to needs a mark taken earlier and an open dataset. The mark is not checked against the
    // current rows here.
    m_buttons.at(GoToBookmark)->setEnabled(hasBookmark() && m_ds.isOpen());
}
