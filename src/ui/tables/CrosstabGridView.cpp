/*
 * Shows one CrosstabGrid as a read-only QTableWidget whose size is fixed to its content. render
 * copies every grid cell's text into a table item, colours it by the cell's kind, and can give
 * even grid rows zero height. It then sizes the widget to the sum of its rows and columns, so no
 * scrolling is needed. Grid row r is table row r - 1 because grid row 0 becomes the horizontal
 * header. currentCellChanged and selectGridCell both translate between the two numberings, and a
 * private delegate decides how the current cell is drawn.
 */
#include "CrosstabGridView.h"
#include <QHeaderView>
#include <QLinearGradient>
#include <QPainter>
#include <QStyledItemDelegate>

namespace {
// Paints the current cell on a vertical gradient with bold black centred text. Every other cell is
// drawn by the base delegate with its selected state removed, so a contiguous selection never
// hides the item colours.
class SelectedCellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const auto* view = qobject_cast<const QTableWidget*>(parent());
        // Only the current index gets the gradient. Other cells inside a selected range fall
        // through to plain painting, and so does any cell when the delegate's parent is not a
        // QTableWidget.
        if (!view || view->currentIndex() != index) {
            QStyleOptionViewItem o(option);
            o.state &= ~QStyle::State_Selected; // the colours carry meaning; no selection tint
            QStyledItemDelegate::paint(p, o, index);
            return;
        }
        // The gradient runs from the cell's top edge to its bottom edge, so each selected cell
        // shows the full colour sweep whatever its height.
        QLinearGradient g(option.rect.topLeft(), option.rect.bottomLeft());
        g.setColorAt(0, RDPGridColours::SelectionFrom);
        g.setColorAt(1, RDPGridColours::SelectionTo);
        p->fillRect(option.rect, g);
        QFont f = option.font;
        f.setBold(true);
        p->setFont(f);
        p->setPen(Qt::black);
        // The text is drawn directly instead of through the base paint. As a result, the item's
        // foreground brush set in render has no effect on the current cell.
        p->drawText(option.rect, Qt::AlignCenter, index.data().toString());
    }
};
} // namespace

CrosstabGridView::CrosstabGridView(const QString& objectName, CrosstabGrid& grid, QWidget* parent)
    : QTableWidget(parent), m_grid(grid) {
    setObjectName(objectName);
    setColumnCount(CrosstabGrid::Columns);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    verticalHeader()->hide();
    // A minimum section size of 0 is what lets render give mark rows a height of 0. With the
    // default minimum, those rows would still show a sliver.
    verticalHeader()->setMinimumSectionSize(0);
    horizontalHeader()->setMinimumSectionSize(0);
    horizontalHeader()->setFixedHeight(22);
    setItemDelegate(new SelectedCellDelegate(this));
    // Column 0 is 8 wide, column 1 is 64, and each remaining column is 30. render adds these up
    // for the fixed width.
    setColumnWidth(0, 8);
    setColumnWidth(1, 64);
    for (int c = 2; c < CrosstabGrid::Columns; ++c)
        setColumnWidth(c, 30);
    // Turns the table coordinates into grid coordinates: table row 0 is emitted as
    // cellSelected(column, 1). A cleared current cell arrives as -1 and is not emitted.
    connect(this, &QTableWidget::currentCellChanged, this, [this](int row, int column, int, int) {
        if (row >= 0 && column >= 0)
            emit cellSelected(column, row + 1);
    });
}

// The stored colour only reaches Empty cells on the next render. The Base palette colour fills the
// area behind and around the cells straight away.
void CrosstabGridView::setWindowColour(const QColor& colour) {
    m_windowColour = colour;
    QPalette pal = palette();
    pal.setColor(QPalette::Base, colour);
    setPalette(pal);
}

void CrosstabGridView::render() {
    // Blocking signals keeps the item and row changes below from firing currentCellChanged, and so
    // cellSelected, while the table is rebuilt.
    const QSignalBlocker block(this);
    setRowCount(m_grid.rowCount() - 1);
    QStringList headers;
    for (int c = 0; c < CrosstabGrid::Columns; ++c)
        headers << m_grid.header(c);
    setHorizontalHeaderLabels(headers);
    for (int r = 1; r < m_grid.rowCount(); ++r) {
        // A mark row is an even grid row of a matrix: grid row 2 becomes table row 1 with height
        // 0, while grid rows 1 and 3 keep a height of 22.
        const bool markRow = m_hideMarkRows && r % 2 == 0;
        setRowHeight(r - 1, markRow ? 0 : 22);
        for (int c = 0; c < CrosstabGrid::Columns; ++c) {
            const CrosstabGrid::Cell& cell = m_grid.cell(c, r);
            // Items are created once, centred, and reused on later renders. Only their text and
            // colours are rewritten each time.
            auto* it = item(r - 1, c);
            if (!it) {
                it = new QTableWidgetItem;
                it->setTextAlignment(Qt::AlignCenter);
                setItem(r - 1, c, it);
            }
            it->setText(cell.text);
            using Kind = CrosstabGrid::CellKind;
            QBrush background;
            QColor text = RDPGridColours::Black;
            switch (cell.kind) {
            case Kind::Fixed:
                background = palette().button();
                break;
            case Kind::Empty:
                background = m_windowColour;
                break;
            case Kind::Value:
                background = RDPGridColours::White;
                break;
            case Kind::MarkRow:
                background = RDPGridColours::InactiveCaptionText;
                break;
            case Kind::SafetyStop:
                background = RDPGridColours::Silver;
                break;
            case Kind::Contingency:
                background = RDPGridColours::MoneyGreen;
                break;
            case Kind::NoDecoLimit:
                background = RDPGridColours::Black;
                text = RDPGridColours::White;
                break;
            }
            it->setBackground(background);
            it->setForeground(text);
        }
    }
    // No scroll bars: the grid is as large as its content.
    int height = horizontalHeader()->height() + 2 * frameWidth();
    for (int r = 0; r < rowCount(); ++r)
        height += rowHeight(r);
    int width = 2 * frameWidth();
    for (int c = 0; c < columnCount(); ++c)
        width += columnWidth(c);
    setFixedSize(width, height);
    viewport()->update();
}

// Rows are checked in grid numbering, from 1 to rowCount(), so the header's grid row 0 is
// rejected. The move is not signal-blocked, so a changed current cell emits cellSelected.
void CrosstabGridView::selectGridCell(int column, int row) {
    if (column < 0 || column >= columnCount() || row < 1 || row > rowCount())
        return;
    setCurrentCell(row - 1, column);
}
