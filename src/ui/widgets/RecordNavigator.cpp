#include "RecordNavigator.h"
#include "data/Dataset.h"
#include "setup/ListEditing.h"
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>

namespace {

// Our own small glyphs: a bar and a triangle for first/last, a triangle for previous/next, a
// cross for delete.
QIcon NavigatorIcon(int kind) {
    QPixmap pm(20, 20);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(kind == 4 ? QColor(0xC0, 0x20, 0x20) : QColor(0x1B, 0x28, 0x59));
    const bool left = kind == 0 || kind == 1;
    QPainterPath tri;
    if (kind < 4) {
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
        if (kind == 0)
            p.drawRect(3, 4, 2, 12);
        if (kind == 3)
            p.drawRect(15, 4, 2, 12);
    } else {
        QPen pen(p.brush().color(), 3);
        p.setPen(pen);
        p.drawLine(5, 5, 15, 15);
        p.drawLine(15, 5, 5, 15);
    }
    return QIcon(pm);
}

} // namespace

RecordNavigator::RecordNavigator(Dataset& ds, UiServices& ui, const QStringList& buttonNames,
                                 const QString& deleteHint, QWidget* parent)
    : QWidget(parent) {
    static const char* const hints[] = {"view first record", "view previous record", "view next record",
                                        "view last record"};
    static const ListEditing::Move moves[] = {ListEditing::Move::First, ListEditing::Move::Prior,
                                              ListEditing::Move::Next, ListEditing::Move::Last};
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    for (int i = 0; i < 5; ++i) {
        auto* b = new QToolButton(this);
        b->setObjectName(buttonNames.value(i));
        b->setIcon(NavigatorIcon(i));
        b->setIconSize(QSize(20, 20));
        b->setAutoRaise(false);
        b->setToolTip(i < 4 ? QString::fromLatin1(hints[i]) : deleteHint);
        // An icon button is named by its hint; a delete button without one by what it does.
        b->setAccessibleName(b->toolTip().isEmpty() ? QStringLiteral("delete record") : b->toolTip());
        layout->addWidget(b);
        m_buttons << b;
        if (i < 4) {
            const ListEditing::Move move = moves[i];
            connect(b, &QToolButton::clicked, this,
                    [&ds, &ui, move] { ListEditing::MoveRecord(ds, move, ui); });
        } else {
            connect(b, &QToolButton::clicked, this, [&ds, &ui] { ListEditing::DeleteRecord(ds, ui); });
        }
    }
}
